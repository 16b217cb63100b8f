#pragma once

// The live data the reminders follow, as the data access objects' live
// queries: the lot's open movements, a user's shifts and the lot's monthly
// customers, each the matching data access object's live query (`doBanco`)
// or, in tests, a feed of their own.

#include "database/conexao.h"
#include "database/tables/turnos.h"
#include "domain/models/mensalista_com_pagamentos.h"
#include "domain/models/movimentacao_detalhada.h"

#include <QList>
#include <QObject>
#include <functional>

namespace vallora {

class MensalistaDao;
class MovimentacaoDao;
class TurnoDao;

struct FontesLembretes {
    // The three live queries of the data access objects, which must outlive
    // the result.
    static FontesLembretes doBanco(const MovimentacaoDao& movimentacoes, const TurnoDao& turnos,
                                   const MensalistaDao& mensalistas);

    template <typename T> using Entrega = std::function<void(const QList<T>&)>;

    // The lot's open movements with vehicle and spot.
    std::function<Inscricao(QObject* contexto, const QString& estacionamentoId,
                            Entrega<MovimentacaoDetalhada> aoResultado)>
        observarAtivas;
    // The user's newest shifts in the lot, newest opening first.
    std::function<Inscricao(QObject* contexto, const QString& estacionamentoId,
                            const QString& usuarioId, Entrega<Turno> aoResultado)>
        observarTurnos;
    // The lot's monthly customers with their payments in force.
    std::function<Inscricao(QObject* contexto, const QString& estacionamentoId,
                            Entrega<MensalistaComPagamentos> aoResultado)>
        observarMensalistas;
};

} // namespace vallora
