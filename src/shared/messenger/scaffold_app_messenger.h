#pragma once

// The app's short floating messages: success and information for 2 s, errors
// for 4 s, each with the mascot or an icon. A new message takes the place of
// the one on screen.

#include "shared/messenger/host_mensagens.h"

#include <QString>
#include <chrono>
#include <memory>

namespace vallora {

class ScaffoldAppMessenger {
public:
    static constexpr std::chrono::milliseconds duracaoSucesso{2000};
    static constexpr std::chrono::milliseconds duracaoErro{4000};
    static constexpr std::chrono::milliseconds duracaoInfo{2000};

    // A messenger with a new key for the root message host.
    ScaffoldAppMessenger();

    // The key the root view gives to its message host.
    ChaveHostMensagens& chave() { return *_chave; }

    // None waits for the message to close, and none fails: without a bound
    // host the message is dropped.
    void sucesso(const QString& texto);
    void erro(const QString& texto);
    void info(const QString& texto);

    // The message of a kind, with the colours of the host's theme.
    static MensagemFlutuante montar(TipoMensagem tipo, const QString& texto,
                                    const EsquemaCoresMensagem& cores);

private:
    void _mostrar(TipoMensagem tipo, const QString& texto);

    std::unique_ptr<ChaveHostMensagens> _chave;
};

} // namespace vallora
