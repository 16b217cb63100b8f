/*
 * Turns a text into a grid of dark and light modules with libqrencode and draws it, into an image
 * or on a Qt Quick item. The item encodes once per text change and painting reads only the stored
 * grid, so a resize or a new margin needs no new encoding. A text that cannot be encoded leaves no
 * grid, and the item then shows just its white fill.
 */
#include "presentation/widgets/codigo_qr.h"

#include <QPainter>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <qrencode.h>

namespace vallora {

std::optional<MatrizQr> codificarQr(const QString& texto) {
    if (texto.isEmpty())
        return std::nullopt;
    const QByteArray bytes = texto.toUtf8();
    QRcode* codigo = QRcode_encodeData(int(bytes.size()),
                                       reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                                       QR_ECLEVEL_M);
    if (codigo == nullptr)
        return std::nullopt;
    MatrizQr matriz;
    matriz.lado = codigo->width;
    // The library gives one byte per module, row by row: a width of 21 means 441 of them.
    matriz.modulos.resize(qsizetype(codigo->width) * codigo->width);
    for (qsizetype i = 0; i < matriz.modulos.size(); ++i)
        matriz.modulos[i] = (codigo->data[i] & 1) != 0; // bit 0: dark module
    QRcode_free(codigo);
    return matriz;
}

int pixelsPorModulo(int ladoDisponivel, int margem, int modulos) {
    if (modulos <= 0)
        return 1;
    // The division rounds down: 300 pixels with a margin of 10 and 25 modules give 280 / 25 = 11,
    // a code 275 wide. Where the space is too small, the floor of 1 lets the code run past it.
    return std::max(1, (ladoDisponivel - 2 * margem) / modulos);
}

QImage imagemQr(const MatrizQr& matriz, int pixelsModulo, int margem) {
    const int lado = matriz.lado * pixelsModulo + 2 * margem;
    QImage imagem(lado, lado, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    for (int y = 0; y < matriz.lado; ++y)
        for (int x = 0; x < matriz.lado; ++x)
            if (matriz.escuro(x, y))
                pintor.fillRect(margem + x * pixelsModulo, margem + y * pixelsModulo, pixelsModulo,
                                pixelsModulo, Qt::black);
    return imagem;
}

CodigoQrDesenho::CodigoQrDesenho(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    // Modules stay sharp edged: no smoothing of the texture, no antialiasing.
    setAntialiasing(false);
    setSmooth(false);
    setFillColor(Qt::white);
}

void CodigoQrDesenho::definirTexto(const QString& texto) {
    if (texto == _texto)
        return;
    _texto = texto;
    // The grid must be new before the signal goes out, since `modulos` is read from it and shares
    // that signal.
    _matriz = codificarQr(texto);
    emit textoChanged();
    update();
}

void CodigoQrDesenho::definirMargem(qreal margem) {
    if (qFuzzyCompare(margem, _margem))
        return;
    _margem = margem;
    emit margemChanged();
    update();
}

void CodigoQrDesenho::paint(QPainter* pintor) {
    if (!_matriz)
        return;
    // Work in device pixels, so each module is a whole number of them.
    const qreal dpr = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    // The size is rounded down and the margin up, so a fraction of a pixel is never counted as
    // room for the code.
    const int largura = int(std::floor(width() * dpr));
    const int altura = int(std::floor(height() * dpr));
    const int margem = int(std::ceil(_margem * dpr));
    const int px = pixelsPorModulo(std::min(largura, altura), margem, _matriz->lado);
    const int lado = px * _matriz->lado;
    const int x0 = (largura - lado) / 2;
    const int y0 = (altura - lado) / 2;
    pintor->save();
    // Cancels the ratio the painter applies, so that one unit below is one device pixel.
    pintor->scale(1 / dpr, 1 / dpr);
    pintor->setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < _matriz->lado; ++y)
        for (int x = 0; x < _matriz->lado; ++x)
            if (_matriz->escuro(x, y))
                pintor->fillRect(x0 + x * px, y0 + y * px, px, px, Qt::black);
    pintor->restore();
}

} // namespace vallora
