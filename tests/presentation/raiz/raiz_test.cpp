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

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQmlNetworkAccessManagerFactory>
#include <QTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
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
const QUrl paginaLista =
    QUrl::fromLocalFile(QStringLiteral(VALLORA_RAIZ_QML_DIR "/PaginaLista.qml"));
// A page whose file is read from the network, held back until the test lets
// it go: a page's file that takes as long to read as a test needs.
const QString paginaRetida = QStringLiteral("http://retida.invalid/PaginaRetida.qml");
std::atomic<bool> arquivoLiberado{false};

// The reply for the held page's file (its folder's qmldir is not there),
// finished once `arquivoLiberado` is set. It lives on the QML file reader's
// own thread, where it looks at the flag now and then.
class RespostaRetida : public QNetworkReply {
public:
    RespostaRetida(const QNetworkRequest& pedido, QObject* pai)
        : QNetworkReply(pai) {
        setRequest(pedido);
        setUrl(pedido.url());
        setOperation(QNetworkAccessManager::GetOperation);
        open(QIODevice::ReadOnly);
        if (pedido.url().path().endsWith(QStringLiteral(".qml")))
            _dados = "import QtQuick\n"
                     "Rectangle {\n"
                     "    objectName: \"paginaRetida\"\n"
                     "    required property var viewModel\n"
                     "    property var navegacaoLateral: null\n"
                     "}\n";
        auto* vez = new QTimer(this);
        QObject::connect(vez, &QTimer::timeout, this, [this, vez] {
            if (!arquivoLiberado.load())
                return;
            vez->stop();
            if (_dados.isEmpty()) {
                setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 404);
                setError(ContentNotFoundError, QStringLiteral("not found"));
                emit errorOccurred(ContentNotFoundError);
            } else {
                setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
                setHeader(QNetworkRequest::ContentLengthHeader, _dados.size());
                emit metaDataChanged();
                emit readyRead();
            }
            setFinished(true);
            emit finished();
        });
        vez->start(5);
    }
    void abort() override {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return _dados.size() - _lidos + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* destino, qint64 maximo) override {
        const qint64 n = qMin(maximo, qint64(_dados.size()) - _lidos);
        std::memcpy(destino, _dados.constData() + _lidos, size_t(n));
        _lidos += n;
        return n;
    }

private:
    QByteArray _dados;
    qint64 _lidos = 0;
};

class RedeRetida : public QNetworkAccessManager {
protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& pedido, QIODevice*) override {
        return new RespostaRetida(pedido, this);
    }
};

class FabricaRedeRetida : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* pai) override {
        auto* rede = new RedeRetida;
        rede->setParent(pai);
        return rede;
    }
};

QObject* telaCom(const QString& texto, std::vector<QPointer<VmTeste>>* feitos,
                 const QUrl& componente = paginaTeste) {
    auto* escopo = new ViewModelScope<VmTeste>(
        [texto, feitos] {
            auto* vm = new VmTeste(texto);
            feitos->push_back(vm);
            return vm;
        },
        [componente](VmTeste& vm) {
            Pagina p{componente, {}};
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
            std::make_shared<const PathCharter>(QStringLiteral("/lista"),
                                                [this](const RouteState&) {
                                                    return telaCom(QStringLiteral("Lista"),
                                                                   &feitos, paginaLista);
                                                }),
            std::make_shared<const PathCharter>(QStringLiteral("/retida"),
                                                [this](const RouteState&) {
                                                    return telaCom(QStringLiteral("Retida"),
                                                                   &feitos, retida);
                                                }),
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
        arquivoLiberado = false;
        raiz->engine().setNetworkAccessManagerFactory(&rede);
        QObject::connect(&raiz->engine(), &QQmlEngine::warnings, &raiz->engine(),
                         [this](const QList<QQmlError>& erros) {
                             for (const QQmlError& e : erros)
                                 avisos << e.toString();
                         });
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

    // The one test page shown, once made: the host makes a page
    // asynchronously and hands it the route's properties when it is whole
    // (its Loader then holds it).
    QQuickItem* paginaVisivel() {
        QList<QQuickItem*> paginas;
        (void)QTest::qWaitFor(
            [&] {
                paginas = visiveisPorNome(raiz->janela(), QStringLiteral("paginaTeste"));
                return paginas.size() == 1 && paginas.first()->parentItem() != nullptr &&
                       paginas.first()->parentItem()->property("item").value<QObject*>() ==
                           paginas.first();
            },
            3000);
        return paginas.size() == 1 ? paginas.first() : nullptr;
    }

    // Until `condicao` holds, checked after each single pass of the event
    // loop (a wait of many events at once could see a page made whole).
    static bool passosAte(const std::function<bool()>& condicao) {
        QDeadlineTimer guarda(10000);
        while (!condicao()) {
            if (guarda.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }

    // Until the window has drawn `n` more frames.
    bool passarQuadros(int n) {
        int quadros = 0;
        const auto contar = QObject::connect(raiz->janela(), &QQuickWindow::frameSwapped,
                                             raiz->janela(), [&] { ++quadros; });
        const bool passaram = QTest::qWaitFor([&] {
            raiz->janela()->update();
            return quadros >= n;
        });
        QObject::disconnect(contar);
        return passaram;
    }

    int criando() const {
        const QQmlIncubationController* c = raiz->engine().incubationController();
        return c != nullptr ? c->incubatingObjectCount() : 0;
    }

    // A page's file is being read.
    bool lendoArquivo() const {
        const auto* host = raiz->janela()->findChild<QQuickItem*>(
            QStringLiteral("hostDePaginas"));
        if (host == nullptr)
            return false;
        const QList<QQuickItem*> paginas = host->childItems();
        return std::any_of(paginas.begin(), paginas.end(), [](const QQuickItem* p) {
            return p->property("lendoArquivo").toBool();
        });
    }

    QString inicial = QStringLiteral("/a");
    // The held page's file, another for each case (a file read once is
    // not read again).
    QUrl retida;
    QStringList avisos;
    bool mostrar = true;
    bool falhar = true;
    std::vector<QPointer<VmTeste>> feitos;
    ScaffoldAppMessenger messenger;
    FabricaRedeRetida rede;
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

// A page left while it, or the list inside it, is still being made a slice
// at a time goes cleanly: nothing is left being made under it, nothing
// warns, its view model is disposed, and the page below is back.
TEST_F(RaizTest, PaginaDeixadaAindaSendoFeitaSaiInteira) {
    const struct {
        const char* caso;
        // Leaves once the page is made and its list is making rows ahead;
        // otherwise while the page itself is being made.
        bool depoisDeFeita;
        std::function<void()> sair;
    } casos[] = {
        {"voltar enquanto a pagina e feita", false, [this] { router->pop(); }},
        {"voltar enquanto a lista faz linhas", true, [this] { router->pop(); }},
        {"ir a outra pilha enquanto a pagina e feita", false,
         [this] { router->go(QStringLiteral("/a")); }},
        {"ir a outra pilha enquanto a lista faz linhas", true,
         [this] { router->go(QStringLiteral("/a")); }},
    };
    // Pages are made a slice at a time from the window's first frame on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return raiz->primeiroQuadroMs() >= 0; }));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        ASSERT_NE(paginaVisivel(), nullptr);
        const size_t antes = feitos.size();
        router->push(QStringLiteral("/lista"));
        ASSERT_EQ(feitos.size(), antes + 1);
        const QPointer<VmTeste> vm = feitos.back();
        if (caso.depoisDeFeita) {
            ASSERT_TRUE(passosAte([&] {
                return !visiveisPorNome(raiz->janela(), QStringLiteral("listaLonga")).isEmpty();
            }));
        }
        ASSERT_TRUE(passosAte([&] { return criando() > 0; }));
        caso.sair();
        // The event loop turns with the page taken away but not yet deleted
        // (as after a tap): whatever was still being made under it would go
        // on being made there.
        ASSERT_TRUE(passosAte([&] { return criando() == 0; }));
        ASSERT_TRUE(mostra(QStringLiteral("Tela A")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(visiveisPorNome(raiz->janela(), QStringLiteral("paginaLista")).isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return vm.isNull() || vm->descartado(); }));
        // A few frames on, nothing of it is being made again.
        EXPECT_TRUE(passarQuadros(3));
        EXPECT_EQ(criando(), 0);
        EXPECT_EQ(avisos, QStringList{});
        avisos.clear();
    }
}

// A page whose file is still being read when it is left goes without a
// trace: nothing of it is made, then or once the file arrives, nothing warns,
// its view model is disposed and the page below is back. One still wanted
// when its file arrives is made then, with its view model.
TEST_F(RaizTest, PaginaComOArquivoAindaSendoLido) {
    const struct {
        const char* caso;
        // Leaves while the file is read; otherwise stays.
        std::function<void()> sair;
    } casos[] = {
        {"voltar", [this] { router->pop(); }},
        {"ir a outra pilha", [this] { router->go(QStringLiteral("/a")); }},
        {"ficar", nullptr},
    };
    // Pages are read in the background from the window's first frame on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return raiz->primeiroQuadroMs() >= 0; }));
    int vez = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        ASSERT_NE(paginaVisivel(), nullptr);
        arquivoLiberado = false;
        retida = QUrl(paginaRetida + QStringLiteral("?vez=%1").arg(++vez));
        router->push(QStringLiteral("/retida"));
        const QPointer<VmTeste> vm = feitos.back();
        ASSERT_TRUE(passosAte([&] { return lendoArquivo(); }));
        if (caso.sair) {
            caso.sair();
            ASSERT_TRUE(mostra(QStringLiteral("Tela A")));
        }
        arquivoLiberado = true;
        // The file is read whole (the same file asked for again comes when
        // the first read ends).
        QQmlComponent mesmo(&raiz->engine(), retida, QQmlComponent::Asynchronous);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mesmo.isLoading(); }));
        EXPECT_TRUE(mesmo.isReady());
        // Made, shown or not: anywhere in the window's items.
        const auto feitas = [&] {
            QList<QQuickItem*> achadas;
            const std::function<void(QQuickItem*)> buscar = [&](QQuickItem* i) {
                if (i->objectName() == QStringLiteral("paginaRetida"))
                    achadas.append(i);
                for (QQuickItem* filho : i->childItems())
                    buscar(filho);
            };
            buscar(raiz->janela()->contentItem());
            return achadas;
        };
        if (caso.sair) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return vm.isNull() || vm->descartado(); }));
            // A few frames on, nothing of it was made.
            EXPECT_TRUE(passarQuadros(3));
            EXPECT_TRUE(feitas().isEmpty());
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !feitas().isEmpty() && criando() == 0; }));
            ASSERT_EQ(feitas().size(), 1);
            EXPECT_EQ(feitas().first()->property("viewModel").value<QObject*>(), vm.data());
            router->pop();
            ASSERT_TRUE(mostra(QStringLiteral("Tela A")));
        }
        EXPECT_FALSE(lendoArquivo());
        EXPECT_EQ(criando(), 0);
        EXPECT_EQ(avisos, QStringList{});
        avisos.clear();
    }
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
