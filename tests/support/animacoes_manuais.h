#pragma once

// Qt's animations (QVariantAnimation, QPropertyAnimation and QML's animators
// on the GUI thread) moved on by hand: while this object lives, their time is
// what `avancar` says, never the wall clock.
//
//     AnimacoesManuais animacoes;
//     tema.definirEscuro(true);        // starts a 200 ms cross-fade
//     animacoes.avancar(90ms);         // exactly 90 ms into it
//
// An animation started meanwhile begins at the next `avancar` (Qt starts
// animations from the event loop): `avancar` lets posted events pass first.

#include <QAnimationDriver>
#include <QCoreApplication>
#include <chrono>

namespace vallora::teste {

class AnimacoesManuais : public QAnimationDriver {
public:
    AnimacoesManuais() { install(); }
    ~AnimacoesManuais() override { uninstall(); }
    AnimacoesManuais(const AnimacoesManuais&) = delete;
    AnimacoesManuais& operator=(const AnimacoesManuais&) = delete;

    // Moves the animations' time on by `quanto`, in steps of one frame
    // (16 ms) so each sees the frames it would have seen.
    void avancar(std::chrono::milliseconds quanto) {
        QCoreApplication::sendPostedEvents();
        qint64 falta = quanto.count();
        do {
            const qint64 passo = std::min<qint64>(falta, 16);
            _agora += passo;
            falta -= passo;
            advance();
            QCoreApplication::sendPostedEvents();
        } while (falta > 0);
    }

    qint64 elapsed() const override { return _agora; }

private:
    qint64 _agora = 0;
};

} // namespace vallora::teste
