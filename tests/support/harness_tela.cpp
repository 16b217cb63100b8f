#include "support/harness_tela.h"

#include "support/vigia_laco.h"

#include "database/app_database.h"
#include "database/sqlite.h"
#include "database/daos/estacionamento_dao.h"
#include "database/utils/db_utils.h"
#include "presentation/app/host_paginas.h"
#include "presentation/app/my_app.h"
#include "presentation/app/telas_app.h"
#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/shared/theme/app_theme.h"
#include "presentation/shared/theme/cores_app.h"
#include "presentation/shared/theme/preferencias_sistema.h"
#include "presentation/views/onboarding/dialogo_arquivos_qml.h"
#include "shared/equipe/equipe_service.h"
#include "shared/injector/injector.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"
#include "shared/sync/automatica/sincronizacao_automatica.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWheelEvent>
#include <QMetaEnum>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace vallora::teste {

namespace {

template <typename T> T esperarFuturo(QFuture<T> f) {
    QDeadlineTimer guarda(30000);
    while (!f.isFinished() && !guarda.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if constexpr (!std::is_void_v<T>)
        return f.result();
    else
        f.waitForFinished();
}

void coletar(QQuickItem* item, QList<QQuickItem*>& saida) {
    saida.append(item);
    for (QQuickItem* filho : item->childItems())
        coletar(filho, saida);
}

// Visible on screen: the item and every ancestor visible and not transparent.
bool mostrado(const QQuickItem* item) {
    for (const QQuickItem* i = item; i != nullptr; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0)
            return false;
    }
    return true;
}

// An item's name; a popup's own item (a dialog, a sheet) goes by the popup's
// name, as the popup's QML names it.
QString nomeDe(const QQuickItem* item) {
    if (!item->objectName().isEmpty())
        return item->objectName();
    const QObject* dono = item->parent();
    if (dono != nullptr && item->inherits("QQuickPopupItem") && dono->inherits("QQuickPopup"))
        return dono->objectName();
    return {};
}

QString nomeAcessivel(QQuickItem* item) {
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(item))
        return i->text(QAccessible::Name);
    return {};
}

} // namespace

struct HarnessTela::Estado {
    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    std::unique_ptr<RelogioFixo> relogio;
    std::unique_ptr<MyPreferences> preferencias;
    std::unique_ptr<Injector> injector;
    std::unique_ptr<PreferenciasSistema> sistema;
    std::unique_ptr<MyApp> raiz;
    QStringList avisosQml;
    QStringList rotas;
    // The window's page host, found when first needed.
    QPointer<QQuickItem> hostDePaginas;
};

HarnessTela::HarnessTela()
    : HarnessTela(Opcoes{}) {}

HarnessTela::HarnessTela(Opcoes opcoes)
    : _opcoes(opcoes)
    , _agora(opcoes.agora)
    , _e(std::make_unique<Estado>()) {
    EXPECT_TRUE(_pasta.isValid());
    _pastaDados = opcoes.pastaDados.isEmpty() ? _pasta.filePath(QStringLiteral("Vallora"))
                                              : opcoes.pastaDados;
    QDir().mkpath(_pastaDados);
    // Anything that still asks Qt for the app-data folder lands here too.
    qputenv("XDG_DATA_HOME", QFileInfo(_pastaDados).absolutePath().toLocal8Bit());
    QAccessible::setActive(true);

    _e->relogio = std::make_unique<RelogioFixo>([this] { return _agora; });
    _e->preferencias = std::make_unique<MyPreferences>(
        std::make_shared<ArmazemPreferencias>(QDir(_pastaDados).filePath("prefs")));
    Injector::Opcoes o;
    o.conexao = AppDatabase::abrirConexao(QDir(_pastaDados).filePath("db.sqlite"));
    o.preferencias = _e->preferencias.get();
    o.ehHub = true;
    // The automatic synchronisation speaks only on loopback, on a port of
    // this process's own.
    o.opcoesSincronizacao.enderecoAnuncio = QHostAddress(QStringLiteral("127.255.255.255"));
    o.opcoesSincronizacao.portaAnuncio = quint16(41000 + QCoreApplication::applicationPid() % 20000);
    _e->injector = std::make_unique<Injector>(std::move(o));
    Injector& injector = *_e->injector;

    const NivelAnimacao nivel = opcoes.nivel;
    injector.definirAnimacaoMascote([nivel](Injector& registro) {
        auto preferencia = std::make_shared<PreferenciaAnimacao>(
            slotPreferenciaDe(registro.preferencias().nivelAnimacao));
        preferencia->definir(nivel);
        return preferencia;
    });
    injector.definirDialogosArquivos([this](Injector& registro) -> std::shared_ptr<DialogoArquivos> {
        return DialogoArquivosQml::comPreferencia(
            _e->raiz->engine(), [this] { return _e->raiz->janela(); },
            registro.preferencias().ultimaPastaArquivos);
    });
    registrarTelasApp(injector);

    _e->sistema = std::make_unique<PreferenciasSistema>(false);
    _e->sistema->definirEscuro(opcoes.escuro);
    injector.iniciarServicos([this](Injector& registro) {
        MyApp::Servicos s = MyApp::servicosDe(registro);
        s.sistema = _e->sistema.get();
        _e->raiz = std::make_unique<MyApp>(s);
        // Every QML warning is a fault of the screen: the test fails on it.
        QObject::connect(&_e->raiz->engine(), &QQmlEngine::warnings, &_e->raiz->engine(),
                         [this](const QList<QQmlError>& erros) {
                             for (const QQmlError& e : erros) {
                                 _e->avisosQml << e.toString();
                                 // Where the app was, and what the test had
                                 // last done, say where to look.
                                 const HostPaginas* h = _e->raiz->hostPaginas();
                                 ADD_FAILURE()
                                     << "QML: " << e.toString().toStdString() << " (at "
                                     << (h ? h->rotaAtual() : QString()).toStdString()
                                     << ", after " << _ultimaAcao.toStdString() << ")";
                             }
                         });
        _e->raiz->build();
        HostPaginas* host = _e->raiz->hostPaginas();
        const auto anotar = [this, host] {
            if (_e->rotas.isEmpty() || _e->rotas.constLast() != host->rotaAtual())
                _e->rotas << host->rotaAtual();
        };
        if (!host->rotaAtual().isEmpty())
            anotar();
        QObject::connect(host, &HostPaginas::rotaAtualChanged, host, anotar);
        _e->raiz->janela()->resize(_opcoes.tamanho);
        _e->raiz->janela()->show();
    });
    EXPECT_TRUE(QTest::qWaitForWindowExposed(_e->raiz->janela()));
    // The window takes the keyboard, as one a person clicked on: without a
    // window manager nothing else gives it the focus, and keys then reach
    // no item.
    _e->raiz->janela()->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(_e->raiz->janela()));
}

HarnessTela::~HarnessTela() {
    if (_e->injector->criados().contains(QStringLiteral("sincronizacaoAutomatica")))
        esperarFuturo(_e->injector->sincronizacaoAutomatica().desligar());
    _e->raiz.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _e->injector->banco().executar([](Sqlite&) {}).waitForFinished();
}

Injector& HarnessTela::injector() {
    return *_e->injector;
}

MyApp& HarnessTela::raiz() {
    return *_e->raiz;
}

QQuickWindow& HarnessTela::janela() {
    return *_e->raiz->janela();
}

DonoEEstacionamento HarnessTela::criarLote(const QString& dono, const QString& lote) {
    const DonoEEstacionamento r =
        esperarFuturo(injector().estacionamentos().criarComDono(QString(), dono, lote));
    esperarFuturo(injector().sessao().iniciar(r.dono, r.estacionamento));
    return r;
}

Usuario HarnessTela::adicionarFuncionario(const QString& nome) {
    Sessao& sessao = injector().sessao();
    return esperarFuturo(injector().equipeService().adicionarFuncionario(
        sessao.usuario()->id, sessao.estacionamento()->id, nome));
}

void HarnessTela::entrarComo(const Usuario& usuario) {
    Sessao& sessao = injector().sessao();
    esperarFuturo(sessao.iniciar(usuario, *sessao.estacionamento()));
}

bool HarnessTela::abrir(const QString& rota) {
    injector().router().go(rota);
    return esperar([&] {
        if (rotaAtual() != rota)
            return false;
        // The page's screen is on screen (not the loading overlay).
        for (QQuickItem* i : itens(QStringLiteral("tela"))) {
            if (i->property("item").value<QObject*>() != nullptr)
                return true;
        }
        return false;
    });
}

QString HarnessTela::rotaAtual() const {
    return _e->raiz->hostPaginas()->rotaAtual();
}

const QStringList& HarnessTela::rotasVisitadas() const {
    return _e->rotas;
}

QList<QQuickItem*> HarnessTela::itens(const QString& nome, bool soVisiveis) const {
    VigiaLaco::Pausa pausa(_vigia);
    QList<QQuickItem*> todos;
    coletar(_e->raiz->janela()->contentItem(), todos);
    QList<QQuickItem*> achados;
    for (QQuickItem* i : std::as_const(todos)) {
        if (soVisiveis && !mostrado(i))
            continue;
        if (nomeDe(i) == nome)
            achados.append(i);
    }
    if (!achados.isEmpty())
        return achados;
    for (QQuickItem* i : std::as_const(todos)) {
        if (soVisiveis && !mostrado(i))
            continue;
        if (nomeAcessivel(i) == nome)
            achados.append(i);
    }
    return achados;
}

QQuickItem* HarnessTela::item(const QString& nome, bool soVisiveis) const {
    const auto lista = itens(nome, soVisiveis);
    return lista.isEmpty() ? nullptr : lista.constFirst();
}

bool HarnessTela::dentroDaJanela(const QString& nome) const {
    QQuickItem* i = item(nome);
    if (i == nullptr)
        return false;
    const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
    const QQuickWindow& j = *_e->raiz->janela();
    return r.left() >= 0 && r.top() >= 0 && r.right() <= j.width() + 0.5 &&
           r.bottom() <= j.height() + 0.5;
}

QList<QQuickItem*> HarnessTela::comTexto(const QString& texto) const {
    VigiaLaco::Pausa pausa(_vigia);
    QList<QQuickItem*> todos;
    coletar(_e->raiz->janela()->contentItem(), todos);
    QList<QQuickItem*> achados;
    for (QQuickItem* i : std::as_const(todos)) {
        if (mostrado(i) && i->property("text").toString() == texto)
            achados.append(i);
    }
    return achados;
}

bool HarnessTela::clicar(const QString& nome) {
    // A control may show a moment after the page (a list's row, a part
    // loaded when needed, a page still being made): a person waits for it
    // before tapping. Found, it may still be made again while it settles (a
    // layout switched after a resize, a list's rows made anew): a person then
    // taps the new one.
    for (int vez = 0; vez < 5; ++vez) {
        QQuickItem* i = nullptr;
        esperar([&] {
            i = item(nome);
            return i != nullptr;
        });
        EXPECT_NE(i, nullptr) << "nothing visible named " << nome.toStdString();
        if (i == nullptr)
            return false;
        if (tocar(i))
            return true;
    }
    ADD_FAILURE() << nome.toStdString() << " went away before the tap, each time it was found";
    return false;
}

void HarnessTela::mostrar(QQuickItem* item) {
    // Each list around the item, innermost first, scrolls just enough to show
    // it whole (with a little margin), as a person scrolls before a tap.
    for (QQuickItem* p = item->parentItem(); p != nullptr; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto* conteudo = p->property("contentItem").value<QQuickItem*>();
        if (conteudo == nullptr)
            continue;
        const QRectF r = item->mapRectToItem(conteudo, QRectF(0, 0, item->width(), item->height()));
        const qreal altura = p->height();
        qreal y = p->property("contentY").toReal();
        if (r.top() < y)
            y = r.top() - 16;
        else if (r.bottom() > y + altura)
            y = r.bottom() - altura + 16;
        // The bounds count the margins: a list may keep blocks above its
        // first row in its top margin (contentY then starts negative).
        const qreal origem = p->property("originY").toReal();
        const qreal minimo = origem - p->property("topMargin").toReal();
        const qreal maximo =
            std::max(minimo, origem + p->property("contentHeight").toReal() +
                                 p->property("bottomMargin").toReal() - altura);
        if (y != p->property("contentY").toReal())
            p->setProperty("contentY", std::clamp<qreal>(y, minimo, maximo));
    }
    assentar();
}

namespace {

// A page stack in the middle of a transition takes no input, and a popup
// (a sheet, a dialog) still opening or closing holds its shade over the
// window: a tap then is lost, as it would be for a person.
bool algumaPilhaOcupada(QQuickItem* raiz) {
    if (raiz == nullptr)
        return false;
    if (raiz->inherits("QQuickStackView") && raiz->property("busy").toBool())
        return true;
    // A popup's item belongs to the popup object: between shown and opened
    // it is in its enter or exit transition.
    if (const QObject* popup = raiz->parent();
        popup != nullptr && popup->inherits("QQuickPopup") && popup->property("visible").toBool() &&
        !popup->property("opened").toBool())
        return true;
    const auto filhos = raiz->childItems();
    return std::any_of(filhos.begin(), filhos.end(), algumaPilhaOcupada);
}

} // namespace

void HarnessTela::clicar(QQuickItem* item) {
    EXPECT_TRUE(tocar(item)) << "the item went away before the tap";
}

bool HarnessTela::tocar(QQuickItem* item) {
    // A tap waits, as a person's does, until the item stands still: a page
    // still sliding in or a section still opening above it would move it
    // from under the pointer.
    QPointer<QQuickItem> alvo(item);
    QPoint ponto;
    QPoint antes(-1, -1);
    for (int tentativa = 0; tentativa < 100 && alvo; ++tentativa) {
        mostrar(alvo);
        // A list may make its rows again while it scrolls or settles.
        if (!alvo)
            break;
        ponto = alvo->mapToScene(QPointF(alvo->width() / 2, alvo->height() / 2)).toPoint();
        if (ponto == antes && !algumaPilhaOcupada(janela().contentItem()))
            break;
        antes = ponto;
    }
    if (!alvo)
        return false;
    const QString nome = alvo->objectName();
    anotar(QStringLiteral("toque em ") +
           (nome.isEmpty() ? QStringLiteral("\"%1\"").arg(nomeAcessivel(alvo)) : nome));
    QTest::mouseClick(&janela(), Qt::LeftButton, Qt::NoModifier, ponto);
    assentar();
    return true;
}

void HarnessTela::anotar(const QString& acao) {
    _ultimaAcao = acao;
    if (_vigia != nullptr)
        _vigia->acao(acao);
}

void HarnessTela::digitar(const QString& texto) {
    // One key press and release per character, carrying its text (accents
    // included), to the window's focused item.
    anotar(QStringLiteral("digitar \"%1\"").arg(texto));
    for (const QChar c : texto) {
        const int tecla = c.isLetterOrNumber() && c.unicode() < 128 ? c.toUpper().unicode()
                                                                     : int(Qt::Key_unknown);
        QKeyEvent pressiona(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&janela(), &pressiona);
        QCoreApplication::sendEvent(&janela(), &solta);
    }
    assentar();
}

void HarnessTela::arrastar(QPointF de, QPointF para, int passos) {
    passos = std::max(passos, 1);
    QTest::mousePress(&janela(), Qt::LeftButton, Qt::NoModifier, de.toPoint());
    assentar();
    for (int i = 1; i <= passos; ++i) {
        const QPointF p = de + (para - de) * (double(i) / passos);
        QTest::mouseMove(&janela(), p.toPoint());
        assentar();
    }
    QTest::mouseRelease(&janela(), Qt::LeftButton, Qt::NoModifier, para.toPoint());
    assentar();
}

void HarnessTela::rolar(QPointF ponto, int angulo) {
    QWheelEvent roda(ponto, janela().mapToGlobal(ponto), QPoint(), QPoint(0, angulo),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&janela(), &roda);
    assentar();
}

void HarnessTela::tecla(int tecla, Qt::KeyboardModifiers modificadores) {
    const QKeySequence teclas(QKeyCombination(modificadores, Qt::Key(tecla)));
    anotar(QStringLiteral("tecla ") + teclas.toString());
    QTest::keyClick(&janela(), Qt::Key(tecla), modificadores);
    assentar();
}

QQuickItem* HarnessTela::foco() const {
    return _e->raiz->janela()->activeFocusItem();
}

bool HarnessTela::criandoTelas() const {
    const QQmlIncubationController* c = _e->raiz->engine().incubationController();
    if (c != nullptr && c->incubatingObjectCount() > 0)
        return true;
    // A page's file still being read: its screen is not being made yet.
    if (_e->hostDePaginas.isNull())
        _e->hostDePaginas = _e->raiz->janela()->findChild<QQuickItem*>(
            QStringLiteral("hostDePaginas"));
    if (_e->hostDePaginas.isNull())
        return false;
    const QList<QQuickItem*> paginas = _e->hostDePaginas->childItems();
    return std::any_of(paginas.begin(), paginas.end(), [](const QQuickItem* p) {
        return p->property("lendoArquivo").toBool();
    });
}

bool HarnessTela::esperar(const std::function<bool()>& condicao, int guardaMs) {
    QDeadlineTimer guarda(guardaMs);
    // The condition counts on a settled screen: not while a page is still
    // being made a slice at a time, when a part of it may be missing.
    const auto cumprida = [&] {
        VigiaLaco::Pausa pausa(_vigia);
        return !criandoTelas() && condicao();
    };
    while (!cumprida()) {
        if (guarda.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool HarnessTela::esperarTexto(const QString& texto, int guardaMs) {
    return esperar([&] { return !comTexto(texto).isEmpty(); }, guardaMs);
}

bool HarnessTela::esperarAcessivel(const QString& nome, int guardaMs) {
    return esperar([&] { return acessivel(nome); }, guardaMs);
}

void HarnessTela::assentar() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Pages are made asynchronously: until every one is whole.
    esperar([] { return true; });
    // The layout of what changed is done at the next frame: wait for it.
    QQuickWindow& j = janela();
    bool quadro = false;
    const auto ligacao = QObject::connect(&j, &QQuickWindow::frameSwapped, &j, [&] { quadro = true; });
    j.update();
    esperar([&] { return quadro; }, 2000);
    QObject::disconnect(ligacao);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QStringList HarnessTela::arvoreAcessivel() const {
    VigiaLaco::Pausa pausa(_vigia);
    QStringList linhas;
    const QMetaEnum papeis = QMetaEnum::fromType<QAccessible::Role>();
    std::function<void(QAccessibleInterface*)> visitar = [&](QAccessibleInterface* i) {
        if (i == nullptr || !i->isValid())
            return;
        const QString nome = i->text(QAccessible::Name);
        if (!nome.isEmpty() && !i->state().invisible)
            linhas << QString::fromLatin1(papeis.valueToKey(i->role())) + QStringLiteral(": ") +
                          nome;
        for (int c = 0; c < i->childCount(); ++c)
            visitar(i->child(c));
    };
    visitar(QAccessible::queryAccessibleInterface(_e->raiz->janela()));
    return linhas;
}

bool HarnessTela::acessivel(const QString& nome) const {
    for (const QString& linha : arvoreAcessivel()) {
        if (linha.endsWith(QStringLiteral(": ") + nome))
            return true;
    }
    return false;
}

QImage HarnessTela::capturar() {
    assentar();
    VigiaLaco::Pausa pausa(_vigia);
    return janela().grabWindow();
}

bool HarnessTela::guardar(const QImage& imagem, const QString& caminho) {
    VigiaLaco::Pausa pausa(_vigia);
    return imagem.save(caminho);
}

void HarnessTela::redimensionar(QSize tamanho) {
    // The window takes its new size at once, its items when the resize
    // event is delivered: wait for both, so a layout chosen from the width
    // has switched before anything is looked for.
    janela().resize(tamanho);
    esperar([&] {
        return janela().size() == tamanho && janela().contentItem()->size() == QSizeF(tamanho);
    });
    assentar();
}

void HarnessTela::definirEscuro(bool escuro) {
    _e->sistema->definirEscuro(escuro);
    // The theme cross-fades its colours: wait until they are the new set.
    const CoresApp alvo = escuro ? CoresApp::escuro() : CoresApp::claro();
    AppTheme* tema = AppTheme::instanciaDe(&_e->raiz->engine());
    EXPECT_TRUE(tema == nullptr || esperar([&] { return tema->cores() == alvo; }));
    assentar();
}

void HarnessTela::capturas(const QString& nome, const std::function<void(HarnessTela&)>& verificar,
                           const std::function<void(HarnessTela&)>& preparar) {
    QString pasta = qEnvironmentVariable("VALLORA_PASTA_CAPTURAS");
    if (pasta.isEmpty())
        pasta = QDir::current().filePath(QStringLiteral("capturas"));
    QDir().mkpath(pasta);
    const QSize tamanhoAntes = janela().size();
    for (const QSize tamanho : {QSize(400, 800), QSize(700, 1000), QSize(1280, 800)}) {
        for (bool escuro : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3")
                             .arg(tamanho.width())
                             .arg(tamanho.height())
                             .arg(escuro ? "escuro" : "claro")
                             .toStdString());
            redimensionar(tamanho);
            definirEscuro(escuro);
            if (preparar)
                preparar(*this);
            const QImage imagem = capturar();
            EXPECT_FALSE(imagem.isNull());
            guardar(imagem, QDir(pasta).filePath(QStringLiteral("%1-%2x%3-%4.png")
                                                     .arg(nome)
                                                     .arg(tamanho.width())
                                                     .arg(tamanho.height())
                                                     .arg(escuro ? "escuro" : "claro")));
            if (verificar)
                verificar(*this);
        }
    }
    definirEscuro(_opcoes.escuro);
    redimensionar(tamanhoAntes);
}

} // namespace vallora::teste
