#pragma once

// A recogniser made at its first reading instead of with its owner, for a
// recogniser that is costly to make (a library to load, an engine's model):
// the app's start pays nothing for the plate reader. The first reading makes
// it off the calling thread; when making it fails, that reading fails with
// the same ReconhecimentoTextoException and the next reading tries again.
//
// `reconhecedorTesseractDoModulo` is such a maker: Tesseract lives in a
// library of its own beside the app's ("libvallora_ocr_tesseract.so"), loaded
// on the first call and never unloaded (its engines' threads may outlive any
// recogniser).

#include "shared/ocr/reconhecedor_tesseract.h"
#include "shared/ocr/reconhecedor_texto.h"

#include <functional>
#include <memory>

namespace vallora {

class ReconhecedorSobDemanda final : public ReconhecedorTexto {
public:
    using Fabrica = std::function<std::unique_ptr<ReconhecedorTexto>()>;

    explicit ReconhecedorSobDemanda(Fabrica fabrica);
    ~ReconhecedorSobDemanda() override;

    QFuture<QList<BlocoTexto>> processar(const QString& caminho) override;

    // Whether the recogniser has been made (for tests).
    bool feito() const;

private:
    struct Estado;
    // Shared with the readings under way, which may outlive this object.
    std::shared_ptr<Estado> _estado;
};

// The name of Tesseract's library and of its one entry point, which takes a
// `const ReconhecedorTesseract::Configuracao*` and returns a new recogniser.
inline constexpr char nomeModuloTesseract[] = "libvallora_ocr_tesseract.so";
inline constexpr char entradaModuloTesseract[] = "vallora_ocr_criar_reconhecedor";

// Tesseract from its library, looked for in the folder of the binary this
// function is part of (the app's library). Fails with
// ReconhecimentoTextoException when the library or its entry is missing.
std::unique_ptr<ReconhecedorTexto>
reconhecedorTesseractDoModulo(const ReconhecedorTesseract::Configuracao& configuracao);

} // namespace vallora
