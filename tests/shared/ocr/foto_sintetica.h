#pragma once

// Small photos of plates drawn for the tests: an old grey plate with its city
// line or a Mercosul plate with the blue "BRASIL" band, on a noisy background,
// slightly rotated, saved as JPEG.

#include "domain/enums/enums.h"
#include "shared/ocr/area_leitura.h"

#include <QImage>
#include <QString>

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
};

struct FotoSintetica {
    QImage imagem;
    // The framing rectangle around the plate, as the capture screen passes it.
    AreaLeitura area;
};

// Loads Manrope Bold once (needs a QGuiApplication); returns its family.
QString familiaManrope();

FotoSintetica desenharFoto(const DescricaoFoto& descricao);

// A random plate text of the format.
QString placaAleatoria(FormatoPlaca formato, quint32 semente);

} // namespace vallora::teste
