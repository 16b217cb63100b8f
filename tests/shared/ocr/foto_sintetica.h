#pragma once

// Photos of plates drawn for the tests, the benchmark and the accuracy tool:
// an old grey plate with its city line or a Mercosul plate with the blue
// "BRASIL" band, on a vehicle's bumper, rotated, under uneven light, blurred,
// with sensor noise, saved as JPEG.

#include "domain/enums/enums.h"
#include "shared/ocr/area_leitura.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <vector>

namespace vallora::teste {

struct DescricaoFoto {
    QString placa; // seven characters, canonical form
    FormatoPlaca formato = FormatoPlaca::mercosul;
    double angulo = 0; // degrees, clockwise
    int ruido = 0;     // amplitude of the per-pixel noise, 0 to 255
    quint32 semente = 1;
    int largura = 640; // the photo's size
    int altura = 480;
    double larguraPlaca = 0.42; // of the photo's width

    // Optics: the sigma of a Gaussian blur, in the photo's pixels.
    double desfoque = 0;
    // Uneven light: the brightness falls linearly across the photo from 1 to
    // `luzMinima` in the direction `direcaoLuz` (degrees).
    double luzMinima = 1;
    double direcaoLuz = 0;
    // A soft shadow over the part of the photo beyond a line through the
    // plate: its brightness factor (1: no shadow), the line's angle and its
    // distance from the plate's centre as a fraction of the plate's width.
    double sombra = 1;
    double anguloSombra = 0;
    double posicaoSombra = 0;
    // How the user framed the plate: the frame's size against the plate's
    // (1: snug) and the plate's centre off the frame's, as fractions of the
    // plate's width and height.
    double escalaMoldura = 1;
    QPointF desvioMoldura;
    QString cidade = QStringLiteral("SP - SAO PAULO"); // old plates' top line
    int qualidadeJpeg = 85;
};

struct FotoSintetica {
    QImage imagem;
    // The framing rectangle around the plate, as the capture screen passes it.
    AreaLeitura area;
};

// Loads Manrope Bold once (needs a QGuiApplication); returns its family.
QString familiaManrope();

FotoSintetica desenharFoto(const DescricaoFoto& descricao);

// Saves the photo as JPEG at the description's quality.
bool salvarFoto(const FotoSintetica& foto, const DescricaoFoto& descricao, const QString& caminho);

// A JPEG of the image with an Exif block recording `orientacao` (1 to 8)
// right after the start marker. Qt's JPEG writer records no orientation (it
// turns the pixels instead), so the block is written here.
QByteArray jpegComOrientacao(const QImage& imagem, int orientacao);

// A random plate text of the format.
QString placaAleatoria(FormatoPlaca formato, quint32 semente);

// `quantidade` photos `largura` wide (4:3), every parameter drawn from
// `semente`: both formats in turn, random plates, rotation up to 5 degrees,
// noise, blur, uneven light and shadows, plates of 30 % to 55 % of the width,
// loose frames and JPEG qualities from 70 to 92. The same seed always gives
// the same set.
std::vector<DescricaoFoto> conjuntoVariado(quint32 semente, int quantidade, int largura);

} // namespace vallora::teste
