/*
 * Builds the routing exceptions and gives each class its own raise and clone, the pair through
 * which Qt carries an exception across a future. Both work on the static type of *this, so a new
 * subclass must override both or it arrives as its base class.
 */
#include "path_charter/routing/erros.h"

#include <utility>

namespace vallora {

// _mensagem is declared before _utf8 and so is built first; the conversion has to read the member,
// as the parameter has been moved from.
PathCharterException::PathCharterException(QString mensagem)
    : _mensagem(std::move(mensagem))
    , _utf8(_mensagem.toUtf8()) {}

// The pointer refers to _utf8 and lasts no longer than this exception object.
const char* PathCharterException::what() const noexcept {
    return _utf8.constData();
}

void PathCharterException::raise() const {
    throw *this;
}

PathCharterException* PathCharterException::clone() const {
    return new PathCharterException(*this);
}

RouteFormatException::RouteFormatException(QString mensagem, QString source)
    : PathCharterException(std::move(mensagem))
    , _source(std::move(source)) {}

void RouteFormatException::raise() const {
    throw *this;
}

RouteFormatException* RouteFormatException::clone() const {
    return new RouteFormatException(*this);
}

RouteArgumentException::RouteArgumentException(QString mensagem, QString name, QString invalidValue)
    : PathCharterException(std::move(mensagem))
    , _name(std::move(name))
    , _invalidValue(std::move(invalidValue)) {}

void RouteArgumentException::raise() const {
    throw *this;
}

RouteArgumentException* RouteArgumentException::clone() const {
    return new RouteArgumentException(*this);
}

void RouteStateException::raise() const {
    throw *this;
}

RouteStateException* RouteStateException::clone() const {
    return new RouteStateException(*this);
}

void RouteRedirectException::raise() const {
    throw *this;
}

RouteRedirectException* RouteRedirectException::clone() const {
    return new RouteRedirectException(*this);
}

RouteCancelled::RouteCancelled()
    : PathCharterException(QStringLiteral("The navigation attempt is no longer active.")) {}

void RouteCancelled::raise() const {
    throw *this;
}

RouteCancelled* RouteCancelled::clone() const {
    return new RouteCancelled(*this);
}

} // namespace vallora
