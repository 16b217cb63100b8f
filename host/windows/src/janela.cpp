/*
 * Implements the main window: registers its class, creates the native window at the monitor's
 * scale and routes messages to the object. procedimento stores the object's pointer in the window
 * during WM_NCCREATE; later messages find it there and go to tratarMensagem, which acts on the
 * answer of acaoDaMensagem. _janela is set by that first message and cleared before destruction,
 * so destruir can be entered from the object or from the system. The window count and the class
 * flag are plain statics shared by all windows, which therefore belong on one thread.
 */
#include "janela.h"

#include "biblioteca_motor.h"
#include "mensagens.h"

namespace vallora::host {

static_assert(mensagem::destruir == WM_DESTROY);
static_assert(mensagem::tamanho == WM_SIZE);
static_assert(mensagem::ativar == WM_ACTIVATE);
static_assert(mensagem::fechar == WM_CLOSE);
static_assert(mensagem::fontesMudaram == WM_FONTCHANGE);
static_assert(mensagem::criarNaoCliente == WM_NCCREATE);
static_assert(mensagem::dpiMudou == WM_DPICHANGED);
static_assert(mensagem::corMudou == WM_DWMCOLORIZATIONCOLORCHANGED);

namespace {

constexpr const wchar_t* nomeDaClasse = L"VALLORA_JANELA_PRINCIPAL";
constexpr int iconeDoApp = 101;
// DWMWA_USE_IMMERSIVE_DARK_MODE, not in every SDK's headers.
constexpr DWORD atributoModoEscuro = 20;

// Counts Janela objects, not native windows: the constructor raises it before criar has run.
int contagemJanelas = 0;
bool classeFoiRegistrada = false;

// Fails while a window of the class still exists (during its destruction):
// the class then stays registered and the next call tries again.
void desregistrarClasse() {
    if (UnregisterClassW(nomeDaClasse, GetModuleHandleW(nullptr))) {
        classeFoiRegistrada = false;
    }
}

// Per-monitor scaling of the title bar and borders, where the system has it.
void ativarEscalaNaoCliente(HWND janela) {
    using Funcao = BOOL(WINAPI*)(HWND);
    // user32 is already loaded, so its handle is only borrowed and needs no release.
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
        if (auto f = comoFuncao<Funcao>(GetProcAddress(user32, "EnableNonClientDpiScaling"))) {
            f(janela);
        }
    }
}

} // namespace

void aplicarTemaDaBarra(HWND janela) {
    DWORD valor = 0;
    DWORD tamanho = sizeof(valor);
    const LSTATUS estado = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &valor, &tamanho);
    if (estado != ERROR_SUCCESS) {
        return;
    }
    // The setting speaks of light and the attribute of dark, so the value is inverted: 0 becomes
    // TRUE.
    const BOOL escuro = valor == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(janela, atributoModoEscuro, &escuro, sizeof(escuro));
}

void Janela::registrarClasse() {
    WNDCLASSW classe{};
    classe.style = CS_HREDRAW | CS_VREDRAW;
    classe.lpfnWndProc = &Janela::procedimento;
    classe.hInstance = GetModuleHandleW(nullptr);
    classe.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    classe.hIcon = LoadIconW(classe.hInstance, MAKEINTRESOURCEW(iconeDoApp));
    classe.lpszClassName = nomeDaClasse;
    classeFoiRegistrada = RegisterClassW(&classe) != 0;
}

Janela::Janela() {
    ++contagemJanelas;
}

Janela::~Janela() {
    // Lowered first, so that destruir sees zero for the last object and can unregister the class.
    --contagemJanelas;
    destruir();
}

int Janela::janelasVivas() {
    return contagemJanelas;
}
bool Janela::classeRegistrada() {
    return classeFoiRegistrada;
}

bool Janela::criar(const std::wstring& titulo, Ponto origem, Tamanho tamanho) {
    if (!classeFoiRegistrada) {
        registrarClasse();
    }

    // The origin picks the monitor while still unscaled, because the scale is known only once the
    // monitor is.
    const HMONITOR monitor = MonitorFromPoint(POINT{origem.x, origem.y}, MONITOR_DEFAULTTONEAREST);
    const Retangulo r = escalar(origem, tamanho, dpiDoMonitor(monitor));

    // `this` travels as the creation parameter, so procedimento binds the object, and messages
    // reach tratarMensagem, before this call returns.
    HWND janela = CreateWindowExW(0, nomeDaClasse, titulo.c_str(), WS_OVERLAPPEDWINDOW, r.origem.x,
                                  r.origem.y, r.tamanho.largura, r.tamanho.altura, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (janela == nullptr) {
        return false;
    }
    aplicarTemaDaBarra(janela);
    return aoCriar();
}

void Janela::destruir() {
    // Can run more than once for one window, as DestroyWindow below leads back here through
    // WM_DESTROY and the destructor calls destruir again; the hook must bear repeated calls.
    aoDestruir();
    _conteudo = nullptr; // gone with the app's view
    if (_janela != nullptr) {
        HWND janela = _janela;
        // Cleared before the call because DestroyWindow sends WM_DESTROY at once; the nested
        // destruir then finds null and does not destroy the window a second time.
        _janela = nullptr;
        DestroyWindow(janela);
    }
    if (contagemJanelas == 0 && classeFoiRegistrada) {
        desregistrarClasse();
    }
}

RECT Janela::areaCliente() const {
    // Stays all zero without a window, which callers see as an empty area.
    RECT r{};
    if (_janela != nullptr) {
        GetClientRect(_janela, &r);
    }
    return r;
}

void Janela::definirConteudo(HWND filho) {
    _conteudo = filho;
    // The parent comes first: MoveWindow places a child relative to its parent's client area.
    SetParent(filho, _janela);
    const RECT r = areaCliente();
    MoveWindow(filho, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    SetFocus(filho);
}

LRESULT Janela::tratarMensagem(HWND janela, UINT m, WPARAM wparam, LPARAM lparam) {
    switch (acaoDaMensagem(m)) {
    case AcaoMensagem::destruir:
        // The system is already destroying this window, so the handle is dropped to make destruir
        // skip DestroyWindow.
        _janela = nullptr;
        destruir();
        if (_sairAoFechar) {
            PostQuitMessage(0);
        }
        return 0;
    case AcaoMensagem::ajustarAoDpi: {
        const auto* sugerido = reinterpret_cast<const RECT*>(lparam);
        // The rectangle holds edges but SetWindowPos wants a size: left 100 and right 900 pass a
        // width of 800.
        SetWindowPos(janela, nullptr, sugerido->left, sugerido->top,
                     sugerido->right - sugerido->left, sugerido->bottom - sugerido->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case AcaoMensagem::redimensionar: {
        const RECT r = areaCliente();
        // WM_SIZE can arrive during creation, before definirConteudo has supplied a child.
        if (_conteudo != nullptr) {
            MoveWindow(_conteudo, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        }
        return 0;
    }
    case AcaoMensagem::focarConteudo:
        if (_conteudo != nullptr) {
            SetFocus(_conteudo);
        }
        return 0;
    case AcaoMensagem::reaplicarTema:
        aplicarTemaDaBarra(janela);
        return 0;
    case AcaoMensagem::padrao:
        break;
    }
    return DefWindowProcW(janela, m, wparam, lparam);
}

LRESULT CALLBACK Janela::procedimento(HWND janela, UINT m, WPARAM wparam, LPARAM lparam) noexcept {
    try {
        if (m == WM_NCCREATE) {
            const auto* criacao = reinterpret_cast<const CREATESTRUCTW*>(lparam);
            auto* objeto = static_cast<Janela*>(criacao->lpCreateParams);
            SetWindowLongPtrW(janela, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(objeto));
            ativarEscalaNaoCliente(janela);
            if (objeto != nullptr) {
                objeto->_janela = janela;
            }
            // The default handling stores the title and returns nonzero; a zero here would abort
            // the creation.
            return DefWindowProcW(janela, m, wparam, lparam);
        }
        // Null for messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, which then get the
        // default handling.
        auto* objeto = reinterpret_cast<Janela*>(GetWindowLongPtrW(janela, GWLP_USERDATA));
        if (m == WM_NCDESTROY) {
            // Unbinds the object at the window's last message; the local copy still serves this
            // one.
            SetWindowLongPtrW(janela, GWLP_USERDATA, 0);
        }
        if (objeto != nullptr) {
            return objeto->tratarMensagem(janela, m, wparam, lparam);
        }
    } catch (...) {
        // Nothing may unwind through the system's frames.
    }
    return DefWindowProcW(janela, m, wparam, lparam);
}

} // namespace vallora::host
