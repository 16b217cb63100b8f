#pragma once

// The screen tests' harness: the real app in this process, as a person sees
// it. The service registry over a temporary data folder, the app's screens on
// their routes, the real root view in a window (run under Xvfb with the xcb
// platform: `vallora_add_screen_test`), a clock pinned by the test, the
// America/Sao_Paulo zone and no animation unless asked.
//
//     HarnessTela tela;
//     tela.criarLote();                          // an owner, a lot, a session
//     tela.abrir("/inicio");
//     tela.clicar("Registrar entrada");          // objectName or accessible name
//     tela.digitar("ABC1D23");
//     ASSERT_TRUE(tela.esperarTexto("No pátio · 1"));
//     tela.capturas("inicio", [](HarnessTela& t) { EXPECT_TRUE(t.visivel("tabelaPatio")); });
//
// Finders look through the window's whole visual tree (pages, popups,
// dialogs), visible items only unless told otherwise.

#include "database/tables/estacionamentos.h"
#include "domain/models/instante.h"
#include "presentation/mascote/nivel_animacao.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <type_traits>

class QQuickItem;
class QQuickWindow;

namespace vallora {

class Injector;
class MyApp;
class PreferenciaAnimacao;
class PreferenciasSistema;
class RelogioFixo;
struct DonoEEstacionamento;

namespace teste {

class VigiaLaco;

class HarnessTela {
public:
    struct Opcoes {
        QSize tamanho{400, 800};
        bool escuro = false;
        // The instant `agoraUtc` answers until the test moves it.
        Instante agora = Instante::utc(QDate(2026, 1, 5), QTime(13, 0));
        // Animations off by default: what is on screen does not depend on
        // when the test looks.
        NivelAnimacao nivel = NivelAnimacao::desligado;
        // The device's data folder. Empty: a new one of the harness's own;
        // a folder another harness used: the same device started again.
        QString pastaDados{};
    };

    HarnessTela();
    explicit HarnessTela(Opcoes opcoes);
    ~HarnessTela();
    HarnessTela(const HarnessTela&) = delete;
    HarnessTela& operator=(const HarnessTela&) = delete;

    Injector& injector();
    MyApp& raiz();
    QQuickWindow& janela();
    const QString& pastaDados() const { return _pastaDados; }

    // ---- the clock -----------------------------------------------------------
    Instante agora() const { return _agora; }
    void definirAgora(Instante agora) { _agora = agora; }

    // ---- data of the device -----------------------------------------------------
    // A lot with its owner, and the session started as the owner.
    DonoEEstacionamento criarLote(const QString& dono = QStringLiteral("Marta"),
                                  const QString& lote = QStringLiteral("Pátio Central"));
    // An employee of the session's lot.
    Usuario adicionarFuncionario(const QString& nome);
    // Starts the session as `usuario` in the session's lot.
    void entrarComo(const Usuario& usuario);

    // ---- navigation ------------------------------------------------------------------
    // Replaces the page stack with `rota` and waits until its page is shown.
    bool abrir(const QString& rota);
    QString rotaAtual() const;
    // Every route the page host showed since the app started, in order
    // (the splash that passed before the first look included).
    const QStringList& rotasVisitadas() const;

    // ---- finding -----------------------------------------------------------------------
    // By objectName, or else by accessible name.
    QQuickItem* item(const QString& nome, bool soVisiveis = true) const;
    QList<QQuickItem*> itens(const QString& nome, bool soVisiveis = true) const;
    bool visivel(const QString& nome) const { return item(nome) != nullptr; }
    // Shown and wholly inside the window (not cut off by a small one).
    bool dentroDaJanela(const QString& nome) const;
    // Visible items whose `text` is exactly `texto`.
    QList<QQuickItem*> comTexto(const QString& texto) const;

    // ---- acting ------------------------------------------------------------------------
    // A left click in the middle of the item, once the lists around it have
    // scrolled it into view (`mostrar`); by name, once it is shown.
    bool clicar(const QString& nome);
    void clicar(QQuickItem* item);
    void mostrar(QQuickItem* item);
    // A one-finger drag with the left button, in window coordinates: press
    // at `de`, move in `passos` even steps to `para` (past the drag
    // threshold), release there.
    void arrastar(QPointF de, QPointF para, int passos = 10);
    // A turn of the mouse wheel over a window point (120 is one notch up).
    void rolar(QPointF ponto, int angulo);
    // Keys to the item with the active focus.
    void digitar(const QString& texto);
    void tecla(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    // The item with the active focus (none: null).
    QQuickItem* foco() const;

    // ---- waiting (a guard against a hang, not a time limit) ----------------------------------
    // Until `condicao` holds with no page being made.
    bool esperar(const std::function<bool()>& condicao, int guardaMs = 10000);
    bool esperarTexto(const QString& texto, int guardaMs = 10000);
    // Until `nome` is on the accessibility tree (rows and their buttons are
    // made at the list's next layout, after the count above them changed).
    bool esperarAcessivel(const QString& nome, int guardaMs = 10000);
    // The future's value once the event loop has finished it (seeding data
    // through the app's own services).
    template <typename T> T valorDe(QFuture<T> f) {
        esperar([&] { return f.isFinished(); }, 30000);
        if constexpr (!std::is_void_v<T>)
            return f.result();
        else
            f.waitForFinished();
    }
    // Lets every posted event and every frame due now pass, and every page
    // still being made (the page host makes them asynchronously) end.
    void assentar();
    // A page's file is being read, or a page or a part of one is being made
    // asynchronously.
    bool criandoTelas() const;
    // A watchdog of the GUI thread: the harness's own work (the conditions
    // it waits on, the pictures it takes) is left out of its measure.
    void definirVigia(VigiaLaco* vigia) { _vigia = vigia; }

    // ---- accessibility --------------------------------------------------------------------------
    // Every "role: name" of the window's accessibility tree, in tree order
    // (role as QAccessible::Role's name, e.g. "Button: Trocar usuário").
    QStringList arvoreAcessivel() const;
    bool acessivel(const QString& nome) const;

    // ---- pictures --------------------------------------------------------------------------------
    QImage capturar();
    // Writes a picture to `caminho` (its format from the suffix). Encoding
    // a PNG of a computer's window takes tens of milliseconds: the
    // watchdog leaves that out, like the rest of the test's own work.
    bool guardar(const QImage& imagem, const QString& caminho);
    // The window at 400×800, 700×1000 and 1280×800 in the light and the dark
    // theme: each picture is saved as capturas/<nome>-<w>x<h>-<tema>.png in
    // the build folder, and `verificar` runs on what is shown at each one.
    // `preparar`, when given, runs at each size and theme before the picture
    // (what a person would do after resizing the window).
    void capturas(const QString& nome, const std::function<void(HarnessTela&)>& verificar = {},
                  const std::function<void(HarnessTela&)>& preparar = {});
    // Window size and theme (used by `capturas`).
    void redimensionar(QSize tamanho);
    void definirEscuro(bool escuro);

private:
    // The tap itself; false when the item went away before it.
    bool tocar(QQuickItem* item);
    // The test's latest act ("toque em salvar"), for the watchdog and for
    // a QML warning's report.
    void anotar(const QString& acao);

    struct Estado;
    QString _ultimaAcao;
    Opcoes _opcoes;
    QTemporaryDir _pasta;
    QString _pastaDados;
    Instante _agora;
    VigiaLaco* _vigia = nullptr;
    std::unique_ptr<Estado> _e;
};

} // namespace teste
} // namespace vallora
