/*
 * Keeps scheduled calls as shared items, each owned by the list and by the handle given to the
 * caller. Dropping the handle only marks the item as cancelled, and the list is swept at the end
 * of `avancar`. One-shot and periodic calls share one path, told apart by a period of zero. There
 * is no locking, so a single thread must schedule, cancel and advance.
 */
#pragma once

// A clock that the test moves by hand: scheduled calls run, in time order,
// only inside `avancar`.

#include "shared/lembretes/agendador.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vallora::teste {

class AgendadorManual : public Agendador {
public:
    using ms = std::chrono::milliseconds;

    ms agora() const { return _agora; }
    // Scheduled calls not yet run nor cancelled.
    int pendentes() const {
        return static_cast<int>(std::count_if(_itens.begin(), _itens.end(),
                                              [](const auto& i) { return !i->cancelado; }));
    }

    std::unique_ptr<Agendamento> depois(ms espera, std::function<void()> acao) override {
        return agendar(espera, ms(0), std::move(acao));
    }
    std::unique_ptr<Agendamento> aCada(ms periodo, std::function<void()> acao) override {
        return agendar(periodo, periodo, std::move(acao));
    }

    // Moves the clock forward by `d`, running every call that falls due.
    void avancar(ms d) {
        const ms fim = _agora + d;
        for (;;) {
            std::shared_ptr<Item> proximo;
            for (const auto& i : _itens) {
                // Ties go to the call scheduled first. A periodic item keeps its original `ordem`,
                // so it runs before a later one-shot due at the same instant.
                if (!i->cancelado && i->quando <= fim &&
                    (!proximo || i->quando < proximo->quando ||
                     (i->quando == proximo->quando && i->ordem < proximo->ordem)))
                    proximo = i;
            }
            if (!proximo)
                break;
            // The clock stands at the due time during the call, so a call that schedules another
            // counts from there. The new one still runs in this `avancar` if it falls due by
            // `fim`.
            _agora = proximo->quando;
            // The item is updated before the call. With a period of 5, `avancar(10)` from 0 runs
            // it at 5 and again at 10.
            if (proximo->periodo.count() > 0)
                proximo->quando += proximo->periodo;
            else
                proximo->cancelado = true;
            auto acao = proximo->acao; // the handle may be dropped by the call
            acao();
        }
        _agora = fim;
        std::erase_if(_itens, [](const auto& i) { return i->cancelado; });
    }

private:
    struct Item {
        ms quando;
        ms periodo;
        long ordem;
        std::function<void()> acao;
        bool cancelado = false;
    };
    class Handle : public Agendamento {
    public:
        explicit Handle(std::shared_ptr<Item> item)
            : _item(std::move(item)) {}
        ~Handle() override { _item->cancelado = true; }

    private:
        std::shared_ptr<Item> _item;
    };

    std::unique_ptr<Agendamento> agendar(ms espera, ms periodo, std::function<void()> acao) {
        auto item =
            std::make_shared<Item>(Item{_agora + espera, periodo, _ordem++, std::move(acao)});
        _itens.push_back(item);
        return std::make_unique<Handle>(item);
    }

    ms _agora{0};
    long _ordem = 0;
    std::vector<std::shared_ptr<Item>> _itens;
};

} // namespace vallora::teste
