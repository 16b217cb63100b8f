#include "shared/ocr/recorte_imagem.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

namespace vallora {

namespace {

// The nearest integer, halves away from zero; a value that is not a number
// counts as 0.
double arredondado(double v) {
    return std::isfinite(v) ? std::round(v) : 0.0;
}

} // namespace

QString RecorteImagem::caminhoDoRecorte(const QString& caminho) {
    return caminho + QStringLiteral(".recorte.jpg");
}

std::optional<QRect> RecorteImagem::retangulo(QSize tamanho, const AreaLeitura& area) {
    const int largura = tamanho.width();
    const int altura = tamanho.height();
    if (largura <= 0 || altura <= 0) {
        return std::nullopt;
    }
    const double W = largura;
    const double H = altura;
    const double x = std::clamp(arredondado(area.x * W), 0.0, W - 1);
    const double y = std::clamp(arredondado(area.y * H), 0.0, H - 1);
    const double w = std::clamp(arredondado(area.largura * W), 1.0, W - x);
    const double h = std::clamp(arredondado(area.altura * H), 1.0, H - y);
    if (w < larguraMinima || h < alturaMinima) {
        return std::nullopt;
    }
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                 static_cast<int>(h));
}

QRect RecorteImagem::noArmazenado(const QRect& exibido, QSize armazenado,
                                  QImageIOHandler::Transformations t) {
    // Decoders hand out the stored pixels; showing them mirrors and flips
    // first, then turns a quarter clockwise. Undo it, last step first.
    int x0 = exibido.left(), x1 = exibido.right();
    int y0 = exibido.top(), y1 = exibido.bottom();
    const int w = armazenado.width();
    const int h = armazenado.height();
    if (t.testFlag(QImageIOHandler::TransformationRotate90)) {
        // Shown (X, Y) came from (Y, h - 1 - X).
        const int nx0 = y0, nx1 = y1;
        const int ny0 = h - 1 - x1, ny1 = h - 1 - x0;
        x0 = nx0, x1 = nx1, y0 = ny0, y1 = ny1;
    }
    if (t.testFlag(QImageIOHandler::TransformationMirror)) {
        const int nx0 = w - 1 - x1, nx1 = w - 1 - x0;
        x0 = nx0, x1 = nx1;
    }
    if (t.testFlag(QImageIOHandler::TransformationFlip)) {
        const int ny0 = h - 1 - y1, ny1 = h - 1 - y0;
        y0 = ny0, y1 = ny1;
    }
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

std::optional<QImage> RecorteImagem::recortarImagem(const QByteArray& bytes,
                                                    const AreaLeitura& area) {
    QByteArray copia = bytes;
    QBuffer buffer(&copia);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setAutoTransform(true); // the orientation recorded in the metadata

    // With the size and the orientation known from the header, only the
    // framed part is decoded: a phone's photo is twelve million pixels and
    // the plate a small part of it.
    const QSize armazenado = leitor.size();
    if (armazenado.isValid() && !armazenado.isEmpty()) {
        const auto t = leitor.transformation();
        const QSize exibido = t.testFlag(QImageIOHandler::TransformationRotate90)
                                  ? armazenado.transposed()
                                  : armazenado;
        const auto r = retangulo(exibido, area);
        if (!r) {
            return std::nullopt;
        }
        leitor.setClipRect(noArmazenado(*r, armazenado, t));
        QImage recorte = leitor.read();
        if (recorte.isNull()) {
            return std::nullopt;
        }
        return recorte;
    }

    const QImage foto = leitor.read();
    if (foto.isNull()) {
        return std::nullopt;
    }
    const auto r = retangulo(foto.size(), area);
    if (!r) {
        return std::nullopt;
    }
    return foto.copy(*r);
}

std::optional<QString> RecorteImagem::recortarSincrono(const QString& caminho,
                                                       const AreaLeitura& area) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();

    const auto recorte = recortarImagem(bytes, area);
    if (!recorte) {
        return std::nullopt;
    }

    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    QImageWriter escritor(&saida, "jpeg");
    if (!escritor.write(*recorte)) {
        throw RecorteException(
            QStringLiteral("Não foi possível codificar o recorte: %1").arg(escritor.errorString()));
    }

    // The crop lives only until it has been read, so it is not forced to
    // disk: syncing it cost more than the whole recognition's preparation,
    // and made its deletion on the interface thread slow as well. A write
    // that fails halfway leaves no file behind.
    const QString destino = caminhoDoRecorte(caminho);
    QFile gravado(destino);
    if (!gravado.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw RecorteException(
            QStringLiteral("Não foi possível gravar o recorte: %1").arg(gravado.errorString()));
    }
    const bool escrito = gravado.write(jpeg) == jpeg.size() && gravado.flush();
    const QString erro = gravado.errorString();
    gravado.close();
    if (!escrito || gravado.error() != QFileDevice::NoError) {
        gravado.remove();
        throw RecorteException(QStringLiteral("Não foi possível gravar o recorte: %1").arg(erro));
    }
    return destino;
}

QFuture<std::optional<QString>> RecorteImagem::recortar(const QString& caminho,
                                                        const AreaLeitura& area) {
    return QtConcurrent::run([caminho, area] { return recortarSincrono(caminho, area); });
}

} // namespace vallora
