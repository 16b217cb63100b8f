// The plate reader with the real recogniser, on photos drawn for the test.

#include "apoio_teste.h"
#include "domain/impressao.h"
#include "foto_sintetica.h"
#include "shared/ocr/ocr_leitor_placa.h"
#include "shared/ocr/reconhecedor_tesseract.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>
#include <optional>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

namespace vallora {
namespace {

class TesseractTest : public ::testing::Test {
protected:
    QTemporaryDir pasta;

    QString salvar(const teste::FotoSintetica& f, const QString& nome) {
        const QString caminho = pasta.filePath(nome);
        EXPECT_TRUE(f.imagem.save(caminho, "jpeg", 85));
        return caminho;
    }
};

TEST_F(TesseractTest, ReadsOldAndMercosulPlatesInFramedPhotos) {
    struct Caso {
        const char* placa;
        FormatoPlaca formato;
        double angulo;
        int ruido;
    };
    const Caso casos[] = {
        {"MIO3912", FormatoPlaca::antigo, 0, 10},     {"AVV1130", FormatoPlaca::antigo, -2.5, 20},
        {"KGF0058", FormatoPlaca::antigo, 3, 25},     {"YYL2U92", FormatoPlaca::mercosul, 0, 10},
        {"EGC6L50", FormatoPlaca::mercosul, 2.5, 20}, {"QKC1D02", FormatoPlaca::mercosul, -3, 25},
    };
    OcrLeitorPlaca leitor;
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.placa);
        teste::DescricaoFoto e;
        e.placa = QString::fromLatin1(c.placa);
        e.formato = c.formato;
        e.angulo = c.angulo;
        e.ruido = c.ruido;
        e.semente = static_cast<quint32>(++i);
        const auto foto = teste::desenharFoto(e);
        const QString caminho = salvar(foto, QStringLiteral("foto%1.jpg").arg(i));
        const auto r = teste::esperar(leitor.ler(caminho, foto.area));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->texto, e.placa);
        EXPECT_EQ(r->formato, c.formato);
        EXPECT_FALSE(QFile::exists(caminho + ".recorte.jpg"));
        EXPECT_TRUE(QFile::exists(caminho));
    }
}

// The share of generated photos read exactly, over varied plates, angles up
// to 4 degrees and noise up to 34 levels; written to the test's output. All
// 30 are read; one or two may go with a change of the recogniser's library.
TEST_F(TesseractTest, ShareOfGeneratedPhotosReadExactly) {
    constexpr int total = 30;
    OcrLeitorPlaca leitor;
    int certas = 0;
    qint64 ms = 0;
    for (int i = 0; i < total; ++i) {
        teste::DescricaoFoto e;
        e.formato = i % 2 ? FormatoPlaca::antigo : FormatoPlaca::mercosul;
        e.placa = teste::placaAleatoria(e.formato, 1000 + i);
        e.angulo = (i % 7 - 3) * 1.3;
        e.ruido = 10 + (i % 3) * 12;
        e.semente = 500 + i;
        const auto foto = teste::desenharFoto(e);
        const QString caminho = salvar(foto, QStringLiteral("lote%1.jpg").arg(i));
        QElapsedTimer relogio;
        relogio.start();
        const auto r = teste::esperar(leitor.ler(caminho, foto.area));
        ms += relogio.elapsed();
        certas += r && r->texto == e.placa ? 1 : 0;
    }
    const double fracao = static_cast<double>(certas) / total;
    RecordProperty("lidas_exatas", certas);
    RecordProperty("fotos", total);
    std::printf("plates read exactly: %d of %d (%.0f %%), %.0f ms per read\n", certas, total,
                fracao * 100, static_cast<double>(ms) / total);
    EXPECT_GE(fracao, 0.9);
}

// The first photos of the accuracy tool's tuning set at both widths: blur,
// shadows, uneven light, rotation and loose frames. The whole set is measured
// by bench/shared/ocr/ocr_acuracia.
TEST_F(TesseractTest, ReadsASampleOfTheVariedGeneratedSet) {
    constexpr int porLargura = 12;
    OcrLeitorPlaca leitor;
    int certas = 0;
    QStringList erros;
    for (const int largura : {640, 1280}) {
        int i = 0;
        for (const auto& e : teste::conjuntoVariado(1, porLargura, largura)) {
            const auto foto = teste::desenharFoto(e);
            const QString caminho =
                pasta.filePath(QStringLiteral("variada%1-%2.jpg").arg(largura).arg(i++));
            ASSERT_TRUE(teste::salvarFoto(foto, e, caminho));
            const auto r = teste::esperar(leitor.ler(caminho, foto.area));
            if (r && r->texto == e.placa) {
                ++certas;
            } else {
                erros << e.placa + QStringLiteral(" lida ") +
                             (r ? r->texto : QStringLiteral("nada"));
            }
        }
    }
    std::printf("varied sample read exactly: %d of %d\n", certas, 2 * porLargura);
    EXPECT_GE(certas, 2 * porLargura - 2) << erros.join(u',').toStdString();
}

// The fifth character decides between the formats: a letter there is a
// Mercosul plate, a digit an old one. Look-alikes in that place must come
// out as what they are, and so must Q and G beside O and 4.
TEST_F(TesseractTest, LookAlikesInTheFifthPlaceComeOutAsWhatTheyAre) {
    struct Caso {
        const char* placa;
        FormatoPlaca formato;
    };
    const Caso casos[] = {
        {"KBE4O91", FormatoPlaca::mercosul}, {"KBE4091", FormatoPlaca::antigo},
        {"PCJ2I89", FormatoPlaca::mercosul}, {"PCJ2189", FormatoPlaca::antigo},
        {"QGO4G47", FormatoPlaca::mercosul}, {"GQO4447", FormatoPlaca::antigo},
    };
    OcrLeitorPlaca leitor;
    int i = 0;
    for (const auto& c : casos) {
        for (const int largura : {640, 1280}) {
            SCOPED_TRACE(testing::Message() << c.placa << " " << largura);
            teste::DescricaoFoto e;
            e.placa = QString::fromLatin1(c.placa);
            e.formato = c.formato;
            e.angulo = 1.5;
            e.ruido = 8;
            e.largura = largura;
            e.altura = largura * 3 / 4;
            e.semente = static_cast<quint32>(++i);
            const auto foto = teste::desenharFoto(e);
            const QString caminho = salvar(foto, QStringLiteral("parecida%1.jpg").arg(i));
            const auto r = teste::esperar(leitor.ler(caminho, foto.area));
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->texto, e.placa);
            EXPECT_EQ(r->formato, c.formato);
        }
    }
}

// The capture screen's retry of a manual shot reads the photo without its
// frame: the plate's line is found in the whole photo (about 94 % of the
// tuning set are read exactly so).
TEST_F(TesseractTest, ReadsThePlateInAWholePhoto) {
    OcrLeitorPlaca leitor;
    int i = 0;
    int certas = 0;
    QStringList erros;
    for (const auto formato : {FormatoPlaca::antigo, FormatoPlaca::mercosul}) {
        for (const int largura : {640, 1280}) {
            teste::DescricaoFoto e;
            e.formato = formato;
            e.placa = teste::placaAleatoria(formato, static_cast<quint32>(70 + i));
            e.angulo = -2;
            e.ruido = 12;
            e.desfoque = largura / 640.0 * 0.6;
            e.luzMinima = 0.7;
            e.largura = largura;
            e.altura = largura * 3 / 4;
            e.semente = static_cast<quint32>(++i);
            const QString caminho =
                salvar(teste::desenharFoto(e), QStringLiteral("inteira%1.jpg").arg(i));
            const auto r = teste::esperar(leitor.ler(caminho));
            if (r && r->texto == e.placa) {
                ++certas;
            } else {
                erros << e.placa + QStringLiteral(" lida ") +
                             (r ? r->texto : QStringLiteral("nada"));
            }
        }
    }
    EXPECT_GE(certas, 3) << erros.join(u',').toStdString();
}

// A screen that closes while its photo is read drops the recogniser with the
// reading under way: the reading still finishes with what it read.
TEST_F(TesseractTest, AReadingOutlivesItsRecogniser) {
    teste::DescricaoFoto e;
    e.placa = QStringLiteral("ABC1D23");
    e.largura = 320;
    e.altura = 240;
    e.larguraPlaca = 0.9;
    const QString caminho = salvar(teste::desenharFoto(e), "orfa.jpg");

    auto reconhecedor = std::make_unique<ReconhecedorTesseract>();
    auto leitura = reconhecedor->processar(caminho);
    reconhecedor.reset();
    const auto blocos = teste::esperar(leitura);
    EXPECT_FALSE(leitura.isCanceled());
    EXPECT_FALSE(blocos.isEmpty());
}

TEST_F(TesseractTest, EnginesAreHandedBackAndOverlappingReadsGetTheirOwn) {
    teste::DescricaoFoto e;
    e.placa = QStringLiteral("ABC1D23");
    e.largura = 320;
    e.altura = 240;
    e.larguraPlaca = 0.9;
    const QString caminho = salvar(teste::desenharFoto(e), "inteira.jpg");

    ReconhecedorTesseract reconhecedor;
    EXPECT_EQ(reconhecedor.motoresOciosos(), 0);
    auto a = reconhecedor.processar(caminho);
    auto b = reconhecedor.processar(caminho);
    const auto blocosA = teste::esperar(a);
    const auto blocosB = teste::esperar(b);
    EXPECT_EQ(reconhecedor.motoresOciosos(), 2);
    ASSERT_FALSE(blocosA.isEmpty());
    EXPECT_EQ(blocosA.size(), blocosB.size());
    teste::esperar(reconhecedor.processar(caminho));
    EXPECT_EQ(reconhecedor.motoresOciosos(), 2);
    // Line boxes are in the pixels of the file, whatever the scaling inside.
    for (const auto& bloco : blocosA) {
        for (const auto& linha : bloco.linhas) {
            EXPECT_TRUE(QRect(0, 0, 320, 240).contains(linha.caixa)) << linha.texto.toStdString();
        }
    }
}

// A phone's photo is decoded at an eighth of its size; the line still reads
// and its box is in the upright photo's pixels, also when the file stores the
// photo on its side and records the quarter turn that sets it upright.
TEST_F(TesseractTest, LargePhotoIsReadSmallerWithBoxesInItsOwnPixels) {
    teste::DescricaoFoto e;
    e.placa = QStringLiteral("RTQ4B52");
    e.ruido = 6;
    e.largura = 4000;
    e.altura = 3000;
    const QImage foto = teste::desenharFoto(e).imagem;
    // The plate: 1680 x 545 around (2000, 1740), give or take 10 pixels.
    const QRect placa(2000 - 840 - 10, 1740 - 273 - 10, 1680 + 20, 545 + 20);

    ReconhecedorTesseract reconhecedor(OcrLeitorPlaca::configuracaoDoReconhecedor());
    // Exif 6: the stored pixels are turned a quarter clockwise to be shown.
    for (const int orientacao : {1, 6}) {
        SCOPED_TRACE(orientacao);
        const QImage armazenada =
            orientacao == 6 ? foto.transformed(QTransform().rotate(-90)) : foto;
        const QString caminho = pasta.filePath(QStringLiteral("grande-%1.jpg").arg(orientacao));
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(teste::jpegComOrientacao(armazenada, orientacao));
        arquivo.close();

        const auto blocos = teste::esperar(reconhecedor.processar(caminho));
        std::optional<LinhaReconhecida> daPlaca;
        for (const auto& bloco : blocos) {
            for (const auto& linha : bloco.linhas) {
                if (const auto r = Placa::interpretarOcr(linha.texto); r && r->texto == e.placa) {
                    daPlaca = linha;
                }
            }
        }
        ASSERT_TRUE(daPlaca.has_value());
        EXPECT_TRUE(placa.contains(daPlaca->caixa))
            << daPlaca->caixa.x() << "," << daPlaca->caixa.y();
        // The characters are about 0.37 of the plate's height.
        EXPECT_NEAR(daPlaca->caixa.height(), 0.37 * 545, 0.1 * 545);
    }
}

TEST_F(TesseractTest, LongThinImageIsReadWithoutBlowingUp) {
    QImage tira(6000, 16, QImage::Format_RGB32);
    tira.fill(Qt::white);
    const QString caminho = pasta.filePath("tira.png");
    ASSERT_TRUE(tira.save(caminho));
    ReconhecedorTesseract reconhecedor;
    const auto blocos = teste::esperar(reconhecedor.processar(caminho));
    for (const auto& bloco : blocos) {
        for (const auto& linha : bloco.linhas) {
            EXPECT_TRUE(QRect(0, 0, 6000, 16).contains(linha.caixa));
        }
    }
}

TEST_F(TesseractTest, MissingModelOrImageFailsTheRecognition) {
    ReconhecedorTesseract::Configuracao configuracao;
    configuracao.pastaDados = QStringLiteral("/nao/existe");
    ReconhecedorTesseract semModelo(configuracao);
    teste::DescricaoFoto e;
    e.placa = QStringLiteral("ABC1234");
    const QString caminho = salvar(teste::desenharFoto(e), "foto.jpg");
    EXPECT_THROW(teste::esperar(semModelo.processar(caminho)), ReconhecimentoTextoException);

    ReconhecedorTesseract reconhecedor;
    EXPECT_THROW(teste::esperar(reconhecedor.processar(pasta.filePath("nao-existe.jpg"))),
                 ReconhecimentoTextoException);
}

} // namespace
} // namespace vallora
