/*
 * Turns a kind and a text into a complete message and hands it to the host bound to the key. The
 * public methods differ only in the kind they pass; montar chooses icon, mascot, colours and
 * duration from it. The host is asked for again at each message, so one bound or destroyed in
 * between is noticed.
 */
#include "shared/messenger/scaffold_app_messenger.h"

namespace vallora {

ScaffoldAppMessenger::ScaffoldAppMessenger()
    : _chave(std::make_unique<ChaveHostMensagens>()) {}

void ScaffoldAppMessenger::sucesso(const QString& texto) {
    _mostrar(TipoMensagem::sucesso, texto);
}

void ScaffoldAppMessenger::erro(const QString& texto) {
    _mostrar(TipoMensagem::erro, texto);
}

void ScaffoldAppMessenger::info(const QString& texto) {
    _mostrar(TipoMensagem::info, texto);
}

MensagemFlutuante ScaffoldAppMessenger::montar(TipoMensagem tipo, const QString& texto,
                                               const EsquemaCoresMensagem& cores) {
    MensagemFlutuante m;
    m.tipo = tipo;
    m.texto = texto;
    switch (tipo) {
    case TipoMensagem::sucesso:
        m.icone = QStringLiteral("check_circle_outline");
        m.mascote = MascoteEstado::feliz;
        m.corTexto = cores.sobreSuperficieInversa.value_or(cores.superficie);
        m.duracao = duracaoSucesso;
        break;
    case TipoMensagem::erro:
        m.icone = QStringLiteral("error_outline");
        m.mascote = MascoteEstado::preocupado;
        // Text and background fall back separately: a theme with containerErro but no
        // sobreContainerErro gets sobreErro text on containerErro.
        m.corTexto = cores.sobreContainerErro.value_or(cores.sobreErro);
        m.corFundo = cores.containerErro.value_or(cores.erro);
        m.duracao = duracaoErro;
        break;
    case TipoMensagem::info:
        // This kind sets neither mascot nor background, so the icon stands alone on the host's
        // default background.
        m.icone = QStringLiteral("info_outline");
        m.corTexto = cores.sobreSuperficieInversa.value_or(cores.superficie);
        m.duracao = duracaoInfo;
        break;
    }
    return m;
}

void ScaffoldAppMessenger::_mostrar(TipoMensagem tipo, const QString& texto) {
    HostMensagens* host = _chave->estado();
    if (host == nullptr) {
        return;
    }
    // Messages are sent from view-model actions and slots: a failing host
    // must not take the caller down with it.
    try {
        const MensagemFlutuante mensagem = montar(tipo, texto, host->esquemaCores());
        // Hiding must come first: with nothing on screen, the new message would be shown at once
        // and then be the one hidden.
        host->esconderMensagemAtual();
        host->mostrarMensagem(mensagem);
    } catch (...) {
    }
}

} // namespace vallora
