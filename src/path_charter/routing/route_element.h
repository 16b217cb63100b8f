#pragma once

#include <QObject>

namespace vallora {

// A screen element made by a route: its builder's content or one of the
// routing pages. The page host shows it; the gate that made it owns it and,
// when it discards it, calls `removido` at once and deletes it later (a page
// in QML may still hold it until its next frame). Contents that own a view
// model release it in `removido`.
class RouteElement : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The element left its page for good.
    virtual void removido() {}
};

// Releases and deletes an element that a route made (any QObject).
void descartarElemento(QObject* elemento);

} // namespace vallora
