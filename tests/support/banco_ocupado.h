#pragma once

// Keeps a database's worker busy until released, so that a view model's write
// is still pending when the test looks at it (a fast worker could otherwise
// finish it before the view model awaits it, and the action would run to its
// end at once). Jobs issued after it, live queries' runs included, wait
// behind it in issue order.
//
//     BancoOcupado ocupado(banco);
//     auto f = vm.salvar();          // its job waits behind the held one
//     EXPECT_TRUE(vm.salvando().valor());
//     ocupado.liberar();

#include "database/app_database.h"

#include <QFuture>
#include <QSemaphore>
#include <memory>

namespace vallora::teste {

class BancoOcupado {
public:
    explicit BancoOcupado(const AppDatabase& banco)
        : _liberar(std::make_shared<QSemaphore>())
        , _job(banco.executar([liberar = _liberar](Sqlite&) { liberar->acquire(); })) {}
    ~BancoOcupado() { liberar(); }
    BancoOcupado(const BancoOcupado&) = delete;
    BancoOcupado& operator=(const BancoOcupado&) = delete;

    void liberar() {
        if (_liberado)
            return;
        _liberado = true;
        _liberar->release();
        _job.waitForFinished();
    }

private:
    std::shared_ptr<QSemaphore> _liberar;
    QFuture<void> _job;
    bool _liberado = false;
};

} // namespace vallora::teste
