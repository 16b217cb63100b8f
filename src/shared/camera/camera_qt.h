#pragma once

// The camera through Qt Multimedia: QMediaDevices lists the cameras, a
// QCamera in a capture session (no audio) feeds the preview and a
// QImageCapture writes the stills.

#include "shared/camera/camera.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QPromise>
#include <QVideoSink>
#include <memory>

namespace vallora {

class ServicoCameraQt : public ServicoCamera {
public:
    QFuture<QList<DispositivoCamera>> listar() override;
    std::unique_ptr<ControladorCamera> abrir(const DispositivoCamera& camera) override;
};

class ControladorCameraQt : public ControladorCamera {
    Q_OBJECT
public:
    explicit ControladorCameraQt(const QCameraDevice& dispositivo, QObject* parent = nullptr);
    ~ControladorCameraQt() override;

    QFuture<void> iniciar() override;
    bool iniciada() const override;
    double proporcao() const override { return _proporcao; }
    QFuture<void> definirFlash(ModoFlash modo) override;
    QFuture<QString> fotografar() override;
    void mostrarEm(QObject* saida) override;
    void liberar() override;

private:
    void _falharPendentes(const ErroCamera& erro);

    std::unique_ptr<QCamera> _camera;
    std::unique_ptr<QImageCapture> _captura;
    QMediaCaptureSession _sessao;
    std::shared_ptr<QPromise<void>> _inicio;
    QHash<int, std::shared_ptr<QPromise<QString>>> _fotos;
    double _proporcao = 0;
};

} // namespace vallora
