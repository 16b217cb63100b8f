/*
 * Checks how a plate is picked from lines of recognised text, and how a photo is read for one,
 * with a fake in place of the recogniser. The choice is tested directly on lists of texts and
 * heights. The reading tests set the fake's answer first, then read a grey photo from a temporary
 * folder and compare the result and, where it matters, the paths asked for and the files left
 * behind.
 */
#include "apoio_teste.h"
#include "domain/impressao.h"
#include "shared/ocr/ocr_leitor_placa.h"
#include "shared/ocr/recorte_imagem.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPromise>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace vallora {
namespace {

ResultadoPlaca placa(const char* texto, FormatoPlaca formato, int correcoes) {
    return {QString::fromLatin1(texto), formato, correcoes};
}

TEST(EscolherMelhorTest, FewestCorrectionsThenTallestThenFirst) {
    struct Caso {
        const char* nome;
        QList<LinhaOcr> linhas;
        std::optional<ResultadoPlaca> esperado;
    };
    // In "0BC1234" the leading 0 stands where a letter belongs, so it becomes O at the cost of one
    // correction: even 90 high it loses to an exact "ABC1234" only 20 high. Height decides only
    // between equal counts, and order only when the heights are equal too.
    const Caso casos[] = {
        {"band line then plate",
         {{"BRASIL", 20}, {"ABC1D23", 60}},
         placa("ABC1D23", FormatoPlaca::mercosul, 0)},
        {"band word on the plate's line",
         {{"MERCOSUL ABC1D23", 60}},
         placa("ABC1D23", FormatoPlaca::mercosul, 0)},
        {"band words in any case and with punctuation",
         {{"br. Brazil MERCOSUR: ABC-1234", 60}},
         placa("ABC1234", FormatoPlaca::antigo, 0)},
        // Without dropping "BR" the windows would start inside "BRABC...".
        {"BR before an old plate", {{"BR ABC1234", 40}}, placa("ABC1234", FormatoPlaca::antigo, 0)},
        {"taller of two exact readings",
         {{"ABC1234", 30}, {"XYZ9A87", 50}},
         placa("XYZ9A87", FormatoPlaca::mercosul, 0)},
        {"first of two equally tall readings",
         {{"ABC1234", 50}, {"XYZ9A87", 50}},
         placa("ABC1234", FormatoPlaca::antigo, 0)},
        {"fewer corrections beat a taller line",
         {{"0BC1234", 90}, {"ABC1234", 20}},
         placa("ABC1234", FormatoPlaca::antigo, 0)},
        {"the shorter line after a taller one does not win on height",
         {{"0BC1234", 90}, {"0BD1234", 40}},
         placa("OBC1234", FormatoPlaca::antigo, 1)},
        {"a later, taller line with equal corrections wins",
         {{"0BC1234", 40}, {"0BD1234", 90}},
         placa("OBD1234", FormatoPlaca::antigo, 1)},
        {"only band words", {{"BRASIL", 20}, {"MERCOSUL", 20}}, std::nullopt},
        {"no line", {}, std::nullopt},
        {"text that fits no format", {{"QQQQQQQ", 40}, {"ABC12", 40}}, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(OcrLeitorPlaca::escolherMelhor(c.linhas), c.esperado);
    }
}

// Answers with fixed blocks (or a failure) and notes what it was asked to read.
class ReconhecedorFalso : public ReconhecedorTexto {
public:
    QList<BlocoTexto> blocos;
    bool falhar = false;
    // Each call appends one entry here and to the two lists below, so equal indexes describe the
    // same reading until one list is cleared alone.
    QStringList lidos;
    QList<bool> existiam;
    QList<QSize> tamanhos;

    QFuture<QList<BlocoTexto>> processar(const QString& caminho) override {
        lidos << caminho;
        // Existence and size are taken during the call, because the crop is gone again by the time
        // the test looks.
        existiam << QFile::exists(caminho);
        tamanhos << QImage(caminho).size();
        QPromise<QList<BlocoTexto>> p;
        p.start();
        if (falhar) {
            p.setException(ReconhecimentoTextoException("sem reconhecimento"));
        } else {
            p.addResult(blocos);
        }
        // A QPromise destroyed before finish() cancels its future, so this runs on both paths; the
        // caller gets a future that has already finished.
        p.finish();
        return p.future();
    }
};

class LerTest : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString foto;
    // Borrowed pointer to the recogniser that SetUp moves into leitor; it has to be taken before
    // the move, which empties the unique_ptr.
    ReconhecedorFalso* falso = nullptr;
    std::unique_ptr<OcrLeitorPlaca> leitor;

    void SetUp() override {
        foto = pasta.filePath("foto.jpg");
        QImage imagem(800, 600, QImage::Format_RGB32);
        imagem.fill(Qt::darkGray);
        ASSERT_TRUE(imagem.save(foto, "jpeg"));
        auto r = std::make_unique<ReconhecedorFalso>();
        falso = r.get();
        leitor = std::make_unique<OcrLeitorPlaca>(std::move(r));
    }

    std::optional<ResultadoPlaca> ler(std::optional<AreaLeitura> area) {
        return teste::esperar(leitor->ler(foto, area));
    }

    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files); }
};

TEST_F(LerTest, ReadsTheWidenedCropAndDeletesIt) {
    falso->blocos = {
        BlocoTexto{{{"BRASIL", QRect(0, 0, 100, 20)}}},
        BlocoTexto{{{"ABC1D23", QRect(0, 30, 300, 80)}, {"XYZ9A87", QRect(0, 120, 300, 40)}}}};
    // The frame grows around its centre: width 0.6 becomes 0.78, so the left edge moves from 0.2
    // to 0.2 - 0.09 = 0.11; height 0.1 becomes 0.2, so the top moves from 0.4 to 0.35. In pixels
    // that is 0.78 * 800 = 624 by 0.2 * 600 = 120.
    const auto r = ler(AreaLeitura{0.2, 0.4, 0.6, 0.1});
    EXPECT_EQ(r, placa("ABC1D23", FormatoPlaca::mercosul, 0));
    ASSERT_EQ(falso->lidos.size(), 1);
    EXPECT_EQ(falso->lidos[0], foto + ".recorte.jpg");
    EXPECT_TRUE(falso->existiam[0]);
    // (0.11, 0.35, 0.78, 0.2) of 800 x 600.
    EXPECT_EQ(falso->tamanhos[0], QSize(624, 120));
    EXPECT_EQ(arquivos(), QStringList{"foto.jpg"});
}

TEST_F(LerTest, ReadsTheWholePhotoWhenThereIsNoUsableCrop) {
    struct Caso {
        const char* nome;
        std::optional<AreaLeitura> area;
        bool fotoIlegivel;
        bool recorteBloqueado;
    };
    const Caso casos[] = {
        {"no frame", std::nullopt, false, false},
        // Widened, 0.03 of the width becomes 0.039: 31 of 800 pixels.
        {"frame too small", AreaLeitura{0.5, 0.5, 0.03, 0.2}, false, false},
        {"crop that cannot be written", AreaLeitura{0.2, 0.4, 0.6, 0.1}, false, true},
        // Last: it spoils the photo.
        {"photo that cannot be decoded", AreaLeitura{0.2, 0.4, 0.6, 0.1}, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        falso->lidos.clear();
        falso->blocos = {BlocoTexto{{{"abc-1234", QRect(0, 0, 100, 30)}}}};
        if (c.fotoIlegivel) {
            // Opening for writing truncates the JPEG, so the text replaces it whole; the fake
            // answers from its list whatever the file holds.
            QFile f(foto);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("não é foto");
        }
        if (c.recorteBloqueado) {
            // A directory that already has the crop's name makes saving the crop fail, whatever
            // the permissions of the folder.
            ASSERT_TRUE(QDir(pasta.path()).mkdir("foto.jpg.recorte.jpg"));
        }
        EXPECT_EQ(ler(c.area), placa("ABC1234", FormatoPlaca::antigo, 0));
        EXPECT_EQ(falso->lidos, QStringList{foto});
        EXPECT_TRUE(QFile::exists(foto));
        if (c.recorteBloqueado) {
            ASSERT_TRUE(QDir(pasta.path()).rmdir("foto.jpg.recorte.jpg"));
        }
    }
}

TEST_F(LerTest, RecognitionFailureReachesTheCallerAndTheCropIsDeleted) {
    falso->falhar = true;
    // The exception stored in the fake's future is thrown again while waiting for ler. The crop
    // existed during the reading and is gone afterwards, so the deletion happens on the failing
    // path too.
    EXPECT_THROW(ler(AreaLeitura{0.2, 0.4, 0.6, 0.1}), ReconhecimentoTextoException);
    ASSERT_EQ(falso->lidos.size(), 1);
    EXPECT_TRUE(falso->existiam[0]);
    EXPECT_EQ(arquivos(), QStringList{"foto.jpg"});
    EXPECT_THROW(ler(std::nullopt), ReconhecimentoTextoException);
    EXPECT_EQ(arquivos(), QStringList{"foto.jpg"});
}

TEST_F(LerTest, NoPlateInTheTextGivesNothing) {
    // A band word and an empty line with an empty box yield no plate; an answer without blocks
    // must also end in nullopt, not in an error.
    falso->blocos = {BlocoTexto{{{"BRASIL", QRect(0, 0, 100, 20)}, {"", QRect(0, 0, 0, 0)}}}};
    EXPECT_EQ(ler(AreaLeitura{0.2, 0.4, 0.6, 0.1}), std::nullopt);
    falso->blocos.clear();
    EXPECT_EQ(ler(std::nullopt), std::nullopt);
}

} // namespace
} // namespace vallora
