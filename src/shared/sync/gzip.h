#pragma once

// Real gzip (the RFC 1952 container, not raw deflate and not qCompress).

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <optional>
#include <streambuf>

namespace vallora::gzip {

// One gzip member of `dados` at the given zlib level (0 to 9).
QByteArray comprimir(QByteArrayView dados, int nivel = 6);

// The uncompressed bytes of one or more concatenated gzip members, or nothing
// when the stream is broken, truncated, followed by anything that is not
// another member, or would inflate beyond `limite` bytes (checked while
// inflating, so a small body cannot expand without bound).
std::optional<QByteArray> descomprimir(QByteArrayView dados, qint64 limite);

// `comprimir` of bytes given in pieces: the member it ends with is the one
// `comprimir` makes of the pieces one after the other.
class Compressor {
public:
    explicit Compressor(int nivel = 6);
    ~Compressor();
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    void escrever(QByteArrayView pedaco);
    // The member (moves it out); nothing more may be written.
    QByteArray concluir();

private:
    struct Estado;
    std::unique_ptr<Estado> _e;
};

// `descomprimir` of a stream that comes in pieces: inflates each piece as it
// arrives into the output it is handed, and at the end tells whether the
// whole was what `descomprimir` opens (the same members, truncations, bytes
// after the last member and limit).
class Descompressor {
public:
    explicit Descompressor(qint64 limite);
    ~Descompressor();
    Descompressor(const Descompressor&) = delete;
    Descompressor& operator=(const Descompressor&) = delete;

    // Inflates from `*entrada` (whose first `*disponivel` bytes are input)
    // into `saida`, which has room for `capacidade` bytes, and moves
    // `*entrada` past what it took. Answers how many bytes it wrote: fewer
    // than `capacidade` only when it took all the input and gave all it
    // holds, or failed. (With no input it gives what it still holds.)
    qsizetype inflar(const char** entrada, qsizetype* disponivel, char* saida,
                     qsizetype capacidade);
    // Whether the input so far is broken or went over the limit.
    bool falhou() const;
    // Whether the input so far, taken as the whole stream, opens.
    bool completo() const;

private:
    struct Estado;
    std::unique_ptr<Estado> _e;
};

// The text of `total` gzip bytes read as a stream, inflated a block at a time
// as a source hands the compressed bytes over (`descomprimir`'s members,
// truncations, bytes after the last member and limit). A subclass is the
// source.
class FluxoInflado : public std::streambuf {
public:
    static constexpr qsizetype bloco = 1 << 16;

    FluxoInflado(qint64 total, qint64 limite);
    ~FluxoInflado() override;
    FluxoInflado(const FluxoInflado&) = delete;
    FluxoInflado& operator=(const FluxoInflado&) = delete;

    // Inflates the rest; true when all `total` bytes came and the whole opens.
    bool concluir();

protected:
    // The next compressed bytes, at most `maximo` (never 0) of them, into
    // `destino`: how many it wrote, or 0 or less when the source failed.
    virtual qsizetype lerComprimido(char* destino, qsizetype maximo) = 0;
    // The source cannot give its bytes: nothing is inflated, nothing opens.
    void falhar() { _erro = true; }

    int_type underflow() override;

private:
    qint64 _total;
    qint64 _lido = 0;
    bool _erro = false;
    Descompressor _gzip;
    QByteArray _comprimido;
    const char* _proximo = nullptr;
    qsizetype _pendentes = 0;
    QByteArray _saida;
};

} // namespace vallora::gzip
