#pragma once

// The data package: every record of one lot, grouped by table. It is the body
// of backup files and of every synchronisation.

#include "database/tables/tabelas.h"

#include <QList>

namespace vallora {

struct DadosBackup {
    QString estacionamentoId{};
    QList<Estacionamento> estacionamentos{};
    QList<Usuario> usuarios{};
    QList<Vaga> vagas{};
    QList<Veiculo> veiculos{};
    QList<TabelaPreco> tabelasPreco{};
    QList<FaixaPreco> faixasPreco{};
    QList<Movimentacao> movimentacoes{};
    QList<EventoAuditoria> eventosAuditoria{};
    QList<Mensalista> mensalistas{};
    QList<PagamentoMensalidade> pagamentosMensalidade{};
    QList<Turno> turnos{};
    QList<Contagem> contagens{};
    QList<ReservaVaga> reservas{};

    // The members in field order, every instant as ISO-8601 text.
    Json toJson() const;
    // Reads a package; absent or null lists are empty, users without "ativo"
    // are active, spots without "categoria"/"avulsa" are common, non-walk-in
    // ones. Throws `ErroLeitura` (never a rule failure) for anything
    // malformed.
    static DadosBackup fromJson(const Json& json);

    friend bool operator==(const DadosBackup&, const DadosBackup&) = default;
};

} // namespace vallora
