/*
 * Binds three data access objects' live queries into plain callables, each of which passes its
 * arguments through and hands back the subscription for the caller to keep.
 */
#include "shared/lembretes/fontes_lembretes.h"

#include "database/daos/mensalista_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/turno_dao.h"

namespace vallora {

// The lambdas capture the three objects by reference, so copying or moving the result copies only
// those references and never extends an object's life.
FontesLembretes FontesLembretes::doBanco(const MovimentacaoDao& movimentacoes,
                                         const TurnoDao& turnos, const MensalistaDao& mensalistas) {
    FontesLembretes f;
    // No failure handler: a failed run leaves the input's last value in place.
    f.observarAtivas = [&movimentacoes](QObject* contexto, const QString& estacionamentoId,
                                        Entrega<MovimentacaoDetalhada> aoResultado) {
        return movimentacoes.observarAtivas(contexto, estacionamentoId, std::move(aoResultado));
    };
    // The user is fixed when subscribing, so following another user's shifts takes a new
    // subscription.
    f.observarTurnos = [&turnos](QObject* contexto, const QString& estacionamentoId,
                                 const QString& usuarioId, Entrega<Turno> aoResultado) {
        return turnos.observar(contexto, estacionamentoId, usuarioId, std::move(aoResultado));
    };
    f.observarMensalistas = [&mensalistas](QObject* contexto, const QString& estacionamentoId,
                                           Entrega<MensalistaComPagamentos> aoResultado) {
        return mensalistas.observar(contexto, estacionamentoId, std::move(aoResultado));
    };
    return f;
}

} // namespace vallora
