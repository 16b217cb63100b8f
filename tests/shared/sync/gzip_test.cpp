/*
 * Tests gzip compression and decompression, whole and in pieces. gzip::comprimir and
 * gzip::descomprimir work on complete buffers and serve as the reference: Compressor must produce
 * the same bytes, while Descompressor and FluxoInflado must accept and refuse the same streams.
 * casosDeFluxo holds the shared list of whole, broken and limited streams, run with several piece
 * sizes. Separate tests check the format against the system's gzip program and the behaviour of a
 * source that fails or ends early.
 */
#include "shared/sync/gzip.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <istream>
#include <string>

using namespace vallora;

namespace {

// The same seed gives the same bytes, so a failure can be repeated. Random bytes barely compress,
// which keeps the compressed stream about as long as the input.
QByteArray aleatorio(qsizetype n, quint32 semente) {
    QRandomGenerator g(semente);
    QByteArray b(n, Qt::Uninitialized);
    for (auto& c : b)
        c = static_cast<char>(g.bounded(256));
    return b;
}

} // namespace

TEST(Gzip, IdaEVoltaDeTamanhosVariados) {
    // The sizes include the empty input and both sides of the 64 KiB boundary.
    for (qsizetype n : {0, 1, 100, 65535, 65536, 300000}) {
        const QByteArray dados = aleatorio(n, static_cast<quint32>(n));
        const QByteArray gz = gzip::comprimir(dados);
        // A gzip member has a 10-byte header and an 8-byte trailer, so even empty input gives at
        // least 18 bytes.
        ASSERT_GE(gz.size(), 18) << n;
        EXPECT_EQ(static_cast<quint8>(gz[0]), 0x1f);
        EXPECT_EQ(static_cast<quint8>(gz[1]), 0x8b);
        // The limit equals the size of the data, so it is inclusive; for n = 0 a limit of zero
        // must still open.
        const auto volta = gzip::descomprimir(gz, n);
        ASSERT_TRUE(volta.has_value()) << n;
        EXPECT_EQ(*volta, dados);
    }
}

TEST(Gzip, LimiteDeDescompressaoExatoEUmAMais) {
    const QByteArray dados(1 << 20, 'a'); // compresses to about 1 KiB
    const QByteArray gz = gzip::comprimir(dados);
    ASSERT_LT(gz.size(), 4096);
    EXPECT_TRUE(gzip::descomprimir(gz, dados.size()).has_value());
    // Passing the limit by one byte refuses the stream as a whole; no shortened result is
    // returned.
    EXPECT_FALSE(gzip::descomprimir(gz, dados.size() - 1).has_value());
    EXPECT_FALSE(gzip::descomprimir(gz, 1000).has_value());
}

TEST(Gzip, FluxosQuebradosNaoAbrem) {
    const QByteArray gz = gzip::comprimir(QByteArray("conteudo de teste ").repeated(50));
    EXPECT_FALSE(gzip::descomprimir({}, 1000).has_value());
    // The missing byte belongs to the length field of the trailer, so the data itself is complete
    // and the stream is still refused.
    EXPECT_FALSE(gzip::descomprimir(gz.first(gz.size() - 1), 1 << 20).has_value());
    // Ten bytes are the header alone.
    EXPECT_FALSE(gzip::descomprimir(gz.first(10), 1 << 20).has_value());
    QByteArray crc = gz;
    // The trailer is four bytes of CRC followed by four of length, so size - 6 is the third CRC
    // byte. The data stays intact and only the check can notice.
    crc[crc.size() - 6] = static_cast<char>(crc[crc.size() - 6] ^ 1);
    EXPECT_FALSE(gzip::descomprimir(crc, 1 << 20).has_value());
    EXPECT_FALSE(gzip::descomprimir(gz + "lixo", 1 << 20).has_value());
    // Raw deflate and the zlib wrapper are not gzip.
    EXPECT_FALSE(gzip::descomprimir(qCompress(QByteArray("abc")), 1 << 20).has_value());
}

TEST(Gzip, MembrosConcatenadosFormamUmFluxo) {
    // Bytes after the first member are accepted when they form another member, unlike the "lixo"
    // refused above.
    const QByteArray gz = gzip::comprimir("abc") + gzip::comprimir("def");
    const auto volta = gzip::descomprimir(gz, 100);
    ASSERT_TRUE(volta.has_value());
    EXPECT_EQ(*volta, "abcdef");
}

TEST(Gzip, OGzipDoSistemaLeONossoFormato) {
    // scripts/setup.sh installs gzip; without it the check fails rather than
    // vanishing from the run.
    const QString gzipBin = QStandardPaths::findExecutable(QStringLiteral("gzip"));
    ASSERT_FALSE(gzipBin.isEmpty()) << "gzip is missing: run scripts/setup.sh";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Half the data hardly compresses and half is one long run.
    const QByteArray dados = aleatorio(50000, 7) + QByteArray(50000, 'z');
    QFile f(dir.filePath(QStringLiteral("x.gz")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gzip::comprimir(dados));
    // Closing writes out what QFile still buffers before the other process reads the file.
    f.close();
    QProcess p;
    p.start(gzipBin, {QStringLiteral("-dc"), f.fileName()});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput(), dados);
}

namespace {

// `descomprimir` of `gz` fed to a Descompressor in pieces of `entrada` bytes
// with room for `saida` bytes at a time.
std::optional<QByteArray> descomprimirEmPedacos(const QByteArray& gz, qint64 limite,
                                                qsizetype entrada, qsizetype saida) {
    gzip::Descompressor d(limite);
    QByteArray volta;
    QByteArray bloco(saida, Qt::Uninitialized);
    for (qsizetype i = 0; i < gz.size() && !d.falhou(); i += entrada) {
        const char* p = gz.constData() + i;
        qsizetype resta = std::min(entrada, gz.size() - i);
        for (;;) {
            // inflar moves p and resta past the input it used. A full block may mean more output
            // is waiting, so the loop repeats with the same piece; a count below saida ends it.
            const qsizetype n = d.inflar(&p, &resta, bloco.data(), saida);
            volta.append(bloco.constData(), n);
            if (n < saida)
                break;
        }
    }
    // What is still held once the input ended.
    for (;;) {
        // No input is offered here, so what comes out was held inside d.
        const char* p = nullptr;
        qsizetype nada = 0;
        const qsizetype n = d.inflar(&p, &nada, bloco.data(), saida);
        volta.append(bloco.constData(), n);
        if (n < saida)
            break;
    }
    // Bytes may already have been produced from a truncated or corrupt stream, so completo decides
    // whether they count.
    if (!d.completo())
        return std::nullopt;
    return volta;
}

} // namespace

TEST(Gzip, CompressorEmPedacosFazOMesmoMembro) {
    // 100000 random bytes, 200000 equal ones and 5000 records of 20 bytes: 400000 in total.
    const QByteArray dados = aleatorio(100000, 3) + QByteArray(200000, 'q') +
                             QByteArray("{\"placa\":\"ABC1D23\"},").repeated(5000);
    for (const int nivel : {1, 6}) {
        const QByteArray inteiro = gzip::comprimir(dados, nivel);
        for (const qsizetype pedaco : {qsizetype{1}, qsizetype{777}, qsizetype{65536}, dados.size()}) {
            gzip::Compressor c(nivel);
            for (qsizetype i = 0; i < dados.size(); i += pedaco)
                c.escrever(QByteArrayView(dados).sliced(i, std::min(pedaco, dados.size() - i)));
            // The comparison is byte for byte: how the input is split must not show in the output.
            EXPECT_EQ(c.concluir(), inteiro) << "level " << nivel << ", pieces of " << pedaco;
        }
    }
    // With nothing written, concluir still has to give a valid empty member.
    gzip::Compressor vazio;
    EXPECT_EQ(vazio.concluir(), gzip::comprimir({}));
}

namespace {

// Whole, broken and limited gzip streams, with what `descomprimir` makes of
// each.
struct CasoFluxo {
    const char* nome;
    QByteArray gz;
    // Largest decompressed size allowed, in bytes.
    qint64 limite;
};

QList<CasoFluxo> casosDeFluxo() {
    // 18 bytes repeated 5000 times make 90000, well below 1 << 20, so the limit matters only in
    // the two cases that derive it from texto.size().
    const QByteArray texto = QByteArray("conteudo de teste ").repeated(5000);
    const QByteArray gz = gzip::comprimir(texto);
    QByteArray crc = gz;
    crc[crc.size() - 6] = static_cast<char>(crc[crc.size() - 6] ^ 1);
    return {
        {"inteiro", gz, 1 << 20},
        {"limite exato", gz, texto.size()},
        {"um byte alem do limite", gz, texto.size() - 1},
        {"vazio", {}, 1 << 20},
        {"sem o ultimo byte", gz.chopped(1), 1 << 20},
        {"so o comeco", gz.first(10), 1 << 20},
        {"crc errado", crc, 1 << 20},
        {"lixo depois", gz + "lixo", 1 << 20},
        {"dois membros", gz + gzip::comprimir("fim"), 1 << 20},
        {"zlib, nao gzip", qCompress(QByteArray("abc")), 1 << 20},
    };
}

// A stream over bytes in memory that hands at most `pedaco` of them at a
// time and fails once `falhaEm` of them were handed over.
class FluxoDeTeste : public gzip::FluxoInflado {
public:
    // total is the compressed size announced to the base class. It is separate from gz so that a
    // test can announce more than there is. A falhaEm of -1 means the source does not fail.
    FluxoDeTeste(QByteArray gz, qint64 total, qint64 limite, qsizetype pedaco,
                 qsizetype falhaEm = -1)
        : FluxoInflado(total, limite)
        , _gz(std::move(gz))
        , _pedaco(pedaco)
        , _falhaEm(falhaEm) {}

    using FluxoInflado::falhar;
    int chamadas = 0;

protected:
    qsizetype lerComprimido(char* destino, qsizetype maximo) override {
        ++chamadas;
        // The check comes before handing over, so the failure may come late: with pieces of 100
        // and falhaEm = 250, 300 bytes go out before -1 is returned.
        if (_falhaEm >= 0 && _lido >= _falhaEm)
            return -1;
        // At the end of _gz this is 0, which is how the end of the source is reported.
        const qsizetype n = std::min({maximo, _pedaco, _gz.size() - _lido});
        std::copy_n(_gz.constData() + _lido, n, destino);
        _lido += n;
        return n;
    }

private:
    QByteArray _gz;
    qsizetype _pedaco;
    qsizetype _falhaEm;
    qsizetype _lido = 0;
};

// What a stream gives when read in pieces of 4093 bytes, and whether it
// opens.
std::pair<QByteArray, bool> lerTudo(gzip::FluxoInflado& fluxo) {
    std::istream entrada(&fluxo);
    QByteArray lido;
    std::string bloco(4093, '\0');
    // A short last read sets the stream to failed but leaves gcount above zero. For 90000 bytes,
    // 21 full blocks are followed by one of 4047, which the second condition keeps.
    while (entrada.read(bloco.data(), 4093) || entrada.gcount() > 0)
        lido.append(bloco.data(), static_cast<qsizetype>(entrada.gcount()));
    // concluir comes after the reading and gives the verdict on the stream as a whole.
    return {lido, fluxo.concluir()};
}

} // namespace

TEST(Gzip, DescompressorEmPedacosAbreOQueDescomprimirAbre) {
    for (const CasoFluxo& c : casosDeFluxo()) {
        // An empty optional here means the pieces must be refused too.
        const auto esperado = gzip::descomprimir(c.gz, c.limite);
        for (const qsizetype entrada : {qsizetype{1}, qsizetype{1000}, qsizetype{1} << 20})
            for (const qsizetype saida : {qsizetype{1}, qsizetype{4096}})
                EXPECT_EQ(descomprimirEmPedacos(c.gz, c.limite, entrada, saida), esperado)
                    << c.nome << ", input " << entrada << ", room " << saida;
    }
}

TEST(Gzip, FluxoInfladoAbreOQueDescomprimirAbre) {
    for (const CasoFluxo& c : casosDeFluxo()) {
        const auto esperado = gzip::descomprimir(c.gz, c.limite);
        // A source that hands over less than asked goes on being asked.
        for (const qsizetype pedaco : {qsizetype{1}, qsizetype{777}, qsizetype{1} << 20}) {
            FluxoDeTeste fluxo(c.gz, c.gz.size(), c.limite, pedaco);
            const auto [lido, abre] = lerTudo(fluxo);
            EXPECT_EQ(abre, esperado.has_value()) << c.nome << ", pieces of " << pedaco;
            // A refused stream may already have given some bytes, so the content is compared only
            // when the stream opens.
            if (esperado) {
                EXPECT_EQ(lido, *esperado) << c.nome << ", pieces of " << pedaco;
            }
        }
    }
}

TEST(Gzip, FluxoInfladoDeFonteQueFalhaNaoAbre) {
    const QByteArray texto = QByteArray("conteudo de teste ").repeated(50000);
    const QByteArray gz = gzip::comprimir(texto);
    // Half of the stream must be several pieces of 100 long for the failure below to fall in the
    // middle.
    ASSERT_GT(gz.size(), 1000);
    {
        // The source fails halfway: what came before may be read, the whole
        // does not open and the source is not asked again.
        FluxoDeTeste fluxo(gz, gz.size(), 1 << 24, 100, gz.size() / 2);
        const auto [lido, abre] = lerTudo(fluxo);
        EXPECT_FALSE(abre);
        EXPECT_TRUE(texto.startsWith(lido));
        EXPECT_LT(lido.size(), texto.size());
        // Asking for the verdict again must repeat it without another read.
        const int chamadas = fluxo.chamadas;
        EXPECT_FALSE(fluxo.concluir());
        EXPECT_EQ(fluxo.chamadas, chamadas);
    }
    {
        // The source ends before the bytes it was said to hold.
        FluxoDeTeste fluxo(gz, gz.size() + 1, 1 << 24, 1 << 20);
        EXPECT_FALSE(lerTudo(fluxo).second);
    }
    {
        // A source that could not be opened gives nothing at all.
        FluxoDeTeste fluxo(gz, gz.size(), 1 << 24, 1 << 20);
        // Marked as failed before the first read, so lerComprimido must not be called at all.
        fluxo.falhar();
        const auto [lido, abre] = lerTudo(fluxo);
        EXPECT_FALSE(abre);
        EXPECT_TRUE(lido.isEmpty());
        EXPECT_EQ(fluxo.chamadas, 0);
    }
}
