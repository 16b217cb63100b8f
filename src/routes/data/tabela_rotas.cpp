/*
 * Holds the route table and reads the one parameter a row may name. Rows are plain data:
 * `buildRoutes` walks them in order and turns each row that has a screen into a route definition,
 * taking its guards and transition from the row. `parametroDe` then works per location, with the
 * row saying which parameter to look for and the route state supplying the value.
 */
#include "routes/data/tabela_rotas.h"

#include "path_charter/routing/route_state.h"
#include "routes/constants/app_route_paths.h"

namespace vallora {

// Rows are filled by position, so trailing fields left out keep their defaults. The `planta` row
// has to spell out `false` and `std::nullopt` to reach `parametroConsulta`; a value dropped there
// would shift the name into the path parameter.
const QList<LinhaRota>& tabelaRotas() {
    using G = GuardasRota;
    using T = TransicaoRota;
    using M = ModoNavegacaoLateral;
    using P = AppRoutePaths;
    // Built once, on the first call; later calls return a reference to the same list.
    static const QList<LinhaRota> tabela{
        {P::splash, G::nenhuma, T::padrao, std::nullopt, M::nenhum},
        {P::onboarding, G::nenhuma, T::padrao, std::nullopt, M::nenhum, true},
        {P::inicio, G::sessao, T::aba, AbaApp::inicio, M::principal},
        {P::planta, G::sessao, T::aba, AbaApp::planta, M::principal, false, std::nullopt,
         QStringLiteral("vaga")},
        {P::entrada, G::sessao, T::padrao, AbaApp::inicio, M::sub, false, QStringLiteral("vagaId")},
        {P::capturaPlaca, G::sessao, T::padrao, std::nullopt, M::nenhum},
        {P::saida, G::sessao, T::padrao, AbaApp::inicio, M::sub, false,
         QStringLiteral("movimentacaoId")},
        {P::historico, G::sessao, T::aba, AbaApp::historico, M::principal},
        {P::mais, G::sessao, T::aba, AbaApp::mais, M::principal},
        {P::movimentacao, G::sessao, T::padrao, AbaApp::historico, M::sub, false,
         QStringLiteral("id")},
        {P::precos, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
        {P::auditoria, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
        {P::configuracoes, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
        {P::sincronizar, G::sessao, T::padrao, AbaApp::mais, M::sub},
        {P::equipe, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
        {P::ranking, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
        {P::contagens, G::sessao, T::padrao, AbaApp::mais, M::sub},
        {P::reservas, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
        {P::lembretes, G::sessao, T::padrao, AbaApp::mais, M::sub},
        {P::turnos, G::sessao, T::padrao, AbaApp::mais, M::sub},
        {P::mensalistas, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
        {P::relatorios, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
        {P::importacoes, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
        {P::conflitos, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
        {P::backup, G::sessaoEDono, T::padrao, AbaApp::mais, M::sub},
    };
    return tabela;
}

// A row naming both kinds of parameter would yield the path one, since the query is looked at only
// when `parametroPath` is empty.
std::optional<QString> parametroDe(const LinhaRota& linha, const RouteState& estado) {
    if (linha.parametroPath)
        return estado.requirePathParameter(*linha.parametroPath);
    if (linha.parametroConsulta) {
        const auto achado = estado.queryParameters.constFind(*linha.parametroConsulta);
        if (achado != estado.queryParameters.constEnd())
            return *achado;
    }
    // Reached by rows that name no parameter as well as by a query parameter that is absent, so
    // callers cannot tell the two apart.
    return std::nullopt;
}

} // namespace vallora
