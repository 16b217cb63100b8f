// The backup screen's view model over real databases: the summary card's
// lines, exporting (the passwords compared exactly, the access-log row
// written before the file leaves, the save dialog dismissed, a second tap),
// picking a file (its clear header, cancelling, a file that is no backup, a
// late answer after the file was dropped), and importing from a second
// device of the same lot (the summary, the same file again, another lot's
// file, a wrong password, the session following the imported lot).

#include "database/daos/backup_dao.h"
#include "database/daos/vaga_dao.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "presentation/views/backup/backup_view_model.h"
#include "shared/backup/arquivo_backup_gateway.h"
#include "shared/backup/backup_service.h"
#include "shared/equipe/espera_servico.h"
#include "shared/formatters/formatadores.h"
#include "shared/sync/automatica/repositorio_backup_dao.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/patio_teste.h"

#include <QSignalSpy>

namespace vallora {

// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in the namespace of
// LinhasResumo and outside the unnamed one below. A failed EXPECT_EQ on two summaries then prints
// their lines split by bars, with the list fields joined by semicolons.
void PrintTo(const LinhasResumo& l, std::ostream* os) {
    *os << "{" << l.novos.toStdString() << " | " << l.porTipo.join(";").toStdString() << " | "
        << l.iguais.toStdString() << " | " << l.conflitos.toStdString() << " | "
        << l.rever.toStdString() << " | " << l.conferir.join(";").toStdString() << "}";
}

namespace {

using namespace teste;
using namespace std::chrono_literals;

// Eight characters, above the minimum of six that the export cases check. Exports and imports
// share it, so a test that wants a refusal types something else.
const QString kSenha = QStringLiteral("segredo1");

// The device's save dialog and file picker, each answering through a gate.
class GatewayPortoes : public ArquivoBackupGateway {
public:
    // The hook runs before the bytes are stored and before the gate is asked, so it sees the
    // database exactly as it is when the file is handed over. The returned future stays pending
    // until the test releases `salvar`: true stands for a saved file, false for a dismissed
    // dialog.
    QFuture<bool> compartilhar(QByteArray bytes, QString nomeArquivo) override {
        if (aoCompartilhar)
            aoCompartilhar();
        this->bytes = std::move(bytes);
        nome = std::move(nomeArquivo);
        return salvar.futuro();
    }
    // An empty optional released through this gate means the picker was cancelled; an exception
    // stands for a file that could not be taken.
    QFuture<std::optional<ArquivoBackup>> escolher() override { return escolha.futuro(); }

    Portao<bool> salvar;
    Portao<std::optional<ArquivoBackup>> escolha;
    std::function<void()> aoCompartilhar;
    QByteArray bytes;
    QString nome;
};

// Another device of the same lot (or of a lot of its own), with its own file.
struct OutroAparelho {
    // Each SQLite connection to ":memory:" is a database of its own, so nothing written here
    // reaches the fixture's database except through an exported file. The connection is declared
    // first because the members below are built on it and must be destroyed before it.
    AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    BackupDao backupDao{banco};
    RepositorioBackupDao repositorio{backupDao};
    BackupService backupService{repositorio};
    VagaDao vagas{banco};
    EstacionamentoDao estacionamentos{banco};
};

// Joins the view model under test to a real service and database on this device, a gated gateway
// in place of the system dialogs, and a second device. Tests drive the view model, release a gate,
// then check three places: its observable fields, the messages and paths recorded by `casca`, and
// the rows in the database.
class BackupTest : public PatioTeste {
protected:
    // The view model gets the fixture's own gateway, session and database, so a test can hold a
    // dialog open or read the log while an action runs. The pointer is local to each test and is
    // destroyed before these collaborators.
    std::unique_ptr<BackupViewModel> abrir() {
        return std::make_unique<BackupViewModel>(BackupViewModel::Dependencias{
            gateway, estacionamentos, banco.logAcessoDao(), casca.messenger, casca.navigator,
            servico, sessao});
    }

    // This lot's file as another device of it would make it: the other device
    // joins from this one's file, adds `novasVagas` spots, renames the lot
    // when asked, and exports.
    QByteArray arquivoDoOutroAparelho(int novasVagas, const QString& novoNome = {}) {
        // Export, open and merge give the other device this lot under the same ids. Without that
        // shared origin its file would be refused as belonging to another lot, as the test with
        // "Outro Pátio" shows.
        const QByteArray daqui = concluir(servico.exportar(relogio.agora(), dono, lote, kSenha), 30000);
        BackupPreparado pacote = concluir(outro.backupService.abrir(daqui, kSenha), 30000);
        concluir(outro.backupService.mesclar(pacote, dono.id, lote.id), 30000);
        // Together with the second step below, this puts the file's time ten minutes after the
        // first export: 10:45 becomes 10:55, which the import test reads back from the header.
        relogio.avancar(std::chrono::minutes(5));
        // With `novasVagas` at 2 this adds B1 at x 0 and B2 at x 10, the two records the importing
        // side later counts as new.
        for (int i = 0; i < novasVagas; ++i)
            esperar(outro.vagas.criar(dono.id, lote.id,
                                      {.identificador = QStringLiteral("B%1").arg(i + 1),
                                       .tipo = TipoVeiculo::carro,
                                       .x = 10.0 * i,
                                       .y = 10,
                                       .largura = 40,
                                       .altura = 60}));
        // Read back after the merge, so the export below works on the lot as the other device
        // holds it. The dereference relies on the merge having brought the lot in.
        Estacionamento l = *esperar(outro.estacionamentos.obter(lote.id));
        // An empty name leaves the lot untouched. Otherwise `l` is replaced by the updated lot, so
        // the export is given the new name and not the one read above.
        if (!novoNome.isEmpty())
            l = esperar(outro.estacionamentos.atualizar(lote.id, dono.id, "", novoNome));
        relogio.avancar(std::chrono::minutes(5));
        return concluir(outro.backupService.exportar(relogio.agora(), dono, l, kSenha), 30000);
    }

    // Picks `bytes` through the picker.
    void escolher(BackupViewModel& vm, const QByteArray& bytes) {
        // The picker has to be opened before the gate is released, and the action is awaited
        // before its result is checked. The ASSERT lines leave this helper alone: after a failure
        // here the calling test still runs on.
        auto f = vm.escolherArquivo();
        gateway.escolha.liberar(std::optional(ArquivoBackup::emMemoria(bytes)));
        ASSERT_TRUE(desfechoDe(f).ok());
        ASSERT_TRUE(vm.temArquivo()) << vm.erroImportar().valor().toStdString();
    }

    // COUNT(*) yields one row even when nothing matches, so the dereference holds for an empty log
    // and the result is 0.
    qint64 exportacoesNoLog() {
        return sql([](Sqlite& db) {
            return *db.consultarUm("SELECT COUNT(*) AS n FROM logs_acesso "
                                   "WHERE acao = 'exportar_backup'")
                        ->inteiro("n");
        });
    }

    // Declaration order matters: the service refers to the repository, which is built on the DAO
    // of the base class's database.
    RepositorioBackupDao repositorio{banco.backupDao()};
    BackupService servico{repositorio};
    GatewayPortoes gateway;
    OutroAparelho outro;
};

// ---- the summary's texts ------------------------------------------------------

TEST(TextosResumo, CartaoDoBackupEEntradaDoHistorico) {
    // The label comes from the DAO because the summary treats this one type apart: audit events
    // are listed on the backup card but left out of the total of new records.
    const QString eventos = BackupDao::rotuloEventos();
    struct Caso {
        const char* nome;
        ResumoImportacao resumo;
        LinhasResumo backup;
        LinhasResumo historico;
    };
    // In the second case the total is 2 + 1 = 3: the five events are not added, and "Usuários"
    // with 0 gets no line. The history text also drops the events line and the call to review. The
    // third case shows that resolved conflicts and conflicts to review are separate counts, 0 and
    // 3.
    const Caso casos[] = {
        {"nada novo",
         {.inseridos = {{"Vagas", 0}, {eventos, 0}}, .ignorados = 7},
         {"Novos: 0", {}, "Já existiam (iguais): 7", "Conflitos resolvidos: 0", "", {}},
         {"Registros novos: 0", {}, "Já existiam (iguais): 7", "Conflitos: 0", "", {}}},
        {"novos com eventos de auditoria, um conflito a rever",
         {.inseridos = {{"Vagas", 2}, {"Movimentações", 1}, {"Usuários", 0}, {eventos, 5}},
          .ignorados = 3,
          .conflitosResolvidos = 1,
          .pendentesRevisao = {"Placa ABC1234 com duas entradas abertas"},
          .conflitosParaRever = 1},
         {"Novos: 3",
          {"   Vagas: 2", "   Movimentações: 1", "   Eventos de auditoria: 5"},
          "Já existiam (iguais): 3",
          "Conflitos resolvidos: 1",
          "Rever 1 conflito",
          {"Placa ABC1234 com duas entradas abertas"}},
         {"Registros novos: 3",
          {"   Vagas: 2", "   Movimentações: 1"},
          "Já existiam (iguais): 3",
          "Conflitos: 1",
          "",
          {"Placa ABC1234 com duas entradas abertas"}}},
        {"três conflitos a rever",
         {.inseridos = {{eventos, 2}}, .conflitosParaRever = 3},
         {"Novos: 0", {"   Eventos de auditoria: 2"}, "Já existiam (iguais): 0",
          "Conflitos resolvidos: 0", "Rever 3 conflitos", {}},
         {"Registros novos: 0", {}, "Já existiam (iguais): 0", "Conflitos: 0", "", {}}},
    };
    // The same summary goes through both formatters, so a change made for one screen that leaks
    // into the other shows up here.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(linhasResumoBackup(c.resumo), c.backup);
        EXPECT_EQ(linhasResumoHistorico(c.resumo), c.historico);
    }
    // Zero gives an empty text and not "Rever 0 conflitos"; the cases above cover the singular and
    // the plural.
    EXPECT_EQ(textoRever(0), QString());
}

// ---- export ----------------------------------------------------------------------

TEST_F(BackupTest, SenhasComparadasExatamenteEMinimoDeSeis) {
    struct Caso {
        QString senha, repetida, erro;
    };
    // The comparison neither ignores case nor trims: "segredo1 " with a trailing space differs
    // from "segredo1". The two fields are compared before the length is looked at, and "abc12",
    // with five characters, falls one short.
    const Caso casos[] = {
        {"segredo1", "Segredo1", "As senhas não são iguais."},
        {"segredo1 ", "segredo1", "As senhas não são iguais."},
        {"segredo1", "", "As senhas não são iguais."},
        // Equal, but refused by the service's own rule.
        {"", "", "A senha precisa ter pelo menos 6 caracteres."},
        {"abc12", "abc12", "A senha precisa ter pelo menos 6 caracteres."},
    };
    // One view model goes through all the cases, so a refusal must leave it ready for the next
    // attempt and its error must be replaced by the new one.
    auto vm = abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.senha.toStdString() + "/" + c.repetida.toStdString());
        vm->senhaExportar().definirTexto(c.senha);
        vm->confirmarSenhaExportar().definirTexto(c.repetida);
        EXPECT_EQ(desfechoDe(vm->exportar()).erro(), c.erro);
        EXPECT_EQ(vm->erroExportar().valor(), c.erro);
        EXPECT_FALSE(vm->exportando().valor());
        // The fields keep what was typed.
        EXPECT_EQ(vm->senhaExportar().texto(), c.senha);
    }
    // A refusal stops before the save dialog and before the access log, and it shows as the form's
    // error, not as a message on the host.
    EXPECT_EQ(gateway.salvar.chamadas(), 0);
    EXPECT_EQ(exportacoesNoLog(), 0);
    EXPECT_TRUE(casca.host.textos().isEmpty());
}

TEST_F(BackupTest, ExportarRegistraNoLogAntesDeEntregarOArquivo) {
    auto vm = abrir();
    vm->senhaExportar().definirTexto(kSenha);
    vm->confirmarSenhaExportar().definirTexto(kSenha);
    // Starts at -1 so that a hook that never ran can be told apart from a hook that ran and found
    // no row.
    qint64 noLogAoEntregar = -1;
    gateway.aoCompartilhar = [&] { noLogAoEntregar = exportacoesNoLog(); };
    auto primeira = vm->exportar();
    // The export does its work before it reaches the dialog, so the test waits for the gate to be
    // asked. Tapping again earlier would not test the open dialog.
    ASSERT_TRUE(aguardar([&] { return gateway.salvar.pendentes() == 1; }, 30000));
    // A second tap while the save dialog is open does nothing.
    EXPECT_EQ(desfechoDe(vm->exportar()).tipo, Desfecho::Tipo::recusada);
    EXPECT_EQ(gateway.salvar.chamadas(), 1);
    gateway.salvar.liberar(true);
    EXPECT_TRUE(desfechoDe(primeira).ok());

    // The row already existed when the gateway received the bytes. Were the log written after the
    // dialog, this would be 0.
    EXPECT_EQ(noLogAoEntregar, 1);
    EXPECT_EQ(gateway.nome, BackupService::nomeArquivo(lote, relogio.agora()));
    // The header is read without giving any password: lot, author and time are in the clear, while
    // the records need the password to be opened.
    const BackupEscolhido cabecalho = BackupEscolhido::de(ArquivoBackup::emMemoria(gateway.bytes));
    EXPECT_EQ(cabecalho.nomeEstacionamento, "Pátio Central");
    EXPECT_EQ(cabecalho.autor, "Ana");
    EXPECT_EQ(cabecalho.geradoEm, Formatadores::dataHora(relogio.agora()));
    // A completed export empties both password fields; the dismissed dialog in the next test keeps
    // them.
    EXPECT_EQ(vm->senhaExportar().texto(), QString());
    EXPECT_EQ(vm->confirmarSenhaExportar().texto(), QString());
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: " + BackupViewModel::mensagemExportado()});
    EXPECT_FALSE(vm->exportando().valor());
    // Lot and user are joined into one text so that a single comparison checks both columns of the
    // row.
    const auto recurso = sql([](Sqlite& db) {
        return *db.consultarUm("SELECT recurso || ' ' || usuario_id AS r FROM logs_acesso "
                               "WHERE acao = 'exportar_backup'")
                    ->texto("r");
    });
    EXPECT_EQ(recurso, lote.id + " " + dono.id);
}

// Dismissing the dialog is a normal ending, not an error: the outcome is ok, there is no success
// message, and the passwords stay for another try. The log row stays too, as it was written before
// the dialog opened.
TEST_F(BackupTest, DialogoDispensadoGuardaAsSenhasESemMensagem) {
    auto vm = abrir();
    vm->senhaExportar().definirTexto(kSenha);
    vm->confirmarSenhaExportar().definirTexto(kSenha);
    auto f = vm->exportar();
    ASSERT_TRUE(aguardar([&] { return gateway.salvar.pendentes() == 1; }, 30000));
    gateway.salvar.liberar(false);
    EXPECT_TRUE(desfechoDe(f).ok());
    EXPECT_EQ(vm->senhaExportar().texto(), kSenha);
    EXPECT_EQ(vm->confirmarSenhaExportar().texto(), kSenha);
    EXPECT_TRUE(casca.host.textos().isEmpty());
    EXPECT_EQ(exportacoesNoLog(), 1);
}

TEST_F(BackupTest, DescartadaDuranteOExportarNaoMudaNada) {
    auto vm = abrir();
    vm->senhaExportar().definirTexto(kSenha);
    vm->confirmarSenhaExportar().definirTexto(kSenha);
    auto f = vm->exportar();
    ASSERT_TRUE(aguardar([&] { return gateway.salvar.pendentes() == 1; }, 30000));
    // The dialog is still open at this point, so its answer arrives after the view model was
    // disposed. The action must end as interrupted and must not announce a saved file.
    vm->dispose();
    gateway.salvar.liberar(true);
    EXPECT_EQ(desfechoDe(f).tipo, Desfecho::Tipo::interrompida);
    EXPECT_TRUE(casca.host.textos().isEmpty());
}

// ---- picking a file ----------------------------------------------------------------

TEST_F(BackupTest, ArquivoEscolhidoMostraOCabecalhoEmClaro) {
    // Exported straight from the service, so no dialog gate takes part and the file carries the
    // clock's starting time, 10:45.
    const QByteArray arquivo = concluir(servico.exportar(relogio.agora(), dono, lote, kSenha), 30000);
    auto vm = abrir();
    // A password typed before the choice may belong to another file, so picking one has to empty
    // the field.
    vm->senhaImportar().definirTexto("digitada antes");
    escolher(*vm, arquivo);
    EXPECT_EQ(vm->arquivoNome(), "Pátio Central");
    EXPECT_EQ(vm->arquivoSubtitulo(), "Gerado em 05/01/2026 10:45 por Ana");
    EXPECT_EQ(vm->senhaImportar().texto(), QString());

    // Cancelling drops the file, and the subtitle, which comes from its header, becomes empty
    // again.
    vm->cancelarImportacao();
    EXPECT_FALSE(vm->temArquivo());
    EXPECT_EQ(vm->arquivoSubtitulo(), QString());
}

TEST_F(BackupTest, EscolhaCanceladaOuArquivoQueNaoEhBackup) {
    auto vm = abrir();
    // Summary and error are set directly, standing for what earlier actions would have left on the
    // screen.
    vm->resumo().definir(ResumoImportacao{.ignorados = 1});
    vm->erroImportar().definir("erro antigo");
    // Cancelled: the error and the last summary are gone, nothing else.
    auto cancelada = vm->escolherArquivo();
    gateway.escolha.liberar(std::optional<ArquivoBackup>());
    EXPECT_TRUE(desfechoDe(cancelada).ok());
    EXPECT_FALSE(vm->temResumo());
    EXPECT_EQ(vm->erroImportar().valor(), QString());
    EXPECT_FALSE(vm->temArquivo());

    // A good file is chosen first, so the bad one arrives while another is held. Its failure must
    // come back both as the outcome and as the error text on the form.
    escolher(*vm, concluir(servico.exportar(relogio.agora(), dono, lote, kSenha), 30000));
    auto ruim = vm->escolherArquivo();
    gateway.escolha.liberar(std::optional(ArquivoBackup::emMemoria("não é um backup")));
    EXPECT_EQ(desfechoDe(ruim).erro(), "Este arquivo não é um backup do app.");
    EXPECT_EQ(vm->erroImportar().valor(), "Este arquivo não é um backup do app.");
}

TEST_F(BackupTest, SeletorAbertoRecusaSegundoToqueERespostaVelhaDescartada) {
    auto vm = abrir();
    chamadaDuplaRecusada(gateway.escolha, [&] { return vm->escolherArquivo(); },
                         std::optional<ArquivoBackup>());
    // The file is dropped while the picker still answers: its late failure
    // shows nothing.
    respostaVelhaDescartada(
        gateway.escolha, [&] { return vm->escolherArquivo(); }, [&] { vm->cancelarImportacao(); },
        [&] { return std::make_pair(vm->erroImportar().valor(), vm->temArquivo()); },
        RegraNegocioException(QStringLiteral("Este arquivo não é um backup do app.")));
}

// ---- import ----------------------------------------------------------------------

TEST_F(BackupTest, ImportaDoOutroAparelhoEDepoisRecusaOMesmoArquivo) {
    const QByteArray arquivo = arquivoDoOutroAparelho(2, QStringLiteral("Pátio Central II"));
    // Attached after the other device's file is ready and before the import starts, so the single
    // change counted below comes from the import.
    QSignalSpy loteMudou(&sessao, &Sessao::estacionamentoMudou);
    auto vm = abrir();
    escolher(*vm, arquivo);
    EXPECT_EQ(vm->arquivoSubtitulo(), "Gerado em 05/01/2026 10:55 por Ana");
    vm->senhaImportar().definirTexto(kSenha);
    auto primeira = vm->importar();
    // A second tap while it runs is refused.
    EXPECT_EQ(desfechoDe(vm->importar()).tipo, Desfecho::Tipo::recusada);
    ASSERT_EQ(desfechoDe(primeira), Desfecho{});

    EXPECT_TRUE(vm->temResumo());
    // The two spots added on the other device. The rename is not a new record: it appears under
    // the conflicts instead.
    EXPECT_EQ(vm->resumoNovos(), "Novos: 2");
    EXPECT_TRUE(vm->resumoPorTipo().contains("   Vagas: 2")) << vm->resumoPorTipo().join(";").toStdString();
    // The rename is kept as a conflict for the owner to review.
    EXPECT_EQ(vm->resumoRever(), "Rever 1 conflito");
    // Success drops the file and its password, which is why the second attempt below has to choose
    // the file again.
    EXPECT_FALSE(vm->temArquivo());
    EXPECT_EQ(vm->senhaImportar().texto(), QString());
    // The merge renamed the lot: the session follows.
    EXPECT_EQ(sessao.estacionamento()->nome, "Pátio Central II");
    EXPECT_EQ(loteMudou.count(), 1);

    // The same file again: refused with the earlier import's time, nothing
    // merged, the file still chosen for another try.
    escolher(*vm, arquivo);
    // Choosing a file clears the earlier summary, so an old result is not shown beside a new file.
    EXPECT_FALSE(vm->temResumo());
    vm->senhaImportar().definirTexto(kSenha);
    const Desfecho de_novo = desfechoDe(vm->importar());
    // The clock has not moved since the first import, so the current time is also the time of that
    // import.
    EXPECT_EQ(de_novo.erro(), "Este backup já foi importado em " +
                                  Formatadores::dataHora(relogio.agora()) + ".");
    EXPECT_EQ(vm->erroImportar().valor(), de_novo.mensagem);
    EXPECT_TRUE(vm->temArquivo());
    EXPECT_FALSE(vm->temResumo());
    // The refused attempt leaves no row of its own in the import history.
    EXPECT_EQ(contar("backups_importacao"), 1);
}

TEST_F(BackupTest, SenhaVaziaErradaOuArquivoDeOutroLote) {
    auto vm = abrir();
    // With no file chosen the action is refused outright, without an error text, unlike the
    // failures that follow.
    EXPECT_EQ(desfechoDe(vm->importar()).tipo, Desfecho::Tipo::recusada);

    escolher(*vm, concluir(servico.exportar(relogio.agora(), dono, lote, kSenha), 30000));
    EXPECT_EQ(desfechoDe(vm->importar()).erro(), "Digite a senha do backup.");
    vm->senhaImportar().definirTexto("outra-senha");
    // One message covers both a wrong password and an altered file. The file and the typed
    // password stay, so the user can correct it and try again.
    EXPECT_EQ(desfechoDe(vm->importar()).erro(), "Senha incorreta ou arquivo alterado.");
    EXPECT_TRUE(vm->temArquivo());
    EXPECT_EQ(vm->senhaImportar().texto(), "outra-senha");

    // This lot is created on the other device and was never merged from this one, so it has its
    // own id and owner.
    const auto outroLote = esperar(outro.estacionamentos.criarComDono("", "Caio", "Outro Pátio"));
    escolher(*vm, concluir(outro.backupService.exportar(relogio.agora(), outroLote.dono,
                                                       outroLote.estacionamento, kSenha), 30000));
    // The header of another lot's file can still be shown. The refusal comes at the import, and
    // here with the right password.
    EXPECT_EQ(vm->arquivoNome(), "Outro Pátio");
    vm->senhaImportar().definirTexto(kSenha);
    EXPECT_EQ(desfechoDe(vm->importar()).erro(),
              "Este backup é de outro estacionamento e não pode ser importado aqui.");
    // None of the refusals in this test wrote to the import history, and the last one left the
    // running flag down.
    EXPECT_EQ(contar("backups_importacao"), 0);
    EXPECT_FALSE(vm->importando().valor());
}

TEST_F(BackupTest, AtalhosAbremHistoricoEConflitos) {
    auto vm = abrir();
    vm->abrirHistorico();
    vm->abrirConflitos();
    // The extra parentheses keep the comma inside the braces from being taken as a separator of
    // macro arguments.
    EXPECT_EQ(casca.caminhos, (QStringList{"abrir /importacoes", "abrir /conflitos"}));
}

} // namespace
} // namespace vallora
