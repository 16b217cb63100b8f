#pragma once

// A monthly customer with its payments in force (those not reversed).

#include "database/tables/mensalistas.h"

#include <QList>
#include <QSet>

namespace vallora {

struct MensalistaComPagamentos {
    Mensalista mensalista;
    QList<PagamentoMensalidade> pagamentos;

    // The month codes ("2026-03") of the payments.
    QSet<QString> competenciasPagas() const {
        QSet<QString> c;
        for (const auto& p : pagamentos)
            c.insert(p.competencia);
        return c;
    }

    friend bool operator==(const MensalistaComPagamentos&,
                           const MensalistaComPagamentos&) = default;
};

} // namespace vallora
