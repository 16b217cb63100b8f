// The import history's view model over a real database: the stored summary
// read or found unreadable, the one-line summary, the names of who imported
// (an unknown user as "—", each read once), the list following the table
// live, and an older list that cannot overwrite a newer one.

#include "database/daos/backup_dao.h"
#include "database/escrita.h"
#include "presentation/views/backup/textos_resumo.h"
#include "presentation/views/importacoes/importacoes_view_model.h"
#include "support/acao_teste.h"
#include "support/leituras_usuarios.h"
#include "support/patio_teste.h"


namespace vallora {
namespace {

using namespace teste;

// Taken from the DAO instead of being typed again, so the summaries built here carry the very
// label that the counting leaves out.
const QString kEventos = BackupDao::rotuloEventos();

TEST(LinhaResumo, UmaLinhaPorResumo) {
    struct Caso {
        std::optional<ResumoImportacao> resumo;
        QString linha;
    };
    // The longest line adds 2 "Vagas" and 1 "Movimentações" to 3 and leaves out the 9 audit
    // events; "a" and "b" make the 2 to check. A part whose count is zero is dropped, except that
    // zero new records read "Nada novo". Equal records (ignorados) do not appear in the line.
    const Caso casos[] = {
        {std::nullopt, "Resultado indisponível"},
        {ResumoImportacao{}, "Nada novo"},
        // Audit events are never "new records".
        {ResumoImportacao{.inseridos = {{kEventos, 9}}, .ignorados = 4}, "Nada novo"},
        {ResumoImportacao{.inseridos = {{"Vagas", 2}, {"Movimentações", 1}, {kEventos, 9}},
                          .conflitosResolvidos = 1,
                          .pendentesRevisao = {"a", "b"}},
         "3 novo(s) · 1 conflito(s) · 2 para conferir"},
        {ResumoImportacao{.pendentesRevisao = {"a"}}, "Nada novo · 1 para conferir"},
        {ResumoImportacao{.conflitosResolvidos = 2}, "Nada novo · 2 conflito(s)"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linhaResumo(c.resumo), c.linha);
}

TEST(LerResumo, TextoGuardadoIlegivelNaoEhResumo) {
    const ResumoImportacao valido{.inseridos = {{"Vagas", 2}}, .ignorados = 1};
    EXPECT_EQ(lerResumo(valido.toJsonTexto()), valido);
    // Parsing as JSON is not enough: an array, a bare string and an object whose count is text are
    // refused just like broken or empty text. The result is then no summary, which is different
    // from a summary full of zeros.
    for (const QString& texto : {QString("não é JSON"), QString("[1,2]"), QString("\"texto\""),
                                 QString("{\"ignorados\":\"muitos\"}"), QString("")}) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(lerResumo(texto), std::nullopt);
    }
}

class ImportacoesTest : public PatioTeste {
protected:
    // Stamps the entry with the test clock and then moves the clock on by ten minutes, so a later
    // call yields a newer entry. The newest-first order the tests rely on comes from these
    // distinct times.
    BackupImportacao registrar(const QString& id, const QString& hash, OrigemImportacao origem,
                               const QString& resumo, const QString& autorId) {
        BackupImportacao r{.id = id,
                           .hashArquivo = hash,
                           .origem = origem,
                           .importadoEm = relogio.agora(),
                           .resumo = resumo,
                           .autorId = autorId};
        sql([r](Sqlite& db) { inserir(db, r); });
        relogio.avancar(std::chrono::minutes(10));
        return r;
    }

    // A role of row `linha`.
    static QVariant papel(ImportacoesViewModel& vm, int linha, const char* nome) {
        auto& m = vm.linhas();
        // The role number is found by searching roleNames for the name. A name that is not there
        // gives 0, which is Qt::DisplayRole, so a misspelt role shows up as a wrong value and not
        // as an error.
        return m.data(m.index(linha), m.roleNames().key(nome));
    }
};

TEST_F(ImportacoesTest, ListaAoVivoComResumoNomesEConteudo) {
    const ResumoImportacao resumo{.inseridos = {{"Vagas", 3}, {kEventos, 7}},
                                  .ignorados = 5,
                                  .conflitosResolvidos = 1,
                                  .pendentesRevisao = {"Vaga A1 repetida", "Placa em dobro"}};
    registrar("h1", "0123456789abcdef0123", OrigemImportacao::arquivo, resumo.toJsonTexto(),
              dono.id);
    registrar("h2", "fedcba9876543210fedc", OrigemImportacao::wifi, "{não é json",
              "usuario-removido");

    ImportacoesViewModel vm(banco.backupDao(), usuarios);
    // Loading is already true when the constructor returns, and the rows come later through the
    // event loop; reading the items before the wait would find no entries.
    EXPECT_TRUE(vm.carregando().valor());
    ASSERT_TRUE(aguardar([&] { return !vm.carregando().valor(); }));
    ASSERT_EQ(vm.total(), 2);

    // Newest first.
    const ItemImportacao& wifi = vm.itens().valor().at(0);
    // The clock starts at 10:45 for h1 and moves ten minutes before h2 is recorded, hence 10:55 in
    // the first row.
    EXPECT_EQ(wifi.titulo(), "Wi-Fi · 05/01/2026 10:55");
    EXPECT_EQ(wifi.subtitulo(), "— · Resultado indisponível");
    EXPECT_EQ(wifi.conteudo(), "Conteúdo: fedcba987654…");
    EXPECT_TRUE(papel(vm, 0, "wifi").toBool());
    EXPECT_FALSE(papel(vm, 0, "legivel").toBool());

    const ItemImportacao& arquivo = vm.itens().valor().at(1);
    EXPECT_EQ(arquivo.titulo(), "Arquivo · 05/01/2026 10:45");
    EXPECT_EQ(arquivo.subtitulo(), "Ana · 3 novo(s) · 1 conflito(s) · 2 para conferir");
    EXPECT_EQ(arquivo.conteudo(), "Conteúdo: 0123456789ab…");
    EXPECT_TRUE(papel(vm, 1, "legivel").toBool());
    EXPECT_EQ(papel(vm, 1, "novos").toString(), "Registros novos: 3");
    // The lines by type leave out the 7 audit events, which keeps them in step with the total of 3
    // above.
    EXPECT_EQ(papel(vm, 1, "porTipo").toStringList(), QStringList{"   Vagas: 3"});
    EXPECT_EQ(papel(vm, 1, "iguais").toString(), "Já existiam (iguais): 5");
    EXPECT_EQ(papel(vm, 1, "conflitos").toString(), "Conflitos: 1");
    EXPECT_EQ(papel(vm, 1, "conferir").toStringList(),
              (QStringList{"Vaga A1 repetida", "Placa em dobro"}));

    // A new import while the screen is open comes in at the top.
    registrar("h3", "aaaabbbbccccdddd", OrigemImportacao::arquivo,
              ResumoImportacao{}.toJsonTexto(), dono.id);
    // Nothing asks the view model to reload: the insert alone must bring the third row. The write
    // is done by now but its notification may not be, so the total is awaited.
    ASSERT_TRUE(aguardar([&] { return vm.total() == 3; }));
    EXPECT_EQ(vm.itens().valor().at(0).subtitulo(), "Ana · Nada novo");
    EXPECT_EQ(papel(vm, 0, "importacaoId").toString(), "h3");
}

TEST_F(ImportacoesTest, SemImportacoesListaVazia) {
    ImportacoesViewModel vm(banco.backupDao(), usuarios);
    // The total is 0 from the start, so the end of loading is what shows that the empty table was
    // really read.
    ASSERT_TRUE(aguardar([&] { return !vm.carregando().valor(); }));
    EXPECT_EQ(vm.total(), 0);
}

// Two lists are being put together at once. The first stops at Xavier's name; the second needs
// Yara, then Xavier, and finishes first. The answer to the first list comes last and would bring
// back a list of one entry if it were still allowed to publish.
TEST_F(ImportacoesTest, ListaMaisVelhaNaoSobrescreveAMaisNova) {
    registrar("h1", "1111", OrigemImportacao::arquivo, ResumoImportacao{}.toJsonTexto(), "xavier");
    LeiturasManuais leituras;
    ImportacoesViewModel vm(banco.backupDao(), leituras.leitor());
    // The first list waits for Xavier's name.
    ASSERT_TRUE(aguardar([&] { return leituras.pendente("xavier"); }));

    // A second list arrives meanwhile, and is read to its end first.
    registrar("h2", "2222", OrigemImportacao::wifi, ResumoImportacao{}.toJsonTexto(), "yara");
    ASSERT_TRUE(aguardar([&] { return leituras.pendente("yara"); }));
    leituras.responder("yara", "Yara");
    // Xavier is asked for a second time because the first read has not answered, so there is no
    // known name to reuse yet. It comes after Yara's answer, since names are read one after
    // another, newest entry first.
    ASSERT_TRUE(aguardar([&] { return leituras.chamadas["xavier"] == 2; }));
    // Answers the read made for the second list and leaves the one of the first list open, to be
    // answered further down.
    leituras.responder("xavier", "Xavier", true);
    ASSERT_TRUE(terminou(vm.montagem()));
    ASSERT_EQ(vm.total(), 2);

    // The first list's late answer publishes nothing.
    leituras.responder("xavier", "Xavier");
    // Gives a late continuation the chance to run; without it the checks below could pass merely
    // because nothing had been delivered yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(vm.total(), 2);
    EXPECT_EQ(vm.itens().valor().at(0).subtitulo(), "Yara · Nada novo");
    EXPECT_FALSE(vm.carregando().valor());
}

TEST_F(ImportacoesTest, CadaNomeLidoUmaVez) {
    LeiturasManuais leituras;
    ImportacoesViewModel vm(banco.backupDao(), leituras.leitor());
    // The empty list is finished before h1 is recorded, so h1 and h2 arrive as separate updates
    // and the second one can show whether the name was remembered.
    ASSERT_TRUE(aguardar([&] { return !vm.carregando().valor(); }));
    registrar("h1", "1111", OrigemImportacao::arquivo, ResumoImportacao{}.toJsonTexto(), "xavier");
    ASSERT_TRUE(aguardar([&] { return leituras.pendente("xavier"); }));
    leituras.responder("xavier", "Xavier");
    // The first list must be published before h2 is added. While the name is still pending, a new
    // list would ask for it again, as the test above shows.
    ASSERT_TRUE(aguardar([&] { return vm.total() == 1; }));
    registrar("h2", "2222", OrigemImportacao::arquivo, ResumoImportacao{}.toJsonTexto(), "xavier");
    ASSERT_TRUE(aguardar([&] { return vm.total() == 2; }));
    EXPECT_EQ(leituras.chamadas["xavier"], 1);
    EXPECT_EQ(vm.itens().valor().at(0).subtitulo(), "Xavier · Nada novo");
}

TEST_F(ImportacoesTest, DescartadaNaoPublicaMais) {
    registrar("h1", "1111", OrigemImportacao::arquivo, ResumoImportacao{}.toJsonTexto(), "xavier");
    LeiturasManuais leituras;
    ImportacoesViewModel vm(banco.backupDao(), leituras.leitor());
    ASSERT_TRUE(aguardar([&] { return leituras.pendente("xavier"); }));
    // Disposed while the name is still pending, so the answer below reaches a view model that must
    // no longer fill its rows.
    vm.dispose();
    leituras.responder("xavier", "Xavier");
    QCoreApplication::processEvents();
    EXPECT_EQ(vm.linhas().rowCount(), 0);
}

} // namespace
} // namespace vallora
