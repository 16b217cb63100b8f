#pragma once

// A top-level window of the host's own class: it keeps its handle and its
// child content, routes its messages to an overridable handler and has
// creation and destruction hooks. The app window is a subclass.

#include "geometria.h"
#include "win32.h"

#include <string>

namespace vallora::host {

class Janela {
public:
    Janela();
    virtual ~Janela();
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;

    // Creates the window, hidden, at `origem` with `tamanho` (logical units,
    // scaled by the DPI of the nearest monitor), then applies the title-bar
    // theme and runs aoCriar. False when the system gave no window or the hook
    // failed.
    bool criar(const std::wstring& titulo, Ponto origem, Tamanho tamanho);

    // Runs the destruction hook and destroys the window if it still exists;
    // unregisters the class once no window object is left.
    void destruir();

    HWND identificador() const { return _janela; }
    HWND conteudo() const { return _conteudo; }

    // Posts the quit message when the window is destroyed.
    void definirSairAoFechar(bool sair) { _sairAoFechar = sair; }
    bool sairAoFechar() const { return _sairAoFechar; }

    // Number of live window objects, and whether the class is registered.
    static int janelasVivas();
    static bool classeRegistrada();

protected:
    // Makes `filho` the child content: parented, fitted to the client area,
    // focused.
    void definirConteudo(HWND filho);
    RECT areaCliente() const;

    virtual LRESULT tratarMensagem(HWND janela, UINT mensagem, WPARAM wparam, LPARAM lparam);
    virtual bool aoCriar() { return true; }
    virtual void aoDestruir() {}

private:
    static void registrarClasse();
    static LRESULT CALLBACK procedimento(HWND janela, UINT mensagem, WPARAM wparam,
                                         LPARAM lparam) noexcept;

    HWND _janela = nullptr;
    HWND _conteudo = nullptr;
    bool _sairAoFechar = false;
};

// Asks the window manager for the dark title bar exactly when the user's
// "AppsUseLightTheme" value is 0; leaves the bar alone when it cannot be read.
void aplicarTemaDaBarra(HWND janela);

} // namespace vallora::host
