#pragma once

#include "path_charter/guards/route_decision.h"
#include "routes/guards/sessao_rotas.h"

namespace vallora {

// The app's two guards. Both read the session when they run and answer at
// once; one guard list of each kind is shared by all routes of that kind. The
// session must outlive the routes made with them.
class AppGuards {
public:
    explicit AppGuards(const SessaoRotas& sessao);

    // To "/splash" without arguments when the user or the lot is missing.
    static RouteDecision sessaoAtiva(const SessaoRotas& sessao, const CurrentRoute& route);
    // Denies unless the current user is the owner (`PapelUsuario::dono`).
    static RouteDecision apenasDono(const SessaoRotas& sessao, const CurrentRoute& route);

    // [sessaoAtiva]
    const RouteGuards& guardasSessao() const noexcept { return _sessao; }
    // [sessaoAtiva, apenasDono]
    const RouteGuards& guardasDono() const noexcept { return _dono; }

private:
    RouteGuards _sessao;
    RouteGuards _dono;
};

} // namespace vallora
