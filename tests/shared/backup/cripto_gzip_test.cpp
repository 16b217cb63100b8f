/*
 * Holds the backup's cryptography and gzip functions to results obtained elsewhere: known keys and
 * digests, stored vectors and the system's own gzip program. The encryption test seals once and
 * then alters one input at a time, expecting an empty optional for whatever no longer matches. The
 * gzip tests go both ways, with a cap on the inflated size, and then break the stream in several
 * places. The tests share nothing but the read-only vectors.
 */
#include "shared/backup/cripto.h"
#include "shared/backup/gzip.h"
#include "vetores.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::vetores;
using teste::vetorHex;

TEST(Pbkdf2, ConfereComVetoresConhecidos) {
    // RFC 7914 section 11 gives the first two; the third is the backup's own
    // parameters, computed by Python's cryptography package.
    const auto& lista = vetores().at("pbkdf2");
    // Guards the two lookups by index that follow.
    ASSERT_EQ(lista.size(), 3u);
    // Pins the first eight bytes of the key in the vector file itself, so a wrongly regenerated
    // file is noticed and not simply agreed with.
    EXPECT_EQ(lista[0].at("chave").get<std::string>().substr(0, 16), "55ac046e56e3089f");
    EXPECT_EQ(lista[1].at("chave").get<std::string>().substr(0, 16), "4ddcd8f60b98be21");
    for (const auto& v : lista) {
        // Password and salt are stored in hex, so bytes that are not text can be kept in JSON too.
        const QByteArray senha = QByteArray::fromHex(QByteArray::fromStdString(v.at("senha")));
        const QByteArray sal = QByteArray::fromHex(QByteArray::fromStdString(v.at("sal")));
        const QByteArray esperado = QByteArray::fromHex(QByteArray::fromStdString(v.at("chave")));
        // The length asked for is that of the expected key, so vectors of different lengths go
        // through the same loop.
        EXPECT_EQ(cripto::pbkdf2Sha256(senha, sal, v.at("iteracoes").get<int>(),
                                       static_cast<int>(esperado.size()))
                      .toHex(),
                  esperado.toHex());
    }
}

TEST(Sha256, HexMinusculoDeSessentaEQuatroDigitos) {
    EXPECT_EQ(cripto::sha256Hex(""),
              QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(cripto::sha256Hex("abc"),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

TEST(AesGcm, AbreSoComTudoIntacto) {
    // AES-256 takes a 32-byte key; 12 bytes is the usual GCM nonce.
    const QByteArray chave(32, '\x07');
    const QByteArray nonce(12, '\x01');
    const auto s = cripto::aesGcmCifrar(chave, nonce, "conteudo", "aad");
    ASSERT_EQ(s.tag.size(), 16);
    EXPECT_EQ(cripto::aesGcmDecifrar(chave, nonce, s.cifrado, s.tag, "aad"),
              std::optional<QByteArray>("conteudo"));
    // The associated data is not encrypted, but the tag covers it: a change of case alone is
    // enough to refuse.
    EXPECT_FALSE(cripto::aesGcmDecifrar(chave, nonce, s.cifrado, s.tag, "AAD"));
    EXPECT_FALSE(cripto::aesGcmDecifrar(QByteArray(32, '\x08'), nonce, s.cifrado, s.tag, "aad"));
    // A truncated tag is refused outright, not checked on fewer bytes.
    EXPECT_FALSE(cripto::aesGcmDecifrar(chave, nonce, s.cifrado, s.tag.left(12), "aad"));
    QByteArray alterado = s.cifrado;
    alterado[0] = static_cast<char>(alterado[0] ^ 1);
    EXPECT_FALSE(cripto::aesGcmDecifrar(chave, nonce, alterado, s.tag, "aad"));
    // A nonce of the wrong length is the caller's mistake and throws, whereas data that fails to
    // open gives an empty optional.
    EXPECT_THROW(cripto::aesGcmCifrar(chave, nonce.left(8), "x", {}), std::invalid_argument);
}

TEST(Gzip, MesmosBytesQueOZlibDoPythonNoNivelSeis) {
    const QByteArray claro = vetorHex("gzipClaro");
    const QByteArray gz = gzip::comprimir(claro, 6);
    // Compares the compressed bytes, not just the round trip, so a different level or compressor
    // would show here.
    EXPECT_EQ(gz.toHex(), vetorHex("gzipNivel6").toHex());
    // The gzip container: magic, deflate, no flags.
    EXPECT_EQ(gz.left(4).toHex(), QByteArray("1f8b0800"));
    EXPECT_EQ(gzip::descomprimir(vetorHex("gzipNivel6"), 1 << 20), std::optional(claro));
}

TEST(Gzip, OGzipDoSistemaAceitaONossoEVoltaAoOriginal) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QByteArray claro;
    for (int i = 0; i < 50000; ++i) {
        // The largest product, 49999 * 7919 = 395942081, still fits a 32-bit int.
        claro.append(QByteArray::number(i * 7919 % 10007)).append(',');
    }
    const QString caminho = pasta.filePath("corpo.gz");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gzip::comprimir(claro));
    // Closing flushes the buffered bytes; the other process must find the whole file.
    f.close();

    QProcess gz;
    // With -c the result goes to standard output, where it can be compared. The test needs a gzip
    // program on the path.
    gz.start("gzip", {"-d", "-c", caminho});
    ASSERT_TRUE(gz.waitForFinished(20000));
    EXPECT_EQ(gz.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(gz.exitCode(), 0) << gz.readAllStandardError().toStdString();
    EXPECT_EQ(gz.readAllStandardOutput(), claro);
}

TEST(Gzip, VazioETextosGrandesIdaEVolta) {
    // Empty output fits a cap of zero, and the result is an optional holding an empty array, not
    // the empty optional of a refusal.
    EXPECT_EQ(gzip::descomprimir(gzip::comprimir({}), 0), std::optional(QByteArray()));
    const QByteArray grande(3 * 1024 * 1024 + 17, 'z');
    EXPECT_EQ(gzip::descomprimir(gzip::comprimir(grande), grande.size()), std::optional(grande));
}

TEST(Gzip, DescompressaoParaNoLimite) {
    // 16 MiB of zeros shrink to a few KiB: the cap stops the inflation.
    const QByteArray zeros(16 * 1024 * 1024, '\0');
    const QByteArray bomba = gzip::comprimir(zeros, 9);
    ASSERT_LT(bomba.size(), 64 * 1024);
    EXPECT_FALSE(gzip::descomprimir(bomba, 1024 * 1024));
    // The cap is inclusive: one byte less than the content refuses, exactly its size passes.
    EXPECT_FALSE(gzip::descomprimir(bomba, zeros.size() - 1));
    EXPECT_EQ(gzip::descomprimir(bomba, zeros.size()), std::optional(zeros));
}

TEST(Gzip, RecusaFluxosQuebrados) {
    const QByteArray gz = gzip::comprimir("conteudo de teste conteudo de teste");
    QByteArray crcErrado = gz;
    // A gzip stream ends in four bytes of CRC and four of length, so the sixth byte from the end
    // belongs to the CRC.
    crcErrado[crcErrado.size() - 6] = static_cast<char>(crcErrado[crcErrado.size() - 6] ^ 0x55);
    // The gzip header written here has ten bytes, so left(10) keeps it and drops the body.
    // qCompress puts a four-byte length before its zlib stream, which mid(4) removes.
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"vazio", {}},
        {"truncado", gz.left(gz.size() - 1)},
        {"só o cabeçalho", gz.left(10)},
        {"bytes depois do fim", gz + "x"},
        {"crc alterado", crcErrado},
        {"não é gzip", "conteudo"},
        {"formato zlib, não gzip", qCompress(QByteArray("conteudo")).mid(4)},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(gzip::descomprimir(c.bytes, 1 << 20)) << c.nome;
    }
}

} // namespace
} // namespace vallora
