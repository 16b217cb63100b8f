#pragma once

// Waiting for a service's future while the event loop runs: the services
// resume their coroutines on this thread, so blocking on the future would
// never let them finish.

#include "database/daos/dao_teste.h"

namespace vallora::teste {

template <typename T> T concluir(QFuture<T> f, int ms = 5000) {
    EXPECT_TRUE(aguardar([&] { return f.isFinished(); }, ms)) << "the future never finished";
    return esperar(f);
}

// The rule message the future failed with (empty when it did not fail so).
template <typename T> QString falhaDe(QFuture<T> f, int ms = 5000) {
    EXPECT_TRUE(aguardar([&] { return f.isFinished(); }, ms)) << "the future never finished";
    return mensagemDe(f);
}

} // namespace vallora::teste
