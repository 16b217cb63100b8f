#include "domain/impressao.h"
#include "foto_sintetica.h"
#include "shared/ocr/recorte_imagem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace vallora {
namespace {

// A 400 x 300 photo: grey, with a red block at (100, 60) of 200 x 90.
QImage fotoComBloco() {
    QImage foto(400, 300, QImage::Format_RGB32);
    foto.fill(QColor(128, 128, 128));
    QPainter p(&foto);
    p.fillRect(QRect(100, 60, 200, 90), QColor(220, 20, 20));
    return foto;
}

class RecorteArquivoTest : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
};

TEST_F(RecorteArquivoTest, WritesTheCropBesideThePhotoAndReplacesAnOldOne) {
    const QString foto = caminho("foto.jpg");
    ASSERT_TRUE(fotoComBloco().save(foto, "jpeg", 95));
    {
        QFile velho(foto + ".recorte.jpg");
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antigo");
    }
    const auto r = RecorteImagem::recortarSincrono(foto, {0.25, 0.2, 0.5, 0.3});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, foto + ".recorte.jpg");
    EXPECT_EQ(QImageReader(*r).format(), "jpeg");
    const QImage recorte(*r);
    EXPECT_EQ(recorte.size(), QSize(200, 90));
    // Only the red block is in it.
    const QColor meio = recorte.pixelColor(100, 45);
    EXPECT_GT(meio.red(), 180);
    EXPECT_LT(meio.green(), 60);
    EXPECT_TRUE(QFile::exists(foto));
    // Nothing else is left in the folder (the write replaced the file whole).
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(RecorteArquivoTest, DecodesByContentWhateverTheName) {
    const QString foto = caminho("foto.dat");
    ASSERT_TRUE(fotoComBloco().save(foto, "png"));
    const auto r = RecorteImagem::recortarSincrono(foto, {0, 0, 1, 1});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(QImage(*r).size(), QSize(400, 300));
}

TEST_F(RecorteArquivoTest, RecordedOrientationIsAppliedBeforeCropping) {
    // Stored landscape, recorded as to be turned a quarter clockwise (Exif 6):
    // the photo as seen is 300 wide and 400 high, the red block on its right.
    const QString foto = caminho("retrato.jpg");
    {
        QFile f(foto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(teste::jpegComOrientacao(fotoComBloco(), 6));
    }
    QImageReader verificacao(foto);
    ASSERT_EQ(verificacao.transformation(), QImageIOHandler::TransformationRotate90);

    const auto r = RecorteImagem::recortarSincrono(foto, {0.5, 0, 0.5, 1});
    ASSERT_TRUE(r.has_value());
    const QImage recorte(*r);
    EXPECT_EQ(recorte.size(), QSize(150, 400));
    // Block rows 60..149 of the stored image become columns 150..239 of the
    // upright one; its columns 100..299 become rows 100..299.
    EXPECT_GT(recorte.pixelColor(20, 200).red(), 180);
    EXPECT_LT(recorte.pixelColor(20, 200).green(), 60);
    EXPECT_LT(recorte.pixelColor(130, 200).red(), 160);
    EXPECT_LT(recorte.pixelColor(20, 50).red(), 160);
}

// Largest difference of any channel between two images of the same size.
int maiorDiferenca(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int maior = 0;
    for (int j = 0; j < x.height(); ++j) {
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            maior = std::max({maior, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return maior;
}

// Only the framed part is decoded: it must be the part of the upright photo,
// whatever orientation the file records.
TEST(RecorteOrientacaoTest, PartialDecodeGivesThePartOfTheUprightPhoto) {
    QImage foto(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            foto.setPixel(x, y, qRgb(x * 255 / 399, y * 255 / 299, (x * 7 + y * 3) % 256));
        }
    }
    const AreaLeitura area{0.13, 0.27, 0.41, 0.33};
    QSet<int> transformacoes;
    for (int orientacao = 1; orientacao <= 8; ++orientacao) {
        SCOPED_TRACE(orientacao);
        QByteArray jpeg = teste::jpegComOrientacao(foto, orientacao);
        QBuffer b(&jpeg);
        b.open(QIODevice::ReadOnly);
        QImageReader inteira(&b);
        inteira.setAutoTransform(true);
        transformacoes.insert(static_cast<int>(inteira.transformation()));
        const QImage direita = inteira.read();
        const auto r = RecorteImagem::retangulo(direita.size(), area);
        ASSERT_TRUE(r.has_value());
        const QImage esperado = direita.copy(*r);

        const auto recorte = RecorteImagem::recortarImagem(jpeg, area);
        ASSERT_TRUE(recorte.has_value());
        ASSERT_EQ(recorte->size(), esperado.size());
        EXPECT_EQ(maiorDiferenca(*recorte, esperado), 0);
    }
    // Every one of the eight orientations was met.
    EXPECT_EQ(transformacoes.size(), 8);
}

TEST_F(RecorteArquivoTest, NothingForAPhotoThatCannotBeDecodedOrATooSmallCrop) {
    const QString lixo = caminho("lixo.jpg");
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é uma imagem");
    }
    EXPECT_EQ(RecorteImagem::recortarSincrono(lixo, {0, 0, 1, 1}), std::nullopt);
    EXPECT_EQ(RecorteImagem::recortarSincrono(caminho("nao-existe.jpg"), {0, 0, 1, 1}),
              std::nullopt);

    const QString foto = caminho("foto.png");
    ASSERT_TRUE(fotoComBloco().save(foto));
    // 0.0775 x 400 = 31 pixels.
    EXPECT_EQ(RecorteImagem::recortarSincrono(foto, {0.1, 0.1, 0.0775, 0.5}), std::nullopt);
    EXPECT_FALSE(QFile::exists(foto + ".recorte.jpg"));
}

TEST_F(RecorteArquivoTest, FailedWriteThrowsAndLeavesNoFile) {
    const QString foto = caminho("foto.png");
    ASSERT_TRUE(fotoComBloco().save(foto));
    const QString recorte = RecorteImagem::caminhoDoRecorte(foto);

    // A folder of the crop's name: the file cannot be opened.
    ASSERT_TRUE(QDir(pasta.path()).mkdir("foto.png.recorte.jpg"));
    EXPECT_THROW(RecorteImagem::recortarSincrono(foto, {0, 0, 1, 1}), RecorteException);
    ASSERT_TRUE(QDir(pasta.path()).rmdir("foto.png.recorte.jpg"));

    // A full disk: the file opens but the bytes do not fit; what was opened
    // is removed.
    ASSERT_TRUE(QFile::link("/dev/full", recorte));
    EXPECT_THROW(RecorteImagem::recortarSincrono(foto, {0, 0, 1, 1}), RecorteException);
    EXPECT_FALSE(QFileInfo(recorte).exists() || QFileInfo(recorte).isSymLink());
}

TEST_F(RecorteArquivoTest, AsynchronousCropRunsOffTheCallingThread) {
    const QString foto = caminho("foto.png");
    ASSERT_TRUE(fotoComBloco().save(foto));
    auto futuro = RecorteImagem::recortar(foto, {0.25, 0.2, 0.5, 0.3});
    futuro.waitForFinished();
    ASSERT_TRUE(futuro.result().has_value());
    EXPECT_EQ(QImage(*futuro.result()).size(), QSize(200, 90));
}

} // namespace
} // namespace vallora
