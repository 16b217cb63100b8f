#pragma once

// The model behind the root message host: one floating message on screen at a
// time. A message hides itself after its duration; one that is asked to hide
// leaves with a closing animation; the next message waits until the previous
// one has gone. The shell's QML host binds to its properties and runs the
// animations; time comes from an injectable clock so the order and timing are
// tested without waiting.

#include "domain/models/instante.h"
#include "shared/messenger/host_mensagens.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

namespace vallora {

class FilaMensagens : public QObject, public HostMensagens {
    Q_OBJECT
    // True while the current message is on screen (false while it leaves).
    Q_PROPERTY(bool visivel READ visivel NOTIFY alterado)
    Q_PROPERTY(QString texto READ texto NOTIFY alterado)
    Q_PROPERTY(QString icone READ icone NOTIFY alterado)
    Q_PROPERTY(QColor corTexto READ corTexto NOTIFY alterado)
    // Invalid when the host's default background is meant.
    Q_PROPERTY(QColor corFundo READ corFundo NOTIFY alterado)
    // The mascot state's code, or -1 for the icon alone.
    Q_PROPERTY(int mascote READ mascote NOTIFY alterado)
    Q_PROPERTY(int espacoAposIlustracao READ espacoAposIlustracao CONSTANT)

public:
    static constexpr std::chrono::milliseconds duracaoSaida{250};

    using Relogio = std::function<Instante()>;

    explicit FilaMensagens(EsquemaCoresMensagem cores, Relogio relogio = {},
                           QObject* pai = nullptr);

    // The theme changed.
    void definirEsquema(const EsquemaCoresMensagem& cores) { _cores = cores; }

    EsquemaCoresMensagem esquemaCores() const override { return _cores; }
    void esconderMensagemAtual() override;
    void mostrarMensagem(const MensagemFlutuante& mensagem) override;

    // Brings the state up to the clock's time (the timer calls it; tests call
    // it after moving their clock).
    void atualizar();

    // The message on screen or leaving it.
    const std::optional<MensagemFlutuante>& atual() const { return _atual; }
    bool fechando() const { return _atual.has_value() && _fechando; }
    int pendentes() const { return static_cast<int>(_fila.size()); }

    bool visivel() const { return _atual.has_value() && !_fechando; }
    QString texto() const { return _atual ? _atual->texto : QString(); }
    QString icone() const { return _atual ? _atual->icone : QString(); }
    QColor corTexto() const { return _atual ? _atual->corTexto : QColor(); }
    QColor corFundo() const;
    int mascote() const;
    int espacoAposIlustracao() const { return MensagemFlutuante::espacoAposIlustracao; }

signals:
    void alterado();

private:
    void _mostrarProxima(Instante inicio);
    void _agendar();
    Instante _agora() const { return _relogio(); }

    EsquemaCoresMensagem _cores;
    Relogio _relogio;
    QTimer _temporizador;
    QList<MensagemFlutuante> _fila;
    std::optional<MensagemFlutuante> _atual;
    bool _fechando = false;
    // When the current message starts to close (shown) or is gone (closing).
    Instante _prazo;
};

} // namespace vallora
