/*
 * Drives the splash view model with session restores answered by hand, with a real session over a
 * database, and through the loaded QML page. A test calls _iniciar(), settles the pending restore
 * with a bool or an exception, lets the returned future end, then reads two outputs: the paths
 * recorded by the navigator harness and the text in erro(). A true restore ends at /inicio, a
 * false one at /onboarding, and a failure records no path and leaves a sentence in erro(). The
 * restore has to be requested before it is answered, because the request itself creates the
 * promise.
 */
#include "database/daos/dao_teste.h"
#include "database/erros.h"
#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/shared/theme/preferencias_sistema.h"
#include "presentation/views/onboarding/apoio_telas.h"
#include "presentation/views/onboarding/pagina_teste.h"
#include "presentation/views/splash/splash_view_model.h"
#include "shared/equipe/espera_servico.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

// Restores answered one by one by the test: true, false or a failure.
class Restauracoes {
public:
    // The returned function captures this, so the Restauracoes object must outlive the view model
    // that holds it. Each call replaces the pending promise, which means an answer goes to the
    // latest request only.
    std::function<QFuture<bool>()> funcao() {
        return [this] {
            ++chamadas;
            _pendente = std::make_shared<QPromise<bool>>();
            // Marks the operation as running, so the future handed out stays unfinished until the
            // test answers it.
            _pendente->start();
            return _pendente->future();
        };
    }
    // Needs an earlier call of the function from funcao(); until then there is no promise to
    // answer.
    void responder(bool restaurada) {
        _pendente->addResult(restaurada);
        _pendente->finish();
    }
    // Carries a plain int instead of a database error, so the view model has no storage cause to
    // name and shows its general sentence.
    void falhar() { falharCom(QUnhandledException(std::make_exception_ptr(1))); }
    // Qt stores the exception through its virtual clone(), so taking the base class here still
    // lets a derived error reach the view model as its own type.
    void falharCom(const QException& erro) {
        _pendente->setException(erro);
        _pendente->finish();
    }
    // Lets a test prove that a retry really asked for a new restore: one start and one retry give
    // 2.
    int chamadas = 0;

private:
    // Empty until the first request. Replacing a promise that was never finished makes Qt cancel
    // its future.
    std::shared_ptr<QPromise<bool>> _pendente;
};

class SplashTest : public ::testing::Test {
protected:
    // Declared before vm because vm is built from both objects and must be destroyed before them.
    CascaTela casca;
    Restauracoes restauracoes;
    SplashViewModel vm{restauracoes.funcao(), casca.navigator};
};

TEST_F(SplashTest, SessaoRestauradaOuNao) {
    for (bool restaurada : {true, false}) {
        SCOPED_TRACE(restaurada);
        // Each round has its own harness, so a path recorded for true cannot satisfy the check for
        // false.
        CascaTela c;
        Restauracoes r;
        SplashViewModel splash(r.funcao(), c.navigator);
        QFuture<Desfecho> f = splash._iniciar();
        EXPECT_TRUE(c.caminhos.isEmpty());
        r.responder(restaurada);
        concluir(f);
        EXPECT_EQ(c.caminhos, QStringList{restaurada ? "/inicio" : "/onboarding"});
        EXPECT_EQ(splash.erro().valor(), "");
    }
}

// The next page is built only once the splash has been on screen, however
// early the session is restored; a splash already shown leaves at once.
TEST_F(SplashTest, SaiSoDepoisDeAparecer) {
    for (bool jaMostrada : {false, true}) {
        SCOPED_TRACE(jaMostrada);
        CascaTela c;
        Restauracoes r;
        SplashViewModel splash(r.funcao(), c.navigator);
        // Stands in for the first frame on screen: finishing it is the whole signal, as it carries
        // no value.
        QPromise<void> quadro;
        quadro.start();
        if (jaMostrada)
            quadro.finish();
        splash.esperarAntesDeSair(quadro.future());
        QFuture<Desfecho> f = splash._iniciar();
        // The restore is answered while the frame may still be missing, so in the first round the
        // frame is the only thing that can hold the exit back.
        r.responder(true);
        // Every queued step of the restore runs; only the frame is missing.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        if (!jaMostrada) {
            EXPECT_TRUE(c.caminhos.isEmpty());
            EXPECT_FALSE(f.isFinished());
            quadro.finish();
        }
        concluir(f);
        EXPECT_EQ(c.caminhos, QStringList{"/inicio"});
        EXPECT_EQ(splash.erro().valor(), "");
    }
}

TEST_F(SplashTest, FalhaMostraCartaoETentarDeNovoRepete) {
    QFuture<Desfecho> f = vm._iniciar();
    restauracoes.falhar();
    concluir(f);
    EXPECT_EQ(vm.erro().valor(), "Não foi possível abrir os dados deste aparelho.");
    EXPECT_TRUE(casca.caminhos.isEmpty());

    // The retry hands back no future here, so the test waits on visible state, the error text or
    // the recorded path.
    vm.tentarNovamente();
    // Back to the spinner while it tries again.
    EXPECT_EQ(vm.erro().valor(), "");
    // No events are processed before this check, so the retry must call the restore function
    // directly.
    EXPECT_EQ(restauracoes.chamadas, 2);
    // The second failure yields the same sentence as the first. The wait below can notice it only
    // because the retry emptied the text in between.
    restauracoes.falhar();
    ASSERT_TRUE(aguardar([&] { return !vm.erro().valor().isEmpty(); }));
    EXPECT_EQ(vm.erro().valor(), "Não foi possível abrir os dados deste aparelho.");

    vm.tentarNovamente();
    restauracoes.responder(false);
    ASSERT_TRUE(aguardar([&] { return !casca.caminhos.isEmpty(); }));
    EXPECT_EQ(casca.caminhos, QStringList{"/onboarding"});
    EXPECT_EQ(vm.erro().valor(), "");
}

// A storage failure the user can act on says which one it is; anything else
// is the card's own sentence.
TEST_F(SplashTest, FalhaDoArmazenamentoTemFrasePropria) {
    struct Caso {
        const char* nome;
        ErroBancoDados erro;
        QString frase;
    };
    // Each error pairs a message with a numeric code. Codes 8 and 14 lead to the same sentence
    // about write permission, while code 1 falls back to the general one.
    const Caso casos[] = {
        {"disco cheio", ErroBancoDados("database or disk is full", 13),
         "Não há espaço livre neste aparelho."},
        {"somente leitura", ErroBancoDados("attempt to write a readonly database", 8),
         "Os dados deste aparelho estão em uma pasta sem permissão de escrita."},
        {"pasta sem permissão",
         ErroBancoDados("Não foi possível abrir o banco de dados /x/db.sqlite: unable to open", 14),
         "Os dados deste aparelho estão em uma pasta sem permissão de escrita."},
        {"danificado", ErroBancoDados("file is not a database", 26),
         "O arquivo de dados deste aparelho está danificado."},
        {"outro", ErroBancoDados("no such table: usuarios", 1),
         "Não foi possível abrir os dados deste aparelho."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        CascaTela c;
        Restauracoes r;
        SplashViewModel splash(r.funcao(), c.navigator);
        QFuture<Desfecho> f = splash._iniciar();
        r.falharCom(caso.erro);
        concluir(f);
        EXPECT_EQ(splash.erro().valor(), caso.frase);
    }
}

TEST_F(SplashTest, DescartadoAntesDoFimNaoNavegaNemMostraErro) {
    for (bool falha : {false, true}) {
        SCOPED_TRACE(falha);
        CascaTela c;
        Restauracoes r;
        // Held by pointer so that the second half can destroy the view model while its future is
        // still in the test's hands.
        auto splash = std::make_unique<SplashViewModel>(r.funcao(), c.navigator);
        QFuture<Desfecho> f = splash->_iniciar();
        splash->dispose();
        falha ? r.falhar() : r.responder(true);
        // The future must end even though the view model was disposed; only its effects,
        // navigation and error text, are suppressed.
        concluir(f);
        EXPECT_TRUE(c.caminhos.isEmpty());
        EXPECT_EQ(splash->erro().valor(), "");
        // Destroyed while waiting.
        QFuture<Desfecho> g = splash->_iniciar();
        // From here on only the path list can be checked, since erro() went away with the object.
        // The late answer must not touch the destroyed view model.
        splash.reset();
        falha ? r.falhar() : r.responder(true);
        concluir(g);
        EXPECT_TRUE(c.caminhos.isEmpty());
    }
}

// With the real session over a database.
class SplashSessaoTest : public ::testing::Test {
protected:
    // First member, so the directory is removed last, after the preferences stored in it are gone.
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    // Reads the same userId slot that the test writes, which is how a saved id reaches the
    // restore.
    Sessao sessao{usuarios, estacionamentos, prefs.userId};
    CascaTela casca;
};

TEST_F(SplashSessaoTest, UsuarioGuardadoVaiAoInicioSemGuardadoAoOnboarding) {
    {
        // Nothing has been saved yet, so the restore finds no user. The inner scope ends this view
        // model before the next one starts.
        SplashViewModel vm(sessao, casca.navigator);
        concluir(vm._iniciar());
        EXPECT_EQ(casca.caminhos, QStringList{"/onboarding"});
    }
    const auto criado = concluir(estacionamentos.criarComDono("", "Zé", "Pátio"));
    // The owner must exist in the database before the id is saved, as the restore has to find the
    // user behind it.
    concluir(prefs.userId.save(criado.dono.id));
    SplashViewModel vm(sessao, casca.navigator);
    concluir(vm._iniciar());
    // The harness is shared by both starts, so the list holds both paths in order.
    EXPECT_EQ(casca.caminhos, (QStringList{"/onboarding", "/inicio"}));
    ASSERT_TRUE(sessao.ativa());
    EXPECT_EQ(sessao.usuario()->id, criado.dono.id);
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

TEST_F(SplashTest, PaginaMostraCaixaOuCartao) {
    teste::PaginaCarregada pagina("qrc:/qt/qml/Vallora/Telas/Splash/SplashPage.qml", &vm);
    ASSERT_NE(pagina.raiz, nullptr) << pagina.avisos.join('\n').toStdString();
    EXPECT_TRUE(pagina.visivel("iniciando"));
    EXPECT_FALSE(pagina.visivel("cartaoErro"));

    QFuture<Desfecho> f = vm._iniciar();
    restauracoes.falhar();
    concluir(f);
    EXPECT_FALSE(pagina.visivel("iniciando"));
    ASSERT_TRUE(pagina.visivel("cartaoErro"));
    QQuickItem* botao = pagina.item("tentarDeNovo");
    ASSERT_NE(botao, nullptr);
    // Emits the button's signal by name, which runs the page's own handler without needing a
    // pointer position.
    QMetaObject::invokeMethod(botao, "clicked");
    EXPECT_EQ(restauracoes.chamadas, 2);
    EXPECT_TRUE(pagina.visivel("iniciando"));
    EXPECT_TRUE(pagina.avisos.isEmpty()) << pagina.avisos.join('\n').toStdString();
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

TEST_F(SplashTest, SemAnimacaoAMarcaFicaNaCaixa) {
    // Reads no stored level and discards writes, so the page starts from the default and nothing
    // persists.
    PreferenciaAnimacao preferencia(
        SlotPreferenciaTexto{[] { return QtFuture::makeReadyFuture(std::optional<QString>()); },
                             [](const QString&) {
                                 return QtFuture::makeReadyFuture();
                             }});
    teste::PaginaCarregada pagina("qrc:/qt/qml/Vallora/Telas/Splash/SplashPage.qml", &vm,
                                  &preferencia);
    ASSERT_NE(pagina.raiz, nullptr);
    EXPECT_NE(pagina.item("mascote"), nullptr);
    EXPECT_FALSE(pagina.visivel("marca"));
    preferencia.definir(NivelAnimacao::desligado);
    ASSERT_TRUE(teste::aguardar([&] { return pagina.visivel("marca"); }));
    // The mascot is gone, not only hidden.
    EXPECT_FALSE(pagina.visivel("mascote"));
    EXPECT_EQ(pagina.item("mascote")->property("mascote").value<QObject*>(), nullptr);
}

// The starting box and the error card at a phone's, a portrait tablet's and
// a computer's size, light and dark.
TEST_F(SplashTest, Capturas) {
    // Saving an image does not create missing directories.
    QDir().mkpath(VALLORA_PASTA_CAPTURAS);
    for (const QSize tamanho : {QSize(400, 800), QSize(700, 1000), QSize(1280, 800)}) {
        for (const bool escuro : {false, true}) {
            // Gives names such as 400x800-escuro. Three sizes in two themes, with two pictures
            // each, make twelve distinct files.
            const QString nome = QStringLiteral("%1x%2-%3")
                                     .arg(tamanho.width())
                                     .arg(tamanho.height())
                                     .arg(escuro ? QStringLiteral("escuro") : QStringLiteral("claro"));
            SCOPED_TRACE(qPrintable(nome));
            CascaTela c;
            Restauracoes r;
            SplashViewModel splash(r.funcao(), c.navigator);
            PreferenciasSistema sistema(false);
            sistema.definirEscuro(escuro);
            teste::PaginaCarregada pagina("qrc:/qt/qml/Vallora/Telas/Splash/SplashPage.qml", &splash,
                                          nullptr, &sistema);
            ASSERT_NE(pagina.raiz, nullptr);
            pagina.redimensionar(tamanho);
            teste::drenar(400);
            pagina.janela.grabWindow().save(
                QStringLiteral(VALLORA_PASTA_CAPTURAS "/splash-1-iniciando-%1.png").arg(nome));
            // Started only after the first picture, so that one shows the page before any failure.
            // The pictures are not compared with anything; the checks are that the page loads and
            // gives no warnings.
            QFuture<Desfecho> f = splash._iniciar();
            r.falhar();
            concluir(f);
            teste::drenar(400);
            pagina.janela.grabWindow().save(
                QStringLiteral(VALLORA_PASTA_CAPTURAS "/splash-2-erro-%1.png").arg(nome));
            EXPECT_TRUE(pagina.avisos.isEmpty()) << pagina.avisos.join('\n').toStdString();
        }
    }
}

// A data file that is not a database, through the real session: the card
// says the file is damaged.
TEST(SplashArquivo, ArquivoDeDadosDanificado) {
    QTemporaryDir pasta;
    {
        // The scope closes the file, which flushes its bytes before the database opens the same
        // path.
        QFile lixo(pasta.filePath("db.sqlite"));
        ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(8192, 'z'));
    }
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.filePath("prefs"))};
    // A saved id gives the restore a user to look up, which forces a read of the damaged file.
    concluir(prefs.userId.save(QStringLiteral("0190d2c1-0000-7000-8000-000000000001")));
    // Opening must get past this line: the damage is expected to surface as a failed restore
    // inside _iniciar().
    AppDatabase banco{AppDatabase::abrirConexao(pasta.filePath("db.sqlite"))};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    Sessao sessao{usuarios, estacionamentos, prefs.userId};
    CascaTela casca;
    SplashViewModel vm(sessao, casca.navigator);
    concluir(vm._iniciar());
    EXPECT_EQ(vm.erro().valor(), "O arquivo de dados deste aparelho está danificado.");
    EXPECT_TRUE(casca.caminhos.isEmpty());
}

} // namespace
} // namespace vallora
