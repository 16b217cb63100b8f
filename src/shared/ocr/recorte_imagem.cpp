#include "shared/ocr/recorte_imagem.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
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

std::optional<QString> RecorteImagem::recortarSincrono(const QString& caminho,
                                                       const AreaLeitura& area) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = arquivo.readAll();
    arquivo.close();

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    leitor.setAutoTransform(true); // the orientation recorded in the metadata
    const QImage foto = leitor.read();
    if (foto.isNull()) {
        return std::nullopt;
    }

    const auto r = retangulo(foto.size(), area);
    if (!r) {
        return std::nullopt;
    }

    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    QImageWriter escritor(&saida, "jpeg");
    if (!escritor.write(foto.copy(*r))) {
        throw RecorteException(
            QStringLiteral("Não foi possível codificar o recorte: %1").arg(escritor.errorString()));
    }

    const QString destino = caminhoDoRecorte(caminho);
    QSaveFile gravado(destino);
    if (!gravado.open(QIODevice::WriteOnly) || gravado.write(jpeg) != jpeg.size() ||
        !gravado.commit()) {
        throw RecorteException(
            QStringLiteral("Não foi possível gravar o recorte: %1").arg(gravado.errorString()));
    }
    return destino;
}

QFuture<std::optional<QString>> RecorteImagem::recortar(const QString& caminho,
                                                        const AreaLeitura& area) {
    return QtConcurrent::run([caminho, area] { return recortarSincrono(caminho, area); });
}

} // namespace vallora
