/*
 * Drives a real camera and turns Qt's signals into futures. A start waits in `_inicio` until the
 * camera becomes active, and each photo waits in `_fotos` under its capture id until it is saved
 * or fails. A camera error or `liberar` fails everything still waiting. After `liberar` the camera
 * and capture objects are gone, so the methods that use them test `_camera` first.
 */
#include "shared/camera/camera_qt.h"

#include "shared/my_preferences/futuros.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QVideoFrame>

namespace vallora {

namespace {

// Qt reports one error code for every camera failure: a refused access shows
// in its text only.
ErroCamera erroDe(QCamera::Error, const QString& texto) {
    // Lowercased so that "Permission denied" matches too. The code chosen here is what makes
    // `acessoNegado` true.
    const QString t = texto.toLower();
    if (t.contains(QStringLiteral("permission")) || t.contains(QStringLiteral("denied")) ||
        t.contains(QStringLiteral("not authorized")))
        return ErroCamera(QStringLiteral("CameraAccessDenied"), texto);
    return ErroCamera(QStringLiteral("CameraError"), texto);
}

} // namespace

QFuture<QList<DispositivoCamera>> ServicoCameraQt::listar() {
    QList<DispositivoCamera> lista;
    for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
        const DirecaoCamera direcao =
            d.position() == QCameraDevice::BackFace    ? DirecaoCamera::traseira
            : d.position() == QCameraDevice::FrontFace ? DirecaoCamera::frontal
                                                       : DirecaoCamera::desconhecida;
        lista.append({QString::fromLatin1(d.id()), d.description(), direcao});
    }
    return QtFuture::makeReadyFuture(lista);
}

std::unique_ptr<ControladorCamera> ServicoCameraQt::abrir(const DispositivoCamera& camera) {
    for (const QCameraDevice& d : QMediaDevices::videoInputs())
        if (QString::fromLatin1(d.id()) == camera.id)
            return std::make_unique<ControladorCameraQt>(d);
    // The camera may have been unplugged since it was listed. This failure is thrown directly, as
    // there is no future to carry it.
    throw ErroCamera(QStringLiteral("CameraNotFound"), camera.id);
}

ControladorCameraQt::ControladorCameraQt(const QCameraDevice& dispositivo, QObject* parent)
    : ControladorCamera(parent)
    , _camera(std::make_unique<QCamera>(dispositivo))
    , _captura(std::make_unique<QImageCapture>()) {
    // The largest picture the camera offers.
    QCameraFormat melhor;
    // Compared by pixel count: 1920x1080 (2073600) beats 1600x1200 (1920000). On a tie the first
    // format stays, and with no formats the camera keeps its default and `_proporcao` stays 0.
    for (const QCameraFormat& f : dispositivo.videoFormats())
        if (melhor.isNull() || f.resolution().width() * f.resolution().height() >
                                   melhor.resolution().width() * melhor.resolution().height())
            melhor = f;
    if (!melhor.isNull()) {
        _camera->setCameraFormat(melhor);
        const QSize r = melhor.resolution();
        if (r.height() > 0)
            _proporcao = double(r.width()) / r.height();
    }
    _captura->setQuality(QImageCapture::VeryHighQuality);
    _sessao.setCamera(_camera.get());
    _sessao.setImageCapture(_captura.get());

    // Deactivation also arrives here and is ignored; `_inicio` is empty when no start is waiting.
    connect(_camera.get(), &QCamera::activeChanged, this, [this](bool ativa) {
        if (ativa && _inicio) {
            _inicio->finish();
            _inicio.reset();
        }
    });
    connect(_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error codigo, const QString& texto) {
                _falharPendentes(erroDe(codigo, texto));
            });
    connect(_captura.get(), &QImageCapture::imageSaved, this,
            [this](int id, const QString& arquivo) {
                // `take` removes the entry, so a photo is answered once; an id no longer in the
                // table gives a null pointer and is skipped.
                if (auto p = _fotos.take(id)) {
                    p->addResult(arquivo);
                    p->finish();
                }
            });
    connect(_captura.get(), &QImageCapture::errorOccurred, this,
            [this](int id, QImageCapture::Error, const QString& texto) {
                if (auto p = _fotos.take(id)) {
                    p->setException(ErroCamera(QStringLiteral("CaptureError"), texto));
                    p->finish();
                }
            });
}

ControladorCameraQt::~ControladorCameraQt() {
    liberar();
}

void ControladorCameraQt::_falharPendentes(const ErroCamera& erro) {
    if (_inicio) {
        _inicio->setException(erro);
        _inicio->finish();
        _inicio.reset();
    }
    // The table is emptied before any promise finishes, so code that runs on a failure cannot
    // disturb this loop or get its own new photo failed by it.
    const auto fotos = std::exchange(_fotos, {});
    for (const auto& p : fotos) {
        p->setException(erro);
        p->finish();
    }
}

QFuture<void> ControladorCameraQt::iniciar() {
    if (!_camera)
        return futuroFalho<void>(ErroCamera(QStringLiteral("CameraReleased")));
    if (_camera->isActive())
        return QtFuture::makeReadyFuture();
    // A second call while the first start is pending shares its promise, so both callers are
    // answered together.
    if (!_inicio) {
        _inicio = std::make_shared<QPromise<void>>();
        _inicio->start();
    }
    // Taken before `start`, because the camera may become active during that call, and the handler
    // then resets `_inicio`.
    QFuture<void> f = _inicio->future();
    _camera->start();
    return f;
}

bool ControladorCameraQt::iniciada() const {
    return _camera && _camera->isActive();
}

QFuture<void> ControladorCameraQt::definirFlash(ModoFlash modo) {
    // Without a torch, even "off" fails: that is how the screen learns there
    // is none.
    if (!_camera || !_camera->isTorchModeSupported(QCamera::TorchOn))
        return futuroFalho<void>(ErroCamera(QStringLiteral("TorchUnsupported")));
    _camera->setTorchMode(modo == ModoFlash::lanterna ? QCamera::TorchOn : QCamera::TorchOff);
    return QtFuture::makeReadyFuture();
}

QFuture<QString> ControladorCameraQt::fotografar() {
    // `_captura` is released together with `_camera`, so the first test also protects the last
    // one.
    if (!_camera || !_camera->isActive() || !_captura->isReadyForCapture())
        return futuroFalho<QString>(ErroCamera(QStringLiteral("CaptureNotReady")));
    auto p = std::make_shared<QPromise<QString>>();
    p->start();
    const int id = _captura->captureToFile(novoArquivoFoto());
    // A negative id means the capture was not accepted and no signal will settle it, so the
    // promise is dropped without entering `_fotos`.
    if (id < 0)
        return futuroFalho<QString>(
            ErroCamera(QStringLiteral("CaptureError"), _captura->errorString()));
    _fotos.insert(id, p);
    return p->future();
}

void ControladorCameraQt::mostrarEm(QObject* saida) {
    _sessao.setVideoOutput(saida);
}

// Can be called repeatedly: the destructor calls it again and finds `_camera` already null.
void ControladorCameraQt::liberar() {
    if (!_camera)
        return;
    // Done first so that waiting callers get an error; promises destroyed unfinished would merely
    // cancel their futures.
    _falharPendentes(ErroCamera(QStringLiteral("CameraReleased")));
    _sessao.setVideoOutput(nullptr);
    _camera->stop();
    // The session holds plain pointers to both objects, so they are detached before being
    // destroyed.
    _sessao.setCamera(nullptr);
    _sessao.setImageCapture(nullptr);
    _captura.reset();
    _camera.reset();
}

} // namespace vallora
