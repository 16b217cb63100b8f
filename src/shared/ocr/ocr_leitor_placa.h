#pragma once

// The plate reader of the app: crops the photo to the framed area (widened by
// the reading margin) on a worker, recognises its text and picks the most
// plausible plate among the recognised lines.

#include "shared/ocr/leitor_placa.h"
#include "shared/ocr/reconhecedor_tesseract.h"
#include "shared/ocr/reconhecedor_texto.h"

#include <QList>
#include <QString>
#include <memory>

namespace vallora {

// One recognised line: its text and the height of its box in image pixels.
struct LinhaOcr {
    QString texto;
    double altura = 0;
};

class OcrLeitorPlaca final : public LeitorPlaca {
public:
    // With Tesseract as the recogniser, set up for plates.
    OcrLeitorPlaca();
    explicit OcrLeitorPlaca(std::unique_ptr<ReconhecedorTexto> reconhecedor);
    ~OcrLeitorPlaca() override;

    // A failure of the crop is swallowed and the whole photo is read; a
    // failure of the recognition reaches the caller. The crop file is always
    // deleted; the photo never is.
    QCoro::Task<std::optional<ResultadoPlaca>>
    ler(QString caminho, std::optional<AreaLeitura> area = std::nullopt) override;

    // The plate needing the fewest corrections wins; among equals, the
    // tallest line; among equally tall lines, the first. Words of the plate's
    // band ("BRASIL", "MERCOSUL", ...) are left out of each line first.
    static std::optional<ResultadoPlaca> escolherMelhor(const QList<LinhaOcr>& linhas);

    // The recogniser's set-up for plates: upper-case letters, digits and the
    // hyphen of old plates only, with the look-alikes that decide between
    // the two formats (a letter or a digit in the fifth place) checked alone.
    static ReconhecedorTesseract::Configuracao configuracaoDoReconhecedor();

private:
    std::unique_ptr<ReconhecedorTexto> _reconhecedor;
};

} // namespace vallora
