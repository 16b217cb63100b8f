// A test engine library (app.dll) behind the engine interface. It records what
// the host asks of it and behaves as the environment says:
//   VALLORA_TESTE_REGISTRO      file the record is appended to
//   VALLORA_TESTE_SEM_MOTOR=1   no engine can be created
//   VALLORA_TESTE_SEM_VISTA=1   the controller gets no view
//   VALLORA_TESTE_ATRASO_QUADRO the first frame comes this many ms late
//   VALLORA_TESTE_TRATAR=fontes the controller handles WM_FONTCHANGE itself
//   VALLORA_TESTE_ROTEIRO       steps run after the first frame, 60 ms apart:
//       fontes, cor   post WM_FONTCHANGE / WM_DWMCOLORIZATIONCOLORCHANGED
//       escuro, claro set "AppsUseLightTheme" to 0 / 1
//       dpi           send WM_DPICHANGED suggesting (100, 100) 1000 x 700
//       ativar        drop the keyboard focus, then send WM_ACTIVATE
//       fechar        post WM_CLOSE

#include "registro.h"
#include "vallora/engine_api.h"

#include <cstdio>
#include <map>
#include <memory>
#include <shellscalingapi.h>
#include <sstream>
#include <string>
#include <vector>

using vallora::teste::anotar;
using vallora::teste::variavel;

// Acts as the engine for a host window: vallora_motor_api hands out a table of functions, and most
// of them append a line to the record when called. The host creates an engine, then a controller
// that takes ownership of it and makes a real child window as the view. A redraw request starts
// timers on that window; when the frame timer fires, the stored callback runs, and then the
// scripted steps begin. The window procedure finds its controller through controladorAtivo, so one
// live controller at a time is served. Registrars belong to the engine and die with it.
struct VlMotor {
    std::map<std::string, std::unique_ptr<VlRegistrador>> registradores;
    std::vector<std::string> nomes; // keeps nome_plugin alive
    VlAoQuadro aoQuadro = nullptr;
    void* dadosQuadro = nullptr;
};

struct VlVista {
    HWND janela = nullptr;
};

struct VlControlador {
    // Takes ownership in controladorCriar, even when no view is made, so deleting the controller
    // deletes the engine too.
    std::unique_ptr<VlMotor> motor;
    std::unique_ptr<VlVista> vista;
    HWND suporte = nullptr; // hidden parent of the view until the host takes it
    std::vector<std::wstring> roteiro;
    // Index in roteiro of the next step to run; equal to roteiro.size() once the script is
    // finished.
    std::size_t passo = 0;
};

namespace {

constexpr UINT_PTR temporizadorQuadro = 1;
constexpr UINT_PTR temporizadorRoteiro = 2;
constexpr UINT_PTR temporizadorEspera = 3;
constexpr const wchar_t* classeVista = L"VALLORA_TESTE_VISTA";
constexpr const wchar_t* chaveTema =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The window procedure receives just a window handle, so it reaches the controller through this
// pointer. It is set once the windows exist and cleared in controladorDestruir before they are
// destroyed, so messages sent during either phase go to DefWindowProcW.
VlControlador* controladorAtivo = nullptr;

// Two lowercase digits per byte, so that blanks and non-ASCII text cannot break up a record line:
// "b c" becomes 622063. The unsigned char keeps a byte such as 0xC3 positive, giving indexes 12
// and 3, "c3".
std::string hex(const std::string& texto) {
    static const char* digitos = "0123456789abcdef";
    std::string saida;
    for (unsigned char c : texto) {
        saida.push_back(digitos[c >> 4]);
        saida.push_back(digitos[c & 15]);
    }
    return saida;
}

// A std::string must not be built from a null pointer, so null is recorded as a visible marker.
std::string texto(const char* s) {
    return s ? s : "(nulo)";
}

// "cor,fechar" gives two parts and an empty list gives none. A trailing comma adds nothing, while
// two commas in a row leave an empty part, which executarPasso matches to no step.
std::vector<std::wstring> dividir(const std::wstring& lista) {
    std::vector<std::wstring> partes;
    std::wstring atual;
    for (wchar_t c : lista) {
        if (c == L',') {
            partes.push_back(atual);
            atual.clear();
        } else {
            atual.push_back(c);
        }
    }
    if (!atual.empty()) {
        partes.push_back(atual);
    }
    return partes;
}

// Left and top, then width and height: {100, 100, 1100, 800} becomes "100,100,1000x700".
std::string retangulo(const RECT& r) {
    std::ostringstream s;
    s << r.left << "," << r.top << "," << (r.right - r.left) << "x" << (r.bottom - r.top);
    return s.str();
}

// The top of the view's parent chain: the hidden support window at first, the host's main window
// once the host has reparented the view. Null without a controller or a view.
HWND raiz(VlControlador* c) {
    return c && c->vista ? GetAncestor(c->vista->janela, GA_ROOT) : nullptr;
}

int janelasVisiveisDaThread() {
    int n = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND j, LPARAM contagem) -> BOOL {
            if (IsWindowVisible(j)) {
                ++*reinterpret_cast<int*>(contagem);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

// Requires a controller with a view. Writes one line of name=value fields, which the tests pick
// apart by name; pai and foco tell whether the view sits directly under the root window and holds
// this thread's focus.
void anotarEstado(const char* rotulo, VlControlador* c) {
    HWND principal = raiz(c);
    RECT janela{};
    RECT cliente{};
    RECT vista{};
    GetWindowRect(principal, &janela);
    GetClientRect(principal, &cliente);
    GetClientRect(c->vista->janela, &vista);
    std::ostringstream s;
    s << rotulo << " visivel=" << (IsWindowVisible(principal) ? 1 : 0)
      << " janela=" << retangulo(janela) << " cliente=" << retangulo(cliente)
      << " vista=" << retangulo(vista)
      << " pai=" << (GetParent(c->vista->janela) == principal ? 1 : 0)
      << " foco=" << (GetFocus() == c->vista->janela ? 1 : 0);
    wchar_t titulo[64] = {};
    GetWindowTextW(principal, titulo, 64);
    // The title is cut to 63 UTF-16 units, at most 189 bytes in UTF-8, so 256 bytes hold it with
    // its terminator.
    char tituloUtf8[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, titulo, -1, tituloUtf8, sizeof(tituloUtf8), nullptr, nullptr);
    s << " titulo=" << tituloUtf8;
    anotar(s.str());
}

// Changes the registry and sends no message, so a script needs "cor" after "escuro" or "claro" to
// prompt the host.
void definirTema(DWORD valor) {
    RegSetKeyValueW(HKEY_CURRENT_USER, chaveTema, L"AppsUseLightTheme", REG_DWORD, &valor,
                    sizeof(valor));
}

void executarPasso(VlControlador* c, const std::wstring& passo) {
    HWND principal = raiz(c);
    if (passo == L"fontes") {
        PostMessageW(principal, WM_FONTCHANGE, 0, 0);
    } else if (passo == L"cor") {
        PostMessageW(principal, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    } else if (passo == L"escuro") {
        definirTema(0);
    } else if (passo == L"claro") {
        definirTema(1);
    } else if (passo == L"dpi") {
        RECT sugerido{100, 100, 1100, 800};
        // Sent rather than posted: the host has finished with the message, and with the rectangle
        // on this stack, before the state is recorded.
        SendMessageW(principal, WM_DPICHANGED, MAKEWPARAM(120, 120),
                     reinterpret_cast<LPARAM>(&sugerido));
        anotarEstado("apos_dpi", c);
    } else if (passo == L"ativar") {
        SetFocus(nullptr);
        // Proves that the focus really left the view, so a later foco=1 must come from the host's
        // handling of WM_ACTIVATE.
        anotar(std::string("sem_foco foco=") + (GetFocus() == c->vista->janela ? "1" : "0"));
        SendMessageW(principal, WM_ACTIVATE, WA_ACTIVE, 0);
        anotarEstado("apos_ativar", c);
    } else if (passo == L"fechar") {
        // Posted so that this step returns to the timer code, which still uses the controller,
        // before the host starts closing.
        PostMessageW(principal, WM_CLOSE, 0, 0);
    }
}

void quadro(VlControlador* c) {
    VlMotor* motor = c->motor.get();
    anotarEstado("quadro_antes", c);
    if (motor->aoQuadro != nullptr) {
        VlAoQuadro aoQuadro = motor->aoQuadro;
        // Cleared before the call because a request serves one frame, and so that a callback
        // asking for another frame does not have its new request wiped.
        motor->aoQuadro = nullptr;
        aoQuadro(motor->dadosQuadro);
        anotarEstado("quadro_depois", c);
    }
    if (!c->roteiro.empty()) {
        SetTimer(c->vista->janela, temporizadorRoteiro, 60, nullptr);
    }
}

// Serves both the support window and the view, which share a class. The handle comparison lets
// just the view's timers through; other messages get default handling.
LRESULT CALLBACK procedimentoVista(HWND janela, UINT m, WPARAM w, LPARAM l) {
    VlControlador* c = controladorAtivo;
    if (m == WM_TIMER && c != nullptr && c->vista && c->vista->janela == janela) {
        if (w == temporizadorQuadro) {
            // A window timer repeats until killed, and one redraw request must give one frame.
            KillTimer(janela, temporizadorQuadro);
            quadro(c);
        } else if (w == temporizadorEspera) {
            KillTimer(janela, temporizadorEspera);
            anotarEstado("esperando_quadro", c);
        } else if (w == temporizadorRoteiro) {
            if (c->passo < c->roteiro.size()) {
                // The index moves on before the step runs, so messages handled inside the step
                // cannot run it a second time.
                executarPasso(c, c->roteiro[c->passo++]);
            }
            if (c->passo >= c->roteiro.size()) {
                KillTimer(janela, temporizadorRoteiro);
            }
        }
        return 0;
    }
    return DefWindowProcW(janela, m, w, l);
}

const char* nomeDaMensagem(UINT m) {
    switch (m) {
    case WM_FONTCHANGE:
        return "fontes";
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        return "cor";
    case WM_CLOSE:
        return "fechar";
    case WM_DESTROY:
        return "destruir";
    case WM_DPICHANGED:
        return "dpi";
    default:
        return nullptr;
    }
}

// --- the interface ---------------------------------------------------------

void* janelaDoRegistrador(VlRegistrador* r) {
    return raiz(static_cast<VlControlador*>(r->contexto));
}

void definirTratador(VlRegistrador* r, const char* canal, VlTratadorPlugin tratador, void*) {
    anotar("tratador " + texto(canal) + " plugin=" + texto(r->nome_plugin) +
           (tratador ? "" : " nulo"));
}

// Records the project the host filled in and compares its size field with this library's own
// structure. Arguments go one to a line in hex, with their index, so an empty one still leaves a
// line.
VlMotor* motorCriar(const VlProjeto* p) {
    std::ostringstream s;
    s << "motor_criar tamanho=" << (p->tamanho == sizeof(VlProjeto) ? "ok" : "errado")
      << " recursos=" << texto(p->pasta_recursos) << " dados=" << texto(p->arquivo_dados)
      << " app=" << texto(p->biblioteca_app) << " argumentos=" << p->quantidade_argumentos;
    anotar(s.str());
    for (uint32_t i = 0; i < p->quantidade_argumentos; ++i) {
        anotar("argumento " + std::to_string(i) + " " + hex(p->argumentos[i]) + " ");
    }
    if (variavel(L"VALLORA_TESTE_SEM_MOTOR") == L"1") {
        return nullptr;
    }
    return new VlMotor;
}

void motorDestruir(VlMotor* motor) {
    delete motor;
}

VlControlador* controladorCriar(int32_t largura, int32_t altura, VlMotor* motor) {
    anotar("controlador_criar " + std::to_string(largura) + "x" + std::to_string(altura) +
           " motor=" + (motor ? "1" : "0"));
    auto* c = new VlControlador;
    c->motor.reset(motor);
    // The controller is returned without a view, yet it already owns the engine and must still be
    // destroyed by the host.
    if (motor == nullptr || variavel(L"VALLORA_TESTE_SEM_VISTA") == L"1") {
        return c;
    }
    WNDCLASSW classe{};
    classe.lpfnWndProc = &procedimentoVista;
    classe.hInstance = GetModuleHandleW(nullptr);
    classe.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    classe.lpszClassName = classeVista;
    RegisterClassW(&classe);
    // Without WS_VISIBLE the support window stays hidden, and so does the view under it until the
    // host moves it into its own window.
    c->suporte = CreateWindowExW(0, classeVista, L"suporte", WS_POPUP, 0, 0, largura, altura,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND vista = CreateWindowExW(0, classeVista, L"vista", WS_CHILD | WS_VISIBLE, 0, 0, largura,
                                 altura, c->suporte, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (vista != nullptr) {
        c->vista = std::make_unique<VlVista>();
        c->vista->janela = vista;
    }
    c->roteiro = dividir(variavel(L"VALLORA_TESTE_ROTEIRO"));
    controladorAtivo = c;
    return c;
}

void controladorDestruir(VlControlador* c) {
    anotar("controlador_destruir janelas_visiveis=" + std::to_string(janelasVisiveisDaThread()));
    if (controladorAtivo == c) {
        controladorAtivo = nullptr;
    }
    // The view may already be gone, since destroying the host's window destroys its children as
    // well.
    if (c->vista && IsWindow(c->vista->janela)) {
        DestroyWindow(c->vista->janela);
    }
    if (c->suporte != nullptr) {
        DestroyWindow(c->suporte);
    }
    delete c;
}

VlMotor* controladorMotor(VlControlador* c) {
    return c->motor.get();
}
VlVista* controladorVista(VlControlador* c) {
    return c->vista.get();
}

// Returns 1 when the message is dealt with and *resultado holds the answer, 0 when the host should
// go on. Messages with a name are recorded first, so the record shows them in either case.
int32_t controladorTratarMensagem(VlControlador*, void*, uint32_t m, uintptr_t, intptr_t,
                                  intptr_t* resultado) {
    if (const char* nome = nomeDaMensagem(m)) {
        anotar(std::string("mensagem ") + nome);
    }
    if (m == WM_FONTCHANGE && variavel(L"VALLORA_TESTE_TRATAR") == L"fontes") {
        *resultado = 0;
        return 1;
    }
    return 0;
}

void controladorRedesenhar(VlControlador* c) {
    anotar("redesenhar");
    if (!c->vista) {
        return;
    }
    const std::wstring atraso = variavel(L"VALLORA_TESTE_ATRASO_QUADRO");
    const UINT ms = atraso.empty() ? 1 : static_cast<UINT>(_wtoi(atraso.c_str()));
    if (ms > 1) {
        // Half-way through a long wait the state is recorded: a delay of 800 gives
        // "esperando_quadro" at about 400 ms and the frame at about 800.
        SetTimer(c->vista->janela, temporizadorEspera, ms / 2, nullptr);
    }
    SetTimer(c->vista->janela, temporizadorQuadro, ms, nullptr);
}

void* vistaJanela(VlVista* v) {
    return v->janela;
}

void motorRecarregarFontes(VlMotor*) {
    anotar("recarregar_fontes");
}

void motorAoProximoQuadro(VlMotor* motor, VlAoQuadro aoQuadro, void* dados) {
    anotar("ao_proximo_quadro");
    motor->aoQuadro = aoQuadro;
    motor->dadosQuadro = dados;
}

// The same name gives back the same registrar, which stays owned by the engine. The controller has
// to exist before the first request, because contexto is filled in just once.
VlRegistrador* motorRegistrador(VlMotor* motor, const char* nome) {
    anotar("registrador " + texto(nome));
    auto& r = motor->registradores[texto(nome)];
    if (!r) {
        r = std::make_unique<VlRegistrador>();
        r->tamanho = sizeof(VlRegistrador);
        motor->nomes.push_back(texto(nome));
        // Points into the map's own key, which stays in place while other entries are added.
        r->nome_plugin = motor->registradores.find(texto(nome))->first.c_str();
        r->contexto = controladorAtivo;
        r->janela = &janelaDoRegistrador;
        r->definir_tratador = &definirTratador;
    }
    return r.get();
}

uint32_t dpiDoMonitor(void* monitor) {
    UINT x = 0;
    UINT y = 0;
    uint32_t dpi = 96;
    // Falls back to 96 when the query fails or reports zero.
    if (SUCCEEDED(GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &x, &y)) &&
        x != 0) {
        dpi = x;
    }
    anotar("dpi_do_monitor " + std::to_string(dpi));
    return dpi;
}

void ressincronizarSaidas() {
    anotar("ressincronizar_saidas");
}

// Filled by position, so the order must match the fields of VlMotorApi, starting with its size and
// version.
const VlMotorApi api = {
    sizeof(VlMotorApi),         VL_MOTOR_API_VERSAO,    &motorCriar,       &motorDestruir,
    &controladorCriar,          &controladorDestruir,   &controladorMotor, &controladorVista,
    &controladorTratarMensagem, &controladorRedesenhar, &vistaJanela,      &motorRecarregarFontes,
    &motorAoProximoQuadro,      &motorRegistrador,      &dpiDoMonitor,     &ressincronizarSaidas,
};

} // namespace

// At the process's end: whether the host left its window class registered.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD motivo, LPVOID) {
    if (motivo == DLL_PROCESS_DETACH) {
        WNDCLASSEXW classe{};
        classe.cbSize = sizeof(classe);
        // Looked up under the executable's module handle, because the class belongs to the host
        // and not to this library.
        const BOOL registrada =
            GetClassInfoExW(GetModuleHandleW(nullptr), L"VALLORA_JANELA_PRINCIPAL", &classe);
        anotar(std::string("saida classe_registrada=") + (registrada ? "1" : "0"));
    }
    return TRUE;
}

// A version other than the one built in gets null, so a host never receives a table laid out
// differently from what it expects.
extern "C" VL_EXPORTA const VlMotorApi* vallora_motor_api(uint32_t versao) {
    anotar("api versao=" + std::to_string(versao));
    return versao == VL_MOTOR_API_VERSAO ? &api : nullptr;
}
