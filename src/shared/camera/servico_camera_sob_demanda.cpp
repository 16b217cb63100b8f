/*
 * Puts off making the real camera service until a caller lists or opens a camera. Both calls go
 * through _obter, which asks the factory under a lock and keeps the first service it gives.
 */
#include "shared/camera/servico_camera_sob_demanda.h"

#include "shared/modulos/modulo_vizinho.h"
#include "shared/my_preferences/futuros.h"

namespace vallora {

ServicoCameraSobDemanda::ServicoCameraSobDemanda(Fabrica fabrica)
    : _fabrica(std::move(fabrica)) {}

ServicoCameraSobDemanda::~ServicoCameraSobDemanda() = default;

// The plain pointer stays valid after the lock is released, because _real is not replaced once
// set.
ServicoCamera* ServicoCameraSobDemanda::_obter() {
    const std::lock_guard t(_trava);
    if (!_real && _fabrica)
        _real = _fabrica();
    return _real.get();
}

QFuture<QList<DispositivoCamera>> ServicoCameraSobDemanda::listar() {
    ServicoCamera* real = _obter();
    if (real != nullptr)
        return real->listar();
    return futuroFalho<QList<DispositivoCamera>>(CameraIndisponivel());
}

std::unique_ptr<ControladorCamera> ServicoCameraSobDemanda::abrir(const DispositivoCamera& camera) {
    ServicoCamera* real = _obter();
    if (real == nullptr)
        throw CameraIndisponivel();
    return real->abrir(camera);
}

std::unique_ptr<ServicoCamera> servicoCameraDoModulo(const QString& arquivo, bool comLanterna) {
    using Fabrica = ServicoCamera* (*)(const QString*, bool);
    // The cast must match the exported function's signature by hand, since the compiler can't
    // check it across libraries.
    auto* fabrica =
        reinterpret_cast<Fabrica>(entradaDeModuloVizinho(nomeModuloCamera, entradaModuloCamera));
    if (fabrica == nullptr)
        return nullptr;
    return std::unique_ptr<ServicoCamera>(fabrica(&arquivo, comLanterna));
}

} // namespace vallora
