#pragma once

// The root message host: the shell's area that shows the app's floating
// messages over whatever page is open. The messenger reaches it through its
// key; the root view binds the host to the key when it is built.

#include "shared/messenger/mascote_estado.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <optional>

namespace vallora {

enum class TipoMensagem { sucesso, erro, info };

// The colours of the host's theme that the messages use. The optional ones are
// missing from some themes; the messages then fall back as documented below.
struct EsquemaCoresMensagem {
    QColor superficie;
    std::optional<QColor> sobreSuperficieInversa;
    QColor erro;
    QColor sobreErro;
    std::optional<QColor> containerErro;
    std::optional<QColor> sobreContainerErro;
};

// One floating message without action: a row with the picture (the mascot in
// `mascote` when one is given and the mascot is shown at the current
// animation level, else the icon in `corTexto`), a gap of
// `espacoAposIlustracao`, and the text in `corTexto` taking the rest of the
// width. It hides itself after `duracao`.
struct MensagemFlutuante {
    static constexpr int espacoAposIlustracao = 12;

    TipoMensagem tipo = TipoMensagem::info;
    QString texto;
    // The Material icon's name.
    QString icone;
    QColor corTexto;
    // None: the host's default message background.
    std::optional<QColor> corFundo;
    std::optional<MascoteEstado> mascote;
    std::chrono::milliseconds duracao{0};

    friend bool operator==(const MensagemFlutuante&, const MensagemFlutuante&) = default;
};

class HostMensagens {
public:
    virtual ~HostMensagens() = default;

    virtual EsquemaCoresMensagem esquemaCores() const = 0;
    // Hides the message on screen, which leaves with its closing animation.
    virtual void esconderMensagemAtual() = 0;
    // Shows the message as soon as the previous one has gone; messages sent
    // in a burst are shown one after the other.
    virtual void mostrarMensagem(const MensagemFlutuante& mensagem) = 0;
};

// The global key of the root message host.
class ChaveHostMensagens {
public:
    // Binds the host. When `vida` is given the binding ends by itself when
    // that object is destroyed (the host's QML item, for instance).
    void vincular(HostMensagens* host, QObject* vida = nullptr);
    // Unbinds the host, if it is the one bound.
    void desvincular(HostMensagens* host);
    // The bound host, or null when there is none (the root view is not built
    // yet, or it was destroyed).
    HostMensagens* estado() const;

private:
    HostMensagens* _host = nullptr;
    QPointer<QObject> _vida;
    bool _comVida = false;
};

} // namespace vallora
