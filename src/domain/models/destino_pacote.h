#pragma once

// A lot's package as a stream of records: the lists of `DadosBackup` in the
// order of its members, each opened, given its records in the order they
// were collected, and closed. `BackupDao::coletar` and the package reader
// produce it; a destination gathers it into a `DadosBackup`, writes its JSON
// text, or merges it, without the whole package ever being held at once.

#include "domain/models/dados_backup.h"

#include <functional>
#include <string_view>

namespace vallora {

// The package's lists, in the order of its members.
enum class ListaPacote {
    estacionamentos,
    usuarios,
    vagas,
    veiculos,
    tabelasPreco,
    faixasPreco,
    movimentacoes,
    eventosAuditoria,
    mensalistas,
    pagamentosMensalidade,
    turnos,
    contagens,
    reservas,
};

inline constexpr ListaPacote listasPacote[] = {
    ListaPacote::estacionamentos, ListaPacote::usuarios,
    ListaPacote::vagas,           ListaPacote::veiculos,
    ListaPacote::tabelasPreco,    ListaPacote::faixasPreco,
    ListaPacote::movimentacoes,   ListaPacote::eventosAuditoria,
    ListaPacote::mensalistas,     ListaPacote::pagamentosMensalidade,
    ListaPacote::turnos,          ListaPacote::contagens,
    ListaPacote::reservas,
};

// The list's key in the package's JSON ("estacionamentos", …).
std::string_view chaveDe(ListaPacote lista);

// The list a record kind goes to.
template <typename R> constexpr ListaPacote listaDe();
template <> constexpr ListaPacote listaDe<Estacionamento>() {
    return ListaPacote::estacionamentos;
}
template <> constexpr ListaPacote listaDe<Usuario>() {
    return ListaPacote::usuarios;
}
template <> constexpr ListaPacote listaDe<Vaga>() {
    return ListaPacote::vagas;
}
template <> constexpr ListaPacote listaDe<Veiculo>() {
    return ListaPacote::veiculos;
}
template <> constexpr ListaPacote listaDe<TabelaPreco>() {
    return ListaPacote::tabelasPreco;
}
template <> constexpr ListaPacote listaDe<FaixaPreco>() {
    return ListaPacote::faixasPreco;
}
template <> constexpr ListaPacote listaDe<Movimentacao>() {
    return ListaPacote::movimentacoes;
}
template <> constexpr ListaPacote listaDe<EventoAuditoria>() {
    return ListaPacote::eventosAuditoria;
}
template <> constexpr ListaPacote listaDe<Mensalista>() {
    return ListaPacote::mensalistas;
}
template <> constexpr ListaPacote listaDe<PagamentoMensalidade>() {
    return ListaPacote::pagamentosMensalidade;
}
template <> constexpr ListaPacote listaDe<Turno>() {
    return ListaPacote::turnos;
}
template <> constexpr ListaPacote listaDe<Contagem>() {
    return ListaPacote::contagens;
}
template <> constexpr ListaPacote listaDe<ReservaVaga>() {
    return ListaPacote::reservas;
}

// What receives records one at a time, of every kind of the package.
class ReceptorRegistros {
public:
    virtual ~ReceptorRegistros() = default;
    virtual void registro(const Estacionamento& r) = 0;
    virtual void registro(const Usuario& r) = 0;
    virtual void registro(const Vaga& r) = 0;
    virtual void registro(const Veiculo& r) = 0;
    virtual void registro(const TabelaPreco& r) = 0;
    virtual void registro(const FaixaPreco& r) = 0;
    virtual void registro(const Movimentacao& r) = 0;
    virtual void registro(const EventoAuditoria& r) = 0;
    virtual void registro(const Mensalista& r) = 0;
    virtual void registro(const PagamentoMensalidade& r) = 0;
    virtual void registro(const Turno& r) = 0;
    virtual void registro(const Contagem& r) = 0;
    virtual void registro(const ReservaVaga& r) = 0;
};

// A package as a stream: the records of each list, list after list.
class DestinoPacote : public ReceptorRegistros {
public:
    // The lot whose package follows.
    virtual void inicio(const QString& estacionamentoId) = 0;
    // Every list is opened and closed once, in the order of `listasPacote`,
    // also when it has no records.
    virtual void abrir(ListaPacote lista) = 0;
    virtual void fechar(ListaPacote lista) = 0;
    virtual void fim() = 0;
    // (Each record of the open list through `registro`.)
};

// Gathers the stream (or records of any order) into a `DadosBackup`, each
// record at the end of its kind's list.
class DestinoDados : public DestinoPacote {
public:
    DadosBackup dados;

    void inicio(const QString& estacionamentoId) override {
        dados.estacionamentoId = estacionamentoId;
    }
    void abrir(ListaPacote) override {}
    void fechar(ListaPacote) override {}
    void fim() override {}
    void registro(const Estacionamento& r) override { dados.estacionamentos.append(r); }
    void registro(const Usuario& r) override { dados.usuarios.append(r); }
    void registro(const Vaga& r) override { dados.vagas.append(r); }
    void registro(const Veiculo& r) override { dados.veiculos.append(r); }
    void registro(const TabelaPreco& r) override { dados.tabelasPreco.append(r); }
    void registro(const FaixaPreco& r) override { dados.faixasPreco.append(r); }
    void registro(const Movimentacao& r) override { dados.movimentacoes.append(r); }
    void registro(const EventoAuditoria& r) override { dados.eventosAuditoria.append(r); }
    void registro(const Mensalista& r) override { dados.mensalistas.append(r); }
    void registro(const PagamentoMensalidade& r) override { dados.pagamentosMensalidade.append(r); }
    void registro(const Turno& r) override { dados.turnos.append(r); }
    void registro(const Contagem& r) override { dados.contagens.append(r); }
    void registro(const ReservaVaga& r) override { dados.reservas.append(r); }
};

// Streams a gathered package, list after list.
void enviarDados(const DadosBackup& dados, DestinoPacote& destino);

// A collect of a lot's package: given a destination, streams the package
// into it (the same records every time it runs in one read transaction).
using ColetaPacote = std::function<void(DestinoPacote&)>;

// A stream whose records go on to a receiver (a merge, say); the lists'
// bounds are dropped.
class RepasseRegistros : public DestinoPacote {
public:
    explicit RepasseRegistros(ReceptorRegistros& receptor)
        : _r(receptor) {}
    void inicio(const QString&) override {}
    void abrir(ListaPacote) override {}
    void fechar(ListaPacote) override {}
    void fim() override {}
    void registro(const Estacionamento& r) override { _r.registro(r); }
    void registro(const Usuario& r) override { _r.registro(r); }
    void registro(const Vaga& r) override { _r.registro(r); }
    void registro(const Veiculo& r) override { _r.registro(r); }
    void registro(const TabelaPreco& r) override { _r.registro(r); }
    void registro(const FaixaPreco& r) override { _r.registro(r); }
    void registro(const Movimentacao& r) override { _r.registro(r); }
    void registro(const EventoAuditoria& r) override { _r.registro(r); }
    void registro(const Mensalista& r) override { _r.registro(r); }
    void registro(const PagamentoMensalidade& r) override { _r.registro(r); }
    void registro(const Turno& r) override { _r.registro(r); }
    void registro(const Contagem& r) override { _r.registro(r); }
    void registro(const ReservaVaga& r) override { _r.registro(r); }

private:
    ReceptorRegistros& _r;
};

} // namespace vallora
