/*
 * Sorts message numbers into actions without touching a window; carrying the action out is left to
 * the caller.
 */
#include "mensagens.h"

namespace vallora::host {

AcaoMensagem acaoDaMensagem(std::uint32_t m) {
    switch (m) {
    case mensagem::destruir:
        return AcaoMensagem::destruir;
    case mensagem::dpiMudou:
        return AcaoMensagem::ajustarAoDpi;
    case mensagem::tamanho:
        return AcaoMensagem::redimensionar;
    case mensagem::ativar:
        return AcaoMensagem::focarConteudo;
    case mensagem::corMudou:
        return AcaoMensagem::reaplicarTema;
    default:
        return AcaoMensagem::padrao;
    }
}

// WM_FONTCHANGE has no case in the switch above, so acaoDaMensagem still answers padrao for it.
bool recarregaFontes(std::uint32_t m) {
    return m == mensagem::fontesMudaram;
}

} // namespace vallora::host
