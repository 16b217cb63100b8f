#pragma once

// A data access object's live query as a stream for `ViewModel::assinar`:
//
//     assinar(aoVivo(_vagas, &VagaDao::observarPorEstacionamento, loteId),
//             [this](const QList<Vaga>& vagas) { ... });
//
// The arguments after the method are the query's own (those between the
// context and the result handler). Results arrive on the calling thread, in
// order; cancelling the subscription (the view model's `dispose`) stops every
// later delivery, one already on its way included. A failing run arrives as
// an `ErroConsultaAoVivo`: typed, so the view model shows its own sentence
// for it (`mensagemDeFalha`), never the query's internal text.

#include "database/conexao.h"
#include "database/erros.h"
#include "packages/view_model/fluxo.h"

#include <QObject>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vallora {

// A live query's failed run. Its text (SQLite's or the reader's message) is
// for diagnostics only.
class ErroConsultaAoVivo : public ErroBancoDados {
public:
    using ErroBancoDados::ErroBancoDados;
    void raise() const override { throw *this; }
    ErroConsultaAoVivo* clone() const override { return new ErroConsultaAoVivo(*this); }
};

namespace detalhe {

// The result type of a live query method: the argument of its result handler
// (the next-to-last parameter).
template <typename M> struct ResultadoAoVivo;
template <typename D, typename... Ps>
struct ResultadoAoVivo<Inscricao (D::*)(Ps...) const> {
    using Handler = std::tuple_element_t<sizeof...(Ps) - 2, std::tuple<Ps...>>;
    template <typename H> struct Arg;
    template <typename A> struct Arg<std::function<void(const A&)>> {
        using type = A;
    };
    using type = typename Arg<std::decay_t<Handler>>::type;
};

class AssinaturaAoVivo : public Assinatura {
public:
    AssinaturaAoVivo()
        : _contexto(std::make_unique<QObject>()) {}
    ~AssinaturaAoVivo() override { cancelar(); }
    void cancelar() override { _inscricao.cancelar(); }

    QObject* contexto() const { return _contexto.get(); }
    void definir(Inscricao inscricao) { _inscricao = std::move(inscricao); }

private:
    // Declared first, destroyed last: the subscription goes before its
    // delivery context.
    std::unique_ptr<QObject> _contexto;
    Inscricao _inscricao;
};

} // namespace detalhe

// A live query as a stream. `observar` is called with the delivery context,
// the result handler and the failure handler, and answers the subscription.
template <typename T>
Fluxo<T> aoVivo(std::function<Inscricao(QObject*, std::function<void(const T&)>,
                                        std::function<void(const QString&)>)>
                    observar) {
    return Fluxo<T>{[observar = std::move(observar)](
                        typename Fluxo<T>::AoDado aoDado,
                        typename Fluxo<T>::AoErro aoErro) -> std::unique_ptr<Assinatura> {
        auto assinatura = std::make_unique<detalhe::AssinaturaAoVivo>();
        assinatura->definir(observar(
            assinatura->contexto(),
            [aoDado](const T& valor) {
                if (aoDado)
                    aoDado(valor);
            },
            [aoErro](const QString& texto) {
                if (aoErro)
                    aoErro(std::make_exception_ptr(ErroConsultaAoVivo(texto)));
            }));
        return assinatura;
    }};
}

// A data access object's live query method with its own arguments.
template <typename Dao, typename Metodo, typename... Args>
auto aoVivo(const Dao& dao, Metodo metodo, Args... args) {
    using T = typename detalhe::ResultadoAoVivo<Metodo>::type;
    const Dao* d = &dao;
    return aoVivo<T>(std::function<Inscricao(QObject*, std::function<void(const T&)>,
                                             std::function<void(const QString&)>)>(
        [d, metodo, args...](QObject* contexto, std::function<void(const T&)> aoResultado,
                             std::function<void(const QString&)> aoErro) {
            return (d->*metodo)(contexto, args..., std::move(aoResultado), std::move(aoErro));
        }));
}

} // namespace vallora
