#include "presentation/views/planta/geometria_planta.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

using namespace vallora;
using G = GeometriaPlanta;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QPointF& p, std::ostream* os) {
    *os << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

Vaga vaga(double x, double y, double largura, double altura, double rotacao = 0) {
    Vaga v;
    v.id = u"v"_qs;
    v.identificador = u"A01"_qs;
    v.x = x;
    v.y = y;
    v.largura = largura;
    v.altura = altura;
    v.rotacao = rotacao;
    return v;
}

void esperarPerto(QPointF obtido, QPointF esperado, double tolerancia = 1e-9) {
    EXPECT_NEAR(obtido.x(), esperado.x(), tolerancia)
        << "x of " << obtido.x() << ", " << obtido.y();
    EXPECT_NEAR(obtido.y(), esperado.y(), tolerancia)
        << "y of " << obtido.x() << ", " << obtido.y();
}

} // namespace

// A 60 x 120 spot at (100, 100): the scene point (150, 100), the handle (the
// spot's own bottom-right corner) and the copy's centre at each rotation.
TEST(GeometriaPlanta, FramesHandleAndCopyTurnWithTheSpot) {
    struct Caso {
        double rotacao;
        QPointF local150;
        QPointF alca;
        QPointF duplicata;
    };
    const double r2 = std::sqrt(2.0) / 2;
    const Caso casos[] = {
        {0, {50, 0}, {130, 160}, {170, 100}},
        {90, {0, -50}, {40, 130}, {100, 170}},
        {180, {-50, 0}, {70, 40}, {30, 100}},
        {270, {0, 50}, {160, 70}, {100, 30}},
        {-90, {0, 50}, {160, 70}, {100, 30}},
        {450, {0, -50}, {40, 130}, {100, 170}},
        {45,
         {50 * r2, -50 * r2},
         {100 + 30 * r2 - 60 * r2, 100 + 30 * r2 + 60 * r2},
         {100 + 70 * r2, 100 + 70 * r2}},
        {30,
         {50 * std::sqrt(3.0) / 2, -25},
         {100 + 15 * std::sqrt(3.0) - 30, 100 + 15 + 30 * std::sqrt(3.0)},
         {100 + 35 * std::sqrt(3.0), 135}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotacao);
        const Vaga v = vaga(100, 100, 60, 120, c.rotacao);
        esperarPerto(G::paraLocal(v, {150, 100}), c.local150);
        esperarPerto(G::alca(v), c.alca);
        esperarPerto(G::centroDuplicata(v), c.duplicata);
        // There and back again.
        for (const QPointF p : {QPointF(150, 100), QPointF(-37.5, 812.25), QPointF(100, 100)})
            esperarPerto(G::paraCena(v, G::paraLocal(v, p)), p);
        EXPECT_EQ(G::centro(v), QPointF(100, 100));
    }
}

TEST(GeometriaPlanta, QuarterTurnsAreExact) {
    // A resize snaps 2|q| to the nearest 10, so 85 must stay 85: the rounding
    // noise of a plain cosine of 90 degrees would make it 84.99999999999999
    // and the spot 80 wide instead of 90. Scene points of a spot at
    // (1000, 700) whose local x is 42.5, the other axis 100 away.
    struct Caso {
        double rotacao;
        QPointF cena;
        QPointF local;
    };
    const Caso casos[] = {
        {90, {900, 742.5}, {42.5, 100}},   {90, {1100, 742.5}, {42.5, -100}},
        {180, {957.5, 600}, {42.5, 100}},  {180, {957.5, 800}, {42.5, -100}},
        {270, {1100, 657.5}, {42.5, 100}}, {270, {900, 657.5}, {42.5, -100}},
        {-90, {900, 657.5}, {42.5, -100}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.rotacao << " at " << c.cena.x() << ", " << c.cena.y());
        const Vaga v = vaga(1000, 700, 60, 120, c.rotacao);
        const QPointF q = G::paraLocal(v, c.cena);
        EXPECT_EQ(q, c.local);
        EXPECT_EQ(G::encaixar(2 * std::abs(q.x())), 90);
        EXPECT_EQ(G::paraCena(v, c.local), c.cena);
    }
}

TEST(GeometriaPlanta, ContainsTheSpotWithItsEdges) {
    struct Caso {
        double rotacao;
        QPointF ponto;
        double folga;
        bool dentro;
    };
    const Caso casos[] = {
        // Turned by 90 degrees the spot lies across: 120 wide, 60 high.
        {90, {150, 100}, 0, true},
        {90, {100, 150}, 0, false},
        {90, {100, 150}, 20, true},
        {90, {100, 150.0001}, 20, false},
        // Edges and corners count as inside, at every quarter turn.
        {0, {130, 160}, 0, true},
        {0, {130.001, 100}, 0, false},
        {0, {100, 39.999}, 0, false},
        {180, {70, 40}, 0, true},
        {270, {160, 70}, 0, true},
        {90, {40, 130}, 0, true},
        {0, {136, 166}, 6, true},
        {0, {136.01, 100}, 6, false},
        // An odd angle: the turned corner is inside, a point just past it
        // along the spot's own diagonal is not.
        {30, {100 + 15 * std::sqrt(3.0) - 30, 100 + 15 + 30 * std::sqrt(3.0)}, 0, true},
        {30,
         {100 + 15 * std::sqrt(3.0) - 30 + 0.01, 100 + 15 + 30 * std::sqrt(3.0) + 0.02},
         0,
         false},
        {30, {100, 100}, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.rotacao << " at " << c.ponto.x() << ", " << c.ponto.y()
                                        << " grown by " << c.folga);
        EXPECT_EQ(G::contem(vaga(100, 100, 60, 120, c.rotacao), c.ponto, c.folga), c.dentro);
    }
}

TEST(GeometriaPlanta, BoundsHoldEverySpotAtAnyRotation) {
    EXPECT_FALSE(G::limites({}).has_value());

    const auto um = G::limites({vaga(100, 100, 60, 120, 37)});
    ASSERT_TRUE(um);
    EXPECT_NEAR(um->left(), 32.92, 0.005);
    EXPECT_NEAR(um->top(), 32.92, 0.005);
    EXPECT_NEAR(um->right(), 167.08, 0.005);
    EXPECT_NEAR(um->bottom(), 167.08, 0.005);
    EXPECT_NEAR(um->width(), 134.16, 0.005);

    // The union: smallest left and top, largest right and bottom.
    const auto dois = G::limites({vaga(100, 100, 60, 120), vaga(1500, 40, 30, 40, 90)});
    ASSERT_TRUE(dois);
    EXPECT_NEAR(dois->left(), 100 - std::hypot(60, 120) / 2, 1e-9);
    EXPECT_NEAR(dois->top(), 40 - 25, 1e-9);
    EXPECT_NEAR(dois->right(), 1500 + 25, 1e-9);
    EXPECT_NEAR(dois->bottom(), 100 + std::hypot(60, 120) / 2, 1e-9);
}

TEST(GeometriaPlanta, SnapsToTensWithHalvesAwayFromZero) {
    const std::pair<double, double> casos[] = {
        {685, 690},   {684.9, 680}, {675, 680}, {695, 700},     {5, 10},      {4.999, 0}, {-5, -10},
        {-685, -690}, {-684, -680}, {0, 0},     {1234.5, 1230}, {1995, 2000}, {12.5, 10}, {-0.4, 0},
    };
    for (const auto& [valor, esperado] : casos) {
        SCOPED_TRACE(valor);
        EXPECT_EQ(G::encaixar(valor), esperado);
        // Never "-0" (a text of the value would show the sign).
        EXPECT_FALSE(std::signbit(G::encaixar(valor)) && esperado == 0);
    }
}

TEST(GeometriaPlanta, ClampsIntoTheCanvasAndNormalisesAngles) {
    EXPECT_EQ(G::limitarAoCanvas({-5, 1500}), QPointF(0, 1400));
    EXPECT_EQ(G::limitarAoCanvas({2500, -1}), QPointF(2000, 0));
    EXPECT_EQ(G::limitarAoCanvas({1999.5, 0.5}), QPointF(1999.5, 0.5));

    const std::pair<double, double> angulos[] = {
        {-15, 345}, {720, 0},   {360, 0},   {375, 15},   {-360, 0},
        {0, 0},     {-345, 15}, {7.5, 7.5}, {-1e-14, 0},
    };
    for (const auto& [graus, esperado] : angulos) {
        SCOPED_TRACE(graus);
        const double r = G::normalizarGraus(graus);
        EXPECT_EQ(r, esperado);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 360);
    }
}

TEST(GeometriaPlanta, NextIdentifierCountsPastTheLargestNumberOfTheBase) {
    struct Caso {
        QString base;
        QStringList existentes;
        QString esperado;
    };
    const Caso casos[] = {
        {u"A"_qs, {}, u"A01"_qs},
        {u"A"_qs, {u"A01"_qs, u"A02"_qs, u"A7"_qs}, u"A08"_qs},
        {u"A"_qs, {u"A99"_qs}, u"A100"_qs},
        {u"A"_qs, {u"A09"_qs}, u"A10"_qs},
        // Another base, another case, a letter after the digits, no digits.
        {u"A"_qs, {u"AB1"_qs, u"a05"_qs, u"A1B"_qs, u"A"_qs, u"M03"_qs}, u"A01"_qs},
        {u"M"_qs, {u"M010"_qs}, u"M11"_qs},
        // Only ASCII digits count (Arabic-Indic three, full-width seven).
        {u"A"_qs, {u"A\u0663"_qs, u"A\uFF17"_qs, u"A04"_qs}, u"A05"_qs},
        // The base is literal text, not a pattern.
        {u"A."_qs, {u"AB05"_qs, u"A.07"_qs}, u"A.08"_qs},
        {u"P+"_qs, {u"PP9"_qs, u"P+3"_qs}, u"P+04"_qs},
        // Numbers past 32 and 64 bits stay exact.
        {u"A"_qs, {u"A99999999999"_qs}, u"A100000000000"_qs},
        {u"A"_qs, {u"A99999999999999999999"_qs, u"A5"_qs}, u"A100000000000000000000"_qs},
        {u"A"_qs, {u"A0009"_qs, u"A10"_qs}, u"A11"_qs},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message()
                     << c.base.toStdString() << " over " << c.existentes.join(u',').toStdString());
        EXPECT_EQ(G::proximoIdentificador(c.base, c.existentes), c.esperado);
    }
}

TEST(GeometriaPlanta, SuccessorCountsUpTheTrailingNumberKeepingItsWidth) {
    struct Caso {
        QString identificador;
        QStringList existentes;
        QString esperado;
    };
    const Caso casos[] = {
        {u"A09"_qs, {u"A09"_qs, u"A10"_qs}, u"A11"_qs},
        {u"A09"_qs, {u"A09"_qs}, u"A10"_qs},
        {u"A99"_qs, {u"A99"_qs}, u"A100"_qs},
        {u"B9"_qs, {}, u"B10"_qs},
        {u"007"_qs, {u"007"_qs}, u"008"_qs},
        {u"A009"_qs, {}, u"A010"_qs},
        {u"A0"_qs, {}, u"A1"_qs},
        {u"A01"_qs, {u"A01"_qs, u"A02"_qs, u"A03"_qs, u"A05"_qs}, u"A04"_qs},
        // The comparison is exact: another case does not take the name.
        {u"a1"_qs, {u"A2"_qs}, u"a2"_qs},
        // No trailing digits: the next number of the whole text.
        {u"PCD"_qs, {u"PCD"_qs}, u"PCD01"_qs},
        {u"PCD"_qs, {u"PCD01"_qs, u"PCD02"_qs}, u"PCD03"_qs},
        {u"X1Y"_qs, {}, u"X1Y01"_qs},
        {u"A\u0663"_qs, {}, u"A\u066301"_qs},
        {u"Z99999999999"_qs, {}, u"Z100000000000"_qs},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.identificador.toStdString());
        EXPECT_EQ(G::sucessor(c.identificador, c.existentes), c.esperado);
    }
}

TEST(GeometriaPlanta, RowsOfTenAroundTheWishedCentrePushedInsideTheCanvas) {
    EXPECT_TRUE(G::fileiras(0, {60, 120}, {1000, 700}).isEmpty());
    EXPECT_TRUE(G::fileiras(-3, {60, 120}, {1000, 700}).isEmpty());

    EXPECT_EQ(G::fileiras(1, {60, 120}, {1000, 700}), (QList<QPointF>{{1000, 700}}));

    const auto vinteECinco = G::fileiras(25, {60, 120}, {1000, 700});
    ASSERT_EQ(vinteECinco.size(), 25);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(vinteECinco[i], QPointF(690 + 70 * i, 540)) << i;
    EXPECT_EQ(vinteECinco[10], QPointF(690, 700));
    EXPECT_EQ(vinteECinco[20], QPointF(690, 860));
    EXPECT_EQ(vinteECinco[24], QPointF(970, 860));

    // Pushed back inside from the bottom-left corner.
    const auto doze = G::fileiras(12, {60, 120}, {30, 1390});
    ASSERT_EQ(doze.size(), 12);
    EXPECT_EQ(doze.first(), QPointF(30, 1180));
    EXPECT_EQ(doze.last(), QPointF(100, 1340));
}

TEST(GeometriaPlanta, TwoHundredMotorcyclesStayOnTheCanvas) {
    // Twenty rows of ten would reach y 2130: the rows grow to 16 spots, 13
    // rows in all, inside the canvas.
    const auto centros = G::fileiras(200, {34, 70}, {1000, 700});
    ASSERT_EQ(centros.size(), 200);
    EXPECT_EQ(centros[0], QPointF(630, 40));
    EXPECT_EQ(centros[15], QPointF(630 + 15 * 50, 40));
    EXPECT_EQ(centros[16], QPointF(630, 150));
    EXPECT_EQ(centros[199], QPointF(630 + 7 * 50, 40 + 12 * 110));
}

// Every quantity the bulk dialog accepts, of either type, around the middle
// and the corners: rows of ten while they fit, every spot wholly on the
// canvas, on snapped positions, none overlapping the next.
TEST(GeometriaPlanta, EveryBulkBlockLiesOnTheCanvas) {
    struct Tipo {
        QSizeF tamanho;
        int maxComFileirasDeDez;
    };
    const Tipo tipos[] = {{{60, 120}, 90}, {{34, 70}, 130}};
    const QPointF centros[] = {{1000, 700}, {0, 0}, {2000, 1400}, {0, 1400}, {1995, 5}};
    for (const Tipo& tipo : tipos) {
        const double w = tipo.tamanho.width();
        const double h = tipo.tamanho.height();
        for (const QPointF desejado : centros) {
            for (int n = 1; n <= G::loteMaximo; ++n) {
                SCOPED_TRACE(testing::Message() << n << " of " << w << " x " << h << " around "
                                                << desejado.x() << ", " << desejado.y());
                const auto lista = G::fileiras(n, tipo.tamanho, desejado);
                ASSERT_EQ(lista.size(), n);
                int naPrimeiraFileira = 0;
                for (const QPointF c : lista) {
                    ASSERT_GE(c.x() - w / 2, 0);
                    ASSERT_LE(c.x() + w / 2, 2000);
                    ASSERT_GE(c.y() - h / 2, 0);
                    ASSERT_LE(c.y() + h / 2, 1400);
                    ASSERT_EQ(G::encaixar(c.x()), c.x());
                    ASSERT_EQ(G::encaixar(c.y()), c.y());
                    if (c.y() == lista[0].y())
                        ++naPrimeiraFileira;
                }
                if (n <= tipo.maxComFileirasDeDez)
                    EXPECT_EQ(naPrimeiraFileira, std::min(n, 10));
                else
                    EXPECT_GT(naPrimeiraFileira, 10);
                for (int i = 1; i < n; ++i) {
                    const bool mesmaFileira = lista[i].y() == lista[i - 1].y();
                    if (mesmaFileira)
                        ASSERT_GE(lista[i].x() - lista[i - 1].x(), w + 10);
                    else
                        ASSERT_GE(lista[i].y() - lista[i - 1].y(), h + 40);
                }
            }
        }
    }
}
