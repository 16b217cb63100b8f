#pragma once

// Text recognition with Tesseract (Latin script, the "eng" model). Each
// recognition runs on a worker with an engine of its own: engines are handed
// to the worker with the job and handed back with the result, so no engine is
// ever used by two threads at once and nothing is locked. Idle engines are
// kept for the next call (an engine takes a while to load its model).
//
// The image is prepared before the engine sees it: grey levels from the
// brightest channel, the light evened out, the lines of characters found,
// and each line turned upright and read on its own (see linhas_texto.h). An
// image without such a line is read whole, as one block.
//
// The engine comes back through a continuation on the thread that created the
// recogniser, so that thread must keep its event loop running until the
// future is finished: await it (co_await), never block on it there.

#include "shared/ocr/reconhecedor_texto.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

namespace vallora {

class ReconhecedorTesseract final : public ReconhecedorTexto {
public:
    struct Configuracao {
        // The folder of the language data; empty: TESSDATA_PREFIX, else the
        // library's own default.
        QString pastaDados;
        QString idioma = QStringLiteral("eng");
        // The only characters the engine may answer with; empty: any of the
        // model's.
        QString caracteres;
        // Groups of characters that look alike ("O0"). The engine reads such
        // a character with its neighbours, which pulls it towards the kind of
        // its neighbours; one read as a digit of a group is read again alone,
        // among its group only, and the letter it reads as there is handed
        // over instead.
        QStringList semelhantes;
    };

    ReconhecedorTesseract();
    explicit ReconhecedorTesseract(Configuracao configuracao);
    ~ReconhecedorTesseract() override;

    QFuture<QList<BlocoTexto>> processar(const QString& caminho) override;

    // How many engines are idle now (for tests).
    int motoresOciosos() const { return static_cast<int>(_ociosos->size()); }

    class Motor;

private:
    static constexpr std::size_t maximoOciosos = 2;

    Configuracao _configuracao;
    std::shared_ptr<std::vector<std::shared_ptr<Motor>>> _ociosos;
    // Continuations that hand engines back run in this object's thread.
    std::unique_ptr<QObject> _contexto;
};

} // namespace vallora
