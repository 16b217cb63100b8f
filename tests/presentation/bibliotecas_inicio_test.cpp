// What the app's library loads with itself, which its start pays for, and
// what it leaves for later: Tesseract comes at the first plate reading and Qt
// Multimedia when the capture first lists the cameras, each from its own
// library beside the app's.

#include "apoio_teste.h"
#include "foto_sintetica.h"
#include "shared/camera/servico_camera_sob_demanda.h"
#include "shared/ocr/ocr_leitor_placa.h"
#include "shared/ocr/reconhecedor_sob_demanda.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vallora {
namespace {

// Whether a library whose file name starts with `nome` is mapped into this
// process.
bool carregada(const char* nome) {
    QFile mapas(QStringLiteral("/proc/self/maps"));
    if (!mapas.open(QIODevice::ReadOnly))
        return false;
    const QByteArray procurado = QByteArray("/") + nome;
    for (const QByteArray& linha : mapas.readAll().split('\n'))
        if (linha.contains(procurado))
            return true;
    return false;
}

TEST(BibliotecasInicioTest, TesseractComesWithTheFirstPlateReading) {
    ASSERT_TRUE(carregada("libapp.so"));
    EXPECT_FALSE(carregada("libtesseract"));
    EXPECT_FALSE(carregada("libvallora_ocr_tesseract"));

    OcrLeitorPlaca leitor(std::make_unique<ReconhecedorSobDemanda>([] {
        return reconhecedorTesseractDoModulo(OcrLeitorPlaca::configuracaoDoReconhecedor());
    }));
    EXPECT_FALSE(carregada("libtesseract"));

    teste::DescricaoFoto e;
    e.placa = QStringLiteral("ABC1D23");
    e.ruido = 10;
    const auto foto = teste::desenharFoto(e);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(foto.imagem.save(caminho, "jpeg", 85));
    const auto r = teste::esperar(leitor.ler(caminho, foto.area));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->texto, e.placa);
    EXPECT_TRUE(carregada("libvallora_ocr_tesseract.so"));
    EXPECT_TRUE(carregada("libtesseract"));
}

TEST(BibliotecasInicioTest, QtMultimediaComesWhenTheCamerasAreFirstListed) {
    EXPECT_FALSE(carregada("libQt6Multimedia"));
    EXPECT_FALSE(carregada("libpulse"));

    QTemporaryDir pasta;
    const QString imagem = pasta.filePath(QStringLiteral("camera.png"));
    QImage quadro(64, 48, QImage::Format_RGB32);
    quadro.fill(Qt::darkGray);
    ASSERT_TRUE(quadro.save(imagem));
    ServicoCameraSobDemanda camera([imagem] { return servicoCameraDoModulo(imagem, false); });
    EXPECT_FALSE(carregada("libQt6Multimedia"));

    const QList<DispositivoCamera> cameras = teste::esperar(camera.listar());
    ASSERT_EQ(cameras.size(), 1);
    EXPECT_TRUE(carregada("libvallora_camera.so"));
    EXPECT_TRUE(carregada("libQt6Multimedia"));
    const std::unique_ptr<ControladorCamera> controlador = camera.abrir(cameras.first());
    ASSERT_NE(controlador, nullptr);
    QFuture<void> inicio = controlador->iniciar();
    inicio.waitForFinished();
    EXPECT_TRUE(controlador->iniciada());
    EXPECT_DOUBLE_EQ(controlador->proporcao(), 64.0 / 48.0);
    // The library's controller is the app's ControladorCamera: one class, one
    // meta-object, whatever library made it.
    EXPECT_NE(qobject_cast<ControladorCamera*>(controlador.get()), nullptr);
}

// A camera library that is not there leaves the capture without a camera
// service, as on a system without Qt Multimedia's back ends.
TEST(BibliotecasInicioTest, WithoutACameraServiceTheListFails) {
    ServicoCameraSobDemanda camera([] { return std::unique_ptr<ServicoCamera>(); });
    EXPECT_THROW(teste::esperar(camera.listar()), CameraIndisponivel);
    EXPECT_THROW(camera.abrir(DispositivoCamera{}), CameraIndisponivel);
}

} // namespace
} // namespace vallora
