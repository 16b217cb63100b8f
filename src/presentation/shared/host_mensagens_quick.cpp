/*
 * Shows floating notices one at a time, in the order they came. A new notice joins the queue,
 * `_proxima` shows it if nothing is on screen, a timer or a caller hides it, and a second timer
 * holds a pause before `_proxima` runs again. After a notice of 4000 ms, the next one waiting
 * appears at about 4200 ms.
 */
#include "presentation/shared/host_mensagens_quick.h"

#include "presentation/shared/theme/app_theme.h"

#include <QTimer>

namespace vallora {

HostMensagensQuick::HostMensagensQuick(AppTheme* tema, QObject* parent)
    : QObject(parent)
    , _tema(tema) {
    _duracao = new QTimer(this);
    _duracao->setSingleShot(true);
    connect(_duracao, &QTimer::timeout, this, &HostMensagensQuick::esconderMensagemAtual);
    _saida = new QTimer(this);
    _saida->setSingleShot(true);
    _saida->setInterval(saidaMs);
    connect(_saida, &QTimer::timeout, this, [this] {
        _saindo = false;
        _proxima();
    });
}

EsquemaCoresMensagem HostMensagensQuick::esquemaCores() const {
    const EsquemaCores e = _tema ? _tema->esquema() : AppTheme::claro().esquema;
    EsquemaCoresMensagem c;
    c.superficie = e.surface;
    c.sobreSuperficieInversa = e.onInverseSurface;
    c.erro = e.error;
    c.sobreErro = e.onError;
    c.containerErro = e.errorContainer;
    c.sobreContainerErro = e.onErrorContainer;
    return c;
}

void HostMensagensQuick::esconderMensagemAtual() {
    _duracao->stop();
    if (!_visivel)
        return;
    // `_atual` keeps its content, so the properties still give the notice's text while it leaves.
    _visivel = false;
    _saindo = true;
    emit mensagemChanged();
    _saida->start();
}

void HostMensagensQuick::mostrarMensagem(const MensagemFlutuante& mensagem) {
    _fila.enqueue(mensagem);
    _proxima();
}

void HostMensagensQuick::_proxima() {
    // A notice that arrives during the exit pause stays queued; the exit timer calls back here.
    if (_visivel || _saindo || _fila.isEmpty())
        return;
    _atual = _fila.dequeue();
    _visivel = true;
    ++_numero;
    emit mensagemChanged();
    _duracao->start(static_cast<int>(_atual.duracao.count()));
}

} // namespace vallora
