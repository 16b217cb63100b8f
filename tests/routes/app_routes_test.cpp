/*
 * Runs the app's route table with a fake session and fake screens, and checks which page each kind
 * of user ends up on. A test signs SessaoFalsa in or out, builds a router from it and from the
 * screens in TodasAsTelas, navigates, and calls assentado where guards have to finish before
 * naTela reads the top page. The fake screens record each view model they make, which lets tests
 * check the parameter it received and when it is destroyed. Session and screens are declared
 * before the router, so they outlive it.
 */
#include "domain/impressao.h"
#include "path_charter/roteiro.h"
#include "path_charter/routing/erros.h"
#include "routes/constants/app_route_paths.h"
#include "routes/navegador_path_charter.h"
#include "routes/routes.h"
#include "shared/anuncios/sem_anuncios.h"
#include "shared/navigation/navegador_com_anuncios.h"

#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

// The state is public so a test can preset it, but only entrar and sair announce the change. Both
// emit after user and parking lot are set, so a listener that reads the session during the signal
// sees the new state.
class SessaoFalsa : public SessaoRotas {
public:
    std::optional<UsuarioDaSessao> usuario;
    bool estacionamento = false;

    std::optional<UsuarioDaSessao> usuarioAtual() const override { return usuario; }
    bool temEstacionamento() const override { return estacionamento; }

    // Emits even when the same user enters again; the user-switch test relies on this to show that
    // a repeated sign-in changes nothing.
    void entrar(PapelUsuario papel, QString id = QStringLiteral("u1")) {
        usuario = UsuarioDaSessao{std::move(id), papel};
        estacionamento = true;
        emit usuarioMudou();
    }
    void sair() {
        usuario.reset();
        estacionamento = false;
        emit usuarioMudou();
    }
};

class TelaFalsa : public ViewModel {
public:
    // Inside the initializer's parentheses estado is the parameter, so this moves the argument
    // into the field of the same name.
    explicit TelaFalsa(RouteState estado)
        : estado(std::move(estado)) {}
    RouteState estado;
    std::optional<QString> parametro;
};

// The order matters: it is compared with the table row by row, and other tests pick rows by
// position, such as 3 for /planta and 4 for /entrada/:vagaId. The list also feeds the guard
// matrix.
const QStringList todosOsPaths{"/splash",
                               "/onboarding",
                               "/inicio",
                               "/planta",
                               "/entrada/:vagaId",
                               "/captura-placa",
                               "/saida/:movimentacaoId",
                               "/historico",
                               "/mais",
                               "/movimentacao/:id",
                               "/precos",
                               "/auditoria",
                               "/configuracoes",
                               "/sincronizar",
                               "/equipe",
                               "/ranking",
                               "/contagens",
                               "/reservas",
                               "/lembretes",
                               "/turnos",
                               "/mensalistas",
                               "/relatorios",
                               "/importacoes",
                               "/conflitos",
                               "/backup"};

// A screen for every route of the table, each recording the view models it
// made.
struct TodasAsTelas {
    // Kept in creation order and never shortened. A QPointer turns null when its view model is
    // deleted, so a test can hold an entry and watch for its end.
    QList<QPointer<TelaFalsa>> criadas;
    TelasRotas telas;

    // The factories capture this and append to criadas, so the object must stay in place and
    // outlive the routers that use its screens. Each takes its own copy of the row. The component
    // URL is the path under qrc:/teste, which is why naTela reports names like /teste/inicio.
    TodasAsTelas() {
        for (const LinhaRota& linha : tabelaRotas())
            telas.insert(linha.path,
                         telaDe<TelaFalsa>(QUrl(QStringLiteral("qrc:/teste") + linha.path),
                                           [this, linha](const RouteState& estado) {
                                               auto* vm = new TelaFalsa(estado);
                                               vm->parametro = parametroDe(linha, estado);
                                               criadas.append(vm);
                                               return vm;
                                           }));
    }
};

// Turns a pattern into a location that can be visited: /entrada/:vagaId becomes /entrada/x1, and a
// path without parameters is unchanged.
QString localDe(const QString& path) {
    QString local = path;
    return local.replace(QRegularExpression(QStringLiteral(":[A-Za-z_]+")), QStringLiteral("x1"));
}

// What the top page shows: a routing page, or the page component's path.
QString naTela(const PathCharterRouter& router) {
    const QString mostrou = mostrado(router);
    // The page counts as open only if its content is a view model scope and is visible. Otherwise
    // the routing page's own name, such as loading or unauthorized, is reported.
    if (auto* escopo = qobject_cast<ViewModelScopeBase*>(gateDoTopo(router)->content());
        escopo && gateDoTopo(router)->contentVisible())
        return escopo->pagina().componente.path();
    return mostrou;
}

TEST(TabelaDeRotas, VinteECincoPathsNaOrdemDeCasamento) {
    QStringList paths;
    for (const LinhaRota& linha : tabelaRotas())
        paths.append(linha.path);
    EXPECT_EQ(paths, todosOsPaths);
    const SessaoFalsa sessao;
    TodasAsTelas telas;
    QList<PathCharterPtr> definicoes;
    ASSERT_NO_THROW(definicoes = buildRoutes(sessao, telas.telas));
    ASSERT_EQ(definicoes.size(), 25);
    EXPECT_NO_THROW(RouteRegistry{definicoes});
    for (qsizetype i = 0; i < definicoes.size(); ++i)
        EXPECT_EQ(definicoes[i]->path(), todosOsPaths[i]);
    // Each parameter a row names is one of its pattern's.
    QStringList comParametro;
    // Checked in both directions: a parameter named by a row must occur in its pattern, and a row
    // that names none must have a pattern without parameters. A placeholder that no row reads
    // would therefore fail.
    for (const LinhaRota& linha : tabelaRotas()) {
        const RoutePattern padrao(linha.path);
        if (linha.parametroPath) {
            EXPECT_TRUE(padrao.parameters().contains(*linha.parametroPath));
            comParametro.append(linha.path);
        } else {
            EXPECT_TRUE(padrao.parameters().isEmpty()) << linha.path.toStdString();
        }
    }
    EXPECT_EQ(comParametro,
              (QStringList{"/entrada/:vagaId", "/saida/:movimentacaoId", "/movimentacao/:id"}));
    EXPECT_EQ(tabelaRotas().at(3).parametroConsulta, QStringLiteral("vaga"));
}

// A row whose path has no screen is left out without an error, so two screens give two routes and
// an empty map gives none.
TEST(TabelaDeRotas, RotaSemTelaFicaDeFora) {
    const SessaoFalsa sessao;
    TodasAsTelas todas;
    TelasRotas algumas;
    algumas.insert(AppRoutePaths::splash, todas.telas.value(AppRoutePaths::splash));
    algumas.insert(AppRoutePaths::precos, todas.telas.value(AppRoutePaths::precos));
    const auto definicoes = buildRoutes(sessao, algumas);
    ASSERT_EQ(definicoes.size(), 2);
    EXPECT_EQ(definicoes[1]->path(), QStringLiteral("/precos"));
    EXPECT_TRUE(buildRoutes(sessao, {}).isEmpty());
}

TEST(TabelaDeRotas, TransicaoENavegacaoLateralDasLinhas) {
    const SessaoFalsa sessao;
    TodasAsTelas telas;
    const auto definicoes = buildRoutes(sessao, telas.telas);
    // These four paths are the ones that must fade, in 200 ms. For the others only the standard
    // transition is checked, not its duration.
    const QStringList abas{"/inicio", "/planta", "/historico", "/mais"};
    for (const PathCharterPtr& d : definicoes) {
        const PageRoute rota = d->createRoute(QStringLiteral("route-1"));
        EXPECT_EQ(rota.transition,
                  abas.contains(d->path()) ? QStringLiteral("fade") : QStringLiteral("standard"))
            << d->path().toStdString();
        if (abas.contains(d->path())) {
            EXPECT_EQ(rota.forwardMs, 200);
        }
    }
    // Rows are picked by position here, 4 for entrada, 0 for splash, 1 for onboarding and 8 for
    // mais. A row inserted before them shifts these numbers, and only entrada has its path
    // checked.
    LinhaRota entrada = tabelaRotas().at(4);
    EXPECT_EQ(entrada.path, AppRoutePaths::entrada);
    const Pagina pagina = paginaDaRota(entrada, Pagina{QUrl("qrc:/p.qml"), {}});
    EXPECT_EQ(pagina.propriedades.value("navegacaoLateral").toMap(),
              (QVariantMap{{"aba", "inicio"}, {"modo", "sub"}}));
    EXPECT_FALSE(paginaDaRota(tabelaRotas().at(0), {}).propriedades.contains("navegacaoLateral"));
    EXPECT_TRUE(
        paginaDaRota(tabelaRotas().at(1), {}).propriedades.value("larguraDeLeitura").toBool());
    EXPECT_EQ(paginaDaRota(tabelaRotas().at(8), {})
                  .propriedades.value("navegacaoLateral")
                  .toMap()
                  .value("modo"),
              QVariant("principal"));
}

// The numeric values index the name array in nomeDoCaso, so both must keep the same order.
enum class Quem { ninguem, funcionario, dono };

struct CasoMatriz {
    QString path;
    Quem quem;
};

class MatrizDeGuardas : public ::testing::TestWithParam<CasoMatriz> {};

TEST_P(MatrizDeGuardas, QuemVeOQue) {
    const auto& caso = GetParam();
    SessaoFalsa sessao;
    // For ninguem the session stays empty, with neither a user nor a parking lot.
    if (caso.quem != Quem::ninguem)
        sessao.entrar(caso.quem == Quem::dono ? PapelUsuario::dono : PapelUsuario::funcionario);
    TodasAsTelas telas;
    auto router = Routes::criarRouter(sessao, telas.telas);
    router->config().start();
    router->go(localDe(caso.path));
    const QString visto = assentado(*router);

    const LinhaRota linha = *std::find_if(tabelaRotas().begin(), tabelaRotas().end(),
                                          [&](const LinhaRota& l) { return l.path == caso.path; });
    // The expected page follows from the row's guards, with the missing session tested first. For
    // /precos nobody gets the splash, an employee gets unauthorized and the owner gets the screen
    // itself.
    QString esperado = QStringLiteral("/teste") + caso.path;
    if (linha.guardas != GuardasRota::nenhuma && caso.quem == Quem::ninguem)
        esperado = QStringLiteral("/teste/splash");
    else if (linha.guardas == GuardasRota::sessaoEDono && caso.quem == Quem::funcionario)
        esperado = QStringLiteral("unauthorized");
    EXPECT_EQ(naTela(*router), esperado) << visto.toStdString();
    // A redirect has to replace the refused page, not stack the splash on top of it.
    EXPECT_EQ(router->pages().size(), 1);
}

// Crosses the 25 paths with the three kinds of user, giving 75 cases.
std::vector<CasoMatriz> casosDaMatriz() {
    std::vector<CasoMatriz> casos;
    for (const QString& path : todosOsPaths)
        for (Quem quem : {Quem::ninguem, Quem::funcionario, Quem::dono})
            casos.push_back({path, quem});
    return casos;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
// /entrada/:vagaId with the owner becomes entrada__vagaId_dono.
std::string nomeDoCaso(const ::testing::TestParamInfo<CasoMatriz>& info) {
    QString nome = info.param.path.mid(1);
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z]")), QStringLiteral("_"));
    static const char* const quem[] = {"ninguem", "funcionario", "dono"};
    return nome.toStdString() + "_" + quem[int(info.param.quem)];
}

INSTANTIATE_TEST_SUITE_P(VinteECincoVezesTres, MatrizDeGuardas,
                         ::testing::ValuesIn(casosDaMatriz()), nomeDoCaso);

TEST(RotasDoApp, DonoPrecosSemSessaoVaiParaOSplashSemPaginaDeAcessoRestrito) {
    SessaoFalsa sessao;
    TodasAsTelas telas;
    QList<QString> vistos;
    auto router = Routes::criarRouter(sessao, telas.telas);
    // Records what is shown at each change, because looking only at the final page would miss an
    // unauthorized page that appeared for a moment.
    QObject::connect(router.get(), &PathCharterRouter::changed,
                     [&] { vistos.append(mostrado(*router)); });
    router->go(AppRoutePaths::precos);
    EXPECT_EQ(naTela(*router), QStringLiteral("loading"));
    assentado(*router);
    EXPECT_EQ(naTela(*router), QStringLiteral("/teste/splash"));
    EXPECT_FALSE(vistos.contains(QStringLiteral("unauthorized")));
}

TEST(RotasDoApp, IdsComEspacoOuBarraChegamIntactosAoViewModel) {
    SessaoFalsa sessao;
    sessao.entrar(PapelUsuario::funcionario);
    TodasAsTelas telas;
    auto router = Routes::criarRouter(sessao, telas.telas);
    // Each character tests the encoding: a bare slash would split the path into another segment,
    // and a bare plus in a query would be read as a space. The ç has to survive as UTF-8.
    const QString id = QStringLiteral("A 1/b+ç");

    EXPECT_EQ(AppRoutePaths::entradaNaVaga(QStringLiteral("A 1")),
              QStringLiteral("/entrada/A%201"));
    EXPECT_EQ(AppRoutePaths::plantaComDestaque(QStringLiteral("A 1")),
              QStringLiteral("/planta?vaga=A+1"));
    EXPECT_EQ(AppRoutePaths::saidaDe(id), QStringLiteral("/saida/A%201%2Fb%2B%C3%A7"));
    EXPECT_EQ(AppRoutePaths::movimentacaoDetalhe(QStringLiteral("m-1_2.3~")),
              QStringLiteral("/movimentacao/m-1_2.3~"));

    // The location with the query comes last, so the check after the loop reads the query of that
    // visit.
    for (const QString& local :
         {AppRoutePaths::entradaNaVaga(id), AppRoutePaths::saidaDe(id),
          AppRoutePaths::movimentacaoDetalhe(id), AppRoutePaths::plantaComDestaque(id)}) {
        router->go(local);
        assentado(*router);
        ASSERT_FALSE(telas.criadas.isEmpty());
        EXPECT_EQ(telas.criadas.last()->parametro, id) << local.toStdString();
    }
    EXPECT_EQ(telas.criadas.last()->estado.queryParameters.value("vaga"), id);

    // "/planta" without a query: no spot to highlight.
    router->go(AppRoutePaths::planta);
    assentado(*router);
    EXPECT_EQ(telas.criadas.last()->parametro, std::nullopt);
    router->go(AppRoutePaths::inicio);
    assentado(*router);
    EXPECT_EQ(telas.criadas.last()->parametro, std::nullopt);
}

TEST(RotasDoApp, BarraNoFimNaoCasaNada) {
    SessaoFalsa sessao;
    // Signed in as the owner, so a guard cannot be the reason why these locations fail to open.
    sessao.entrar(PapelUsuario::dono);
    TodasAsTelas telas;
    auto router = Routes::criarRouter(sessao, telas.telas);
    for (const char* local : {"/inicio/", "/precos/", "/splash/"}) {
        router->go(QString::fromUtf8(local));
        EXPECT_EQ(assentado(*router), QStringLiteral("notDefined")) << local;
    }
}

TEST(RotasDoApp, TrocaDeUsuarioReavaliaAPaginaDoTopo) {
    SessaoFalsa sessao;
    sessao.entrar(PapelUsuario::dono, "dono");
    TodasAsTelas telas;
    auto router = Routes::criarRouter(sessao, telas.telas);
    router->go(AppRoutePaths::mais);
    assentado(*router);
    router->push(AppRoutePaths::precos);
    EXPECT_EQ(naTela(*router), QStringLiteral("loading"));
    assentado(*router);
    EXPECT_EQ(naTela(*router), QStringLiteral("/teste/precos"));
    QPointer<TelaFalsa> precos = telas.criadas.last();

    // The same user again changes nothing.
    sessao.entrar(PapelUsuario::dono, "dono");
    // Read without waiting on purpose. A new check would show loading at once, as it does for the
    // employee below, so an unchanged page proves that none was started.
    EXPECT_EQ(naTela(*router), QStringLiteral("/teste/precos"));

    // An employee takes over: the owner-only page closes its content.
    sessao.entrar(PapelUsuario::funcionario, "ana");
    EXPECT_EQ(naTela(*router), QStringLiteral("loading"));
    EXPECT_EQ(assentado(*router), QStringLiteral("unauthorized"));
    // The view model goes away through the event loop, so the test waits for its pointer to turn
    // null.
    ASSERT_TRUE(esperarAte([&] { return precos.isNull(); }));

    // Back on "/mais" the page below checks again and still opens.
    router->pop();
    assentado(*router);
    EXPECT_EQ(naTela(*router), QStringLiteral("/teste/mais"));

    // Signing out sends whoever is on a guarded page to the splash.
    sessao.sair();
    assentado(*router);
    EXPECT_EQ(naTela(*router), QStringLiteral("/teste/splash"));
}

TEST(RotasDoApp, ViewModelViveEnquantoAPaginaEstaNaPilha) {
    SessaoFalsa sessao;
    sessao.entrar(PapelUsuario::funcionario);
    TodasAsTelas telas;
    auto router = Routes::criarRouter(sessao, telas.telas);
    // On an empty list value(0) gives a null pointer, where plain indexing would be out of range.
    QPointer<TelaFalsa> splash = telas.criadas.value(0);
    router->go(AppRoutePaths::inicio);
    EXPECT_TRUE(esperarAte([&] { return splash.isNull(); }));
    assentado(*router);
    // One view model for the splash and one for /inicio; a third would mean a page had built its
    // own twice.
    ASSERT_EQ(telas.criadas.size(), 2);
    QPointer<TelaFalsa> inicio = telas.criadas.last();
    auto* escopo = qobject_cast<ViewModelScopeBase*>(gateDoTopo(*router)->content());
    ASSERT_TRUE(escopo);
    EXPECT_EQ(escopo->pagina().propriedades.value("viewModel").value<QObject*>(), inicio.data());

    // The future from push is completed by the pop that closes the page, and carries the value
    // given to pop. Meanwhile /inicio stays below with its view model alive.
    QFuture<QVariant> captura = router->push(AppRoutePaths::capturaPlaca);
    assentado(*router);
    QPointer<TelaFalsa> tela = telas.criadas.last();
    EXPECT_FALSE(inicio->descartado());
    router->pop(QStringLiteral("ABC1D23"));
    // result() blocks without running the event loop, so this relies on pop completing the future
    // by itself.
    EXPECT_EQ(captura.result(), QVariant(QStringLiteral("ABC1D23")));
    EXPECT_TRUE(esperarAte([&] { return tela.isNull(); }));

    router->go(AppRoutePaths::historico);
    // Right after go the view model may be gone already or only marked as discarded, and both are
    // accepted. The null test comes first so that a deleted one is not called.
    EXPECT_TRUE(!inicio || inicio->descartado());
    EXPECT_TRUE(esperarAte([&] { return inicio.isNull(); }));
}

TEST(RotasDoApp, SplashEOnboardingAbremSemSessao) {
    SessaoFalsa sessao;
    TodasAsTelas telas;
    auto router = Routes::criarRouter(sessao, telas.telas);
    router->config().start();
    // Read without calling assentado: a route without guards has to open directly, with no loading
    // step.
    EXPECT_EQ(naTela(*router), QStringLiteral("/teste/splash"));
    EXPECT_EQ(ids(*router), QStringList{"route-2"});
    router->go(AppRoutePaths::onboarding);
    EXPECT_EQ(naTela(*router), QStringLiteral("/teste/onboarding"));
}

TEST(RotasDoApp, NavegadorDoAppUsaORouter) {
    SessaoFalsa sessao;
    sessao.entrar(PapelUsuario::funcionario);
    TodasAsTelas telas;
    auto router = Routes::criarRouter(sessao, telas.telas);
    SemAnuncios anuncios;
    int focos = 0;
    // The navigator takes ownership of the NavegadorPathCharter, but the router is passed as a
    // plain pointer and has to outlive it.
    NavegadorComAnuncios navegador(std::make_unique<NavegadorPathCharter>(
                                       PathCharterNavigator(router.get(), [&] { ++focos; })),
                                   anuncios);
    navegador.ir(AppRoutePaths::inicio);
    EXPECT_EQ(nomes(*router), QStringList{"/inicio"});
    QFuture<QVariant> placa = navegador.abrir(AppRoutePaths::capturaPlaca);
    EXPECT_EQ(nomes(*router), (QStringList{"/inicio", "/captura-placa"}));
    EXPECT_TRUE(navegador.voltar(QStringLiteral("ABC1D23")).result());
    EXPECT_EQ(placa.result(), QVariant(QStringLiteral("ABC1D23")));
    // With only /inicio left there is nothing to go back to, so the answer is false.
    EXPECT_FALSE(navegador.voltar().result());
    EXPECT_EQ(focos, 2);
    // A location must start with a slash; a bare name throws instead of being completed.
    EXPECT_THROW(navegador.ir(QStringLiteral("inicio")), RouteFormatException);
}

} // namespace
} // namespace vallora
