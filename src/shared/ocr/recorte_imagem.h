#pragma once

// Cropping a photo to an area before reading it.

#include "shared/ocr/area_leitura.h"

#include <QByteArray>
#include <QException>
#include <QFuture>
#include <QImage>
#include <QImageIOHandler>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace vallora {

// The crop could not be written.
class RecorteException : public QException {
public:
    explicit RecorteException(QString mensagem)
        : _mensagem(std::move(mensagem))
        , _utf8(_mensagem.toUtf8()) {}

    const QString& mensagem() const noexcept { return _mensagem; }
    const char* what() const noexcept override { return _utf8.constData(); }
    void raise() const override { throw *this; }
    RecorteException* clone() const override { return new RecorteException(*this); }

private:
    QString _mensagem;
    QByteArray _utf8;
};

class RecorteImagem {
public:
    // Crops narrower than this or lower than `alturaMinima` are not worth
    // reading.
    static constexpr int larguraMinima = 32;
    static constexpr int alturaMinima = 16;

    // `recortarSincrono` on a worker of its own (path and area are copied to
    // it).
    static QFuture<std::optional<QString>> recortar(const QString& caminho,
                                                    const AreaLeitura& area);

    // The path of a new JPEG file, `caminho` + ".recorte.jpg" (replacing any
    // file of that name), holding the area of the photo after its recorded
    // orientation was applied; nothing when the photo cannot be decoded or the
    // crop would be too small. A failed write throws RecorteException and
    // leaves no file behind.
    static std::optional<QString> recortarSincrono(const QString& caminho, const AreaLeitura& area);

    // The pixel rectangle of `area` in an image of `tamanho`, or nothing when
    // it is too small.
    static std::optional<QRect> retangulo(QSize tamanho, const AreaLeitura& area);

    static QString caminhoDoRecorte(const QString& caminho);

    // The area of the encoded photo, upright; nothing when it cannot be
    // decoded or the crop would be too small.
    static std::optional<QImage> recortarImagem(const QByteArray& bytes, const AreaLeitura& area);

    // The rectangle of the stored pixels that shows as `exibido` once the
    // recorded orientation `t` is applied to an image stored at `armazenado`.
    static QRect noArmazenado(const QRect& exibido, QSize armazenado,
                              QImageIOHandler::Transformations t);
};

} // namespace vallora
