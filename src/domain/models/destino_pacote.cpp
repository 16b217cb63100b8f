/*
 * Replays a gathered package into a destination and names the JSON key of every list. The replay
 * announces the lot, sends the lists one after another, each between an open and a close, and then
 * signals the end. Records are passed by reference straight from the package, which is left
 * unchanged.
 */
#include "domain/models/destino_pacote.h"

namespace vallora {

std::string_view chaveDe(ListaPacote lista) {
    switch (lista) {
    case ListaPacote::estacionamentos:
        return "estacionamentos";
    case ListaPacote::usuarios:
        return "usuarios";
    case ListaPacote::vagas:
        return "vagas";
    case ListaPacote::veiculos:
        return "veiculos";
    case ListaPacote::tabelasPreco:
        return "tabelasPreco";
    case ListaPacote::faixasPreco:
        return "faixasPreco";
    case ListaPacote::movimentacoes:
        return "movimentacoes";
    case ListaPacote::eventosAuditoria:
        return "eventosAuditoria";
    case ListaPacote::mensalistas:
        return "mensalistas";
    case ListaPacote::pagamentosMensalidade:
        return "pagamentosMensalidade";
    case ListaPacote::turnos:
        return "turnos";
    case ListaPacote::contagens:
        return "contagens";
    case ListaPacote::reservas:
        return "reservas";
    }
    // Reached only by a value outside the enumerators, which gets an empty key. Without a default
    // case, compilers can warn when a new enumerator is not handled.
    return {};
}

namespace {

// R selects the `registro` overload at compile time. Nothing checks that `lista` matches R, so the
// caller must pair them correctly.
template <typename R>
void enviar(DestinoPacote& destino, ListaPacote lista, const QList<R>& registros) {
    destino.abrir(lista);
    for (const R& r : registros)
        destino.registro(r);
    // Runs for an empty list too, so the destination still sees its open and close.
    destino.fechar(lista);
}

} // namespace

// The calls are written out by hand and must keep the order of `listasPacote`; a new list needs a
// line here as well.
void enviarDados(const DadosBackup& d, DestinoPacote& destino) {
    destino.inicio(d.estacionamentoId);
    enviar(destino, ListaPacote::estacionamentos, d.estacionamentos);
    enviar(destino, ListaPacote::usuarios, d.usuarios);
    enviar(destino, ListaPacote::vagas, d.vagas);
    enviar(destino, ListaPacote::veiculos, d.veiculos);
    enviar(destino, ListaPacote::tabelasPreco, d.tabelasPreco);
    enviar(destino, ListaPacote::faixasPreco, d.faixasPreco);
    enviar(destino, ListaPacote::movimentacoes, d.movimentacoes);
    enviar(destino, ListaPacote::eventosAuditoria, d.eventosAuditoria);
    enviar(destino, ListaPacote::mensalistas, d.mensalistas);
    enviar(destino, ListaPacote::pagamentosMensalidade, d.pagamentosMensalidade);
    enviar(destino, ListaPacote::turnos, d.turnos);
    enviar(destino, ListaPacote::contagens, d.contagens);
    enviar(destino, ListaPacote::reservas, d.reservas);
    destino.fim();
}

} // namespace vallora
