/*
 * Compresses and inflates one gzip member in memory with zlib. Both directions feed the input in
 * slices and grow the output buffer as it fills, and both free the zlib state before leaving.
 */
#include "shared/backup/gzip.h"

#include <algorithm>
#include <stdexcept>
#include <zlib.h>

namespace vallora::gzip {

namespace {

// Window of 15 bits plus 16: zlib writes and reads the gzip container.
constexpr int janelaGzip = 15 + 16;
// zlib counts available input and output in uInt, so a larger buffer is offered at most 1 GiB at a
// time.
constexpr uInt fatiaMaxima = 1u << 30;

// next_in may be declared non-const, but zlib does not write to its input, so the cast leaves the
// data unchanged.
Bytef* entrada(const QByteArray& b, qsizetype pos) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(b.constData() + pos));
}

} // namespace

QByteArray comprimir(const QByteArray& dados, int nivel) {
    z_stream z{};
    if (deflateInit2(&z, nivel, Z_DEFLATED, janelaGzip, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 falhou");
    }
    QByteArray saida;
    saida.resize(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(dados.size()))) + 64);
    qsizetype lido = 0;
    int r = Z_OK;
    do {
        const auto resto = static_cast<uInt>(std::min<qsizetype>(dados.size() - lido, fatiaMaxima));
        z.next_in = entrada(dados, lido);
        z.avail_in = resto;
        // Z_FINISH may be given only with the last slice. Empty input is its own last slice and
        // still yields a complete, empty member.
        const bool ultimo = lido + resto == dados.size();
        do {
            // total_out is the write position across calls. The pointer is computed again after a
            // resize, since that may move the buffer.
            if (static_cast<qsizetype>(z.total_out) == saida.size()) {
                saida.resize(saida.size() * 2);
            }
            z.next_out = reinterpret_cast<Bytef*>(saida.data()) + z.total_out;
            z.avail_out = static_cast<uInt>(std::min<qsizetype>(
                saida.size() - static_cast<qsizetype>(z.total_out), fatiaMaxima));
            r = deflate(&z, ultimo ? Z_FINISH : Z_NO_FLUSH);
            if (r == Z_STREAM_ERROR) {
                deflateEnd(&z);
                throw std::runtime_error("deflate falhou");
            }
        } while (z.avail_out == 0 || (ultimo && r != Z_STREAM_END));
        lido += resto;
    } while (r != Z_STREAM_END);
    saida.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return saida;
}

std::optional<QByteArray> descomprimir(const QByteArray& gz, qint64 limite) {
    z_stream z{};
    if (inflateInit2(&z, janelaGzip) != Z_OK) {
        throw std::runtime_error("inflateInit2 falhou");
    }
    QByteArray saida;
    // One byte beyond the cap tells a full result from an excessive one: with `limite` 10 the
    // buffer stops at 11, so 10 bytes of content pass and an eleventh is refused.
    saida.resize(std::min<qint64>(std::max<qint64>(gz.size() * 4, 4096), limite + 1));
    qsizetype lido = 0;
    qint64 escrito = 0;
    int r = Z_OK;
    bool ok = false;
    for (;;) {
        if (z.avail_in == 0 && lido < gz.size()) {
            const auto resto =
                static_cast<uInt>(std::min<qsizetype>(gz.size() - lido, fatiaMaxima));
            z.next_in = entrada(gz, lido);
            z.avail_in = resto;
            lido += resto;
        }
        if (escrito == saida.size()) {
            if (escrito > limite) {
                break; // more than the cap: stop here
            }
            saida.resize(std::min<qint64>(saida.size() * 2, limite + 1));
        }
        z.next_out = reinterpret_cast<Bytef*>(saida.data()) + escrito;
        z.avail_out = static_cast<uInt>(std::min<qint64>(saida.size() - escrito, fatiaMaxima));
        const uInt antes = z.avail_out;
        r = inflate(&z, Z_NO_FLUSH);
        // Counted from the drop in avail_out, because each turn offers a new amount of space.
        escrito += antes - z.avail_out;
        if (escrito > limite) {
            break;
        }
        if (r == Z_STREAM_END) {
            // Nothing may follow the member.
            ok = z.avail_in == 0 && lido == gz.size();
            break;
        }
        if (r != Z_OK) {
            break; // broken stream, or truncated (Z_BUF_ERROR with no input left)
        }
    }
    inflateEnd(&z);
    if (!ok) {
        return std::nullopt;
    }
    saida.resize(escrito);
    return saida;
}

} // namespace vallora::gzip
