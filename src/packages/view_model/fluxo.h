#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vallora {

// A subscription to a stream; `cancelar` stops its deliveries.
class Assinatura {
public:
    virtual ~Assinatura() = default;
    virtual void cancelar() = 0;
};

// A stream of values (a live query, a notifier's changes): listening gives a
// subscription that delivers each value to `aoDado` and a failure to `aoErro`
// on the listener's thread.
template <typename T> struct Fluxo {
    using AoDado = std::function<void(const T&)>;
    using AoErro = std::function<void(std::exception_ptr)>;

    std::function<std::unique_ptr<Assinatura>(AoDado, AoErro)> ouvir;
};

// A stream fed by hand: every listener gets each value and failure while it
// is subscribed.
template <typename T> class FonteFluxo {
public:
    FonteFluxo()
        : _estado(std::make_shared<Estado>()) {}

    Fluxo<T> fluxo() const {
        std::weak_ptr<Estado> fraco = _estado;
        return Fluxo<T>{[fraco](typename Fluxo<T>::AoDado dado,
                                typename Fluxo<T>::AoErro erro) -> std::unique_ptr<Assinatura> {
            auto ouvinte = std::make_shared<Ouvinte>(Ouvinte{std::move(dado), std::move(erro)});
            if (auto estado = fraco.lock())
                estado->ouvintes.push_back(ouvinte);
            return std::make_unique<AssinaturaFonte>(ouvinte);
        }};
    }

    void emitir(const T& valor) {
        for (const auto& ouvinte : vivos()) {
            if (ouvinte->dado)
                ouvinte->dado(valor);
        }
    }

    void falhar(std::exception_ptr erro) {
        for (const auto& ouvinte : vivos()) {
            if (ouvinte->erro)
                ouvinte->erro(erro);
        }
    }

    int ouvintes() const { return int(vivos().size()); }

private:
    struct Ouvinte {
        typename Fluxo<T>::AoDado dado;
        typename Fluxo<T>::AoErro erro;
        bool cancelado = false;
    };
    struct Estado {
        std::vector<std::shared_ptr<Ouvinte>> ouvintes;
    };
    class AssinaturaFonte : public Assinatura {
    public:
        explicit AssinaturaFonte(std::shared_ptr<Ouvinte> ouvinte)
            : _ouvinte(std::move(ouvinte)) {}
        void cancelar() override { _ouvinte->cancelado = true; }

    private:
        std::shared_ptr<Ouvinte> _ouvinte;
    };

    std::vector<std::shared_ptr<Ouvinte>> vivos() const {
        std::vector<std::shared_ptr<Ouvinte>> lista;
        auto& todos = _estado->ouvintes;
        std::erase_if(todos, [](const auto& o) { return o->cancelado; });
        lista = todos;
        return lista;
    }

    std::shared_ptr<Estado> _estado;
};

} // namespace vallora
