// The entry point of Tesseract's own library (reconhecedor_sob_demanda.h):
// the app loads it at its first plate reading, so that Tesseract and what it
// needs are not loaded with the app.

#include "shared/ocr/reconhecedor_sob_demanda.h"
#include "shared/ocr/reconhecedor_tesseract.h"

extern "C" __attribute__((visibility("default"))) vallora::ReconhecedorTexto*
vallora_ocr_criar_reconhecedor(const vallora::ReconhecedorTesseract::Configuracao* configuracao) {
    return new vallora::ReconhecedorTesseract(configuracao != nullptr
                                                  ? *configuracao
                                                  : vallora::ReconhecedorTesseract::Configuracao{});
}
