#pragma once

// A QR code drawn from a text with libqrencode: dark modules on white, each
// module a whole number of device pixels, the code centred inside the margin.

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QVector>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vallora {

// The modules of a QR code, `lado` by `lado`, row by row (true = dark).
struct MatrizQr {
    int lado = 0;
    QVector<bool> modulos;
    bool escuro(int x, int y) const { return modulos[y * lado + x]; }
};

// The text as UTF-8 bytes at error correction level M, the smallest version
// that holds it; none for an empty text or one too long for any version.
std::optional<MatrizQr> codificarQr(const QString& texto);

// How many device pixels a module takes so that the code and a margin of
// `margem` pixels on each side fit in `lado` pixels: at least 1.
int pixelsPorModulo(int ladoDisponivel, int margem, int modulos);

// The code as an image: `margem` white pixels around, `pixelsModulo` per module.
QImage imagemQr(const MatrizQr& matriz, int pixelsModulo, int margem);

// The painted item behind the QML element `CodigoQr`.
class CodigoQrDesenho : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString texto READ texto WRITE definirTexto NOTIFY textoChanged)
    // White space kept inside the item on each side, in logical units.
    Q_PROPERTY(qreal margem READ margem WRITE definirMargem NOTIFY margemChanged)
    // The code's side in modules (0 when the text cannot be encoded).
    Q_PROPERTY(int modulos READ modulos NOTIFY textoChanged)

public:
    explicit CodigoQrDesenho(QQuickItem* parent = nullptr);

    QString texto() const { return _texto; }
    void definirTexto(const QString& texto);
    qreal margem() const { return _margem; }
    void definirMargem(qreal margem);
    int modulos() const { return _matriz ? _matriz->lado : 0; }

    void paint(QPainter* pintor) override;

signals:
    void textoChanged();
    void margemChanged();

private:
    QString _texto;
    qreal _margem = 0;
    std::optional<MatrizQr> _matriz;
};

} // namespace vallora
