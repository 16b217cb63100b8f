/*
 * Takes one message at a time through shown, closing and gone, with _prazo as the end of the
 * current phase. Hiding and adding first bring the state up to the clock through atualizar, then
 * act and set the single-shot timer for the next deadline.
 */
#include "shared/messenger/fila_mensagens.h"

#include <algorithm>

namespace vallora {

FilaMensagens::FilaMensagens(EsquemaCoresMensagem cores, Relogio relogio, QObject* pai)
    : QObject(pai)
    , _cores(std::move(cores))
    , _relogio(relogio ? std::move(relogio) : Relogio(&Instante::agoraSistema)) {
    _temporizador.setSingleShot(true);
    connect(&_temporizador, &QTimer::timeout, this, &FilaMensagens::atualizar);
}

QColor FilaMensagens::corFundo() const {
    return _atual && _atual->corFundo ? *_atual->corFundo : QColor();
}

int FilaMensagens::mascote() const {
    return _atual && _atual->mascote ? codigoDe(*_atual->mascote) : -1;
}

void FilaMensagens::esconderMensagemAtual() {
    atualizar();
    // A message already closing keeps its deadline, so repeated calls do not prolong its exit.
    // Queued messages are untouched.
    if (!_atual || _fechando) {
        return;
    }
    _fechando = true;
    _prazo = _agora() + duracaoSaida;
    _agendar();
    emit alterado();
}

void FilaMensagens::mostrarMensagem(const MensagemFlutuante& mensagem) {
    atualizar();
    _fila.append(mensagem);
    if (!_atual) {
        _mostrarProxima(_agora());
        emit alterado();
    }
    _agendar();
}

void FilaMensagens::atualizar() {
    const Instante agora = _agora();
    bool mudou = false;
    // Several steps may have passed since the last look (a long pause of the
    // event loop): take them in order, each from the time it was due.
    while (_atual && agora >= _prazo) {
        // A 2000 ms message shown at 0 and next looked at at 2300 starts closing at 2000 and is
        // gone at 2250; its successor then starts at 2250, not 2300.
        mudou = true;
        if (!_fechando) {
            _fechando = true;
            _prazo = _prazo + duracaoSaida;
        } else {
            const Instante fim = _prazo;
            _atual.reset();
            _fechando = false;
            if (!_fila.isEmpty()) {
                _mostrarProxima(fim);
            }
        }
    }
    _agendar();
    if (mudou) {
        emit alterado();
    }
}

void FilaMensagens::_mostrarProxima(Instante inicio) {
    _atual = _fila.takeFirst();
    _fechando = false;
    _prazo = inicio + _atual->duracao;
}

void FilaMensagens::_agendar() {
    if (!_atual) {
        _temporizador.stop();
        return;
    }
    // Rounded up, since a wait cut to whole milliseconds could end just before _prazo and find
    // nothing to do. An overdue deadline gives 0, because the timer takes no negative interval.
    const auto falta = std::chrono::ceil<std::chrono::milliseconds>(_prazo - _agora());
    _temporizador.start(std::max(falta, std::chrono::milliseconds(0)));
}

} // namespace vallora
