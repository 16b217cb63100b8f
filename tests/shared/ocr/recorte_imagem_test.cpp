#include "domain/impressao.h"
#include "shared/ocr/recorte_imagem.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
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
    // Stored landscape, recorded as turned a quarter clockwise: the photo as
    // seen is 300 wide and 400 high, the red block on the right side.
    const QString foto = caminho("retrato.jpg");
    QImageWriter escritor(foto, "jpeg");
    escritor.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(escritor.write(fotoComBloco()));
    QImageReader verificacao(foto);
    verificacao.setAutoTransform(true);
    ASSERT_EQ(verificacao.read().size(), QSize(300, 400)) << "the writer recorded no orientation";

    const auto r = RecorteImagem::recortarSincrono(foto, {0.5, 0, 0.5, 1});
    ASSERT_TRUE(r.has_value());
    const QImage recorte(*r);
    EXPECT_EQ(recorte.size(), QSize(150, 400));
    // Block rows 60..150 of the stored image become columns 150..240 of the
    // upright one; its columns 100..300 become rows 100..300.
    EXPECT_GT(recorte.pixelColor(20, 200).red(), 180);
    EXPECT_LT(recorte.pixelColor(20, 200).green(), 60);
    EXPECT_LT(recorte.pixelColor(130, 200).red(), 160);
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

TEST_F(RecorteArquivoTest, FailedWriteThrows) {
    const QString foto = caminho("foto.png");
    ASSERT_TRUE(fotoComBloco().save(foto));
    ASSERT_TRUE(QDir(pasta.path()).mkdir("foto.png.recorte.jpg"));
    EXPECT_THROW(RecorteImagem::recortarSincrono(foto, {0, 0, 1, 1}), RecorteException);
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
