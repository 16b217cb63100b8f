/*
 * Runs BackupService over an in-memory repository, from collecting a lot's records through
 * packing, sealing and opening to handing them to the merge. The fixture builds the service on one
 * recording repository, so a test sets what the service reads or how the merge answers through
 * that repository's members, then checks the calls it noted. Results come as futures, waited on
 * with the event loop running, and most refusals are compared by message text. Two tests stand
 * apart from the fixture: one attaches tasks to collects that end on pool threads, the other
 * checks the suggested file name.
 */
#include "domain/exceptions/regra_negocio_exception.h"
#include "esperar_futuro.h"
#include "shared/backup/backup_service.h"
#include "shared/backup/cifra_backup.h"
#include "shared/backup/mensagens_backup.h"
#include "shared/backup/pacote_dados.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <atomic>
#include <gtest/gtest.h>

namespace vallora {
namespace {

namespace m = mensagens_backup;
using teste::esperar;

// The 250 ms are there to be seen: the clear header must print this instant as
// "2026-01-05T12:30:00.250Z", not cut to whole seconds.
const Instante T0 = Instante::utc(QDate(2026, 1, 5), QTime(12, 30, 0, 250));

// The default id has to match the repository's estacionamentoId, which coletar expects. The
// accented name shows up twice more: as UTF-8 in the clear header and as underscores in the file
// name.
Estacionamento lote(const QString& id = QStringLiteral("e1")) {
    return Estacionamento{.id = id,
                          .criadoEm = T0,
                          .alteradoEm = T0,
                          .autorId = QStringLiteral("u1"),
                          .nome = QStringLiteral("Estacionamento São João"),
                          .endereco = std::nullopt,
                          .segredoSync = QStringLiteral("c2VncmVkbw==")};
}

// The id and the name become autorId and autorNome in the exported header, so a change here
// changes the text expected there.
Usuario dono() {
    return Usuario{.id = QStringLiteral("u1"),
                   .criadoEm = T0,
                   .alteradoEm = T0,
                   .autorId = QStringLiteral("u1"),
                   .nome = QStringLiteral("Zé"),
                   .papel = PapelUsuario::dono,
                   .estacionamentoId = QStringLiteral("e1"),
                   .ativo = true,
                   .pinHash = std::nullopt,
                   .pinSal = std::nullopt};
}

// The data access layer as the service sees it, recording its calls.
class RepositorioFalso : public RepositorioBackup {
public:
    // Both what coletar hands out and what the tests compare an opened package with.
    DadosBackup dados;
    // Lets a test tell a refusal made before any data was read (0) from one made after.
    int coletas = 0;
    // The arguments of one mesclar call. mesclar fills this by position, and three of the members
    // are neighbouring strings, so reordering them would swap values without a compile error.
    struct Mescla {
        DadosBackup dados;
        QString autorId, localId, hash;
        OrigemImportacao origem;
        bool registrarHistorico;
    };
    std::vector<Mescla> mesclas;
    // When set, mesclar calls it to make the merge fail by throwing; left empty, or returning
    // normally, the merge succeeds.
    std::function<void()> recusar;

    RepositorioFalso() {
        dados.estacionamentoId = QStringLiteral("e1");
        dados.estacionamentos = {lote()};
        dados.usuarios = {dono()};
    }

    QFuture<DadosBackup> coletar(QString id) override {
        ++coletas;
        // A wrong id is noted as a test failure, but the data are still returned, so the test runs
        // on to its own checks.
        EXPECT_EQ(id, dados.estacionamentoId);
        return QtFuture::makeReadyFuture(dados);
    }
    QFuture<ResumoImportacao> mesclar(DadosBackup d, QString autor, QString local, QString hash,
                                      OrigemImportacao origem, bool historico) override {
        // Noted before the refusal is tried, so a refused merge still leaves its arguments to be
        // checked.
        mesclas.push_back({d, autor, local, hash, origem, historico});
        if (recusar) {
            try {
                recusar();
            } catch (const QException& e) {
                // Caught by reference and stored through QException's clone(), so a class that
                // overrides clone() keeps its own type when the future rethrows it. Throwing out
                // of mesclar instead would bypass the future.
                return QtFuture::makeExceptionalFuture<ResumoImportacao>(e);
            }
        }
        ResumoImportacao r;
        // A made-up count, unrelated to the records given: a caller that reads 3 "Vagas" knows the
        // summary came from here untouched.
        r.somarInseridos(QStringLiteral("Vagas"), 3);
        return QtFuture::makeReadyFuture(r);
    }
};

// Reduces a future's outcome to one string, so a single comparison covers every case: the message
// of a refused rule, "<outra falha: …>" for another exception, "<sem falha>" for success. The
// angle brackets keep the last two apart from real messages.
template <typename T> QString mensagemDe(QFuture<T> f) {
    try {
        esperar(f, 60000);
    } catch (const RegraNegocioException& e) {
        // This handler has to stay above the general one, which would otherwise take the refusal
        // too and hide its message behind the "<outra falha" mark.
        return e.mensagem();
    } catch (const std::exception& e) {
        return QStringLiteral("<outra falha: %1>").arg(QString::fromUtf8(e.what()));
    }
    return QStringLiteral("<sem falha>");
}

class ServicoBackup : public ::testing::Test {
protected:
    // Declared before the service because members are built in declaration order and destroyed in
    // reverse; the service needs the repository for its whole life.
    RepositorioFalso repositorio;
    BackupService servico{repositorio};
    // Six characters, just long enough: the five of "12345" are refused as too short.
    const QString senha = QStringLiteral("123456");

    // A complete sealed file made through the service, so calling it also adds one to the
    // repository's coletas.
    QByteArray exportar() { return esperar(servico.exportar(T0, dono(), lote(), senha), 60000); }
};

TEST_F(ServicoBackup, EmpacotaEDesempacotaOMesmoPacote) {
    const QByteArray pacote = esperar(servico.empacotar(QStringLiteral("e1")));
    // Opened without the service, so that what empacotar wrote is checked before desempacotar is
    // trusted to read it back.
    const auto aberto = pacote_dados::abrir(pacote);
    EXPECT_EQ(pacote_dados::texto(aberto.dados),
              QByteArray::fromStdString(repositorio.dados.toJson().dump()));
    const BackupPreparado preparado = esperar(servico.desempacotar(pacote));
    EXPECT_EQ(preparado.dados, repositorio.dados);
    EXPECT_EQ(preparado.hash, aberto.hash);
    // SHA-256 gives 32 bytes, hence 64 hex digits.
    EXPECT_EQ(preparado.hash.size(), 64);
}

TEST_F(ServicoBackup, PacoteIlegivelEhConteudoCorrompido) {
    // Well-formed packages whose "dados" is no DadosBackup.
    JsonOrdenado semId = repositorio.dados.toJson();
    semId.erase("estacionamentoId");
    JsonOrdenado listaErrada = repositorio.dados.toJson();
    listaErrada["vagas"] = "nenhuma";
    for (const auto& dados : {semId, listaErrada}) {
        // empacotar computes the hash of the altered tree itself, so hash and content agree and
        // the refusal can come only from reading the records.
        EXPECT_EQ(mensagemDe(servico.desempacotar(pacote_dados::empacotar(dados))),
                  QString::fromUtf16(m::conteudoCorrompido));
    }
    EXPECT_EQ(mensagemDe(servico.desempacotar("nada")), QString::fromUtf16(m::conteudoCorrompido));
}

TEST_F(ServicoBackup, SenhaCurtaRecusadaAntesDeLerOsDados) {
    EXPECT_EQ(mensagemDe(servico.exportar(T0, dono(), lote(), QStringLiteral("12345"))),
              QString::fromUtf16(m::senhaCurta));
    // The password's length is checked before the repository is asked for anything.
    EXPECT_EQ(repositorio.coletas, 0);
    // Counted in UTF-16 units: five characters, one outside the BMP, count six.
    EXPECT_EQ(mensagemDe(servico.exportar(T0, dono(), lote(), QStringLiteral("1234\U0001F600"))),
              QStringLiteral("<sem falha>"));
    // The refused export added nothing and the accepted one collected once, hence 1 and not 2.
    EXPECT_EQ(repositorio.coletas, 1);
}

TEST_F(ServicoBackup, ExportaComCabecalhoClaroEAbreComASenha) {
    const QByteArray arquivo = exportar();
    const JsonOrdenado cabecalho = CifraBackup::lerCabecalho(arquivo);
    // Comparing the dumped text fixes the order of the members and the form of the date as well as
    // the values. No password was needed to get here.
    EXPECT_EQ(QByteArray::fromStdString(cabecalho.dump()),
              QByteArray("{\"estacionamentoId\":\"e1\",\"estacionamentoNome\":\"Estacionamento São "
                         "João\",\"exportadoEm\":\"2026-01-05T12:30:00.250Z\",\"autorId\":\"u1\","
                         "\"autorNome\":\"Zé\"}"));
    const BackupPreparado aberto = esperar(servico.abrir(arquivo, senha), 60000);
    EXPECT_EQ(aberto.dados, repositorio.dados);
    // One digit more than the right password. It gets its own message, distinct from the one for
    // corrupted content.
    EXPECT_EQ(mensagemDe(servico.abrir(arquivo, QStringLiteral("1234567"))),
              QString::fromUtf16(m::senhaIncorreta));
}

TEST_F(ServicoBackup, CabecalhoDeOutroLoteQueOConteudo) {
    const QByteArray pacote = esperar(servico.empacotar(QStringLiteral("e1")));
    // Fixed values, since montar is called directly here: the service would write a header that
    // agrees with the package, and this test needs one that does not.
    const QByteArray sal(12, '\1'), nonce(12, '\2');
    // The package belongs to "e1"; the header claims another lot, none at all, or a number where
    // text belongs.
    for (const JsonOrdenado& id : {JsonOrdenado("e2"), JsonOrdenado(nullptr), JsonOrdenado(7)}) {
        JsonOrdenado cabecalho = {{"estacionamentoId", id}, {"estacionamentoNome", "X"}};
        const QByteArray arquivo = CifraBackup::montar(cabecalho, pacote, senha, sal, nonce,
                                                       CifraBackup::iteracoesMinimas);
        // The password is right and the text deciphers, so what is refused is the disagreement
        // between the header's lot and the content's.
        EXPECT_EQ(mensagemDe(servico.abrir(arquivo, senha)),
                  QString::fromUtf16(m::conteudoCorrompido))
            << id.dump();
    }
    // A sealed text that is no package at all.
    const QByteArray lixo = CifraBackup::montar({{"estacionamentoId", "e1"}}, "lixo", senha, sal,
                                                nonce, CifraBackup::iteracoesMinimas);
    // Deciphering succeeds here as well; "lixo" then fails as a package and gives the same
    // message.
    EXPECT_EQ(mensagemDe(servico.abrir(lixo, senha)), QString::fromUtf16(m::conteudoCorrompido));
}

TEST_F(ServicoBackup, ImportarMesclaComOrigemArquivoEHistorico) {
    const QByteArray arquivo = exportar();
    const ResumoImportacao resumo = esperar(
        servico.importar(arquivo, QStringLiteral("u9"), QStringLiteral("e1"), senha), 60000);
    EXPECT_EQ(resumo.inseridosDe(QStringLiteral("Vagas")), 3);
    // Stops the test here if nothing was merged, since the next line takes the first element.
    ASSERT_EQ(repositorio.mesclas.size(), 1u);
    const auto& m0 = repositorio.mesclas[0];
    EXPECT_EQ(m0.dados, repositorio.dados);
    // The importer "u9", not the exporter "u1" whose name is in the header.
    EXPECT_EQ(m0.autorId, QStringLiteral("u9"));
    EXPECT_EQ(m0.localId, QStringLiteral("e1"));
    // Packing the same records again gives the same hash, so the hash identifies the content and
    // not the sealed file.
    EXPECT_EQ(m0.hash, pacote_dados::abrir(esperar(servico.empacotar("e1"))).hash);
    EXPECT_EQ(m0.origem, OrigemImportacao::arquivo);
    EXPECT_TRUE(m0.registrarHistorico);
}

// The file on disk is opened and merged a block at a time, also with blanks
// that no writer puts there; a file changed after it was picked is not
// merged.
TEST_F(ServicoBackup, ImportaDoArquivoNoDisco) {
    const QByteArray arquivo = exportar();
    QByteArray espacado = arquivo;
    // 3 MiB of spaces before a comma and 4 MiB of newlines at the end. JSON allows blanks in both
    // places, so the file still means the same, but a reader going block by block meets long
    // stretches with nothing in them.
    espacado.replace(",\"kdf\":", QByteArray(3 << 20, ' ') + ",\n\t\"kdf\" :");
    espacado.append(QByteArray(4 << 20, '\n'));
    QTemporaryDir pasta;
    for (const QByteArray& conteudo : {arquivo, espacado}) {
        // The size in the name keeps the two files apart in the same folder.
        const QString caminho = pasta.filePath(QStringLiteral("b%1.estbk").arg(conteudo.size()));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        const ArquivoBackup noDisco = ArquivoBackup::doDisco(caminho);
        EXPECT_EQ(CifraBackup::lerCabecalho(noDisco)["estacionamentoNome"], "Estacionamento São João");
        // Starts the count again, so the check for one merge speaks of this file alone.
        repositorio.mesclas.clear();
        esperar(servico.importar(noDisco, QStringLiteral("u9"), QStringLiteral("e1"), senha),
                60000);
        ASSERT_EQ(repositorio.mesclas.size(), 1u);
        EXPECT_EQ(repositorio.mesclas[0].dados, repositorio.dados);
    }

    const QString caminho = pasta.filePath(QStringLiteral("mudou.estbk"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(arquivo);
    f.close();
    // The file is picked before the change. The blank appended next would still be valid JSON, as
    // the padded file above shows, so the refusal is due to the change and not to the content.
    const ArquivoBackup escolhido = ArquivoBackup::doDisco(caminho);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(" ");
    f.close();
    repositorio.mesclas.clear();
    // "<outra" is mensagemDe's mark for a failure that is not a RegraNegocioException.
    EXPECT_TRUE(mensagemDe(servico.importar(escolhido, "u9", "e1", senha)).startsWith("<outra"));
    EXPECT_TRUE(repositorio.mesclas.empty());
}

TEST_F(ServicoBackup, RecusasDaMesclaPassamComSeuTipo) {
    const BackupPreparado b = esperar(servico.desempacotar(esperar(servico.empacotar("e1"))));
    repositorio.recusar = [] {
        throw BackupJaImportadoException(QStringLiteral("já importado"));
    };
    // wifi and false are the opposite of what importar passes, which shows that mesclar hands both
    // through as given.
    auto f = servico.mesclar(b, QStringLiteral("u1"), QStringLiteral("e1"), OrigemImportacao::wifi,
                             false);
    // The caller must be able to tell this refusal by its type, so a conversion to a more general
    // exception on the way would fail here.
    EXPECT_THROW(esperar(f), BackupJaImportadoException);
    EXPECT_EQ(repositorio.mesclas.back().origem, OrigemImportacao::wifi);
    EXPECT_FALSE(repositorio.mesclas.back().registrarHistorico);

    repositorio.recusar = [] {
        throw RegraNegocioException(
            QStringLiteral("Este backup é de outro estacionamento e não pode ser importado aqui."));
    };
    EXPECT_EQ(
        mensagemDe(servico.importar(exportar(), "u1", "e7", senha)),
        QStringLiteral("Este backup é de outro estacionamento e não pode ser importado aqui."));
}

// A repository that collects on the thread pool, as the database's worker
// ends a collect on a thread of its own.
class RepositorioNoPool : public RepositorioFalso {
public:
    QFuture<DadosBackup> coletar(QString id) override {
        // Counted on the calling thread before the work is handed over, so a plain int is enough.
        ++coletas;
        if (id != dados.estacionamentoId) {
            // Thrown inside the worker, so the failure arrives through the future, as the other
            // results do, and not from the call itself.
            return QtConcurrent::run([]() -> DadosBackup {
                throw RegraNegocioException(QStringLiteral("Estacionamento não encontrado."));
            });
        }
        // The worker gets its own copy and never touches the member from the pool's thread.
        return QtConcurrent::run([d = dados] { return d; });
    }
};

// The streaming collect a repository has by default: each collect ending on
// another thread hands its records to the task exactly once, however close
// to its end the task is attached; the collect's failure and the task's
// reach the caller.
TEST(ColetaEmFluxoPadrao, CadaColetaNoutraThreadRodaATarefaUmaVez) {
    RepositorioNoPool repositorio;
    const QByteArray esperado = pacote_dados::empacotar(repositorio.dados.toJson());
    // Atomic because the tasks may run on several threads at once. Mismatches are counted there
    // and checked on the test's thread.
    std::atomic<int> tarefas = 0;
    std::atomic<int> diferentes = 0;
    QList<QFuture<void>> coletas;
    // Many repetitions, because whether a collect ends before or after its task is attached
    // depends on timing.
    for (int i = 0; i < 300; ++i) {
        coletas << repositorio.coletarFluxo(QStringLiteral("e1"),
                                            [&, esperado](const ColetaPacote& c) {
                                                ++tarefas;
                                                if (pacote_dados::empacotar(c) != esperado)
                                                    ++diferentes;
                                            });
    }
    // The tasks refer to this function's counters, so every future has to end before the counters
    // are read or go out of scope.
    for (const QFuture<void>& c : coletas)
        esperar(c);
    EXPECT_EQ(tarefas.load(), 300);
    EXPECT_EQ(diferentes.load(), 0);

    EXPECT_EQ(mensagemDe(repositorio.coletarFluxo(QStringLiteral("e9"),
                                                  [&](const ColetaPacote&) { ++tarefas; })),
              QStringLiteral("Estacionamento não encontrado."));
    // Still 300: a collect that failed has no records to give, so its task did not run.
    EXPECT_EQ(tarefas.load(), 300);
    EXPECT_EQ(mensagemDe(repositorio.coletarFluxo(QStringLiteral("e1"),
                                                  [](const ColetaPacote&) {
                                                      throw RegraNegocioException(
                                                          QStringLiteral("Sem espaço."));
                                                  })),
              QStringLiteral("Sem espaço."));
}

TEST(ServicoBackupNome, UsaONomeDoLote) {
    // Sets the local time zone for this test; the name's 0930 is local time.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    // The name is in lower case, with one underscore for each space and each accented letter: "São
    // João" becomes "s_o_jo_o". Date and time follow as 20260105_0930.
    EXPECT_EQ(BackupService::nomeArquivo(lote(), Instante::local(QDate(2026, 1, 5), QTime(9, 30))),
              QStringLiteral("backup_estacionamento_s_o_jo_o_20260105_0930.estbk"));
}

} // namespace
} // namespace vallora
