#pragma once

// The window messages the host reacts to and what it does with each. The
// identifiers are the Win32 values (checked against <windows.h> where it is
// compiled for Windows), so the table is plain C++ and checked everywhere.

#include <cstdint>

namespace vallora::host {

namespace mensagem {
inline constexpr std::uint32_t destruir = 0x0002;        // WM_DESTROY
inline constexpr std::uint32_t tamanho = 0x0005;         // WM_SIZE
inline constexpr std::uint32_t ativar = 0x0006;          // WM_ACTIVATE
inline constexpr std::uint32_t fechar = 0x0010;          // WM_CLOSE
inline constexpr std::uint32_t fontesMudaram = 0x001D;   // WM_FONTCHANGE
inline constexpr std::uint32_t criarNaoCliente = 0x0081; // WM_NCCREATE
inline constexpr std::uint32_t dpiMudou = 0x02E0;        // WM_DPICHANGED
inline constexpr std::uint32_t corMudou = 0x0320;        // WM_DWMCOLORIZATIONCOLORCHANGED
} // namespace mensagem

// What the main window's own handler does with a message that the view
// controller left alone.
enum class AcaoMensagem {
    destruir,      // release the app, destroy the window, maybe quit
    ajustarAoDpi,  // move to the rectangle the system suggests
    redimensionar, // fit the child content to the client area
    focarConteudo, // give the keyboard focus to the child content
    reaplicarTema, // apply the title-bar theme again
    padrao,        // the default handling
};

AcaoMensagem acaoDaMensagem(std::uint32_t mensagem);

// Whether the app window asks the engine to reload the system fonts before
// the table above runs.
bool recarregaFontes(std::uint32_t mensagem);

} // namespace vallora::host
