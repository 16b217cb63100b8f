/*
 * Reads a plate from a photo in up to three steps: a crop to a separate file when an area is
 * given, recognition of that file or of the photo, and a choice among the lines found. ler
 * flattens the recogniser's blocks into one list, and escolherMelhor reduces it to one plate or
 * none. The crop file must last until recognition ends.
 */
#include "shared/ocr/ocr_leitor_placa.h"

#include "shared/ocr/recorte_imagem.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <qcoro/qcorofuture.h>

namespace vallora {

namespace {

// Words that never belong to a plate, in normalised form.
bool palavraDeFaixa(const QString& peca) {
    static const QSet<QString> palavras{QStringLiteral("BRASIL"), QStringLiteral("BRAZIL"),
                                        QStringLiteral("BR"), QStringLiteral("MERCOSUL"),
                                        QStringLiteral("MERCOSUR")};
    return palavras.contains(Placa::normalizar(peca));
}

void apagarSemFalhar(const QString& caminho) {
    // The result is ignored, so a crop that can't be deleted neither costs a finished reading nor
    // hides the error being rethrown.
    QFile::remove(caminho);
}

} // namespace

ReconhecedorTesseract::Configuracao OcrLeitorPlaca::configuracaoDoReconhecedor() {
    ReconhecedorTesseract::Configuracao c;
    c.caracteres = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-");
    c.semelhantes = {QStringLiteral("O0"), QStringLiteral("I1")};
    return c;
}

OcrLeitorPlaca::OcrLeitorPlaca(std::unique_ptr<ReconhecedorTexto> reconhecedor)
    : _reconhecedor(std::move(reconhecedor)) {}

OcrLeitorPlaca::~OcrLeitorPlaca() = default;

std::optional<ResultadoPlaca> OcrLeitorPlaca::escolherMelhor(const QList<LinhaOcr>& linhas) {
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    std::optional<ResultadoPlaca> melhor;
    double alturaMelhor = 0;
    for (const LinhaOcr& linha : linhas) {
        QStringList pecas = linha.texto.split(espacos, Qt::SkipEmptyParts);
        // Only whole pieces are dropped: "BRASIL ABC 1234" goes on as "ABC 1234", while a piece
        // that merely contains "BR" stays.
        pecas.removeIf(palavraDeFaixa);
        const auto r = Placa::interpretarOcr(pecas.join(u' '));
        if (!r) {
            continue;
        }
        // Strict comparisons keep the earlier line on a full tie. With (corrections, height) of
        // (1, 60), (0, 20) and (0, 30), the second replaces the first despite its height, then the
        // third replaces the second.
        if (!melhor || r->correcoes < melhor->correcoes ||
            (r->correcoes == melhor->correcoes && linha.altura > alturaMelhor)) {
            melhor = r;
            alturaMelhor = linha.altura;
        }
    }
    return melhor;
}

// The path is taken by value because it is used after a suspension, when a caller's reference
// could be gone.
QCoro::Task<std::optional<ResultadoPlaca>> OcrLeitorPlaca::ler(QString caminho,
                                                               std::optional<AreaLeitura> area) {
    std::optional<QString> recorte;
    if (area) {
        try {
            recorte = co_await RecorteImagem::recortar(caminho, area->comFolga());
        } catch (...) {
            // The whole photo is read instead.
            recorte.reset();
        }
    }

    QList<BlocoTexto> blocos;
    try {
        blocos = co_await _reconhecedor->processar(recorte.value_or(caminho));
    } catch (...) {
        if (recorte) {
            apagarSemFalhar(*recorte);
        }
        throw;
    }
    if (recorte) {
        apagarSemFalhar(*recorte);
    }

    QList<LinhaOcr> linhas;
    for (const BlocoTexto& bloco : blocos) {
        for (const LinhaReconhecida& l : bloco.linhas) {
            linhas.append(LinhaOcr{l.texto, static_cast<double>(l.caixa.height())});
        }
    }
    co_return escolherMelhor(linhas);
}

} // namespace vallora
