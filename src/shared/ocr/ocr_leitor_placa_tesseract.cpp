#include "shared/ocr/ocr_leitor_placa.h"
#include "shared/ocr/reconhecedor_tesseract.h"

namespace vallora {

// Apart from the rest of the reader: it links Tesseract in.
OcrLeitorPlaca::OcrLeitorPlaca()
    : OcrLeitorPlaca(std::make_unique<ReconhecedorTesseract>(configuracaoDoReconhecedor())) {}

} // namespace vallora
