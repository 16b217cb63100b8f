#include "shared/sync/gzip.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vallora;

namespace {

QByteArray aleatorio(qsizetype n, quint32 semente) {
    QRandomGenerator g(semente);
    QByteArray b(n, Qt::Uninitialized);
    for (auto& c : b)
        c = static_cast<char>(g.bounded(256));
    return b;
}

} // namespace

TEST(Gzip, IdaEVoltaDeTamanhosVariados) {
    for (qsizetype n : {0, 1, 100, 65535, 65536, 300000}) {
        const QByteArray dados = aleatorio(n, static_cast<quint32>(n));
        const QByteArray gz = gzip::comprimir(dados);
        ASSERT_GE(gz.size(), 18) << n;
        EXPECT_EQ(static_cast<quint8>(gz[0]), 0x1f);
        EXPECT_EQ(static_cast<quint8>(gz[1]), 0x8b);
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
    EXPECT_FALSE(gzip::descomprimir(gz, dados.size() - 1).has_value());
    EXPECT_FALSE(gzip::descomprimir(gz, 1000).has_value());
}

TEST(Gzip, FluxosQuebradosNaoAbrem) {
    const QByteArray gz = gzip::comprimir(QByteArray("conteudo de teste ").repeated(50));
    EXPECT_FALSE(gzip::descomprimir({}, 1000).has_value());
    EXPECT_FALSE(gzip::descomprimir(gz.first(gz.size() - 1), 1 << 20).has_value());
    EXPECT_FALSE(gzip::descomprimir(gz.first(10), 1 << 20).has_value());
    QByteArray crc = gz;
    crc[crc.size() - 6] = static_cast<char>(crc[crc.size() - 6] ^ 1);
    EXPECT_FALSE(gzip::descomprimir(crc, 1 << 20).has_value());
    EXPECT_FALSE(gzip::descomprimir(gz + "lixo", 1 << 20).has_value());
    // Raw deflate and the zlib wrapper are not gzip.
    EXPECT_FALSE(gzip::descomprimir(qCompress(QByteArray("abc")), 1 << 20).has_value());
}

TEST(Gzip, MembrosConcatenadosFormamUmFluxo) {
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
    const QByteArray dados = aleatorio(50000, 7) + QByteArray(50000, 'z');
    QFile f(dir.filePath(QStringLiteral("x.gz")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gzip::comprimir(dados));
    f.close();
    QProcess p;
    p.start(gzipBin, {QStringLiteral("-dc"), f.fileName()});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput(), dados);
}
