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
    // The path parameter the screen is built with (required), or the query
    // parameter (absent when the location has none).
    std::optional<QString> parametroPath = std::nullopt;
    std::optional<QString> parametroConsulta = std::nullopt;
};

struct RouteState;

// The parameter the row names, read from the route state: a path parameter
// through `requirePathParameter` (failing when missing), a query parameter
// as none when the location has no such parameter.
std::optional<QString> parametroDe(const LinhaRota& linha, const RouteState& estado);

// The 25 routes in match order.
const QList<LinhaRota>& tabelaRotas();

} // namespace vallora
