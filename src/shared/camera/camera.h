#pragma once

// What the plate capture needs of a camera, whatever provides it: the list
// of cameras with the way each faces, a controller for one (started, its
// preview's proportion, the torch, a still photo written to a file, its
// live picture in a QML VideoOutput), and the camera's errors with a code
// (codes beginning "CameraAccess" mean the user denied access).

#include <QException>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace vallora {

enum class DirecaoCamera { traseira, frontal, desconhecida };

struct DispositivoCamera {
    QString id;
    QString nome;
    DirecaoCamera direcao = DirecaoCamera::desconhecida;

    friend bool operator==(const DispositivoCamera&, const DispositivoCamera&) = default;
};

// A failure of the camera itself.
class ErroCamera : public QException {
public:
    explicit ErroCamera(QString codigo, QString detalhe = {});
    const QString& codigo() const noexcept { return _codigo; }
    const QString& detalhe() const noexcept { return _detalhe; }
    // The user (or the system's policy) denied the app the camera.
    bool acessoNegado() const { return _codigo.startsWith(QStringLiteral("CameraAccess")); }
    const char* what() const noexcept override { return _texto.constData(); }
    void raise() const override { throw *this; }
    ErroCamera* clone() const override { return new ErroCamera(*this); }

private:
    QString _codigo;
    QString _detalhe;
    QByteArray _texto;
};

// This system offers no camera service at all (no multimedia back end).
class CameraIndisponivel : public QException {
public:
    const char* what() const noexcept override { return "no camera service"; }
    void raise() const override { throw *this; }
    CameraIndisponivel* clone() const override { return new CameraIndisponivel(*this); }
};

enum class ModoFlash { desligado, lanterna };

// One opened camera. Released by `liberar` (and by its destructor).
class ControladorCamera : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the picture; fails with ErroCamera.
    virtual QFuture<void> iniciar() = 0;
    virtual bool iniciada() const = 0;
    // The preview's width / height as the sensor delivers it (landscape
    // sensors give more than 1); 0 before it is known.
    virtual double proporcao() const = 0;
    // Fails with ErroCamera when the mode cannot be set (no torch).
    virtual QFuture<void> definirFlash(ModoFlash modo) = 0;
    // A still photo written to a new file of the system's temporary folder:
    // its path. The caller deletes it.
    virtual QFuture<QString> fotografar() = 0;
    // The live picture in `saida`, a QML VideoOutput (nothing for null).
    Q_INVOKABLE virtual void mostrarEm(QObject* saida) = 0;
    virtual void liberar() = 0;

signals:
    void proporcaoMudou();
};

class ServicoCamera {
public:
    virtual ~ServicoCamera() = default;
    // The device's cameras; fails with CameraIndisponivel when there is no
    // camera service.
    virtual QFuture<QList<DispositivoCamera>> listar() = 0;
    // The camera at a high resolution, without audio (not started).
    virtual std::unique_ptr<ControladorCamera> abrir(const DispositivoCamera& camera) = 0;
};

// The first camera facing back, else the first one; none for an empty list.
std::optional<DispositivoCamera> escolherCamera(const QList<DispositivoCamera>& cameras);

// A new file name for a photo in the system's temporary folder.
QString novoArquivoFoto();

} // namespace vallora
