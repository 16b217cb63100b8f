#include "janela_app.h"

#include "biblioteca_motor.h"
#include "mensagens.h"

#include <cstdio>

namespace vallora::host {

namespace {

// The native plug-ins, in the order they are registered: each one's name at
// the engine and its library in the project's folder.
struct Plugin {
    const char* nome;
    const wchar_t* biblioteca;
};
constexpr Plugin plugins[] = {
    {"compartilhamento", L"compartilhamento_plugin.dll"},
    {"abrir_url", L"abrir_url_plugin.dll"},
};

void registrarPlugins(const VlMotorApi& api, VlMotor* motor, const std::wstring& pasta) {
    for (const Plugin& plugin : plugins) {
        VlRegistrador* registrador = api.motor_registrador(motor, plugin.nome);
        // The library stays loaded for the life of the process: the engine may
        // call into it until it shuts down.
        HMODULE biblioteca = carregarBibliotecaAoLado(pasta + L"\\" + plugin.biblioteca);
        auto registrar =
            biblioteca
                ? comoFuncao<VlRegistrarPlugin>(GetProcAddress(biblioteca, VL_PLUGIN_ENTRADA))
                : nullptr;
        if (registrar == nullptr || registrador == nullptr) {
            std::fprintf(stderr, "gestor_patio: plug-in %s indisponível\n", plugin.nome);
            continue;
        }
        registrar(registrador);
    }
}

void mostrarNoPrimeiroQuadro(void* dados) {
    HWND janela = static_cast<HWND>(dados);
    if (IsWindow(janela)) {
        ShowWindow(janela, SW_SHOWNORMAL);
    }
}

} // namespace

JanelaApp::JanelaApp(Projeto projeto)
    : _projeto(std::move(projeto))
    , _api(motorApi()) {}

JanelaApp::~JanelaApp() {
    // The base class destroys the window; the app goes first.
    liberarControlador();
}

bool JanelaApp::aoCriar() {
    if (_api == nullptr) {
        return false;
    }
    const RECT cliente = areaCliente();
    Projeto::Descricao descricao;
    _projeto.descrever(descricao);
    _controlador =
        _api->controlador_criar(cliente.right - cliente.left, cliente.bottom - cliente.top,
                                _api->motor_criar(&descricao.projeto));
    if (_controlador == nullptr) {
        return false;
    }
    VlMotor* motor = _api->controlador_motor(_controlador);
    VlVista* vista = _api->controlador_vista(_controlador);
    if (motor == nullptr || vista == nullptr) {
        return false;
    }
    registrarPlugins(*_api, motor, _projeto.pasta());
    definirConteudo(static_cast<HWND>(_api->vista_janela(vista)));

    _api->motor_ao_proximo_quadro(motor, &mostrarNoPrimeiroQuadro, identificador());
    // The first frame must come even when nothing else happens on screen.
    _api->controlador_redesenhar(_controlador);
    return true;
}

void JanelaApp::aoDestruir() {
    liberarControlador();
}

void JanelaApp::liberarControlador() {
    if (_controlador != nullptr) {
        VlControlador* controlador = _controlador;
        _controlador = nullptr;
        _api->controlador_destruir(controlador);
    }
}

LRESULT JanelaApp::tratarMensagem(HWND janela, UINT m, WPARAM wparam, LPARAM lparam) {
    if (_controlador != nullptr) {
        intptr_t resultado = 0;
        if (_api->controlador_tratar_mensagem(_controlador, janela, m, wparam, lparam,
                                              &resultado) != 0) {
            return resultado;
        }
        if (recarregaFontes(m)) {
            if (VlMotor* motor = _api->controlador_motor(_controlador)) {
                _api->motor_recarregar_fontes(motor);
            }
        }
    }
    return Janela::tratarMensagem(janela, m, wparam, lparam);
}

} // namespace vallora::host
