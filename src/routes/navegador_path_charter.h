/*
 * Adapts the router's navigator to the `NavegadorRotas` interface, so callers can navigate without
 * knowing the router's type. Each call is forwarded as it is, and the futures of `abrir` and
 * `voltar` are the wrapped navigator's own.
 */
#pragma once

#include "path_charter/routing/path_charter_router.h"
#include "shared/navigation/navegador_rotas.h"

namespace vallora {

// The app's navigator over the router's: what `NavegadorComAnuncios` holds.
class NavegadorPathCharter : public NavegadorRotas {
public:
    explicit NavegadorPathCharter(PathCharterNavigator navegador)
        : _navegador(std::move(navegador)) {}

    void ir(const QString& caminho) override { _navegador.ir(caminho); }
    QFuture<QVariant> abrir(const QString& caminho) override { return _navegador.abrir(caminho); }
    QFuture<bool> voltar(const QVariant& resultado = {}) override {
        return _navegador.voltar(resultado);
    }

private:
    PathCharterNavigator _navegador;
};

} // namespace vallora
