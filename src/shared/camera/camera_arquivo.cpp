/*
 * Answers the camera interface from one image file, with no device to wait for. `iniciar` must
 * succeed before the torch or a photo is accepted, and `liberar` clears both flags, so those calls
 * fail again until the next start. The preview is a single frame pushed when `mostrarEm` is
 * called, whereas a photo copies the file itself, not the decoded image.
 */
#include "shared/camera/camera_arquivo.h"

#include "shared/my_preferences/futuros.h"

#include <QFile>
#include <QVariant>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <cstring>

namespace vallora {

namespace {

// One frame of the image for a video sink.
QVideoFrame quadroDe(const QImage& imagem) {
    const QImage argb = imagem.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame quadro(QVideoFrameFormat(argb.size(), QVideoFrameFormat::Format_BGRA8888));
    if (!quadro.map(QVideoFrame::WriteOnly))
        return {};
    // Copied row by row because the frame may pad its rows: 3 pixels take 12 bytes, but
    // `bytesPerLine` can be larger.
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(quadro.bits(0) + qsizetype(y) * quadro.bytesPerLine(0), argb.constScanLine(y),
                    size_t(argb.width()) * 4);
    quadro.unmap();
    return quadro;
}

} // namespace

// `_imagem` loads from `_arquivo`, so `_arquivo` must stay declared first. A file that cannot be
// decoded leaves a null image, which `iniciar` reports.
ControladorCameraArquivo::ControladorCameraArquivo(QString imagem, bool comLanterna,
                                                   QObject* parent)
    : ControladorCamera(parent)
    , _arquivo(std::move(imagem))
    , _imagem(_arquivo)
    , _comLanterna(comLanterna) {}

QFuture<void> ControladorCameraArquivo::iniciar() {
    if (_imagem.isNull())
        return futuroFalho<void>(ErroCamera(QStringLiteral("CameraError"), _arquivo));
    _iniciada = true;
    emit proporcaoMudou();
    return QtFuture::makeReadyFuture();
}

// The cast keeps the fraction: 1600 by 900 gives about 1.78, not 1.
double ControladorCameraArquivo::proporcao() const {
    return _imagem.isNull() || _imagem.height() == 0 ? 0.0
                                                     : double(_imagem.width()) / _imagem.height();
}

QFuture<void> ControladorCameraArquivo::definirFlash(ModoFlash modo) {
    // Without a torch, or before `iniciar`, even switching it off fails.
    if (!_comLanterna || !_iniciada)
        return futuroFalho<void>(ErroCamera(QStringLiteral("TorchUnsupported")));
    _lanterna = modo == ModoFlash::lanterna;
    return QtFuture::makeReadyFuture();
}

QFuture<QString> ControladorCameraArquivo::fotografar() {
    if (!_iniciada)
        return futuroFalho<QString>(ErroCamera(QStringLiteral("CaptureNotReady")));
    const QString destino = novoArquivoFoto();
    // `QFile::copy` never overwrites, so the destination must be a new name.
    if (!QFile::copy(_arquivo, destino))
        return futuroFalho<QString>(ErroCamera(QStringLiteral("CaptureError"), destino));
    return QtFuture::makeReadyFuture(destino);
}

void ControladorCameraArquivo::mostrarEm(QObject* saida) {
    _saida = saida;
    if (saida == nullptr)
        return;
    auto* sink = saida->property("videoSink").value<QVideoSink*>();
    if (sink != nullptr && !_imagem.isNull())
        sink->setVideoFrame(quadroDe(_imagem));
}

void ControladorCameraArquivo::liberar() {
    _iniciada = false;
    _lanterna = false;
    _saida.clear();
}

QFuture<QList<DispositivoCamera>> ServicoCameraArquivo::listar() {
    return QtFuture::makeReadyFuture(QList<DispositivoCamera>{
        {QStringLiteral("arquivo"), QStringLiteral("Imagem"), DirecaoCamera::traseira}});
}

std::unique_ptr<ControladorCamera> ServicoCameraArquivo::abrir(const DispositivoCamera&) {
    return std::make_unique<ControladorCameraArquivo>(_imagem, _comLanterna);
}

} // namespace vallora
