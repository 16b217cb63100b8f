/*
 * Drives the first-run view model through its name, lot and backup steps against in-memory
 * databases, then repeats key flows through the QML page and the file dialog. A shared owner's
 * device exports the backup files once; the fixture gives each test a fresh device, preferences
 * folder, fake picker and recording navigator. Tests queue or withhold the picker's answer, wait
 * on the returned futures with concluir, and read the outcome from the view model, the session,
 * the messages and the routes. BancoOcupado or an unanswered pick holds work open, so that
 * overlapping and late calls can be checked.
 */
#include "apoio_telas.h"
#include "database/daos/backup_dao.h"
#include "domain/models/instante.h"
#include "pagina_teste.h"
#include "presentation/views/onboarding/dialogo_arquivos_qml.h"
#include "presentation/views/onboarding/onboarding_view_model.h"
#include "shared/backup/arquivo_backup_gateway.h"
#include "shared/backup/arquivo_backup_gateway_plugin.h"
#include "shared/equipe/equipe_service.h"
#include "shared/equipe/espera_servico.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"
#include "shared/sync/automatica/repositorio_backup_dao.h"
#include "support/banco_ocupado.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

// Both exported files use this password, so the abrir helper can open either.
const QString kSenha = QStringLiteral("senha-forte");

// The device's file picker: answers queued by the test, or one left pending
// until `responder`.
class GatewayFalso : public ArquivoBackupGateway {
public:
    // Taken from the front, one for each pick: nullopt plays a cancelled dialog, bytes a chosen
    // file. When it is empty, escolher leaves its future open until the test calls responder.
    std::deque<std::optional<QByteArray>> respostas;
    // Counts failed and pending picks too, so a test can prove that a refused second tap did not
    // reach the picker.
    int escolhas = 0;
    // While true, escolher returns a failed future and leaves respostas untouched.
    bool falhar = false;

    QFuture<bool> compartilhar(QByteArray, QString) override {
        return QtFuture::makeReadyFuture(true);
    }
    QFuture<std::optional<ArquivoBackup>> escolher() override {
        ++escolhas;
        if (falhar) {
            QPromise<std::optional<ArquivoBackup>> p;
            p.start();
            // The failure travels inside the future instead of being thrown by escolher itself, so
            // the code under test meets it where it handles the answer.
            p.setException(std::make_exception_ptr(QUnhandledException()));
            p.finish();
            return p.future();
        }
        // Each pick gets a new promise, and responder answers the newest one. An older promise
        // dropped here unfinished cancels its future.
        _pendente = std::make_shared<QPromise<std::optional<ArquivoBackup>>>();
        _pendente->start();
        QFuture<std::optional<ArquivoBackup>> f = _pendente->future();
        // A queued answer finishes the promise before the return, so the caller receives a future
        // that is already complete.
        if (!respostas.empty()) {
            responder(respostas.front());
            respostas.pop_front();
        }
        return f;
    }
    // Needs an earlier escolher whose pick is still open, since it writes straight into the stored
    // promise. nullopt gives an empty result, not a failure.
    void responder(std::optional<QByteArray> bytes) {
        _pendente->addResult(bytes ? std::optional(ArquivoBackup::emMemoria(*bytes)) : std::nullopt);
        _pendente->finish();
    }

private:
    std::shared_ptr<QPromise<std::optional<ArquivoBackup>>> _pendente;
};

// A device with its own database: the owner's, where the backup is made.
struct Aparelho {
    // Declared first because the DAOs and services below are built on it, and so destroyed last.
    // Each ":memory:" connection is a separate SQLite database, so the owner's device and the
    // user's share no rows.
    AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    EquipeService equipe{usuarios};
    BackupDao backupDao{banco};
    RepositorioBackupDao repositorio{backupDao};
    BackupService backupService{repositorio};
};

// The owner's device: "Zé" (owner), "ana", "Bia" with PIN 2468 and "Caio",
// who left the team. Its backup is made once for the whole suite.
class Origem {
public:
    // Built at the first call and kept until the process ends. It is handed out as const because
    // the tests share it.
    static const Origem& unica() {
        static Origem origem;
        return origem;
    }
    Aparelho aparelho;
    Estacionamento lote;
    Usuario dono, ana, bia, caio;
    QByteArray arquivo;
    // The same lot, exported again after every user was deactivated.
    QByteArray arquivoSemAtivos;

private:
    Origem() {
        const auto criado =
            concluir(aparelho.estacionamentos.criarComDono("Rua A, 10", "Zé", "Pátio Central"));
        lote = criado.estacionamento;
        dono = criado.dono;
        // The lower-case initial puts her after "Zé" in the candidate list, an order that a later
        // test checks.
        ana = concluir(aparelho.equipe.adicionarFuncionario(dono.id, lote.id, "ana"));
        bia = concluir(aparelho.equipe.adicionarFuncionario(dono.id, lote.id, "Bia"));
        concluir(aparelho.equipe.definirPin(bia, "2468", dono.id));
        // Read again after the PIN was set, so that this copy carries the PIN fields as they were
        // stored.
        bia = *concluir(aparelho.usuarios.obter(bia.id));
        caio = concluir(aparelho.equipe.adicionarFuncionario(dono.id, lote.id, "Caio"));
        // Deactivated, not deleted: he still travels in the backup, so an import brings four users
        // while three are offered as candidates.
        concluir(aparelho.equipe.definirAtivo(caio, false, dono.id));
        // This export has to come before the UPDATE below. Here three users are still active;
        // afterwards none is, and the second export holds the same lot with nobody to join as.
        arquivo = concluir(aparelho.backupService.exportar(T0, dono, lote, kSenha), 30000);
        esperar(aparelho.banco.executar(
            [](Sqlite& db) { db.executar("UPDATE usuarios SET ativo = 0"); }));
        arquivoSemAtivos = concluir(aparelho.backupService.exportar(T0, dono, lote, kSenha), 30000);
    }
};

// gtest makes a new object for each test, so database, preferences and session start empty every
// time; what the tests share is the object behind origem.
class OnboardingTest : public ::testing::Test {
protected:
    // The first test to get here pays for building the shared origin. A failed ASSERT in SetUp
    // keeps gtest from running the test body.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        origem = &Origem::unica();
        ASSERT_FALSE(origem->arquivo.isEmpty());
    }

    // The dependencies are fixture members, so two view models made in one test work on the same
    // database, session and routes. A second one plays a later visit to the screen.
    std::unique_ptr<OnboardingViewModel> novoViewModel() {
        return std::make_unique<OnboardingViewModel>(OnboardingViewModel::Dependencias{
            gateway, aqui.backupService, aqui.estacionamentos, aqui.usuarios, aqui.equipe, sessao,
            casca.navigator, casca.messenger});
    }

    // Picks the file and opens it with the password: the step then lists the
    // candidates.
    void abrir(OnboardingViewModel& vm, const QByteArray& arquivo) {
        vm.entrarEmExistente();
        // Queued before the pick, or the picker would stay open while concluir waits for it.
        gateway.respostas.push_back(arquivo);
        concluir(vm.escolherArquivo());
        ASSERT_TRUE(vm.escolhido().valor().has_value()) << vm.erroBackup().valor().toStdString();
        // Typed after the pick, because taking a file clears the password field.
        vm.senhaBackup().definirTexto(kSenha);
        concluir(vm.abrirBackup(), 30000);
    }

    // Gives a copy. An unknown name is recorded as a non-fatal failure and yields a default
    // Usuario, so the test runs on to its own checks.
    Usuario candidato(OnboardingViewModel& vm, const QString& nome) {
        for (const Usuario& u : vm.candidatos().valor()) {
            if (u.nome == nome)
                return u;
        }
        ADD_FAILURE() << "no candidate " << nome.toStdString();
        return {};
    }

    // Makes the next preference writes fail: the folder's place is a file.
    void bloquearPreferencias() {
        // A plain file where the store expects its folder makes writes fail until
        // liberarPreferencias takes it away.
        QFile f(pastaPreferencias);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Goes with an earlier bloquearPreferencias: with no file there, remove returns false and the
    // assertion fails.
    void liberarPreferencias() { ASSERT_TRUE(QFile::remove(pastaPreferencias)); }

    std::optional<QString> userIdGuardado() {
        // A second store on the same folder reads what reached the disk, so the answer does not
        // rest on anything prefs holds in memory.
        MyPreferences outra(std::make_shared<ArmazemPreferencias>(pastaPreferencias));
        return concluir(outra.userId.value());
    }

    // Fixes the time zone while the test runs, so the formatted backup dates do not depend on the
    // machine.
    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    const Origem* origem = nullptr;
    QTemporaryDir pasta;
    // Needs pasta to be declared above it. The path is only named here, not created, which leaves
    // room for bloquearPreferencias to put a file in its place.
    QString pastaPreferencias = pasta.filePath("prefs");
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pastaPreferencias)};
    Aparelho aqui;
    // Must stand below aqui and prefs. The user id is saved through prefs.userId, which is why a
    // blocked preferences folder can fail a login whose database work succeeded.
    Sessao sessao{aqui.usuarios, aqui.estacionamentos, prefs.userId};
    GatewayFalso gateway;
    CascaTela casca;
};

TEST_F(OnboardingTest, PassosDoNomeEVolta) {
    auto vm = novoViewModel();
    EXPECT_EQ(vm->passo().valor(), PassoOnboarding::usuario);

    // Blank text is refused just like an empty name, and the step does not change.
    vm->nome().definirTexto("   ");
    vm->avancar();
    EXPECT_EQ(vm->erroNome().valor(), "Informe seu nome ou apelido.");
    EXPECT_EQ(vm->passo().valor(), PassoOnboarding::usuario);

    // Spaces around a real name are accepted, and the field keeps them: after going back it still
    // reads " Zé ", not a trimmed copy.
    vm->nome().definirTexto(" Zé ");
    vm->avancar();
    EXPECT_EQ(vm->erroNome().valor(), "");
    EXPECT_EQ(vm->passo().valor(), PassoOnboarding::estacionamento);
    EXPECT_EQ(vm->passoNome(), "estacionamento");

    // Typed before going back, to show that the fields of both steps keep their text.
    vm->nomeEstacionamento().definirTexto("Pátio");
    vm->voltar();
    EXPECT_EQ(vm->passo().valor(), PassoOnboarding::usuario);
    EXPECT_EQ(vm->nome().texto(), " Zé ");
    EXPECT_EQ(vm->nomeEstacionamento().texto(), "Pátio");

    vm->entrarEmExistente();
    EXPECT_EQ(vm->passoNome(), "backup");
}

TEST_F(OnboardingTest, ConcluirCriaLoteEDonoEEntra) {
    auto vm = novoViewModel();
    vm->nome().definirTexto("Marta");
    vm->avancar();

    // A blank lot name stops the save before it begins: salvando is down and no session starts.
    vm->nomeEstacionamento().definirTexto("  ");
    concluir(vm->concluir());
    EXPECT_EQ(vm->erroEstacionamento().valor(), "Informe o nome do estacionamento.");
    EXPECT_FALSE(vm->salvando().valor());
    EXPECT_FALSE(sessao.ativa());

    vm->nomeEstacionamento().definirTexto("Estacionamento da Praça");
    vm->endereco().definirTexto("Rua B, 5");
    // Holds the database so the first save cannot end yet. That lets salvando be seen as true, and
    // places the second tap inside the save.
    BancoOcupado ocupado(aqui.banco);
    QFuture<Desfecho> primeira = vm->concluir();
    EXPECT_TRUE(vm->salvando().valor());
    // The old error goes when the new attempt starts, not when it ends.
    EXPECT_EQ(vm->erroEstacionamento().valor(), "");
    // A second tap while saving creates nothing more.
    QFuture<Desfecho> segunda = vm->concluir();
    // Has to come before both waits, which would otherwise wait for a save that cannot go on.
    ocupado.liberar();
    concluir(primeira);
    concluir(segunda);

    EXPECT_FALSE(vm->salvando().valor());
    ASSERT_TRUE(sessao.ativa());
    EXPECT_EQ(sessao.usuario()->nome, "Marta");
    EXPECT_EQ(sessao.usuario()->papel, PapelUsuario::dono);
    EXPECT_EQ(sessao.estacionamento()->nome, "Estacionamento da Praça");
    EXPECT_EQ(sessao.estacionamento()->endereco, QString("Rua B, 5"));
    EXPECT_EQ(userIdGuardado(), sessao.usuario()->id);
    EXPECT_EQ(concluir(aqui.usuarios.listarPorEstacionamento(sessao.estacionamento()->id)).size(),
              1);
    EXPECT_EQ(casca.host.textos(),
              QStringList{"sucesso: Tudo pronto! Agora desenhe as vagas na planta."});
    EXPECT_EQ(casca.caminhos, QStringList{"/inicio"});

    // A tap that arrives after the lot was created creates nothing either
    // (a second lot would bring a second message and a second navigation).
    const QString loteCriado = sessao.estacionamento()->id;
    // salvando is already false by now, so that flag alone cannot be what stops this tap.
    concluir(vm->concluir());
    EXPECT_EQ(sessao.estacionamento()->id, loteCriado);
    EXPECT_EQ(casca.host.textos(),
              QStringList{"sucesso: Tudo pronto! Agora desenhe as vagas na planta."});
    EXPECT_EQ(casca.caminhos, QStringList{"/inicio"});
}

TEST_F(OnboardingTest, FalhaInesperadaAoCriarMostraFraseFixa) {
    // The form itself is valid, so the failure comes from the preference write and is reported
    // through the messenger.
    bloquearPreferencias();
    auto vm = novoViewModel();
    vm->nome().definirTexto("Marta");
    vm->nomeEstacionamento().definirTexto("Pátio");
    concluir(vm->concluir());

    EXPECT_FALSE(vm->salvando().valor());
    EXPECT_TRUE(casca.caminhos.isEmpty());
    // Never the internal text of the failure ("Não foi possível gravar as
    // preferências: <path>").
    EXPECT_EQ(casca.host.textos(), QStringList{"erro: Não foi possível criar o estacionamento."});
    // avancar was not called, so the step is still the first one: concluir works from the fields
    // and does not depend on the step. The typed lot name stays for another try.
    EXPECT_EQ(vm->passo().valor(), PassoOnboarding::usuario);
    EXPECT_EQ(vm->nomeEstacionamento().texto(), "Pátio");
}

TEST_F(OnboardingTest, EscolherArquivoCasos) {
    struct Caso {
        const char* nome;
        std::optional<QByteArray> resposta;
        QString erro;
        bool escolhe;
    };
    // Each case has a new view model but the fixture's one gateway, so it must use up exactly the
    // answer it queues, or the next case would receive it.
    for (const Caso& c : {
             Caso{"cancelled", std::nullopt, "", false},
             Caso{"not a backup", QByteArray("planilha de vagas"),
                  "Este arquivo não é um backup do app.", false},
             Caso{"a backup", origem->arquivo, "", true},
         }) {
        SCOPED_TRACE(c.nome);
        auto vm = novoViewModel();
        vm->entrarEmExistente();
        // Planted so that its removal can be seen: the expected texts show that even a cancelled
        // pick clears the old error.
        vm->erroBackup().definir("erro anterior");
        vm->senhaBackup().definirTexto("digitada");
        gateway.respostas.push_back(c.resposta);
        concluir(vm->escolherArquivo());
        EXPECT_EQ(vm->erroBackup().valor(), c.erro);
        EXPECT_EQ(vm->escolhido().valor().has_value(), c.escolhe);
        EXPECT_EQ(vm->passo().valor(), PassoOnboarding::backup);
        // The password is cleared only when a file was taken.
        EXPECT_EQ(vm->senhaBackup().texto(), c.escolhe ? "" : "digitada");
    }
}

TEST_F(OnboardingTest, PickerQueFalhaMostraFraseFixa) {
    auto vm = novoViewModel();
    // The exception inside the picker's future ends as a fixed phrase in erroBackup, and no file
    // is kept.
    gateway.falhar = true;
    concluir(vm->escolherArquivo());
    EXPECT_EQ(vm->erroBackup().valor(), "Não foi possível abrir o arquivo.");
    EXPECT_FALSE(vm->temArquivo());
}

// No password has been typed in this test, so the lot's name, the time and the author must come
// from the part of the file that can be read without one.
TEST_F(OnboardingTest, ArquivoMostraCabecalhoAntesDaSenha) {
    auto vm = novoViewModel();
    gateway.respostas.push_back(origem->arquivo);
    concluir(vm->escolherArquivo());
    ASSERT_TRUE(vm->escolhido().valor());
    // The checks through this reference belong before trocarArquivo, which drops the file.
    const BackupEscolhido& e = *vm->escolhido().valor();
    EXPECT_EQ(e.arquivo.lerTudo(), origem->arquivo);
    EXPECT_EQ(e.nomeEstacionamento, "Pátio Central");
    // 13:45 UTC is 10:45 in São Paulo.
    EXPECT_EQ(e.geradoEm, "05/01/2026 10:45");
    EXPECT_EQ(e.autor, "Zé");
    EXPECT_TRUE(vm->temArquivo());
    EXPECT_EQ(vm->arquivoNome(), "Pátio Central");
    EXPECT_EQ(vm->arquivoSubtitulo(), "Gerado em 05/01/2026 10:45 por Zé");

    // temArquivo and the subtitle follow escolhido, so dropping the file resets both.
    vm->trocarArquivo();
    EXPECT_FALSE(vm->temArquivo());
    EXPECT_EQ(vm->arquivoSubtitulo(), "");
}

TEST_F(OnboardingTest, AbrirBackupSenhasECandidatos) {
    auto vm = novoViewModel();
    gateway.respostas.push_back(origem->arquivo);
    concluir(vm->escolherArquivo());

    // Empty: refused without decrypting.
    concluir(vm->abrirBackup());
    EXPECT_EQ(vm->erroBackup().valor(), "Digite a senha do backup.");
    EXPECT_FALSE(vm->abrindo().valor());

    // Spaces are a password like any other.
    vm->senhaBackup().definirTexto("   ");
    // The future is kept instead of awaited at once, so that the raised flag and the cleared error
    // can be read while the attempt is still running.
    QFuture<Desfecho> f = vm->abrirBackup();
    EXPECT_TRUE(vm->abrindo().valor());
    EXPECT_EQ(vm->erroBackup().valor(), "");
    concluir(f, 30000);
    // The file is intact here and only the password is wrong; one phrase covers both causes.
    EXPECT_EQ(vm->erroBackup().valor(), "Senha incorreta ou arquivo alterado.");
    EXPECT_FALSE(vm->abrindo().valor());
    EXPECT_TRUE(vm->candidatos().valor().isEmpty());

    // A failed attempt keeps the file, so a retry needs nothing but another password.
    vm->senhaBackup().definirTexto(kSenha);
    concluir(vm->abrirBackup(), 30000);
    EXPECT_EQ(vm->erroBackup().valor(), "");
    EXPECT_FALSE(vm->abrindo().valor());
    EXPECT_TRUE(vm->temPacote());
    // Active users only, by UTF-16 code units: capitals first.
    QStringList nomes;
    for (const Usuario& u : vm->candidatos().valor())
        nomes << u.nome;
    // B is 66, Z is 90 and a is 97, so "ana" comes last. "Caio" is missing because he is inactive.
    EXPECT_EQ(nomes, (QStringList{"Bia", "Zé", "ana"}));
    const ModeloListaBase& lista = *vm->listaCandidatos();
    ASSERT_EQ(lista.quantidade(), 3);
    // The rows keep the order of candidatos: row 0 is "Bia", an employee with a PIN, and row 1 is
    // "Zé", the owner without one.
    EXPECT_EQ(lista.valor(0, "papel").toString(), "Funcionário");
    EXPECT_TRUE(lista.valor(0, "exigePin").toBool());
    EXPECT_EQ(lista.valor(1, "papel").toString(), "Dono");
    EXPECT_FALSE(lista.valor(1, "exigePin").toBool());
}

TEST_F(OnboardingTest, BackupSemUsuariosAtivos) {
    auto vm = novoViewModel();
    // The password is right and the file opens, yet nobody in it can be joined as. The package is
    // then dropped instead of being kept with an empty list, so temPacote is false.
    abrir(*vm, origem->arquivoSemAtivos);
    EXPECT_EQ(vm->erroBackup().valor(), "Este backup não tem nenhum usuário.");
    EXPECT_FALSE(vm->abrindo().valor());
    EXPECT_FALSE(vm->temPacote());
    EXPECT_TRUE(vm->candidatos().valor().isEmpty());
}

TEST_F(OnboardingTest, EntrarComoTrazOLoteEIniciaASessao) {
    auto vm = novoViewModel();
    abrir(*vm, origem->arquivo);
    // The result carries a refusal text for the caller, such as a wrong PIN. nullopt means there
    // is no such text, which is not yet success: an import that fails also gives nullopt and
    // reports through erroBackup. Hence the checks on the session.
    QFuture<std::optional<QString>> f = vm->entrarComo(candidato(*vm, "Zé"));
    EXPECT_TRUE(vm->abrindo().valor());
    EXPECT_EQ(concluir(f, 10000), std::nullopt);

    ASSERT_TRUE(sessao.ativa());
    EXPECT_EQ(sessao.usuario()->id, origem->dono.id);
    EXPECT_EQ(sessao.estacionamento()->id, origem->lote.id);
    EXPECT_EQ(sessao.estacionamento()->nome, "Pátio Central");
    EXPECT_EQ(userIdGuardado(), origem->dono.id);
    // The whole lot came in, and the import is in the history.
    EXPECT_EQ(concluir(aqui.usuarios.listarPorEstacionamento(origem->lote.id)).size(), 4);
    EXPECT_EQ(concluir(aqui.backupDao.coletar(origem->lote.id)).usuarios.size(), 4);
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Backup importado. Bem-vindo, Zé!"});
    EXPECT_EQ(casca.caminhos, QStringList{"/inicio"});
    EXPECT_FALSE(vm->abrindo().valor());
}

TEST_F(OnboardingTest, UsuarioComPinSoEntraComOPinCerto) {
    auto vm = novoViewModel();
    abrir(*vm, origem->arquivo);
    const Usuario bia = candidato(*vm, "Bia");
    EXPECT_TRUE(vm->exigePin(bia));
    EXPECT_FALSE(vm->exigePin(candidato(*vm, "Zé")));

    // A caller that passes the user without PIN fields gains nothing: the
    // package's own record decides.
    Usuario semPin = bia;
    semPin.pinHash.reset();
    semPin.pinSal.reset();
    // No PIN, a wrong one and an empty one get the same answer. The package stays open after each,
    // so the right PIN further down works without opening the file again.
    for (const std::optional<QString>& pin :
         {std::optional<QString>{}, std::optional<QString>{"1357"}, std::optional<QString>{""}}) {
        SCOPED_TRACE(pin.value_or("<none>").toStdString());
        EXPECT_EQ(concluir(vm->trocarPara(semPin, pin), 10000),
                  std::optional<QString>("PIN incorreto."));
        EXPECT_FALSE(vm->abrindo().valor());
        EXPECT_FALSE(sessao.ativa());
        // A PIN refusal goes back to the caller alone; the page's own error stays empty.
        EXPECT_EQ(vm->erroBackup().valor(), "");
    }
    // Nothing was merged.
    EXPECT_EQ(concluir(aqui.estacionamentos.obter(origem->lote.id)), std::nullopt);
    EXPECT_TRUE(casca.caminhos.isEmpty());

    EXPECT_EQ(concluir(vm->trocarPara(bia, QString("2468")), 10000), std::nullopt);
    ASSERT_TRUE(sessao.ativa());
    EXPECT_EQ(sessao.usuario()->id, bia.id);
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Backup importado. Bem-vindo, Bia!"});
    EXPECT_EQ(casca.caminhos, QStringList{"/inicio"});
}

TEST_F(OnboardingTest, RepetirAposFalhaDepoisDaMesclaChegaASessao) {
    auto vm = novoViewModel();
    abrir(*vm, origem->arquivo);
    // Blocked only after the file was opened. The import writes to the database, which this does
    // not touch, so the failure falls on the step after it.
    bloquearPreferencias();
    EXPECT_EQ(concluir(vm->entrarComo(candidato(*vm, "ana")), 10000), std::nullopt);
    // The merge went through; the session could not be saved.
    EXPECT_TRUE(concluir(aqui.estacionamentos.obter(origem->lote.id)).has_value());
    EXPECT_FALSE(sessao.ativa());
    EXPECT_EQ(vm->erroBackup().valor(), "Não foi possível importar o backup.");
    EXPECT_FALSE(vm->abrindo().valor());
    EXPECT_TRUE(casca.caminhos.isEmpty());

    liberarPreferencias();
    // The lot is already in this database, so the retry has to get past the repeated import and go
    // on to the session. This works because "ana" is still active here; the next test covers the
    // case where she is not.
    EXPECT_EQ(concluir(vm->entrarComo(candidato(*vm, "ana")), 10000), std::nullopt);
    EXPECT_EQ(vm->erroBackup().valor(), "");
    ASSERT_TRUE(sessao.ativa());
    EXPECT_EQ(sessao.usuario()->id, origem->ana.id);
    EXPECT_EQ(casca.caminhos, QStringList{"/inicio"});

    // The same file again, on a later visit to this screen, also gets in.
    auto outra = novoViewModel();
    abrir(*outra, origem->arquivo);
    // The session of "ana" is still active at this point, and joining as "Zé" replaces it.
    EXPECT_EQ(concluir(outra->entrarComo(candidato(*outra, "Zé")), 10000), std::nullopt);
    EXPECT_EQ(outra->erroBackup().valor(), "");
    EXPECT_EQ(sessao.usuario()->id, origem->dono.id);
}

TEST_F(OnboardingTest, JaImportadoSemOUsuarioAquiContinuaRecusado) {
    {
        // The first import has a scope of its own, so its view model is gone before the second
        // visit begins.
        auto vm = novoViewModel();
        abrir(*vm, origem->arquivo);
        EXPECT_EQ(concluir(vm->entrarComo(candidato(*vm, "ana")), 10000), std::nullopt);
        ASSERT_TRUE(sessao.ativa());
    }
    // Here "ana" left the team after the import.
    esperar(aqui.banco.executar([id = origem->ana.id](Sqlite& db) {
        // Only the local row changes. The file still lists "ana" as active, so she is offered as a
        // candidate again, and the refusal has to come from the local record.
        db.executar("UPDATE usuarios SET ativo = 0 WHERE id = ?", {id});
    }));
    auto vm = novoViewModel();
    abrir(*vm, origem->arquivo);
    EXPECT_EQ(concluir(vm->entrarComo(candidato(*vm, "ana")), 10000), std::nullopt);
    // Only the fixed start and the closing full stop are compared; the text between them is left
    // open.
    EXPECT_TRUE(vm->erroBackup().valor().startsWith("Este backup já foi importado em "))
        << vm->erroBackup().valor().toStdString();
    EXPECT_TRUE(vm->erroBackup().valor().endsWith("."));
    // This one route is from the first visit; the refused one added none.
    EXPECT_EQ(casca.caminhos, QStringList{"/inicio"});
    EXPECT_FALSE(vm->abrindo().valor());
}

TEST_F(OnboardingTest, VoltarDoBackupEsqueceTudo) {
    auto vm = novoViewModel();
    abrir(*vm, origem->arquivo);
    ASSERT_FALSE(vm->candidatos().valor().isEmpty());
    // Copied out before going back, since the emptied list could no longer be searched for the
    // name.
    const Usuario ze = candidato(*vm, "Zé");
    vm->voltarDoBackup();
    EXPECT_EQ(vm->passo().valor(), PassoOnboarding::usuario);
    EXPECT_FALSE(vm->temPacote());
    EXPECT_FALSE(vm->temArquivo());
    EXPECT_TRUE(vm->candidatos().valor().isEmpty());
    EXPECT_EQ(vm->senhaBackup().texto(), "");
    EXPECT_EQ(vm->erroBackup().valor(), "");
    // Without the package there is nothing to join.
    EXPECT_EQ(concluir(vm->entrarComo(ze)), std::nullopt);
    EXPECT_FALSE(vm->abrindo().valor());
    EXPECT_FALSE(sessao.ativa());
}

// A second tap on any action of the backup step, while the first one is
// still pending, runs nothing: one picker, one decryption, one join.
TEST_F(OnboardingTest, SegundaChamadaDasAcoesDoBackupNaoRoda) {
    auto vm = novoViewModel();
    vm->entrarEmExistente();
    // Nothing is queued, so this pick stays open until responder is called below.
    QFuture<Desfecho> escolha = vm->escolherArquivo();
    // A refused call finishes at once with its own outcome type, so it can be waited on while the
    // first is still open.
    EXPECT_EQ(concluir(vm->escolherArquivo()).tipo, Desfecho::Tipo::recusada);
    EXPECT_EQ(gateway.escolhas, 1);
    gateway.responder(origem->arquivo);
    EXPECT_TRUE(concluir(escolha).ok());

    vm->senhaBackup().definirTexto(kSenha);
    QFuture<Desfecho> abertura = vm->abrirBackup();
    EXPECT_EQ(concluir(vm->abrirBackup()).tipo, Desfecho::Tipo::recusada);
    // The refused call must not lower the flag that the first one raised.
    EXPECT_TRUE(vm->abrindo().valor());
    EXPECT_TRUE(concluir(abertura, 30000).ok());
    ASSERT_EQ(vm->candidatos().valor().size(), 3);

    // Keeps the join waiting for the database, so that the taps below fall inside it.
    BancoOcupado ocupado(aqui.banco);
    QFuture<std::optional<QString>> entrada = vm->entrarComo(candidato(*vm, "Zé"));
    // The same candidate again, or another one: nothing happens.
    EXPECT_EQ(concluir(vm->entrarComo(candidato(*vm, "Zé"))), std::nullopt);
    EXPECT_EQ(concluir(vm->entrarComo(candidato(*vm, "ana"))), std::nullopt);
    EXPECT_TRUE(vm->abrindo().valor());
    ocupado.liberar();
    EXPECT_EQ(concluir(entrada, 10000), std::nullopt);
    ASSERT_TRUE(sessao.ativa());
    EXPECT_EQ(sessao.usuario()->id, origem->dono.id);
    // A refused join also returns nullopt, so the proof that the extra taps did nothing lies in
    // these checks: "Zé" and not "ana" in the session, one message, one route and one import row.
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Backup importado. Bem-vindo, Zé!"});
    EXPECT_EQ(casca.caminhos, QStringList{"/inicio"});
    // One import in the history.
    EXPECT_EQ(esperar(aqui.banco.executar([](Sqlite& db) {
                  return db.consultar("SELECT id FROM backups_importacao").size();
              })),
              1u);
}

// Another file picked while the old one's password is still being checked:
// the old check's failure never shows, and the new file opens at once.
TEST_F(OnboardingTest, ArquivoTrocadoDuranteAAberturaNaoMostraOErroVelho) {
    auto vm = novoViewModel();
    vm->entrarEmExistente();
    gateway.respostas.push_back(origem->arquivo);
    concluir(vm->escolherArquivo());
    vm->senhaBackup().definirTexto("errada");
    QFuture<Desfecho> velha = vm->abrirBackup();
    // The rest of the test means something only if the old check is still running here, hence the
    // fatal assertion.
    ASSERT_FALSE(velha.isFinished());

    // Gives up the running check without waiting for it: once the new file is in, abrindo is
    // already false, and the old future later ends as esquecida.
    vm->trocarArquivo();
    gateway.respostas.push_back(origem->arquivo);
    concluir(vm->escolherArquivo());
    EXPECT_FALSE(vm->abrindo().valor());
    // Awaited only after the new file is in place, so the late result has its chance to disturb
    // the new state; the checks that follow show that it did not.
    EXPECT_EQ(concluir(velha, 30000).tipo, Desfecho::Tipo::esquecida);
    EXPECT_EQ(vm->erroBackup().valor(), "");
    EXPECT_TRUE(vm->temArquivo());
    EXPECT_TRUE(vm->candidatos().valor().isEmpty());

    vm->senhaBackup().definirTexto(kSenha);
    EXPECT_TRUE(concluir(vm->abrirBackup(), 30000).ok());
    EXPECT_EQ(vm->candidatos().valor().size(), 3);
}

TEST_F(OnboardingTest, RespostaAtrasadaDeArquivoEsquecidoNaoVolta) {
    auto vm = novoViewModel();
    gateway.respostas.push_back(origem->arquivo);
    concluir(vm->escolherArquivo());
    vm->senhaBackup().definirTexto(kSenha);
    QFuture<Desfecho> abertura = vm->abrirBackup();
    // The password is right, so what arrives late is a success, and even that must not bring the
    // package back.
    vm->voltarDoBackup();
    concluir(abertura, 30000);
    EXPECT_FALSE(vm->abrindo().valor());
    EXPECT_FALSE(vm->temPacote());
    EXPECT_TRUE(vm->candidatos().valor().isEmpty());

    // The picker answers after the user went back.
    QFuture<Desfecho> escolha = vm->escolherArquivo();
    // The pick above found no queued answer, so it is still open when the user leaves the step.
    vm->voltarDoBackup();
    gateway.responder(origem->arquivo);
    concluir(escolha);
    EXPECT_FALSE(vm->temArquivo());
}

TEST_F(OnboardingTest, DescartadoDuranteAEsperaNaoMudaNada) {
    {
        // Each block cuts a different wait short: the first two by dispose, the last two by
        // destroying the view model.
        auto vm = novoViewModel();
        QFuture<Desfecho> escolha = vm->escolherArquivo();
        vm->dispose();
        gateway.responder(origem->arquivo);
        concluir(escolha);
        // Disposed but not destroyed, so its state can still be read and must show no file.
        EXPECT_FALSE(vm->escolhido().valor().has_value());
    }
    {
        auto vm = novoViewModel();
        vm->nome().definirTexto("Marta");
        vm->nomeEstacionamento().definirTexto("Pátio");
        // Holds the save until dispose has run, so that its end falls on a disposed view model.
        BancoOcupado ocupado(aqui.banco);
        QFuture<Desfecho> f = vm->concluir();
        vm->dispose();
        ocupado.liberar();
        concluir(f);
        // Disposed: no message, no navigation, the flag left as it was.
        EXPECT_TRUE(casca.host.textos().isEmpty());
        EXPECT_TRUE(casca.caminhos.isEmpty());
        EXPECT_TRUE(vm->salvando().valor());
    }
    {
        // Destroyed while the picker is open.
        auto vm = novoViewModel();
        QFuture<Desfecho> escolha = vm->escolherArquivo();
        // With the view model gone, what remains to check is that the late answer still finishes
        // the caller's future.
        vm.reset();
        gateway.responder(origem->arquivo);
        concluir(escolha);
    }
    {
        auto vm = novoViewModel();
        abrir(*vm, origem->arquivo);
        QFuture<std::optional<QString>> f = vm->entrarComo(candidato(*vm, "Zé"));
        vm.reset();
        // The future given to the caller ends even though its view model is gone, and no route is
        // recorded.
        EXPECT_EQ(concluir(f, 10000), std::nullopt);
        EXPECT_TRUE(casca.caminhos.isEmpty());
    }
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

// Emits the buttons' clicked signal directly, so the bindings between page and view model are
// tested without mouse positions or window focus.
TEST_F(OnboardingTest, PaginaSegueOsPassos) {
    auto vm = novoViewModel();
    // The page gets a raw pointer; vm is declared first, so it outlives the page.
    PaginaCarregada pagina("qrc:/qt/qml/Vallora/Telas/Onboarding/OnboardingPage.qml", vm.get());
    ASSERT_NE(pagina.raiz, nullptr) << pagina.avisos.join('\n').toStdString();
    EXPECT_TRUE(pagina.visivel("passo:usuario"));
    EXPECT_FALSE(pagina.visivel("passo:backup"));

    QMetaObject::invokeMethod(pagina.item("continuar"), "clicked");
    EXPECT_EQ(vm->erroNome().valor(), "Informe seu nome ou apelido.");
    vm->nome().definirTexto("Marta");
    QMetaObject::invokeMethod(pagina.item("continuar"), "clicked");
    EXPECT_EQ(vm->passo().valor(), PassoOnboarding::estacionamento);
    // The view model has already changed step, but the old one leaves the screen later, so this is
    // awaited.
    EXPECT_TRUE(aguardar([&] { return !pagina.visivel("passo:usuario"); }));
    EXPECT_TRUE(pagina.visivel("passo:estacionamento"));
    EXPECT_EQ(pagina.item("campoLote")->property("text").toString(), "");
    // Back to the name step, where the "jaUso" button is.
    vm->voltar();

    QMetaObject::invokeMethod(pagina.item("jaUso"), "clicked");
    // The steps cross-fade.
    EXPECT_TRUE(aguardar([&] {
        // Visibility alone would already be true in the middle of the fade, so the new step must
        // also be fully opaque.
        return !pagina.visivel("passo:usuario") && pagina.item("passo:backup")->opacity() == 1;
    }));
    EXPECT_TRUE(pagina.visivel("escolherArquivo"));
    EXPECT_FALSE(pagina.visivel("cartaoArquivo"));

    gateway.respostas.push_back(origem->arquivo);
    // The pick is made on the view model, not through the button; the page has to follow by its
    // bindings.
    concluir(vm->escolherArquivo());
    EXPECT_FALSE(pagina.visivel("escolherArquivo"));
    EXPECT_TRUE(pagina.visivel("cartaoArquivo"));
    EXPECT_TRUE(pagina.visivel("campoSenha"));

    // The field writes the password into the view model and is cleared with it.
    pagina.item("campoSenha")->setProperty("text", kSenha);
    EXPECT_EQ(vm->senhaBackup().texto(), kSenha);
    concluir(vm->abrirBackup(), 30000);
    EXPECT_FALSE(pagina.visivel("cartaoArquivo"));
    // Rows are found by object name, "candidato_" plus the user's id, and may appear a little
    // after the model changes.
    EXPECT_TRUE(aguardar(
        [&] { return pagina.visivel(("candidato_" + origem->dono.id).toLatin1().constData()); }));

    vm->voltarDoBackup();
    EXPECT_EQ(pagina.item("campoSenha")->property("text").toString(), "");
    // Checked last, so that a QML warning from any step above fails the test.
    EXPECT_TRUE(pagina.avisos.isEmpty()) << pagina.avisos.join('\n').toStdString();
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

// Takes the PIN path through the page's "troca" item and its dialog: a wrong PIN leaves an error
// in the dialog, and a second try in the same dialog joins.
TEST_F(OnboardingTest, PaginaPedeOPinNoDialogoDaTroca) {
    auto vm = novoViewModel();
    PaginaCarregada pagina("qrc:/qt/qml/Vallora/Telas/Onboarding/OnboardingPage.qml", vm.get());
    ASSERT_NE(pagina.raiz, nullptr) << pagina.avisos.join('\n').toStdString();
    abrir(*vm, origem->arquivo);
    // Kept in a variable because constData points into it, and the waits and the click below all
    // use that pointer.
    const QByteArray linhaBia = ("candidato_" + origem->bia.id).toLatin1();
    ASSERT_TRUE(aguardar([&] { return pagina.item(linhaBia.constData()) != nullptr; }));

    QMetaObject::invokeMethod(pagina.item(linhaBia.constData()), "clicked");
    QQuickItem* troca = pagina.item("troca");
    ASSERT_NE(troca, nullptr);
    QObject* dialogo = nullptr;
    // The dialog may not exist right after the click, so the pointer is fetched again on each try
    // until it is set.
    ASSERT_TRUE(aguardar([&] {
        dialogo = troca->property("dialogoPin").value<QObject*>();
        return dialogo != nullptr;
    }));
    EXPECT_EQ(dialogo->property("title").toString(), "PIN de Bia");
    QObject* campo = dialogo->property("campo").value<QObject*>();
    ASSERT_NE(campo, nullptr);

    campo->setProperty("text", "1111");
    QMetaObject::invokeMethod(dialogo, "entrar");
    // The answer to the PIN comes later, so the error text is awaited instead of read at once.
    ASSERT_TRUE(
        aguardar([&] { return dialogo->property("erro").toString() == "PIN incorreto."; }, 10000));
    EXPECT_FALSE(sessao.ativa());
    // The wrong PIN stops everything before the import: the lot is not in this database.
    EXPECT_EQ(concluir(aqui.estacionamentos.obter(origem->lote.id)), std::nullopt);

    // The same dialog and field pointers are used again, so a refusal must leave both objects
    // alive.
    campo->setProperty("text", "2468");
    QMetaObject::invokeMethod(dialogo, "entrar");
    // The dialog started this join, so the test has no future to wait on and watches for the route
    // instead.
    ASSERT_TRUE(aguardar([&] { return !casca.caminhos.isEmpty(); }, 10000));
    EXPECT_EQ(casca.caminhos, QStringList{"/inicio"});
    EXPECT_EQ(sessao.usuario()->id, origem->bia.id);
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Backup importado. Bem-vindo, Bia!"});
    EXPECT_TRUE(pagina.avisos.isEmpty()) << pagina.avisos.join('\n').toStdString();
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

// The app's own file dialog behind the gateway: the picked file, or nothing
// when the dialog was cancelled or went away; the next dialog opens in the
// folder of the last file.
TEST(DialogoArquivosQml, EscolhaCancelamentoDialogoDestruidoEUltimaPasta) {
    QQmlEngine engine;
    prepararEngine(engine);
    // The dialog is made, answered and destroyed without a QML warning.
    QStringList avisos;
    // Connected before the first dialog is made, so warnings from its creation are caught too.
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [&](const QList<QQmlError>& erros) {
        for (const QQmlError& e : erros)
            avisos << e.toString();
    });
    QQuickWindow janela;
    janela.resize(800, 600);
    janela.show();
    // Plays the stored last folder: one callback below reads it and another writes it.
    QString guardada;
    // The callbacks capture janela and guardada by reference, so both are declared first and
    // outlive dialogos.
    DialogoArquivosQml dialogos(
        engine, [&] { return &janela; }, [&] { return guardada; },
        [&](const QString& p) { guardada = p; });
    ArquivoBackupGatewayPlugin gateway(dialogos);

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("Pátio 05-01-2026.estbk");
    {
        // Leaving this block closes the file, so its content is on disk before it is picked.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteudo do backup");
    }

    QFuture<std::optional<ArquivoBackup>> escolha = gateway.escolher();
    QObject* dialogo = dialogos.dialogoAberto();
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->property("title").toString(), "Escolher arquivo");
    // guardada is still empty, so the first dialog gets no starting folder.
    EXPECT_EQ(dialogo->property("pastaInicial").toString(), QString());
    // Emits the dialog's signal by hand, in place of a person choosing the file.
    QMetaObject::invokeMethod(dialogo, "escolhido", Q_ARG(QString, caminho));
    const std::optional<ArquivoBackup> escolhido = concluir(escolha);
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->lerTudo(), "conteudo do backup");
    // The file's folder is what gets stored, not its full path.
    EXPECT_EQ(guardada, pasta.path());

    QFuture<std::optional<ArquivoBackup>> cancelada = gateway.escolher();
    ASSERT_NE(dialogos.dialogoAberto(), nullptr);
    EXPECT_EQ(dialogos.dialogoAberto()->property("pastaInicial").toString(), pasta.path());
    // Cancelling ends the future with nullopt rather than with a failure.
    QMetaObject::invokeMethod(dialogos.dialogoAberto(), "cancelado");
    EXPECT_EQ(concluir(cancelada), std::nullopt);

    // Asked of dialogos directly, since the gateway's escolher is for picking an existing file.
    QFuture<std::optional<QString>> perdida = dialogos.escolherParaSalvar("copia.estbk");
    ASSERT_NE(dialogos.dialogoAberto(), nullptr);
    EXPECT_TRUE(dialogos.dialogoAberto()->property("salvar").toBool());
    EXPECT_EQ(dialogos.dialogoAberto()->property("title").toString(), "Salvar como");
    EXPECT_EQ(dialogos.dialogoAberto()->property("nomeSugerido").toString(), "copia.estbk");
    // Destroyed without an answer: the future must still end, or its caller would wait for good.
    delete dialogos.dialogoAberto();
    EXPECT_EQ(concluir(perdida), std::nullopt);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

// Each step shows what it must once its cross-fade is over (and its picture
// is written to the build folder for a person to look at).
TEST_F(OnboardingTest, CapturasDosPassos) {
    auto vm = novoViewModel();
    PaginaCarregada pagina("qrc:/qt/qml/Vallora/Telas/Onboarding/OnboardingPage.qml", vm.get());
    ASSERT_NE(pagina.raiz, nullptr);
    // QImage::save does not create folders, so this one has to exist before the first picture.
    QDir().mkpath(VALLORA_PASTA_CAPTURAS);
    // Wholly shown: the item and every ancestor visible and fully opaque (the
    // PIN dialog lies in the window's popup layer, outside the page).
    auto inteiro = [&](const char* objeto) {
        QQuickItem* achado = PaginaCarregada::buscar(pagina.janela.contentItem(), objeto);
        // Opacity passes down from parent to child: an item at 1 inside a step at 0.5 is drawn at
        // half strength. That is why the walk goes up to the root.
        for (QQuickItem* i = achado; i != nullptr; i = i->parentItem()) {
            if (!i->isVisible() || i->opacity() < 1)
                return false;
        }
        // When nothing was found the loop does not run, and this check keeps the wait going.
        return achado != nullptr;
    };
    auto capturar = [&](const char* nome, const char* objeto) {
        // The wait comes before the grab, which would otherwise catch a step in mid-fade.
        EXPECT_TRUE(aguardar([&] { return inteiro(objeto); })) << nome << ": " << objeto;
        const QImage imagem = pagina.janela.grabWindow();
        EXPECT_FALSE(imagem.isNull());
        imagem.save(QStringLiteral(VALLORA_PASTA_CAPTURAS "/onboarding-%1.png").arg(nome));
    };
    capturar("1-usuario", "campoNome");
    vm->nome().definirTexto("Marta");
    vm->avancar();
    // The lot name is still empty, so this ends at once with the error the next picture needs.
    concluir(vm->concluir());
    capturar("2-estacionamento-erro", "campoLote");
    EXPECT_FALSE(vm->erroEstacionamento().valor().isEmpty());
    vm->voltar();
    vm->entrarEmExistente();
    capturar("3-backup", "escolherArquivo");
    // Bytes that are no backup bring up the file error; a valid file is then picked in the same
    // step.
    gateway.respostas.push_back(QByteArray("nada"));
    concluir(vm->escolherArquivo());
    capturar("4-backup-invalido", "erroArquivo");
    gateway.respostas.push_back(origem->arquivo);
    concluir(vm->escolherArquivo());
    capturar("5-backup-cabecalho", "cartaoArquivo");
    // The field stays on screen after a wrong password, and the right one is tried next without
    // picking the file again.
    vm->senhaBackup().definirTexto("errada");
    concluir(vm->abrirBackup(), 30000);
    capturar("6-senha-errada", "campoSenha");
    vm->senhaBackup().definirTexto(kSenha);
    concluir(vm->abrirBackup(), 30000);
    const QByteArray linhaBia = ("candidato_" + origem->bia.id).toLatin1();
    capturar("7-quem-e-voce", linhaBia.constData());
    // Opens the PIN dialog for its picture and leaves it unanswered, so this test joins nobody.
    QMetaObject::invokeMethod(pagina.item(linhaBia.constData()), "clicked");
    capturar("8-pin", "campoPin");
}

} // namespace
} // namespace vallora
