/*
 * Answers the QML page host's questions about the router without holding pages of its own. The
 * router's changed signal is compared with the last top location, and only a different one is
 * recorded and announced. Queries read the router live, while agir and voltar act on it and turn
 * exceptions into log lines.
 */
#include "presentation/app/host_paginas.h"

#include "packages/view_model/view_model_scope.h"
#include "path_charter/routing/path_charter_router.h"
#include "path_charter/routing/router_pages_model.h"
#include "path_charter/titles/routing_pages.h"

#include <QDebug>
#include <exception>

namespace vallora {

HostPaginas::HostPaginas(PathCharterRouter* router, QObject* parent)
    : QObject(parent)
    , _router(router)
    , _modelo(new RouterPagesModel(router, this)) {
    // Seeded before the connection, so a page the router already has counts as seen but is not
    // announced as a change.
    _ultimaRota = rotaAtual();
    if (!_ultimaRota.isEmpty())
        _rotasVistas.append(_ultimaRota);
    if (_router) {
        connect(_router, &PathCharterRouter::changed, this, [this] {
            const QString rota = rotaAtual();
            if (rota == _ultimaRota)
                return;
            // An empty location is remembered here but not listed below: "/a", no page, "/a"
            // therefore lists "/a" twice.
            _ultimaRota = rota;
            if (!rota.isEmpty())
                _rotasVistas.append(rota);
            emit rotaAtualChanged();
        });
    }
}

HostPaginas::~HostPaginas() = default;

QObject* HostPaginas::modelo() const {
    return _modelo;
}

QString HostPaginas::rotaAtual() const {
    // The QPointer turns null when the router is deleted, so QML may still ask during shutdown.
    if (!_router || _router->disposed())
        return {};
    const auto paginas = _router->pages();
    return paginas.isEmpty() ? QString() : paginas.last().name;
}

bool HostPaginas::podeVoltar() const {
    return _router && !_router->disposed() && _router->pages().size() > 1;
}

QVariantMap HostPaginas::paginaDe(QObject* conteudo) const {
    const auto* escopo = qobject_cast<ViewModelScopeBase*>(conteudo);
    if (escopo == nullptr || escopo->removida() || !escopo->pagina().componente.isValid())
        return {};
    return {{QStringLiteral("componente"), escopo->pagina().componente},
            {QStringLiteral("propriedades"), escopo->pagina().propriedades}};
}

bool HostPaginas::ehPaginaDeRoteamento(QObject* conteudo) const {
    return qobject_cast<RoutingPage*>(conteudo) != nullptr;
}

void HostPaginas::agir(QObject* paginaDeRoteamento) {
    auto* pagina = qobject_cast<RoutingPage*>(paginaDeRoteamento);
    if (pagina == nullptr)
        return;
    try {
        pagina->act();
    } catch (const std::exception& e) {
        qWarning("Routing page action failed: %s", e.what());
    } catch (...) {
        qWarning("Routing page action failed");
    }
}

bool HostPaginas::voltar() {
    if (!_router || _router->disposed())
        return false;
    // Called from QML: nothing may leave it.
    try {
        // An exception thrown by pop() is logged and ends in the false at the bottom.
        return _router->pop();
    } catch (const std::exception& e) {
        qWarning("Back navigation failed: %s", e.what());
    } catch (...) {
        qWarning("Back navigation failed");
    }
    return false;
}

} // namespace vallora
