#include "database/daos/estacionamento_dao.h"
#include "domain/lembretes/planejador_lembretes.h"
#include "path_charter/roteiro.h"
#include "shared/backup/arquivo_backup_gateway_plugin.h"
#include "shared/equipe/equipe_service.h"
#include "shared/equipe/espera_servico.h"
#include "shared/injector/injector.h"
#include "shared/injector/sessao_rotas_da_sessao.h"
#include "shared/lembretes/agendador_manual.h"
#include "shared/lembretes/lembretes_service.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

// The whole suite keeps its app-data and config folders in a temporary
// folder, so the registry's default database and preference store land there.
class PastaAppTemporaria : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(_pasta.isValid());
        qputenv("XDG_DATA_HOME", QDir(_pasta.path()).filePath("dados").toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(_pasta.path()).filePath("config").toUtf8());
    }

private:
    QTemporaryDir _pasta;
};

const auto* const ambiente = ::testing::AddGlobalTestEnvironment(new PastaAppTemporaria);

class DialogosFalsos : public DialogoArquivos {
public:
    QFuture<std::optional<QString>> escolherParaAbrir() override {
        return QtFuture::makeReadyFuture(std::optional<QString>());
    }
    QFuture<std::optional<QString>> escolherParaSalvar(QString) override {
        return QtFuture::makeReadyFuture(std::optional<QString>());
    }
};

class InjectorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }

    QString caminhoBanco() const { return QDir(pasta.path()).filePath("db.sqlite"); }

    std::unique_ptr<Injector> novo() {
        Injector::Opcoes opcoes;
        opcoes.conexao = AppDatabase::abrirConexao(caminhoBanco());
        opcoes.preferencias = &prefs;
        opcoes.agendador = agendador;
        opcoes.ehHub = true;
        return std::make_unique<Injector>(std::move(opcoes));
    }

    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    std::shared_ptr<AgendadorManual> agendador = std::make_shared<AgendadorManual>();
};

TEST_F(InjectorTest, MesmaEntradaDaOMesmoObjeto) {
    auto injector = novo();
    Sessao* sessao = &injector->sessao();
    NavegadorComAnuncios* navegador = &injector->navigator();
    EquipeService* equipe = &injector->equipeService();

    EXPECT_EQ(&injector->sessao(), sessao);
    EXPECT_EQ(&injector->navigator(), navegador);
    EXPECT_EQ(&injector->equipeService(), equipe);
    EXPECT_EQ(injector->criados(),
              QStringList({"sessao", "router", "anuncios", "navigator", "equipeService"}));

    // The data access objects are the database's own.
    EXPECT_EQ(&injector->usuarios(), &injector->banco().usuarioDao());
    EXPECT_EQ(&injector->backups(), &injector->banco().backupDao());
    EXPECT_EQ(&injector->movimentacoes(), &injector->movimentacoes());
}

// Each entry is created by its first read, together with the entries its
// recipe reads and nothing else, and never again.
TEST_F(InjectorTest, CadaEntradaCriadaUmaVezNaPrimeiraLeitura) {
    struct Caso {
        const char* entrada;
        std::function<const void*(Injector&)> ler;
        QStringList criados;
    };
    const QList<Caso> casos{
        {"messenger", [](Injector& i) -> const void* { return &i.messenger(); }, {"messenger"}},
        {"sessao", [](Injector& i) -> const void* { return &i.sessao(); }, {"sessao"}},
        {"router", [](Injector& i) -> const void* { return &i.router(); }, {"sessao", "router"}},
        {"navigator",
         [](Injector& i) -> const void* { return &i.navigator(); },
         {"sessao", "router", "anuncios", "navigator"}},
        {"anuncios", [](Injector& i) -> const void* { return &i.anuncios(); }, {"anuncios"}},
        {"alertaPermanencia",
         [](Injector& i) -> const void* { return &i.alertaPermanencia(); },
         {"alertaPermanencia"}},
        {"preferenciasLembretes",
         [](Injector& i) -> const void* { return &i.preferenciasLembretes(); },
         {"preferenciasLembretes"}},
        {"lembretes",
         [](Injector& i) -> const void* { return &i.lembretes(); },
         {"sessao", "alertaPermanencia", "preferenciasLembretes", "lembretes"}},
        {"leitorPlaca",
         [](Injector& i) -> const void* { return &i.leitorPlaca(); },
         {"leitorPlaca"}},
        {"arquivosBackup",
         [](Injector& i) -> const void* { return &i.arquivosBackup(); },
         {"arquivosBackup"}},
        {"equipeService",
         [](Injector& i) -> const void* { return &i.equipeService(); },
         {"equipeService"}},
        {"backupService",
         [](Injector& i) -> const void* { return &i.backupService(); },
         {"backupService"}},
        {"sincronizacaoAutomatica",
         [](Injector& i) -> const void* { return &i.sincronizacaoAutomatica(); },
         {"backupService", "sessao", "sincronizacaoAutomatica"}},
        {"diagnosticoRede",
         [](Injector& i) -> const void* { return &i.diagnosticoRede(); },
         {"diagnosticoRede"}},
        {"convitesEquipe",
         [](Injector& i) -> const void* { return &i.convitesEquipe(); },
         {"backupService", "equipeService", "convitesEquipe"}},
        {"sincronizacao",
         [](Injector& i) -> const void* { return &i.sincronizacao(); },
         {"backupService", "sincronizacao"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        auto injector = novo();
        int dialogosCriados = 0;
        injector->definirDialogosArquivos([&dialogosCriados](Injector&) {
            ++dialogosCriados;
            return std::make_shared<DialogosFalsos>();
        });
        EXPECT_TRUE(injector->criados().isEmpty());
        const void* primeiro = c.ler(*injector);
        EXPECT_EQ(injector->criados(), c.criados);
        EXPECT_EQ(c.ler(*injector), primeiro);
        EXPECT_EQ(injector->criados(), c.criados);
        EXPECT_EQ(dialogosCriados, c.criados.contains("arquivosBackup") ? 1 : 0);
    }
}

// The entries whose objects live in the app library exist only once the app
// gives their recipe; until then reading them fails and creates nothing.
TEST_F(InjectorTest, EntradasDoAppSemReceitaFalham) {
    auto injector = novo();
    EXPECT_THROW(injector->animacaoMascote(), std::logic_error);
    EXPECT_THROW(injector->arquivosBackup(), std::logic_error);
    EXPECT_TRUE(injector->criados().isEmpty());

    injector->definirDialogosArquivos([](Injector&) { return std::make_shared<DialogosFalsos>(); });
    ArquivoBackupGatewayPlugin& arquivos = injector->arquivosBackup();
    EXPECT_EQ(&injector->arquivosBackup(), &arquivos);
    EXPECT_EQ(injector->criados(), QStringList({"arquivosBackup"}));
    // Too late: the gateway already holds the first dialogs.
    EXPECT_THROW(injector->definirDialogosArquivos(
                     [](Injector&) { return std::make_shared<DialogosFalsos>(); }),
                 std::logic_error);
}

TEST(EntradaServicoTest, ReceitaQueFalhaOuSeLeDeixaAEntradaVazia) {
    int tentativas = 0;
    QStringList criados;
    EntradaServico<int> entrada(
        "n", [&](const QString& nome) { criados << nome; },
        [&]() -> std::shared_ptr<int> {
            if (++tentativas == 1)
                throw std::runtime_error("first attempt fails");
            return std::make_shared<int>(7);
        });
    EXPECT_THROW(entrada.ler(), std::runtime_error);
    EXPECT_FALSE(entrada.criada());
    EXPECT_TRUE(criados.isEmpty());
    EXPECT_EQ(entrada.ler(), 7);
    EXPECT_EQ(&entrada.ler(), &entrada.ler());
    EXPECT_EQ(tentativas, 2);
    EXPECT_EQ(criados, QStringList({"n"}));

    EntradaServico<int>* propria = nullptr;
    EntradaServico<int> ciclica("c", {}, [&] { return std::make_shared<int>(propria->ler()); });
    propria = &ciclica;
    EXPECT_THROW(ciclica.ler(), std::logic_error);
    EXPECT_FALSE(ciclica.criada());
}

// Steps 5 and 6 before the root view, step 8 after it; the router and the
// messenger wait for the root view's first build.
TEST_F(InjectorTest, InicioCriaOsServicosDosPassos) {
    auto injector = novo();
    QStringList antesDaRaiz;
    int raizes = 0;
    injector->iniciarServicos([&](Injector& i) {
        ++raizes;
        EXPECT_EQ(&i, injector.get());
        antesDaRaiz = i.criados();
    });
    EXPECT_EQ(raizes, 1);
    EXPECT_EQ(antesDaRaiz, QStringList({"sessao", "alertaPermanencia", "preferenciasLembretes",
                                        "lembretes", "backupService", "sincronizacaoAutomatica"}));
    EXPECT_EQ(injector->criados(), antesDaRaiz + QStringList({"anuncios"}));
    EXPECT_FALSE(injector->criados().contains("router"));
    EXPECT_FALSE(injector->criados().contains("messenger"));
    // Only registered for the life cycle: no socket is open yet.
    EXPECT_FALSE(injector->sincronizacaoAutomatica().ligado());
}

// An empty preference store: the database stays closed through the
// start-up, the splash screen's restore finds no user, the reminder service
// plans nothing; the file opens at the first query.
TEST_F(InjectorTest, PreferenciasVaziasEBancoAbertoNaPrimeiraConsulta) {
    auto injector = novo();
    QList<QList<LembretePlanejado>> planos;
    QObject::connect(&injector->lembretes(), &LembretesService::replanejado,
                     [&planos](const QList<LembretePlanejado>& p) { planos.append(p); });
    injector->iniciarServicos();
    drenar(50);
    agendador->avancar(LembretesService::atrasoReplanejamento);
    drenar(50);
    ASSERT_EQ(planos.size(), 1);
    EXPECT_TRUE(planos.first().isEmpty());
    EXPECT_FALSE(injector->sessao().ativa());

    EXPECT_FALSE(concluir(injector->sessao().restaurar()));
    EXPECT_FALSE(injector->sessao().usuario().has_value());
    EXPECT_FALSE(QFileInfo::exists(caminhoBanco()));

    EXPECT_EQ(esperar(injector->banco().executar([](Sqlite&) { return 1; })), 1);
    EXPECT_TRUE(QFileInfo::exists(caminhoBanco()));
}

// The route guards see the session's user, role and lot, and hear when the
// user changes.
TEST_F(InjectorTest, SessaoDasRotasSegueASessao) {
    auto injector = novo();
    Sessao& sessao = injector->sessao();
    SessaoRotasDaSessao rotas(sessao);
    int avisos = 0;
    QObject::connect(&rotas, &SessaoRotas::usuarioMudou, [&avisos] { ++avisos; });
    EXPECT_FALSE(rotas.usuarioAtual().has_value());
    EXPECT_FALSE(rotas.temEstacionamento());

    const DonoEEstacionamento r =
        esperar(injector->estacionamentos().criarComDono("", "Dono", "Pátio"));
    concluir(sessao.iniciar(r.dono, r.estacionamento));
    ASSERT_TRUE(rotas.usuarioAtual().has_value());
    EXPECT_EQ(*rotas.usuarioAtual(), (SessaoRotas::UsuarioDaSessao{r.dono.id, PapelUsuario::dono}));
    EXPECT_TRUE(rotas.temEstacionamento());
    EXPECT_EQ(avisos, 1);

    // The same user again is no change.
    concluir(sessao.iniciar(r.dono, r.estacionamento));
    EXPECT_EQ(avisos, 1);
}

class TelaDoRegistro : public ViewModel {};

// What the top page shows: a routing page, or the page component's path.
QString naTela(const PathCharterRouter& router) {
    if (auto* escopo = qobject_cast<ViewModelScopeBase*>(gateDoTopo(router)->content());
        escopo && gateDoTopo(router)->contentVisible())
        return escopo->pagina().componente.path();
    return mostrado(router);
}

// The screens registered before the router's first read are its routes; a
// screen opened twice takes the same service from the registry; the owner's
// guard follows the registry's session.
TEST_F(InjectorTest, RotasDoRegistroComAsTelasEASessao) {
    auto injector = novo();
    QStringList abertas;
    QList<const void*> servicos;
    for (const QString path : {"/splash", "/onboarding", "/precos"}) {
        injector->telas().insert(
            path, telaDe<TelaDoRegistro>(QUrl(QStringLiteral("qrc:/teste") + path),
                                         [&, i = injector.get(), path](const RouteState&) {
                                             abertas << path;
                                             servicos << &i->equipeService();
                                             // A screen may read the navigator,
                                             // which reads the router.
                                             (void)i->navigator();
                                             return new TelaDoRegistro;
                                         }));
    }
    PathCharterRouter& router = injector->router();
    EXPECT_EQ(&injector->router(), &router);
    // Nothing is made before the root view starts the router.
    EXPECT_TRUE(abertas.isEmpty());
    router.config().start();
    assentado(router);
    router.go("/onboarding");
    assentado(router);
    router.go("/splash");
    assentado(router);
    EXPECT_EQ(naTela(router), "/teste/splash");
    EXPECT_EQ(abertas, QStringList({"/splash", "/onboarding", "/splash"}));
    ASSERT_EQ(servicos.size(), 3);
    EXPECT_EQ(servicos.count(servicos.first()), 3);

    router.go("/precos");
    assentado(router);
    EXPECT_EQ(naTela(router), "/teste/splash");

    const DonoEEstacionamento r =
        esperar(injector->estacionamentos().criarComDono("", "Dono", "Pátio"));
    concluir(injector->sessao().iniciar(r.dono, r.estacionamento));
    router.go("/precos");
    assentado(router);
    EXPECT_EQ(naTela(router), "/teste/precos");
}

// The registry of the process uses the default app-data folder, is made
// once, and opens nothing on the way.
TEST(InjectorProcessoTest, InicializarUmaVezSemAbrirOBanco) {
    const QString pastaDados = AppDatabase::pastaDados();
    ASSERT_TRUE(pastaDados.startsWith(QString::fromUtf8(qgetenv("XDG_DATA_HOME"))));
    Injector& injector = Injector::inicializar();
    EXPECT_EQ(&Injector::inicializar(), &injector);
    EXPECT_EQ(&injector.preferencias(), &MyPreferences::instancia());
    EXPECT_TRUE(injector.criados().isEmpty());
    drenar(50);
    EXPECT_FALSE(QFileInfo::exists(QDir(pastaDados).filePath("db.sqlite")));
}

} // namespace
} // namespace vallora
