#include "shared/ocr/reconhecedor_sob_demanda.h"

#include "shared/modulos/modulo_vizinho.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <mutex>

namespace vallora {

struct ReconhecedorSobDemanda::Estado {
    Fabrica fabrica;
    mutable std::mutex trava;
    // Shared: a reading keeps the recogniser it started on.
    std::shared_ptr<ReconhecedorTexto> real;

    std::shared_ptr<ReconhecedorTexto> seFeito() const {
        const std::lock_guard t(trava);
        return real;
    }

    // Makes the recogniser once; a failure is left for the next call to try
    // again.
    std::shared_ptr<ReconhecedorTexto> obter() {
        const std::lock_guard t(trava);
        if (real)
            return real;
        std::unique_ptr<ReconhecedorTexto> novo;
        try {
            novo = fabrica();
        } catch (const ReconhecimentoTextoException&) {
            throw;
        } catch (const std::exception& e) {
            throw ReconhecimentoTextoException(QString::fromUtf8(e.what()));
        }
        if (!novo)
            throw ReconhecimentoTextoException(
                QStringLiteral("O reconhecimento de texto não está disponível."));
        real = std::move(novo);
        return real;
    }
};

ReconhecedorSobDemanda::ReconhecedorSobDemanda(Fabrica fabrica)
    : _estado(std::make_shared<Estado>()) {
    _estado->fabrica = std::move(fabrica);
}

ReconhecedorSobDemanda::~ReconhecedorSobDemanda() = default;

bool ReconhecedorSobDemanda::feito() const {
    return _estado->seFeito() != nullptr;
}

QFuture<QList<BlocoTexto>> ReconhecedorSobDemanda::processar(const QString& caminho) {
    if (const auto real = _estado->seFeito())
        return real->processar(caminho);
    // The first reading: made and read on a worker. Waiting there for the
    // recogniser's own future is safe: a job of the pool that has not started
    // yet runs in the waiting thread.
    return QtConcurrent::run([estado = _estado, caminho] {
        const std::shared_ptr<ReconhecedorTexto> real = estado->obter();
        QFuture<QList<BlocoTexto>> leitura = real->processar(caminho);
        return leitura.result();
    });
}

std::unique_ptr<ReconhecedorTexto>
reconhecedorTesseractDoModulo(const ReconhecedorTesseract::Configuracao& configuracao) {
    using Fabrica = ReconhecedorTexto* (*)(const ReconhecedorTesseract::Configuracao*);
    auto* fabrica = reinterpret_cast<Fabrica>(
        entradaDeModuloVizinho(nomeModuloTesseract, entradaModuloTesseract));
    if (fabrica == nullptr)
        throw ReconhecimentoTextoException(
            QStringLiteral("O reconhecimento de texto não está disponível."));
    return std::unique_ptr<ReconhecedorTexto>(fabrica(&configuracao));
}

} // namespace vallora
