/*
 * Moves slices of records between two threads under one mutex and one condition variable. The
 * reading thread fills `_atual` without the lock, as no other thread touches it, and passes it on
 * through `_prontas`. The delivering thread takes slices out and runs the receiver unlocked.
 */
#include "shared/backup/fila_registros.h"

namespace vallora {

FilaRegistros::FilaRegistros(size_t tamanho, size_t limite)
    : _tamanho(tamanho > 0 ? tamanho : tamanhoPadrao)
    , _limite(limite > 0 ? limite : limitePadrao) {
    _atual.reserve(_tamanho);
}

void FilaRegistros::_enviar() {
    std::unique_lock trava(_m);
    _mudou.wait(trava, [&] { return _cancelada || _prontas.size() < _limite; });
    // Caught in `produzir`, which ends the reading without recording an error.
    if (_cancelada)
        throw Cancelada{};
    _prontas.push_back(std::move(_atual));
    trava.unlock();
    _mudou.notify_all();
    _atual = {};
    _atual.reserve(_tamanho);
}

void FilaRegistros::_terminar(std::exception_ptr erro) {
    {
        const std::lock_guard trava(_m);
        // The last, partly filled slice does not wait for room, so the queue can briefly hold
        // `_limite` + 1 slices.
        if (!_cancelada && !_atual.empty())
            _prontas.push_back(std::move(_atual));
        _atual = {};
        _erro = std::move(erro);
        _fim = true;
    }
    _mudou.notify_all();
}

void FilaRegistros::entregar(ReceptorRegistros& destino) {
    for (;;) {
        std::vector<Registro> fatia;
        {
            std::unique_lock trava(_m);
            _mudou.wait(trava, [&] { return !_prontas.empty() || _fim; });
            // The error is looked at only once no slice is left, so earlier records arrive first.
            if (_prontas.empty()) {
                if (_erro)
                    std::rethrow_exception(_erro);
                return;
            }
            fatia = std::move(_prontas.front());
            _prontas.pop_front();
        }
        _mudou.notify_all();
        for (const Registro& r : fatia)
            std::visit([&](const auto& registro) { destino.registro(registro); }, r);
    }
}

void FilaRegistros::cancelar() {
    {
        const std::lock_guard trava(_m);
        _cancelada = true;
        _prontas.clear();
    }
    _mudou.notify_all();
}

} // namespace vallora
