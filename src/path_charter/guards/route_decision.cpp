/*
 * Rethrows a stored exception to learn its type, giving a failure its text or recognising a
 * redirect.
 */
#include "path_charter/guards/route_decision.h"

#include "path_charter/routing/erros.h"

namespace vallora {

RouteFailure RouteFailure::de(std::exception_ptr erro) {
    RouteFailure falha{erro, {}};
    try {
        // Rethrowing a null exception_ptr is undefined, so a null error skips it and leaves the
        // description empty.
        if (erro)
            std::rethrow_exception(erro);
    } catch (const PathCharterException& e) {
        falha.descricao = e.mensagem();
    } catch (const std::exception& e) {
        falha.descricao = QString::fromUtf8(e.what());
    } catch (...) {
        falha.descricao = QStringLiteral("unknown error");
    }
    return falha;
}

bool RouteFailure::ehRedirecionamento() const {
    try {
        // Without an error the answer is false.
        if (error)
            std::rethrow_exception(error);
    } catch (const RouteRedirectException&) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace vallora
