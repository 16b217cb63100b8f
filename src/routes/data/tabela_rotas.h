#pragma once

#include "shared/navigation/aba_app.h"

#include <QList>
#include <QString>
#include <optional>

namespace vallora {

enum class GuardasRota { nenhuma, sessao, sessaoEDono };
enum class TransicaoRota { padrao, aba };
// How the side navigation shows the page: `principal` for a tab's own
// screen, `sub` for a screen below a tab, `nenhum` without side navigation.
enum class ModoNavegacaoLateral { nenhum, principal, sub };

// One row of the route table.
struct LinhaRota {
    QString path;
    GuardasRota guardas;
    TransicaoRota transicao;
    std::optional<AbaApp> aba;
    ModoNavegacaoLateral modo;
    // The page is shown at reading width (the onboarding).
    bool larguraDeLeitura = false;
};

// The 25 routes in match order.
const QList<LinhaRota>& tabelaRotas();

} // namespace vallora
