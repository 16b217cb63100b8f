#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

namespace vallora {

// Failures of the routing package. They derive from QException so that they
// keep their type when they cross a QFuture (a guard may answer with one).
class PathCharterException : public QException {
public:
    explicit PathCharterException(QString mensagem);

    const QString& mensagem() const noexcept { return _mensagem; }
    const char* what() const noexcept override;

    void raise() const override;
    PathCharterException* clone() const override;

private:
    QString _mensagem;
    QByteArray _utf8;
};

// A location or pattern text that is not well formed; `source` is the text.
class RouteFormatException : public PathCharterException {
public:
    RouteFormatException(QString mensagem, QString source);

    const QString& source() const noexcept { return _source; }

    void raise() const override;
    RouteFormatException* clone() const override;

private:
    QString _source;
};

// A bad argument given to the package: `name` is the argument's name and
// `invalidValue` the text of the value that was refused.
class RouteArgumentException : public PathCharterException {
public:
    RouteArgumentException(QString mensagem, QString name = {}, QString invalidValue = {});

    const QString& name() const noexcept { return _name; }
    const QString& invalidValue() const noexcept { return _invalidValue; }

    void raise() const override;
    RouteArgumentException* clone() const override;

private:
    QString _name;
    QString _invalidValue;
};

// An operation on an object that can no longer do it (a disposed router).
class RouteStateException : public PathCharterException {
public:
    using PathCharterException::PathCharterException;

    void raise() const override;
    RouteStateException* clone() const override;
};

// A redirect chain that loops or grows past the router's limit.
class RouteRedirectException : public PathCharterException {
public:
    using PathCharterException::PathCharterException;

    void raise() const override;
    RouteRedirectException* clone() const override;
};

// Ends a guard run that is no longer wanted.
class RouteCancelled : public PathCharterException {
public:
    RouteCancelled();

    void raise() const override;
    RouteCancelled* clone() const override;
};

} // namespace vallora
