#pragma once

// Records handed from one thread to another in order, a slice at a time,
// with room for a few slices only: a package read and parsed on a worker of
// its own while the merge writes the records it already has on the
// database's worker. The reading waits when the merge is behind, so memory
// stays bounded by the slices, never by the package.
//
// What the reading throws reaches the merge after the records read before
// it, and is thrown there as it was thrown (the merge rolls back as when it
// read the package itself). A merge that ends early (refused, or failed on a
// record) calls `cancelar`, and the reading stops at its next slice.

#include "domain/models/destino_pacote.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <variant>
#include <vector>

namespace vallora {

class FilaRegistros : public ReceptorRegistros {
public:
    using Registro = std::variant<Estacionamento, Usuario, Vaga, Veiculo, TabelaPreco, FaixaPreco,
                                  Movimentacao, EventoAuditoria, Mensalista, PagamentoMensalidade,
                                  Turno, Contagem, ReservaVaga>;

    static constexpr size_t tamanhoPadrao = 256;
    static constexpr size_t limitePadrao = 8;

    // Slices of `tamanho` records, at most `limite` of them waiting.
    explicit FilaRegistros(size_t tamanho = tamanhoPadrao, size_t limite = limitePadrao);

    // ---- the reading's side ---------------------------------------------------

    // Runs `ler` with this queue as the receiver of its records, then marks
    // the end (with what `ler` threw, if anything). Never throws.
    template <typename F> void produzir(F&& ler) noexcept {
        std::exception_ptr erro;
        try {
            ler(static_cast<ReceptorRegistros&>(*this));
        } catch (const Cancelada&) {
        } catch (...) {
            erro = std::current_exception();
        }
        _terminar(std::move(erro));
    }

    void registro(const Estacionamento& r) override { _colocar(r); }
    void registro(const Usuario& r) override { _colocar(r); }
    void registro(const Vaga& r) override { _colocar(r); }
    void registro(const Veiculo& r) override { _colocar(r); }
    void registro(const TabelaPreco& r) override { _colocar(r); }
    void registro(const FaixaPreco& r) override { _colocar(r); }
    void registro(const Movimentacao& r) override { _colocar(r); }
    void registro(const EventoAuditoria& r) override { _colocar(r); }
    void registro(const Mensalista& r) override { _colocar(r); }
    void registro(const PagamentoMensalidade& r) override { _colocar(r); }
    void registro(const Turno& r) override { _colocar(r); }
    void registro(const Contagem& r) override { _colocar(r); }
    void registro(const ReservaVaga& r) override { _colocar(r); }

    // ---- the merge's side -----------------------------------------------------

    // Gives every record to `destino` in the order read, until the reading
    // ends; then throws what the reading threw, if anything.
    void entregar(ReceptorRegistros& destino);

    // The merge takes no more: the reading stops at its next slice.
    void cancelar();

private:
    struct Cancelada {};

    template <typename R> void _colocar(const R& r) {
        _atual.emplace_back(std::in_place_type<R>, r);
        if (_atual.size() >= _tamanho)
            _enviar();
    }
    void _enviar();
    void _terminar(std::exception_ptr erro);

    const size_t _tamanho;
    const size_t _limite;
    std::vector<Registro> _atual; // the reading's slice being filled

    std::mutex _m;
    std::condition_variable _mudou;
    std::deque<std::vector<Registro>> _prontas;
    bool _fim = false;
    bool _cancelada = false;
    std::exception_ptr _erro;
};

} // namespace vallora
