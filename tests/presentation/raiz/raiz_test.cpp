// The root view over a router of test routes: the page host shows the pages
// by entry id, keeps the ones that stay, draws the router's own pages and
// their actions, and the messages show over whatever page is open.

#include "packages/view_model/view_model.h"
#include "packages/view_model/view_model_scope.h"
#include "path_charter/routing/path_charter_router.h"
#include "path_charter/titles/routing_pages.h"
#include "presentation/app/host_paginas.h"
#include "presentation/app/my_app.h"
#include "presentation/app/registro_licencas.h"
#include "presentation/shared/theme/preferencias_sistema.h"
#include "shared/messenger/scaffold_app_messenger.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace vallora;

namespace {

class VmTeste : public ViewModel {
    Q_OBJECT
    Q_PROPERTY(QString texto MEMBER texto CONSTANT)
public:
    explicit VmTeste(QString t)
        : texto(std::move(t)) {}
    QString texto;
};

const QUrl paginaTeste =
    QUrl::fromLocalFile(QStringLiteral(VALLORA_RAIZ_QML_DIR "/PaginaTeste.qml"));

QObject* telaCom(const QString& texto, std::vector<QPointer<VmTeste>>* feitos) {
    auto* escopo = new ViewModelScope<VmTeste>(
        [texto, feitos] {
            auto* vm = new VmTeste(texto);
            feitos->push_back(vm);
            return vm;
        },
        [](VmTeste& vm) {
            Pagina p{paginaTeste, {}};
            p.propriedades.insert(QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm));
            p.propriedades.insert(QStringLiteral("navegacaoLateral"),
                                  QVariantMap{{QStringLiteral("aba"), QStringLiteral("inicio")}});
            return p;
        });
    escopo->build();
    return escopo;
}

void coletar(QQuickItem* item, QList<QQuickItem*>& saida) {
    saida.append(item);
    for (QQuickItem* filho : item->childItems())
        coletar(filho, saida);
}

// The visible items of the window that show `texto`.
QList<QQuickItem*> textosVisiveis(QQuickWindow* janela, const QString& texto) {
    QList<QQuickItem*> todos;
    coletar(janela->contentItem(), todos);
    QList<QQuickItem*> achados;
    for (QQuickItem* i : todos) {
        if (i->isVisible() && i->property("text").toString() == texto)
            achados.append(i);
    }
    return achados;
}

QList<QQuickItem*> visiveisPorNome(QQuickWindow* janela, const QString& nome) {
    QList<QQuickItem*> todos;
    coletar(janela->contentItem(), todos);
    QList<QQuickItem*> achados;
    for (QQuickItem* i : todos) {
        if (i->isVisible() && i->objectName() == nome)
            achados.append(i);
    }
    return achados;
}

class RaizTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto negar = std::make_shared<const std::vector<RouteGuard>>(
            std::vector<RouteGuard>{[](const CurrentRoute&) {
                return DenyNavigation{};
            }});
        QList<PathCharterPtr> rotas{
            std::make_shared<const PathCharter>(
                QStringLiteral("/a"),
                [this](const RouteState&) { return telaCom(QStringLiteral("Tela A"), &feitos); }),
            std::make_shared<const PathCharter>(
                QStringLiteral("/b"),
                [this](const RouteState&) { return telaCom(QStringLiteral("Tela B"), &feitos); }),
            std::make_shared<const PathCharter>(
                QStringLiteral("/dono"),
                [this](const RouteState&) { return telaCom(QStringLiteral("Dono"), &feitos); },
                negar),
            std::make_shared<const PathCharter>(QStringLiteral("/instavel"),
                                                [this](const RouteState&) -> QObject* {
                                                    if (falhar)
                                                        throw std::runtime_error("sem dados");
                                                    return telaCom(QStringLiteral("Recuperada"),
                                                                   &feitos);
                                                }),
        };
        PathCharterRouter::Options opcoes;
        opcoes.initialLocation = inicial;
        // As the app's registry makes it: the first page at the start.
        opcoes.buildOnStart = true;
        router = std::make_unique<PathCharterRouter>(rotas, paginasDeRoteamento(), opcoes);
        // What the registry could not give while it was creating the router
        // is there when the window starts it.
        falhar = false;
        sistema = std::make_unique<PreferenciasSistema>(false);
        raiz = std::make_unique<MyApp>(
            MyApp::Servicos{router.get(), &messenger, nullptr, sistema.get()});
        raiz->build();
        raiz->janela()->resize(400, 800);
        if (!mostrar)
            return;
        raiz->janela()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(raiz->janela()));
    }

    void TearDown() override {
        raiz.reset();
        router.reset();
    }

    // Waits until `texto` is on screen.
    bool mostra(const QString& texto) {
        return QTest::qWaitFor([&] { return !textosVisiveis(raiz->janela(), texto).isEmpty(); },
                               3000);
    }

    QQuickItem* paginaVisivel() {
        QList<QQuickItem*> paginas;
        (void)QTest::qWaitFor(
            [&] {
                paginas = visiveisPorNome(raiz->janela(), QStringLiteral("paginaTeste"));
                return paginas.size() == 1;
            },
            3000);
        return paginas.size() == 1 ? paginas.first() : nullptr;
    }

    QString inicial = QStringLiteral("/a");
    bool mostrar = true;
    bool falhar = true;
    std::vector<QPointer<VmTeste>> feitos;
    ScaffoldAppMessenger messenger;
    std::unique_ptr<PathCharterRouter> router;
    std::unique_ptr<PreferenciasSistema> sistema;
    std::unique_ptr<MyApp> raiz;
};

TEST_F(RaizTest, JanelaComTituloNaPrimeiraRota) {
    EXPECT_EQ(raiz->janela()->title(), QStringLiteral("Vallora"));
    EXPECT_EQ(raiz->hostPaginas()->rotaAtual(), QStringLiteral("/a"));
    QQuickItem* pagina = paginaVisivel();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->property("texto").toString(), QStringLiteral("Tela A"));
    // Its screen was made once: showing the window does not build the first
    // page again.
    EXPECT_EQ(feitos.size(), 1u);
    // Properties of the route the page declares are handed to it.
    EXPECT_EQ(pagina->property("navegacaoLateral").toMap().value(QStringLiteral("aba")),
              QStringLiteral("inicio"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return raiz->primeiroQuadroMs() >= 0; }, 3000));
}

TEST_F(RaizTest, PaginaQueFicaGuardaSuaTelaEQueSaiDescartaOViewModel) {
    QQuickItem* a = paginaVisivel();
    ASSERT_NE(a, nullptr);
    const QPointer<QQuickItem> telaA(a);
    router->push(QStringLiteral("/b"));
    ASSERT_TRUE(mostra(QStringLiteral("Tela B")));
    // Only the top page is shown; the page below keeps its screen.
    QQuickItem* b = paginaVisivel();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->property("texto").toString(), QStringLiteral("Tela B"));
    EXPECT_FALSE(telaA.isNull());
    ASSERT_EQ(feitos.size(), 2u);

    EXPECT_TRUE(raiz->hostPaginas()->voltar());
    ASSERT_TRUE(mostra(QStringLiteral("Tela A")));
    EXPECT_EQ(paginaVisivel(), telaA.data());
    EXPECT_EQ(raiz->hostPaginas()->rotaAtual(), QStringLiteral("/a"));
    // The view model of the page that left is disposed; the one below lives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return feitos[1].isNull() || feitos[1]->descartado(); }));
    ASSERT_FALSE(feitos[0].isNull());
    EXPECT_FALSE(feitos[0]->descartado());
    // At the bottom page there is nothing to go back to.
    EXPECT_FALSE(raiz->hostPaginas()->voltar());
}

TEST_F(RaizTest, LocalSemRotaMostraSoOCaminho) {
    router->go(QStringLiteral("/nada?x=1"));
    ASSERT_TRUE(mostra(QStringLiteral("Tela não encontrada")));
    EXPECT_TRUE(mostra(QStringLiteral("/nada")));
    EXPECT_TRUE(textosVisiveis(raiz->janela(), QStringLiteral("/nada?x=1")).isEmpty());
    EXPECT_TRUE(visiveisPorNome(raiz->janela(), QStringLiteral("paginaTeste")).isEmpty());
    // The only page: no back button.
    EXPECT_TRUE(visiveisPorNome(raiz->janela(), QStringLiteral("botaoVoltar")).isEmpty());
}

TEST_F(RaizTest, AcessoNegadoComBotaoDeVoltar) {
    router->push(QStringLiteral("/dono"));
    ASSERT_TRUE(mostra(QStringLiteral("Acesso restrito ao dono")));
    EXPECT_TRUE(
        mostra(QStringLiteral("Esta área só pode ser aberta pelo dono do estacionamento.")));
    EXPECT_TRUE(textosVisiveis(raiz->janela(), QStringLiteral("Dono")).isEmpty());
    QList<QQuickItem*> botoes;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        botoes = visiveisPorNome(raiz->janela(), QStringLiteral("botaoVoltar"));
        return botoes.size() == 1;
    }));
    QMetaObject::invokeMethod(botoes.first(), "clicked");
    ASSERT_TRUE(mostra(QStringLiteral("Tela A")));
    EXPECT_EQ(raiz->hostPaginas()->rotaAtual(), QStringLiteral("/a"));
}

class RaizPrimeiraFalhaTest : public RaizTest {
protected:
    void SetUp() override {
        inicial = QStringLiteral("/instavel");
        RaizTest::SetUp();
    }
};

TEST_F(RaizPrimeiraFalhaTest, PrimeiraPaginaQueFalhouAoCriarORouterEFeitaDeNovo) {
    ASSERT_TRUE(mostra(QStringLiteral("Recuperada")));
    EXPECT_TRUE(textosVisiveis(raiz->janela(), QStringLiteral("Não foi possível abrir esta tela"))
                    .isEmpty());
    EXPECT_EQ(feitos.size(), 1u);
    EXPECT_EQ(router->pages().size(), 1);
}

TEST_F(RaizTest, ErroDeRotaTentaDeNovo) {
    falhar = true;
    router->push(QStringLiteral("/instavel"));
    ASSERT_TRUE(mostra(QStringLiteral("Não foi possível abrir esta tela")));
    // The failure itself is not shown.
    EXPECT_TRUE(textosVisiveis(raiz->janela(), QStringLiteral("sem dados")).isEmpty());
    QList<QQuickItem*> botoes;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        botoes = textosVisiveis(raiz->janela(), QStringLiteral("Tentar de novo"));
        return !botoes.isEmpty();
    }));
    falhar = false;
    // The button of the text.
    QQuickItem* botao = botoes.first();
    while (botao && botao->metaObject()->indexOfSignal("clicked()") < 0)
        botao = botao->parentItem();
    ASSERT_NE(botao, nullptr);
    QMetaObject::invokeMethod(botao, "clicked");
    ASSERT_TRUE(mostra(QStringLiteral("Recuperada")));
    EXPECT_TRUE(textosVisiveis(raiz->janela(), QStringLiteral("Não foi possível abrir esta tela"))
                    .isEmpty());
}

TEST_F(RaizTest, MensagemSobreQualquerPagina) {
    router->push(QStringLiteral("/b"));
    ASSERT_TRUE(mostra(QStringLiteral("Tela B")));
    messenger.sucesso(QStringLiteral("Entrada registrada."));
    ASSERT_TRUE(mostra(QStringLiteral("Entrada registrada.")));
    router->go(QStringLiteral("/nada"));
    ASSERT_TRUE(mostra(QStringLiteral("Tela não encontrada")));
    EXPECT_TRUE(mostra(QStringLiteral("Entrada registrada.")));
}

TEST_F(RaizTest, OTemaSegueOSistemaComAJanelaAberta) {
    const auto luz = [&] {
        const QColor c = raiz->janela()->color();
        return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    };
    EXPECT_GT(luz(), 0.8);
    sistema->definirEscuro(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return luz() < 0.2; }, 3000));
    sistema->definirEscuro(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return luz() > 0.8; }, 3000));
}

class RaizAntesDoPrimeiroQuadroTest : public RaizTest {
protected:
    void SetUp() override {
        mostrar = false;
        RaizTest::SetUp();
    }
};

// The first frame does without the stock controls' theme; it comes once the
// frame is on screen, and a control made before then follows it from then on,
// as it follows the system's look.
TEST_F(RaizAntesDoPrimeiroQuadroTest, ControlesSeguemOTemaDesdeOPrimeiroQuadro) {
    QList<QQuickItem*> carregador = visiveisPorNome(raiz->janela(), QStringLiteral("temaControles"));
    ASSERT_EQ(carregador.size(), 1);
    EXPECT_EQ(carregador.first()->property("item").value<QObject*>(), nullptr);
    const QList<QQuickItem*> area = visiveisPorNome(raiz->janela(), QStringLiteral("areaPagina"));
    ASSERT_EQ(area.size(), 1);

    QQmlComponent componente(&raiz->engine());
    componente.setData("import QtQuick\nimport QtQuick.Controls.Material\nimport Vallora.Nucleo\n"
                       "Button {\n"
                       "    readonly property bool escuro: Material.theme === Material.Dark\n"
                       "    readonly property bool destaqueDoTema:\n"
                       "        Qt.colorEqual(Material.accent, AppTheme.cores.primaria)\n"
                       "}\n",
                       QUrl(QStringLiteral("qrc:/teste/Botao.qml")));
    std::unique_ptr<QObject> botao(componente.create());
    ASSERT_NE(botao, nullptr) << componente.errorString().toStdString();
    qobject_cast<QQuickItem*>(botao.get())->setParentItem(area.first()->parentItem());
    sistema->definirEscuro(true);
    EXPECT_FALSE(botao->property("escuro").toBool());

    raiz->janela()->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return raiz->primeiroQuadroMs() >= 0; }, 5000));
    EXPECT_NE(carregador.first()->property("item").value<QObject*>(), nullptr);
    EXPECT_TRUE(botao->property("escuro").toBool());
    EXPECT_TRUE(botao->property("destaqueDoTema").toBool());
    sistema->definirEscuro(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !botao->property("escuro").toBool(); }, 3000));
    EXPECT_TRUE(botao->property("destaqueDoTema").toBool());
}

TEST(Licencas, TextoDaFonteLidoAoListar) {
    RegistroLicencas registro;
    registrarLicencaFonte(registro);
    const auto entradas = registro.listar();
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_EQ(entradas.first().pacotes, QStringList{QStringLiteral("Manrope")});
    EXPECT_TRUE(entradas.first().texto.contains(QStringLiteral("Open Font License")));
}

} // namespace

#include "raiz_test.moc"
