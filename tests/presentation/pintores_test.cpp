// The mascot and the brand mark drawn into images and probed at known points.

#include "presentation/mascote/marca_vallora.h"
#include "presentation/mascote/mascote_painter.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace vallora;

namespace {

QImage desenharMascote(const EntradaMascote& e, QSize tamanho = {240, 240}) {
    QImage img(tamanho, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    pintarMascote(p, QSizeF(tamanho), e);
    p.end();
    return img;
}

QImage desenharMarca(QSize tamanho) {
    QImage img(tamanho, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    pintarMarca(p, QSizeF(tamanho));
    p.end();
    return img;
}

// The colour at a design point of the 240 x 240 mascot (design x + 20).
QRgb emDesign(const QImage& img, double x, double y) {
    const QPointF c = pontoMascote(QSizeF(img.size()), {x, y});
    return img.pixel(static_cast<int>(std::floor(c.x())), static_cast<int>(std::floor(c.y())));
}

testing::AssertionResult perto(QRgb real, QRgb esperado, int tolerancia = 6) {
    const int d =
        std::abs(qRed(real) - qRed(esperado)) + std::abs(qGreen(real) - qGreen(esperado)) +
        std::abs(qBlue(real) - qBlue(esperado)) + std::abs(qAlpha(real) - qAlpha(esperado));
    if (d <= tolerancia)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << QString::number(real, 16).toStdString()
                                       << " != " << QString::number(esperado, 16).toStdString();
}

constexpr QRgb escuro = 0xFF2B2F36;
constexpr QRgb cubo = 0xFFD5D9E0;
constexpr QRgb pneu = 0xFF3B414B;
constexpr QRgb boca = 0xFF7A1F2B;
constexpr QRgb mao = 0xFFF2C94C;
constexpr QRgb sapato = 0xFFE07B00;
constexpr QRgb branco = 0xFFFFFFFF;

EntradaMascote com(MascoteEstado estado) {
    EntradaMascote e;
    e.estado = estado;
    return e;
}

} // namespace

TEST(MascotePainter, TyreHubLegsAndRestingHandsOfEveryMood) {
    for (int m = 0; m <= 4; ++m) {
        const auto estado = static_cast<MascoteEstado>(m);
        const QImage img = desenharMascote(com(estado));
        SCOPED_TRACE(m);
        if (estado != MascoteEstado::atento) {
            EXPECT_TRUE(perto(emDesign(img, 100, 142), cubo));
            EXPECT_TRUE(perto(emDesign(img, 100, 44), pneu));   // r = 56: between hub and tread
            EXPECT_TRUE(perto(emDesign(img, 100, 30), escuro)); // r = 70: outer ring
        }
        EXPECT_TRUE(perto(emDesign(img, 72, 190), escuro)); // left leg
        EXPECT_TRUE(perto(emDesign(img, 68, 222), sapato)); // left shoe, shifted outward
        EXPECT_TRUE(perto(emDesign(img, 132, 222), sapato));
        // The resting right hand: shoulder (170, 104), angle 0.35, length 42.
        EXPECT_TRUE(
            perto(emDesign(img, 170 + 42 * std::sin(0.35), 104 + 42 * std::cos(0.35)), mao));
        EXPECT_TRUE(perto(emDesign(img, 30 - 42 * std::sin(0.35), 104 + 42 * std::cos(0.35)), mao));
        EXPECT_EQ(qAlpha(emDesign(img, 5, 5)), 0);
    }
}

TEST(MascotePainter, EyesAndMouthTellTheMoods) {
    const QImage neutro = desenharMascote(com(MascoteEstado::neutro));
    EXPECT_TRUE(perto(emDesign(neutro, 84, 92), escuro));   // pupil
    EXPECT_TRUE(perto(emDesign(neutro, 91, 92), branco));   // white of the eye
    EXPECT_TRUE(perto(emDesign(neutro, 100, 118), escuro)); // smile stroke at its low point
    EXPECT_TRUE(perto(emDesign(neutro, 83, 77), cubo));     // no eyebrows

    const QImage feliz = desenharMascote(com(MascoteEstado::feliz));
    EXPECT_TRUE(perto(emDesign(feliz, 84, 90), escuro)); // arched eye
    EXPECT_TRUE(perto(emDesign(feliz, 84, 94), cubo));   // no open eye below the arch
    EXPECT_TRUE(perto(emDesign(feliz, 100, 118), boca)); // open mouth

    const QImage preocupado = desenharMascote(com(MascoteEstado::preocupado));
    EXPECT_TRUE(perto(emDesign(preocupado, 83, 77), escuro)); // eyebrow
    EXPECT_TRUE(perto(emDesign(preocupado, 117, 77), escuro));
    EXPECT_TRUE(perto(emDesign(preocupado, 100, 115.5), escuro)); // frown top
    EXPECT_TRUE(perto(emDesign(preocupado, 100, 120), cubo));

    // atento turns the body by -0.08 rad around (100, 100): the mouth centre
    // (100, 117) lands at about (101.36, 116.95); eyes are 22 wide.
    const QImage atento = desenharMascote(com(MascoteEstado::atento));
    EXPECT_TRUE(perto(emDesign(atento, 101.4, 117), boca));
    const double ang = -0.08;
    const double ex = 100 + (84 - 100) * std::cos(ang) - (92 - 100) * std::sin(ang) + 9.5;
    const double ey = 100 + (84 - 100) * std::sin(ang) + (92 - 100) * std::cos(ang);
    EXPECT_TRUE(perto(emDesign(atento, ex, ey), branco)); // wider eye: white 9.5 from centre

    const QImage dormindo = desenharMascote(com(MascoteEstado::dormindo));
    EXPECT_TRUE(perto(emDesign(dormindo, 84, 92), cubo)); // closed eye curves below
    EXPECT_TRUE(perto(emDesign(dormindo, 84, 95), escuro));
    EXPECT_TRUE(perto(emDesign(dormindo, 100, 116), escuro)); // straight mouth
    int cinza = 0; // the two "z" letters, up and to the right
    for (int y = 8; y < 62; ++y)
        for (int x = 170; x < 220; ++x)
            if (perto(dormindo.pixel(x, y), 0xFF6B7380, 30))
                ++cinza;
    EXPECT_GT(cinza, 40);
    const QImage acordado = desenharMascote(com(MascoteEstado::neutro));
    int nada = 0;
    for (int y = 8; y < 62; ++y)
        for (int x = 170; x < 220; ++x)
            if (perto(acordado.pixel(x, y), 0xFF6B7380, 30))
                ++nada;
    EXPECT_EQ(nada, 0);
}

TEST(MascotePainter, MidWaveRaisesTheRightArm) {
    EntradaMascote e = com(MascoteEstado::neutro);
    e.aceno = 0.5; // ramp 1: angle 0.35 + (2.3 - 0.35) + 0.3 sin(2 pi) = 2.3
    const QImage img = desenharMascote(e);
    EXPECT_TRUE(perto(emDesign(img, 170 + 42 * std::sin(2.3), 104 + 42 * std::cos(2.3)), mao));
    // The resting hand is gone from its place.
    EXPECT_EQ(qAlpha(emDesign(img, 170 + 42 * std::sin(0.35), 104 + 42 * std::cos(0.35) + 3)), 0);
    // The left arm still rests.
    EXPECT_TRUE(perto(emDesign(img, 30 - 42 * std::sin(0.35), 104 + 42 * std::cos(0.35)), mao));
}

TEST(MascotePainter, PointingAndJumping) {
    EntradaMascote e = com(MascoteEstado::neutro);
    e.apontar = 0.5; // half way to horizontal, length 46
    const double a = 0.35 + (M_PI / 2 - 0.35) * 0.5;
    const QImage aponta = desenharMascote(e);
    EXPECT_TRUE(perto(emDesign(aponta, 170 + 46 * std::sin(a), 104 + 46 * std::cos(a)), mao));

    EntradaMascote pulo = com(MascoteEstado::feliz);
    pulo.pulo = 0.5; // 14 units up
    const QImage alto = desenharMascote(pulo);
    EXPECT_TRUE(perto(emDesign(alto, 100, 142 - 14), cubo));
    EXPECT_TRUE(perto(emDesign(alto, 100, 100 + 74 - 14 + 3), 0x00000000)); // below the tyre
    EXPECT_TRUE(perto(emDesign(alto, 100, 118 - 14), boca));
}

TEST(MascotePainter, ScalesUniformlyAndCentres) {
    // A 120 x 60 canvas: factor 0.25, box 60 x 60 centred horizontally.
    const QImage img = desenharMascote(com(MascoteEstado::neutro), {120, 60});
    const QPointF c = pontoMascote(QSizeF(120, 60), {100, 142});
    EXPECT_NEAR(c.x(), 30 + 120 * 0.25, 1e-9);
    EXPECT_NEAR(c.y(), 142 * 0.25, 1e-9);
    EXPECT_TRUE(perto(img.pixel(static_cast<int>(c.x()), static_cast<int>(c.y())), cubo, 20));
    EXPECT_EQ(qAlpha(img.pixel(5, 30)), 0);
}

TEST(MarcaVallora, BlueSquareWhitePWithHoleAndAmberDot) {
    const QImage img = desenharMarca({40, 40});
    EXPECT_TRUE(perto(img.pixel(3, 20), 0xFF1E3A8A));  // square
    EXPECT_TRUE(perto(img.pixel(15, 25), branco));     // stem of the P
    EXPECT_TRUE(perto(img.pixel(26, 17), branco));     // bowl
    EXPECT_TRUE(perto(img.pixel(20, 16), 0xFF1E3A8A)); // the hole shows the square
    EXPECT_TRUE(perto(img.pixel(28, 10), 0xFFF59E0B)); // dot
    EXPECT_TRUE(perto(img.pixel(22, 28), 0xFF1E3A8A)); // below the bowl, beside the stem
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);             // rounded corner
}

TEST(MarcaVallora, ScalesEachAxis) {
    const QImage img = desenharMarca({80, 40});
    EXPECT_TRUE(perto(img.pixel(30, 25), branco));     // stem at x 15 * 2
    EXPECT_TRUE(perto(img.pixel(40, 16), 0xFF1E3A8A)); // hole at x 20 * 2
    EXPECT_TRUE(perto(img.pixel(56, 10), 0xFFF59E0B));
}
