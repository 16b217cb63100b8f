// Inflating with a cap: never more than the cap, never a crash; what
// inflates compresses and inflates back to itself.

#include "apoio_fuzz.h"
#include "shared/sync/gzip.h"

using namespace vallora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QByteArray entrada = fuzz::bytesDe(dados, tamanho);
    // The cap as the channel gives it: sixteen times the input, at least 1 MiB.
    const qint64 limite = std::max<qint64>(16 * entrada.size(), 1 << 20);
    const std::optional<QByteArray> aberto = gzip::descomprimir(entrada, limite);
    if (aberto) {
        fuzz::verificar(aberto->size() <= limite, "inflated past the cap");
        const std::optional<QByteArray> volta =
            gzip::descomprimir(gzip::comprimir(*aberto), aberto->size());
        fuzz::verificar(volta && *volta == *aberto, "gzip does not give back what it took");
    }
    // The input as data to compress.
    const std::optional<QByteArray> volta =
        gzip::descomprimir(gzip::comprimir(entrada), entrada.size());
    fuzz::verificar(volta && *volta == entrada, "gzip does not give back the input");
    return 0;
}
