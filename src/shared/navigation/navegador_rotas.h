#pragma once

// What the app's navigator needs of the router's navigator: replace the page
// stack, push a page and wait for its result, pop the top page. The routing
// package's navigator implements it.

#include <QFuture>
#include <QString>
#include <QVariant>

namespace vallora {

class NavegadorRotas {
public:
    virtual ~NavegadorRotas() = default;

    // Takes the keyboard focus away, then makes the location the whole page
    // stack. An invalid location fails here, in the caller.
    virtual void ir(const QString& caminho) = 0;
    // Takes the keyboard focus away, then pushes the location; completes with
    // the value the page is popped with (a null QVariant when it went another
    // way).
    virtual QFuture<QVariant> abrir(const QString& caminho) = 0;
    // Pops the top page, handing it the result; completes with whether a page
    // was popped (the bottom page never is).
    virtual QFuture<bool> voltar(const QVariant& resultado = {}) = 0;
};

} // namespace vallora
