#include "shared/sync/automatica/pacote_comprimido.h"

#include "database/escrita_json.h"
#include "shared/backup/pacote_dados.h"
#include "shared/my_preferences/futuros.h"
#include "shared/sync/gzip.h"

#include <limits>
#include <memory>

namespace vallora {

namespace {

// Compresses what it is given.
class SaidaGzip : public SaidaBytes {
public:
    explicit SaidaGzip(gzip::Compressor& gzip)
        : _gzip(gzip) {}
    void escrever(const char* dados, qsizetype tamanho) override {
        _gzip.escrever(QByteArrayView(dados, tamanho));
    }

private:
    gzip::Compressor& _gzip;
};

// The "dados" text as the collect wrote it: its hash and its fast gzip form.
struct Rascunho {
    QByteArray hash;
    QByteArray comprimido;
};

// The quickest level: the form lives only until the package is compressed.
constexpr int nivelRascunho = 1;
constexpr int nivelCanal = 6;

QByteArray comprimirPacote(Rascunho& rascunho) {
    gzip::Compressor gzip(nivelCanal);
    SaidaGzip saida(gzip);
    pacote_dados::escreverPacote(
        rascunho.hash,
        [&](SaidaBytes& dados) {
            // Own data, inflated by blocks: no limit but the form's own.
            gzip::Descompressor inflar(std::numeric_limits<qint64>::max() - 1);
            QByteArray bloco(1 << 16, Qt::Uninitialized);
            const char* entrada = rascunho.comprimido.constData();
            qsizetype disponivel = rascunho.comprimido.size();
            for (;;) {
                const qsizetype n = inflar.inflar(&entrada, &disponivel, bloco.data(), bloco.size());
                dados.escrever(bloco.constData(), n);
                if (n < bloco.size())
                    break;
            }
            if (!inflar.completo())
                throw std::runtime_error("gzip: rascunho do pacote");
        },
        saida);
    rascunho.comprimido = QByteArray();
    return gzip.concluir();
}

} // namespace

QFuture<QByteArray> pacoteComprimido(const BackupService& backup, QString estacionamentoId) {
    auto rascunho = std::make_shared<Rascunho>();
    const QFuture<void> coleta =
        backup.coletarFluxo(std::move(estacionamentoId), [rascunho](const ColetaPacote& coleta) {
            gzip::Compressor gzip(nivelRascunho);
            SaidaGzip saida(gzip);
            rascunho->hash = pacote_dados::escreverDados(coleta, saida);
            rascunho->comprimido = gzip.concluir();
        });
    // The collect ends on the database's thread, the package is compressed on
    // the pool, leaving that thread free; the step between waits for the
    // collect's end here, not through a continuation on the collect itself.
    return terminadoAqui(coleta).then(QtFuture::Launch::Async,
                                      [rascunho]() { return comprimirPacote(*rascunho); });
}

} // namespace vallora
