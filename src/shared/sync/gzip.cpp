/*
 * Compresses and decompresses gzip data with zlib, either whole buffers at once or piece by piece.
 * Compressor gathers its output until concluir; Descompressor writes into the caller's buffer;
 * FluxoInflado puts a stream buffer on top of it, fed by lerComprimido. Decompression is bounded
 * by a limit on the output, and one byte past it is let through so that an excess can be told from
 * an exact fit. Members set one after the other are read as one stream, and the end of input is a
 * success only at a member's end.
 */
#include "shared/sync/gzip.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <zlib.h>

namespace vallora::gzip {

namespace {

// windowBits 15 with 16 added: the gzip wrapper.
constexpr int janelaGzip = 15 + 16;
// zlib counts input in a uInt, usually 32 bits, so larger buffers are fed in pieces of 1 GiB.
constexpr qsizetype pedacoEntrada = 1 << 30;

// zlib declares next_in without const but does not write through it.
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
        // At least 64 KiB stay free for each call. With 100000 bytes and 80000 used, 20000 are
        // free, so max(50000, 65536) is added, giving 165536. next_out is set afterwards because
        // resize may move the buffer.
        if (saida.size() - usado < 64 * 1024)
            saida.resize(saida.size() + std::max<qsizetype>(saida.size() / 2, 64 * 1024));
        z.next_out = reinterpret_cast<Bytef*>(saida.data() + usado);
        z.avail_out = static_cast<uInt>(
            std::min<qsizetype>(saida.size() - usado, std::numeric_limits<uInt>::max()));
        // Z_FINISH starts once all input is taken and then stays, as zlib requires. Empty input
        // gets it on the first call and still gives a valid gzip stream.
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

// Gives nothing for data that is empty, corrupt, truncated or larger than the limit; the
// runtime_error is kept for zlib failing to start.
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
            // With a limit of 100000 the buffer goes to 65536 and then to 100001, not 131072.
            const qint64 proximo = std::min<qint64>(teto, std::max<qint64>(escrito * 2, 64 * 1024));
            saida.resize(static_cast<qsizetype>(proximo));
        }
        z.next_out = reinterpret_cast<Bytef*>(saida.data() + escrito);
        z.avail_out = static_cast<uInt>(
            std::min<qsizetype>(saida.size() - escrito, std::numeric_limits<uInt>::max()));
        // Counted here and not from total_out, which inflateReset sets back to zero for each
        // further member.
        const uInt antes = z.avail_out;
        const int r = inflate(&z, Z_NO_FLUSH);
        escrito += static_cast<qsizetype>(antes - z.avail_out);
        if (escrito > limite)
            break;
        if (r == Z_STREAM_END) {
            // Success needs a member's end with no input left, so stray bytes after the last
            // member make the whole result fail.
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

struct Compressor::Estado {
    // zlib's internal state points back to this struct, so it must not move after deflateInit2;
    // the heap-held Estado keeps its address.
    z_stream z{};
    QByteArray saida;
    bool concluido = false;

    // Deflates what is in `z` with `modo`, growing the output as needed.
    int passar(int modo) {
        int r = Z_OK;
        // Finishing runs until zlib reports the end. Otherwise the loop stops when the input is
        // used up and room is left over, since a full buffer may mean more output is waiting.
        do {
            const auto usado = static_cast<qsizetype>(z.total_out);
            if (saida.size() - usado < 64 * 1024)
                saida.resize(saida.size() + std::max<qsizetype>(saida.size() / 2, 64 * 1024));
            z.next_out = reinterpret_cast<Bytef*>(saida.data() + usado);
            z.avail_out = static_cast<uInt>(
                std::min<qsizetype>(saida.size() - usado, std::numeric_limits<uInt>::max()));
            r = deflate(&z, modo);
            if (r == Z_STREAM_ERROR)
                throw std::runtime_error("zlib: deflate");
        } while (modo == Z_FINISH ? r != Z_STREAM_END : z.avail_in > 0 || z.avail_out == 0);
        return r;
    }
};

Compressor::Compressor(int nivel)
    : _e(std::make_unique<Estado>()) {
    if (deflateInit2(&_e->z, nivel, Z_DEFLATED, janelaGzip, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: deflateInit2");
}

Compressor::~Compressor() {
    deflateEnd(&_e->z);
}

void Compressor::escrever(QByteArrayView pedaco) {
    if (_e->concluido)
        throw std::logic_error("gzip: compressor concluído");
    while (!pedaco.isEmpty()) {
        const qsizetype n = std::min(pedacoEntrada, pedaco.size());
        _e->z.next_in = entrada(pedaco.first(n));
        _e->z.avail_in = static_cast<uInt>(n);
        _e->passar(Z_NO_FLUSH);
        pedaco = pedaco.sliced(n);
    }
}

QByteArray Compressor::concluir() {
    if (!_e->concluido) {
        _e->z.next_in = nullptr;
        _e->z.avail_in = 0;
        _e->passar(Z_FINISH);
        _e->saida.resize(static_cast<qsizetype>(_e->z.total_out));
        _e->concluido = true;
    }
    // The output is handed over, so a second call gives an empty array.
    return std::exchange(_e->saida, QByteArray());
}

struct Descompressor::Estado {
    z_stream z{};
    qint64 limite = 0;
    // Counts output over all members and calls; total_out would restart with each member.
    qint64 escrito = 0;
    bool iniciado = false; // some input came
    bool fimMembro = false; // the input so far ends at a member's end
    bool falhou = false;
};

Descompressor::Descompressor(qint64 limite)
    : _e(std::make_unique<Estado>()) {
    _e->limite = limite;
    if (inflateInit2(&_e->z, janelaGzip) != Z_OK)
        throw std::runtime_error("zlib: inflateInit2");
}

Descompressor::~Descompressor() {
    inflateEnd(&_e->z);
}

bool Descompressor::falhou() const {
    return _e->falhou;
}

bool Descompressor::completo() const {
    return !_e->falhou && _e->fimMembro;
}

// Moves *dados and *disponivel past the input used and returns the bytes written, including those
// that came before a failure. A return of 0 may mean that more input is needed or that the stream
// failed, so the caller has to ask falhou.
qsizetype Descompressor::inflar(const char** dados, qsizetype* disponivel, char* saida,
                                qsizetype capacidade) {
    Estado& e = *_e;
    qsizetype escrito = 0;
    // Without input, what zlib still holds of a member comes out.
    while (!e.falhou && escrito < capacidade && (*disponivel > 0 || (e.iniciado && !e.fimMembro))) {
        e.iniciado = true;
        if (e.fimMembro) {
            // More input after a member's end: another member follows.
            if (inflateReset(&e.z) != Z_OK) {
                e.falhou = true;
                break;
            }
            e.fimMembro = false;
        }
        const qsizetype n = std::min(pedacoEntrada, *disponivel);
        e.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(*dados));
        e.z.avail_in = static_cast<uInt>(n);
        // Never past the limit plus one byte, so that going over it shows.
        const qint64 resta = e.limite + 1 - e.escrito;
        // resta is at least 1 here because passing the limit sets falhou. With a limit of 10 and 8
        // written it is 3; if all 3 come, 11 > 10 and the stream fails.
        const qsizetype espaco = static_cast<qsizetype>(
            std::min<qint64>({capacidade - escrito, resta, std::numeric_limits<uInt>::max()}));
        e.z.next_out = reinterpret_cast<Bytef*>(saida + escrito);
        e.z.avail_out = static_cast<uInt>(espaco);
        const int r = inflate(&e.z, Z_NO_FLUSH);
        const auto tomado = static_cast<qsizetype>(n - e.z.avail_in);
        const auto produzido = static_cast<qsizetype>(espaco - e.z.avail_out);
        *dados += tomado;
        *disponivel -= tomado;
        escrito += produzido;
        e.escrito += produzido;
        if (e.escrito > e.limite) {
            e.falhou = true;
            break;
        }
        if (r == Z_STREAM_END) {
            e.fimMembro = true;
            continue;
        }
        if (r == Z_BUF_ERROR && tomado == 0 && produzido == 0) {
            // No progress with room: more input is needed, and with input
            // at hand the stream is not sound.
            e.falhou = n > 0;
            break;
        }
        if (r != Z_OK && r != Z_BUF_ERROR) {
            e.falhou = true;
            break;
        }
    }
    return escrito;
}

FluxoInflado::FluxoInflado(qint64 total, qint64 limite)
    : _total(total)
    , _gzip(limite)
    , _comprimido(bloco, Qt::Uninitialized)
    , _saida(bloco, Qt::Uninitialized) {}

FluxoInflado::~FluxoInflado() = default;

bool FluxoInflado::concluir() {
    // Drains what the reader left, since damage near the end shows only when inflated. setg marks
    // the block as read; otherwise underflow would return the same character again.
    while (underflow() != traits_type::eof())
        setg(egptr(), egptr(), egptr());
    return !_erro && _lido == _total && _pendentes == 0 && _gzip.completo();
}

FluxoInflado::int_type FluxoInflado::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    for (;;) {
        if (_erro || _gzip.falhou())
            return traits_type::eof();
        if (_pendentes == 0 && _lido < _total) {
            const qsizetype k =
                lerComprimido(_comprimido.data(),
                              static_cast<qsizetype>(std::min<qint64>(bloco, _total - _lido)));
            // _total promises more bytes, so an early end counts as an error too.
            if (k <= 0) {
                _erro = true;
                return traits_type::eof();
            }
            _lido += k;
            _pendentes = k;
            _proximo = _comprimido.constData();
        }
        const qsizetype n = _gzip.inflar(&_proximo, &_pendentes, _saida.data(), bloco);
        if (n > 0) {
            setg(_saida.data(), _saida.data(), _saida.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        // inflar may give 0 after taking just a header, so the loop goes on while input remains.
        // eof looks the same for a failure and a regular end; concluir tells them apart.
        if (_pendentes == 0 && _lido >= _total)
            return traits_type::eof();
    }
}

} // namespace vallora::gzip
