/*
 * Decides whether a route may open, from the session's state at that moment. The constructor wraps
 * the two static checks in guards bound to one session and puts them in two shared lists, which
 * the routes then hold.
 */
#include "routes/guards/app_guards.h"

#include "routes/constants/app_route_paths.h"

namespace vallora {

AppGuards::AppGuards(const SessaoRotas& sessao) {
    // The guards outlive this constructor, so they capture a pointer to the session, not the local
    // reference.
    const SessaoRotas* s = &sessao;
    const RouteGuard sessaoAtivaGuard = [s](const CurrentRoute& r) -> GuardAnswer {
        return sessaoAtiva(*s, r);
    };
    const RouteGuard apenasDonoGuard = [s](const CurrentRoute& r) -> GuardAnswer {
        return apenasDono(*s, r);
    };
    _sessao = std::make_shared<const std::vector<RouteGuard>>(std::vector{sessaoAtivaGuard});
    // The session check comes first, so a missing user is redirected rather than denied.
    _dono = std::make_shared<const std::vector<RouteGuard>>(
        std::vector{sessaoAtivaGuard, apenasDonoGuard});
}

RouteDecision AppGuards::sessaoAtiva(const SessaoRotas& sessao, const CurrentRoute&) {
    if (!sessao.usuarioAtual() || !sessao.temEstacionamento())
        return RedirectNavigation{AppRoutePaths::splash, {}};
    return AllowNavigation{};
}

RouteDecision AppGuards::apenasDono(const SessaoRotas& sessao, const CurrentRoute&) {
    const auto usuario = sessao.usuarioAtual();
    if (!usuario || usuario->papel != PapelUsuario::dono)
        return DenyNavigation{};
    return AllowNavigation{};
}

} // namespace vallora
