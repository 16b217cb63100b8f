#pragma once

// What every screen's action tests need: a dependency held pending until the
// test lets it go (`Portao`), waiting for an action's outcome by its event,
// and the two cases every action of a screen gets:
//
//   - `chamadaDuplaRecusada`: a second start while the first is pending is
//     refused and runs nothing (the dependency is asked once);
//   - `respostaVelhaDescartada`: when the input of a pending run is replaced
//     (another file, the step left), that run's late answer changes nothing
//     on screen.
//
//     Portao<BackupPreparado> abertura;   // the fake answers abertura.futuro()
//     chamadaDuplaRecusada(abertura, [&] { return vm.abrirBackup(); });

#include "packages/view_model/acao.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QException>
#include <QFuture>
#include <QPromise>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vallora::teste {

// Futures that finish only when the test says so. Each `futuro()` is one
// call of the dependency; `liberar` and `falhar` answer the oldest pending
// one.
template <typename T> class Portao {
public:
    QFuture<T> futuro() {
        auto p = std::make_shared<QPromise<T>>();
        p->start();
        _pendentes.push_back(p);
        ++_chamadas;
        return p->future();
    }
    int chamadas() const { return _chamadas; }
    int pendentes() const { return int(_pendentes.size()); }

    template <typename... V> void liberar(V&&... valor) {
        auto p = tirar();
        if constexpr (!std::is_void_v<T>)
            p->addResult(std::forward<V>(valor)...);
        p->finish();
    }
    void falhar(const QException& erro) {
        auto p = tirar();
        p->setException(erro);
        p->finish();
    }

private:
    std::shared_ptr<QPromise<T>> tirar() {
        EXPECT_FALSE(_pendentes.empty()) << "nothing is waiting on this gate";
        auto p = _pendentes.front();
        _pendentes.erase(_pendentes.begin());
        return p;
    }

    std::vector<std::shared_ptr<QPromise<T>>> _pendentes;
    int _chamadas = 0;
};

// Runs the event loop until `futuro` finished (a guard of 5 s against a hang,
// not a time limit of the behaviour under test).
template <typename T> bool terminou(const QFuture<T>& futuro) {
    QDeadlineTimer guarda(5000);
    while (!futuro.isFinished() && !guarda.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return futuro.isFinished();
}

inline Desfecho desfechoDe(const QFuture<Desfecho>& futuro) {
    EXPECT_TRUE(terminou(futuro));
    return futuro.isFinished() && futuro.resultCount() > 0 ? futuro.result()
                                                           : Desfecho{Desfecho::Tipo::falha, {}};
}

// A second start while the first waits on `portao` runs nothing: the
// dependency is asked once, the second start is refused (when its answer is
// a `Desfecho`) and the first one still ends normally once let go.
template <typename T, typename Iniciar, typename... V>
void chamadaDuplaRecusada(Portao<T>& portao, Iniciar iniciar, V&&... resposta) {
    auto primeira = iniciar();
    ASSERT_EQ(portao.chamadas(), 1) << "the first start did not reach the dependency";
    auto segunda = iniciar();
    EXPECT_EQ(portao.chamadas(), 1) << "the second start ran again";
    if constexpr (std::is_same_v<decltype(segunda), QFuture<Desfecho>>) {
        ASSERT_TRUE(terminou(segunda));
        EXPECT_EQ(segunda.result().tipo, Desfecho::Tipo::recusada);
    }
    portao.liberar(std::forward<V>(resposta)...);
    EXPECT_TRUE(terminou(primeira));
}

// A run whose input was replaced while it waited on `portao` (`trocar`)
// changes nothing when its answer finally comes: `tela` (a snapshot of what
// the screen shows) is the same before the late answer and after it.
template <typename T, typename Iniciar, typename Trocar, typename Tela>
void respostaVelhaDescartada(Portao<T>& portao, Iniciar iniciar, Trocar trocar, Tela tela,
                             const QException& falhaVelha) {
    auto primeira = iniciar();
    ASSERT_EQ(portao.pendentes(), 1) << "the start did not reach the dependency";
    trocar();
    const auto antes = tela();
    portao.falhar(falhaVelha);
    EXPECT_TRUE(terminou(primeira));
    QCoreApplication::processEvents();
    EXPECT_EQ(tela(), antes) << "the late answer of a replaced input reached the screen";
}

} // namespace vallora::teste
