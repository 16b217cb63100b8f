#pragma once

#include <QVariant>

namespace vallora {

// The rule that page arguments must survive being saved.
class RouteArgumentsCodec {
public:
    virtual ~RouteArgumentsCodec() = default;
    virtual QVariant encode(const QVariant& value) const = 0;
};

// Page arguments must be plain JSON values: maps with text keys, lists, texts,
// finite numbers, booleans and null. `encode` writes the value as JSON text and
// reads it back, giving an equal fresh value (absent arguments give null), and
// fails with the `RouteArgumentException` "Router arguments must be JSON values
// or use a RouteArgumentsCodec." for anything else.
class JsonRouteArgumentsCodec : public RouteArgumentsCodec {
public:
    QVariant encode(const QVariant& value) const override;
};

} // namespace vallora
