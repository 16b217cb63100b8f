// The plate capture through the real window, the camera being the app's own
// camera over an image file and the recogniser the real plate reader: a
// photo of a Mercosul plate is read by the automatic readings and handed to
// the screen that opened the capture; a device without a camera shows why
// and offers typing. Pictures at three sizes in both themes.

#include "database/daos/estacionamento_dao.h"
#include "domain/placa/placa.h"
#include "shared/injector/injector.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/ocr/foto_sintetica.h"
#include "support/harness_tela.h"
#include "support/verificacoes_tela.h"

#include <QPainter>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::DescricaoFoto;
using teste::HarnessTela;

// The camera looks at `arquivo` while it lives.
struct CameraDeArquivo {
    explicit CameraDeArquivo(const QString& arquivo) {
        qputenv("VALLORA_CAMERA_ARQUIVO", arquivo.toUtf8());
    }
    ~CameraDeArquivo() { qunsetenv("VALLORA_CAMERA_ARQUIVO"); }
};

TEST(CapturaTela, APlacaLidaVoltaParaQuemAbriu) {
    QTemporaryDir pasta;
    DescricaoFoto d;
    d.placa = QStringLiteral("BRA2E19");
    d.formato = FormatoPlaca::mercosul;
    d.largura = 1280;
    d.altura = 960;
    const QString arquivo = pasta.filePath(QStringLiteral("placa.jpg"));
    ASSERT_TRUE(teste::salvarFoto(teste::desenharFoto(d), d, arquivo));
    CameraDeArquivo camera(arquivo);

    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/mais"));
    QFuture<QVariant> volta = tela.injector().navigator().abrir(QStringLiteral("/captura-placa"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("moldura"); }));
    EXPECT_TRUE(tela.acessivel("Enquadre a placa"));
    EXPECT_TRUE(tela.acessivel("Acender a lanterna"));
    // Two automatic readings agree: the screen closes with the plate.
    ASSERT_TRUE(tela.esperar([&] { return volta.isFinished(); }, 30000));
    const ResultadoPlaca lida = volta.result().value<ResultadoPlaca>();
    EXPECT_EQ(lida.texto, QStringLiteral("BRA2E19"));
    EXPECT_EQ(lida.formato, FormatoPlaca::mercosul);
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/mais"; }));
}

TEST(CapturaTela, SemCameraDigitar) {
    qunsetenv("VALLORA_CAMERA_ARQUIVO");
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/mais"));
    QFuture<QVariant> volta = tela.injector().navigator().abrir(QStringLiteral("/captura-placa"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("digitarPlaca"); }));
    // This machine lists no camera.
    EXPECT_TRUE(tela.acessivel("Este aparelho não tem câmera."));
    tela.capturas("captura-sem-camera",
                  [](HarnessTela& t) { EXPECT_TRUE(t.dentroDaJanela("digitarPlaca")); });
    tela.item("digitarPlaca")->forceActiveFocus(Qt::TabFocusReason);
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperar([&] { return volta.isFinished(); }));
    EXPECT_FALSE(volta.result().isValid());
}

TEST(CapturaTela, Capturas) {
    // A yard without a plate in sight: the screen keeps looking.
    QTemporaryDir pasta;
    QImage patio(1280, 960, QImage::Format_RGB32);
    QPainter p(&patio);
    QLinearGradient ceu(0, 0, 0, 960);
    ceu.setColorAt(0, QColor(0x5a, 0x6b, 0x7c));
    ceu.setColorAt(1, QColor(0x30, 0x33, 0x36));
    p.fillRect(patio.rect(), ceu);
    p.fillRect(QRect(300, 420, 680, 260), QColor(0x8a, 0x1c, 0x1c));
    p.end();
    const QString arquivo = pasta.filePath(QStringLiteral("patio.jpg"));
    ASSERT_TRUE(patio.save(arquivo));
    CameraDeArquivo camera(arquivo);

    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/captura-placa"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("moldura"); }));
    // The controls are reached with Tab, with their focus ring.
    for (int i = 0; i < 6 && (!tela.foco() || tela.foco()->objectName() != "fotografar"); ++i)
        tela.tecla(Qt::Key_Tab);
    ASSERT_NE(tela.foco(), nullptr);
    EXPECT_EQ(tela.foco()->objectName(), "fotografar");
    EXPECT_TRUE(teste::anelVisivel(tela.foco()));
    tela.capturas("captura", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("fotografar"));
        EXPECT_TRUE(t.dentroDaJanela("moldura"));
        EXPECT_TRUE(t.acessivel("Digitar"));
    });
}

} // namespace
} // namespace vallora
