#pragma once

// Text recognition with Tesseract (Latin script, the "eng" model). Each
// recognition runs on a worker with an engine of its own: engines are handed
// to the worker with the job and handed back with the result, so no engine is
// ever used by two threads at once. Idle engines are kept for the next call
// (an engine takes a while to load its model).
//
// The image is prepared before the engine sees it: grey levels from the
// brightest channel, the light evened out, the lines of characters found,
// and each line turned upright and read on its own (see linhas_texto.h). An
// image without such a line is read whole, as one block.
//
// The worker hands its engine back to the idle list itself, under the list's
// lock, and finishes the future from there. A recogniser destroyed while a
// reading runs is therefore no fault: the reading still finishes, and its
// engine goes with the list's last owner.

#include "shared/ocr/reconhecedor_texto.h"

#include <QStringList>
#include <memory>
#include <mutex>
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
    int motoresOciosos() const;

    class Motor;

private:
    static constexpr std::size_t maximoOciosos = 2;

    struct Ociosos {
        std::mutex trava;
        std::vector<std::shared_ptr<Motor>> motores;
    };

    Configuracao _configuracao;
    // Shared with the readings under way, which may outlive the recogniser.
    std::shared_ptr<Ociosos> _ociosos;
};

} // namespace vallora
