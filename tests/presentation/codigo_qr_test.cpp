// The QR item: what libqrencode gives, the whole-pixel drawing on white, and
// the picture on screen read back by a real decoder (zbarimg, zbar-tools).

#include "presentation/app_qml.h"
#include "presentation/shared/theme/preferencias_sistema.h"
#include "presentation/widgets/codigo_qr.h"
#include "support/ler_qr.h"

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vallora;

namespace {

// An invitation of the shape the Wi-Fi exchange shows: long, mixed case.
const QString convite = QStringLiteral(
    "vallora-sync://192.168.0.17:48213?v=1&lote=7f3c2a9e-5b1d-4c0e-9a8f-2d6b1e4c3a70"
    "&token=Zq8xN2pL5vR1tK9wB3mH7cY4dF6gJ0sA-Ue_iOoPlMnBvCxZaSdFgHjKlQwErTy&exp=1798725600");

} // namespace

TEST(CodificarQr, EmptyAndOversizedTextsHaveNoCode) {
    EXPECT_FALSE(codificarQr(QString()));
    // Level M holds at most 2 331 bytes (version 40).
    EXPECT_FALSE(codificarQr(QString(2332, u'x')));
    // The largest text that fits. A version v code has 17 + 4v modules a side, so version 40 gives
    // 17 + 160 = 177. The lowercase x matters: it is outside the QR alphanumeric set, so each
    // letter costs a full byte.
    const auto maior = codificarQr(QString(2331, u'x'));
    ASSERT_TRUE(maior);
    EXPECT_EQ(maior->lado, 177);
    const auto pequeno = codificarQr(QStringLiteral("A"));
    ASSERT_TRUE(pequeno);
    EXPECT_EQ(pequeno->lado, 21); // version 1
}

TEST(CodificarQr, PixelsPerModuleAreWholeAndAtLeastOne) {
    struct Caso {
        int lado, margem, modulos, esperado;
    };
    // The margin counts on both sides and the division rounds down: 284 - 2 * 12 = 260, and 260 /
    // 33 gives 7, while 264 / 33 is exactly 8. A code larger than its space (20 / 33), a negative
    // space (40 - 60) and zero modules all give 1, the last without dividing by zero.
    for (const Caso c : {Caso{260, 0, 33, 7}, Caso{284, 12, 33, 7}, Caso{264, 0, 33, 8},
                         Caso{20, 0, 33, 1}, Caso{40, 30, 21, 1}, Caso{100, 0, 0, 1}}) {
        EXPECT_EQ(pixelsPorModulo(c.lado, c.margem, c.modulos), c.esperado)
            << c.lado << " " << c.margem << " " << c.modulos;
    }
}

TEST(CodificarQr, TheImageReadsBack) {
    // A long mixed-case address, a single letter, and accented text that takes several bytes per
    // character in UTF-8.
    for (const QString& texto :
         {convite, QStringLiteral("A"), QStringLiteral("Estacionamento São João · vaga 12")}) {
        const auto matriz = codificarQr(texto);
        ASSERT_TRUE(matriz);
        EXPECT_EQ(teste::lerQr(imagemQr(*matriz, 4, 16)), texto);
    }
}

namespace {

// A window with one QR item in it. caixa and desenho stay null until abrir() succeeds, and they
// belong to the view's scene, so they must not be deleted or used after the view is gone.
struct Janela {
    QTemporaryDir pasta;
    QQuickView view;
    QQuickItem* caixa = nullptr;
    QQuickItem* desenho = nullptr;

    // The item at (x, y) on a dark page, as in the dark theme.
    bool abrir(const QString& propriedades, QPointF onde = {17, 23}) {
        // The engine is the parent and deletes this object, so it lives as long as the scene that
        // uses it.
        auto* sistema = new PreferenciasSistema(false, view.engine());
        // Has to come before setSource(), because the scene imports Vallora.Ui and is built as it
        // loads.
        prepararEngine(*view.engine(), nullptr, sistema);
        const QString qml =
            QStringLiteral("import QtQuick\nimport Vallora.Ui\n"
                           "Rectangle { width: 420; height: 420; color: \"#202124\"\n"
                           "  CodigoQr { objectName: \"qr\"; x: %1; y: %2; %3 } }")
                .arg(onde.x())
                .arg(onde.y())
                .arg(propriedades);
        QFile arquivo(pasta.filePath(QStringLiteral("Qr.qml")));
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(qml.toUtf8()) < 0)
            return false;
        // Closing flushes the buffered text, so the view does not read a half-written file.
        arquivo.close();
        view.setSource(QUrl::fromLocalFile(arquivo.fileName()));
        // A local file loads at once, so the status is already final here and a QML error shows as
        // anything but Ready.
        if (view.status() != QQuickView::Ready)
            return false;
        view.resize(420, 420);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return false;
        // The name "qr" is set in the QML above; "desenhoQr" is set inside CodigoQr itself, so
        // renaming it there breaks this lookup.
        caixa = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("qr"));
        desenho = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("desenhoQr"));
        return caixa != nullptr && desenho != nullptr;
    }

    // Cuts the item out of a picture of the window. Scene coordinates are logical and the picture
    // is in device pixels, hence the scaling: at a ratio of 2, x = 17 becomes 34. toAlignedRect()
    // rounds outwards, so no edge pixel is lost.
    QImage imagemDaCaixa() {
        const QImage tela = view.grabWindow();
        const qreal dpr = tela.devicePixelRatio();
        const QRectF r = caixa->mapRectToScene(QRectF(0, 0, caixa->width(), caixa->height()));
        return tela.copy(QRectF(r.topLeft() * dpr, r.size() * dpr).toAlignedRect());
    }
};

} // namespace

TEST(CodigoQrItem, OnScreenWholePixelModulesOnWhiteThatReadBack) {
    struct Caso {
        QString texto;
        int tamanho, margem;
    };
    for (const Caso& c : {Caso{convite, 260, 12}, Caso{QStringLiteral("A"), 180, 12},
                          Caso{QStringLiteral("Convite da equipe: Pátio Central"), 200, 24}}) {
        Janela janela;
        ASSERT_TRUE(janela.abrir(QStringLiteral("texto: \"%1\"; tamanho: %2; margem: %3")
                                     .arg(c.texto)
                                     .arg(c.tamanho)
                                     .arg(c.margem)));
        // tamanho is the room for the code alone, and the margins come on top: 260 + 2 * 12 = 284.
        EXPECT_EQ(janela.caixa->width(), c.tamanho + 2 * c.margem);
        const int modulos = janela.caixa->property("modulos").toInt();
        ASSERT_GT(modulos, 0);
        // RGB32 pixels are opaque, so they compare directly with qRgb() values.
        const QImage caixa = janela.imagemDaCaixa().convertToFormat(QImage::Format_RGB32);

        // Inside the rounded corners every pixel is pure black or pure white,
        // and the dark ones span exactly the code: whole pixels per module,
        // all within the margin.
        const int px = pixelsPorModulo(c.tamanho, 0, modulos);
        // Starts empty and is united with each black pixel, so it ends as the bounding box of the
        // drawn code.
        QRect escuros;
        bool soPretoEBranco = true;
        // The loop uses the logical margin on picture pixels, so it counts on a device pixel ratio
        // of 1.
        for (int y = c.margem; y < caixa.height() - c.margem; ++y)
            for (int x = c.margem; x < caixa.width() - c.margem; ++x) {
                const QRgb p = caixa.pixel(x, y);
                if (p == qRgb(0, 0, 0))
                    escuros |= QRect(x, y, 1, 1);
                else if (p != qRgb(255, 255, 255))
                    soPretoEBranco = false;
            }
        EXPECT_TRUE(soPretoEBranco) << c.tamanho;
        // For "A" in 180 pixels: 21 modules, 180 / 21 rounds down to 8, and the code must span 8 *
        // 21 = 168 pixels.
        EXPECT_EQ(escuros.width(), px * modulos) << c.tamanho;
        EXPECT_EQ(escuros.height(), px * modulos) << c.tamanho;
        EXPECT_GE(escuros.left(), c.margem);
        // QRect::right() is the last column inside the rectangle, hence the - 1: a box 204 wide
        // with a margin of 12 allows up to column 191.
        EXPECT_LE(escuros.right(), caixa.width() - c.margem - 1);

        // The screen's picture, dark page around it, reads back as the text.
        EXPECT_EQ(teste::lerQr(janela.view.grabWindow()), c.texto);

        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(janela.caixa);
        ASSERT_NE(a, nullptr);
        // The name the item has when no descricao is given; the next test sets one.
        EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Código QR"));
    }
}

TEST(CodigoQrItem, AnEmptyTextIsABlankWhiteBoxWithItsName) {
    Janela janela;
    ASSERT_TRUE(janela.abrir(QStringLiteral("descricao: \"QR do convite\"")));
    EXPECT_EQ(janela.caixa->property("modulos").toInt(), 0);
    const QImage caixa = janela.imagemDaCaixa().convertToFormat(QImage::Format_RGB32);
    // Skips a 12-pixel border, where the rounded corners let the dark page through. ASSERT stops
    // at the first wrong pixel instead of reporting thousands.
    for (int y = 12; y < caixa.height() - 12; ++y)
        for (int x = 12; x < caixa.width() - 12; ++x)
            ASSERT_EQ(caixa.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(janela.caixa);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("QR do convite"));
}
