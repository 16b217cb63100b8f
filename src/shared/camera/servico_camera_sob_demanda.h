#pragma once

// The app's camera service, made at its first use instead of with the app:
// Qt Multimedia's cameras (or the camera over an image file) live in a
// library of their own beside the app's ("libvallora_camera.so"), which is
// loaded when the plate capture first lists the cameras, so that Qt
// Multimedia and the sound system it brings are not loaded at the app's
// start.

#include "shared/camera/camera.h"

#include <functional>
#include <memory>
#include <mutex>

namespace vallora {

class ServicoCameraSobDemanda final : public ServicoCamera {
public:
    // `fabrica` gives the real service, or null when there is none; it is
    // asked at each use until it gives one.
    using Fabrica = std::function<std::unique_ptr<ServicoCamera>()>;

    explicit ServicoCameraSobDemanda(Fabrica fabrica);
    ~ServicoCameraSobDemanda() override;

    // Without a real service: fails with CameraIndisponivel.
    QFuture<QList<DispositivoCamera>> listar() override;
    // Without a real service: throws CameraIndisponivel.
    std::unique_ptr<ControladorCamera> abrir(const DispositivoCamera& camera) override;

private:
    ServicoCamera* _obter();

    Fabrica _fabrica;
    std::mutex _trava;
    std::unique_ptr<ServicoCamera> _real;
};

// The name of the camera's library and of its one entry point, which takes a
// `const QString*` (the image file; empty: Qt Multimedia's cameras) and a
// `bool` (whether the file's camera has a torch) and returns a new service.
inline constexpr char nomeModuloCamera[] = "libvallora_camera.so";
inline constexpr char entradaModuloCamera[] = "vallora_camera_criar_servico";

// The service of the camera's library, looked for beside the app's library;
// null when it is missing. `arquivo` empty: the device's cameras; else the
// camera over that image file.
std::unique_ptr<ServicoCamera> servicoCameraDoModulo(const QString& arquivo, bool comLanterna);

} // namespace vallora
