#pragma once

// A camera of our own that looks at an image file: its preview is the
// image, each photo a new copy of the file. It stands in for a real camera
// on machines that have none (VALLORA_CAMERA_ARQUIVO names the image) and
// in the screens' tests.

#include "shared/camera/camera.h"

#include <QImage>
#include <QPointer>

namespace vallora {

class ControladorCameraArquivo : public ControladorCamera {
    Q_OBJECT
public:
    // `comLanterna`: whether it pretends to have a torch.
    ControladorCameraArquivo(QString imagem, bool comLanterna, QObject* parent = nullptr);

    QFuture<void> iniciar() override;
    bool iniciada() const override { return _iniciada; }
    double proporcao() const override;
    QFuture<void> definirFlash(ModoFlash modo) override;
    QFuture<QString> fotografar() override;
    void mostrarEm(QObject* saida) override;
    void liberar() override;

    bool lanternaAcesa() const { return _lanterna; }

private:
    QString _arquivo;
    QImage _imagem;
    bool _comLanterna;
    bool _iniciada = false;
    bool _lanterna = false;
    QPointer<QObject> _saida;
};

class ServicoCameraArquivo : public ServicoCamera {
public:
    explicit ServicoCameraArquivo(QString imagem, bool comLanterna = false)
        : _imagem(std::move(imagem))
        , _comLanterna(comLanterna) {}
    QFuture<QList<DispositivoCamera>> listar() override;
    std::unique_ptr<ControladorCamera> abrir(const DispositivoCamera& camera) override;

private:
    QString _imagem;
    bool _comLanterna;
};

} // namespace vallora
