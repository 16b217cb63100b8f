#include "shared/sync/gzip.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <zlib.h>

namespace vallora::gzip {

namespace {

// windowBits 15 with 16 added: the gzip wrapper.
constexpr int janelaGzip = 15 + 16;
constexpr qsizetype pedacoEntrada = 1 << 30;

Bytef* entrada(QByteArrayView v) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(v.data()));
}

} // namespace

QByteArray comprimir(QByteArrayView dados, int nivel) {
    z_stream z{};
    if (deflateInit2(&z, nivel, Z_DEFLATED, janelaGzip, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: deflateInit2");

    QByteArray saida;
    saida.resize(static_cast<qsizetype>(
        deflateBound(&z, static_cast<uLong>(std::min<qsizetype>(dados.size(), pedacoEntrada)))));
    qsizetype consumido = 0;
    int r = Z_OK;
    do {
        if (z.avail_in == 0 && consumido < dados.size()) {
            const qsizetype n = std::min(pedacoEntrada, dados.size() - consumido);
            z.next_in = entrada(dados.sliced(consumido));
            z.avail_in = static_cast<uInt>(n);
            consumido += n;
        }
        const qsizetype usado = static_cast<qsizetype>(z.total_out);
        if (saida.size() - usado < 64 * 1024)
            saida.resize(saida.size() + std::max<qsizetype>(saida.size() / 2, 64 * 1024));
        z.next_out = reinterpret_cast<Bytef*>(saida.data() + usado);
        z.avail_out = static_cast<uInt>(
            std::min<qsizetype>(saida.size() - usado, std::numeric_limits<uInt>::max()));
        r = deflate(&z, consumido == dados.size() && z.avail_in == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (r == Z_STREAM_ERROR) {
            deflateEnd(&z);
            throw std::runtime_error("zlib: deflate");
        }
    } while (r != Z_STREAM_END);
    saida.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return saida;
}

std::optional<QByteArray> descomprimir(QByteArrayView dados, qint64 limite) {
    if (dados.isEmpty())
        return std::nullopt;
    z_stream z{};
    if (inflateInit2(&z, janelaGzip) != Z_OK)
        throw std::runtime_error("zlib: inflateInit2");

    QByteArray saida;
    qsizetype escrito = 0;
    qsizetype consumido = 0;
    bool ok = false;
    for (;;) {
        if (z.avail_in == 0 && consumido < dados.size()) {
            const qsizetype n = std::min(pedacoEntrada, dados.size() - consumido);
            z.next_in = entrada(dados.sliced(consumido));
            z.avail_in = static_cast<uInt>(n);
            consumido += n;
        }
        // Room for what may still come, never past the limit plus one byte,
        // so that going over it shows.
        if (saida.size() == escrito) {
            const qint64 teto = limite + 1;
            if (escrito >= teto)
                break;
            const qint64 proximo = std::min<qint64>(teto, std::max<qint64>(escrito * 2, 64 * 1024));
            saida.resize(static_cast<qsizetype>(proximo));
        }
        z.next_out = reinterpret_cast<Bytef*>(saida.data() + escrito);
        z.avail_out = static_cast<uInt>(
            std::min<qsizetype>(saida.size() - escrito, std::numeric_limits<uInt>::max()));
        const uInt antes = z.avail_out;
        const int r = inflate(&z, Z_NO_FLUSH);
        escrito += static_cast<qsizetype>(antes - z.avail_out);
        if (escrito > limite)
            break;
        if (r == Z_STREAM_END) {
            if (z.avail_in == 0 && consumido == dados.size()) {
                ok = true;
                break;
            }
            // Another member follows.
            if (inflateReset(&z) != Z_OK)
                break;
            continue;
        }
        if (r == Z_BUF_ERROR && z.avail_in == 0 && consumido == dados.size())
            break; // truncated
        if (r != Z_OK && r != Z_BUF_ERROR)
            break;
    }
    inflateEnd(&z);
    if (!ok)
        return std::nullopt;
    saida.resize(escrito);
    return saida;
}

} // namespace vallora::gzip
