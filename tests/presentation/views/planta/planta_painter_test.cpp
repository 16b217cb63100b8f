// The floor plan's drawing: the vehicles' curves and frames, and painted
// images probed at known points (each spot here is 60 x 120 at (100, 100)
// unless said, painted at one pixel per unit).

#include "presentation/views/planta/geometria_planta.h"
#include "presentation/views/planta/planta_painter.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace vallora;

namespace {

const QSize tamanhoImagem(400, 300);

Vaga vaga(const QString& id, double x = 100, double y = 100, double rotacao = 0,
          TipoVeiculo tipo = TipoVeiculo::carro) {
    Vaga v;
    v.id = id;
    v.identificador = id.toUpper();
    v.tipo = tipo;
    v.x = x;
    v.y = y;
    v.largura = largura(tipo);
    v.altura = altura(tipo);
    v.rotacao = rotacao;
    return v;
}

OcupacaoVaga entrada(Vaga v, EstadoVaga estado, CorVeiculo cor = CorVeiculo::vermelho) {
    OcupacaoVaga o{v, estado, {}};
    if (v.bloqueada)
        o.estado = EstadoVaga::bloqueada;
    if (estado == EstadoVaga::ocupada) {
        MovimentacaoDetalhada m;
        m.movimentacao.id = "m-" + v.id;
        m.movimentacao.vagaId = v.id;
        m.movimentacao.cor = cor;
        m.veiculo.placa = "ABC1234";
        m.veiculo.tipo = v.tipo;
        o.movimentacao = m;
    }
    return o;
}

EntradasPlanta com(QList<OcupacaoVaga> ocupacao, bool escuro = false) {
    EntradasPlanta e;
    e.ocupacao = std::move(ocupacao);
    e.escuro = escuro;
    e.esquema = escuro ? AppTheme::escuroTema().esquema : AppTheme::claro().esquema;
    return e;
}

QImage pintar(const EntradasPlanta& e) {
    QImage img(tamanhoImagem, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    PlantaPainter(e).paint(p, GeometriaPlanta::canvas, QRectF(QPointF(0, 0), tamanhoImagem));
    p.end();
    return img;
}

// The pixel whose square starts at the spot's local point (x, y).
QRgb em(const QImage& img, const Vaga& v, QPointF local) {
    const QPointF c = GeometriaPlanta::paraCena(v, local);
    return img.pixel(int(std::floor(c.x() + 1e-6)), int(std::floor(c.y() + 1e-6)));
}

testing::AssertionResult perto(QRgb real, QRgb esperado) {
    const bool ok = std::abs(qRed(real) - qRed(esperado)) <= 3 &&
                    std::abs(qGreen(real) - qGreen(esperado)) <= 3 &&
                    std::abs(qBlue(real) - qBlue(esperado)) <= 3;
    if (ok)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << QString::number(real, 16).toStdString()
                                       << " != " << QString::number(esperado, 16).toStdString();
}

QRgb sobre(QRgb cor, double opacidade, QRgb fundo) {
    const auto mistura = [&](int a, int b) {
        return int(std::lround(a * opacidade + b * (1 - opacidade)));
    };
    return qRgb(mistura(qRed(cor), qRed(fundo)), mistura(qGreen(cor), qGreen(fundo)),
                mistura(qBlue(cor), qBlue(fundo)));
}

QRgb rgb(const QColor& c) {
    return c.rgba();
}

// ---- curves and frames ----------------------------------------------------------

TEST(PlantaPainterCurvas, TheTwoBezierCurvesAgainstAnIndependentSolution) {
    // Reference values solved by bisection on the curves' x, apart from this
    // code.
    struct Caso {
        double t, saida, entrada;
    };
    const Caso casos[] = {
        {0, 0, 0},
        {0.25, 0.846680512, 0.038683339},
        {0.5, 1.067552685, 0.145268361},
        {0.63, 1.086845804, 0.267382522},
        {1, 1, 1},
        // Held at the ends outside 0..1.
        {-0.5, 0, 0},
        {1.5, 1, 1},
    };
    for (const Caso& c : casos) {
        EXPECT_NEAR(easeOutBackPlanta(c.t), c.saida, 1e-6) << c.t;
        EXPECT_NEAR(easeInCubicPlanta(c.t), c.entrada, 1e-6) << c.t;
    }
}

TEST(PlantaPainterCurvas, ArrivalAndDepartureFrames) {
    struct Caso {
        bool chegando;
        double t;
        QuadroVeiculo quadro;
    };
    const double fimSaida = 300.0 / 380;
    const Caso casos[] = {
        // From 1.2 heights behind, at 0.92, overshooting near 0.63.
        {true, 0, {true, 1.2, 0.92, 1}},
        {true, 0.25, {true, 0.183983385, 0.987734441, 1}},
        {true, 0.63, {true, -0.104214965, 1.006947664, 1}},
        {true, 1, {true, 0, 1, 1}},
        // Forward, speeding up, fading over the last 30 % of the way, gone
        // at 300 of the 380 ms.
        {false, 0, {true, 0, 1, 1}},
        {false, 0.25, {true, -0.068328349, 1, 1}},
        {false, 0.63, {true, -0.644672613, 1, 1}},
        {false, 0.75, {true, -1.052411809, 1, 0.409967198}},
        {false, fimSaida, {false, -1.2, 1, 0}},
        {false, 1, {false, -1.2, 1, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.chegando ? "arrival " : "departure ") + std::to_string(c.t));
        const QuadroVeiculo q = animacaoVeiculo(c.chegando, c.t);
        EXPECT_EQ(q.visivel, c.quadro.visivel);
        if (!q.visivel)
            continue;
        EXPECT_NEAR(q.deslocamento, c.quadro.deslocamento, 1e-6);
        EXPECT_NEAR(q.escala, c.quadro.escala, 1e-6);
        EXPECT_NEAR(q.opacidade, c.quadro.opacidade, 1e-6);
    }
}

// ---- colours --------------------------------------------------------------------

TEST(PlantaPainter, EachStateFillsWithItsColoursInBothThemes) {
    for (const bool escuro : {false, true}) {
        SCOPED_TRACE(escuro ? "dark" : "light");
        Vaga livre = vaga("a1", 100, 100);
        Vaga ocupada = vaga("a2", 200, 100);
        Vaga bloqueada = vaga("a3", 300, 100);
        bloqueada.bloqueada = true;
        const QImage img =
            pintar(com({entrada(livre, EstadoVaga::livre), entrada(ocupada, EstadoVaga::ocupada),
                        entrada(bloqueada, EstadoVaga::bloqueada)},
                       escuro));
        const auto estilo = [&](EstadoVaga e) {
            return CoresVaga::estilo(e, escuro);
        };
        // Beside the vehicle and clear of the labels.
        EXPECT_TRUE(perto(em(img, livre, {-26, 10}), rgb(estilo(EstadoVaga::livre).fundo)));
        EXPECT_TRUE(perto(em(img, ocupada, {-27, 10}), rgb(estilo(EstadoVaga::ocupada).fundo)));
        // The hatch runs at 45 degrees every 14 units: on a line, then
        // half-way between two.
        EXPECT_TRUE(
            perto(em(img, bloqueada, {-26, 20}), rgb(estilo(EstadoVaga::bloqueada).corHachura)));
        EXPECT_TRUE(perto(em(img, bloqueada, {-26, 27}), rgb(estilo(EstadoVaga::bloqueada).fundo)));
        // The solid outlines.
        EXPECT_TRUE(perto(em(img, ocupada, {-30.5, 10}), rgb(estilo(EstadoVaga::ocupada).borda)));
        EXPECT_TRUE(
            perto(em(img, bloqueada, {-30.5, 10}), rgb(estilo(EstadoVaga::bloqueada).borda)));
        // The background between grid lines.
        EXPECT_TRUE(
            perto(img.pixel(375, 275), escuro ? CoresVaga::fundoEscuro : CoresVaga::fundoClaro));
    }
}

TEST(PlantaPainter, HighlightSelectionAndLongStayOutlines) {
    const Vaga v = vaga("a1");
    const QRgb claro = CoresVaga::fundoClaro;

    EntradasPlanta e = com({entrada(v, EstadoVaga::ocupada)});
    e.destacadaId = v.id;
    QImage img = pintar(e);
    // The amber glow 10 units around the spot.
    EXPECT_TRUE(perto(em(img, v, {-36, 10}), sobre(CoresVaga::destaque, 0.45, claro)));

    // Selected and in long stay: the amber ring 4 out, the outline red and 3
    // wide.
    e = com({entrada(v, EstadoVaga::ocupada)});
    e.selecionadaId = v.id;
    e.emAlerta = {v.id};
    img = pintar(e);
    EXPECT_TRUE(perto(em(img, v, {-35, 10}), CoresVaga::destaque));
    EXPECT_TRUE(perto(em(img, v, {-31, 10}), CoresVaga::permanencia));
    EXPECT_TRUE(perto(em(img, v, {-30, 10}), CoresVaga::permanencia));
    // The long-stay disc (r 12) over the top-right corner, off its glyph.
    EXPECT_TRUE(perto(em(img, v, {30 - 4.8, -60 + 4.8 + 10}), CoresVaga::permanencia));

    // Selected without the alert: the theme's primary colour.
    e.emAlerta.clear();
    img = pintar(e);
    EXPECT_TRUE(perto(em(img, v, {-31, 10}), rgb(e.esquema.primary)));
}

TEST(PlantaPainter, AFreeSpotsDashesCloseWhenSelected) {
    const Vaga v = vaga("a1");
    const EstiloVaga livre = CoresVaga::estilo(EstadoVaga::livre, false);
    // The column just inside the left edge, between the rounded corners.
    const auto contar = [&](const QImage& img, QRgb cor) {
        int n = 0;
        for (int y = 50 + 10; y < 150 - 10; ++y)
            n += perto(img.pixel(70, y), cor) ? 1 : 0;
        return n;
    };
    EntradasPlanta e = com({entrada(v, EstadoVaga::livre)});
    QImage img = pintar(e);
    EXPECT_GT(contar(img, rgb(livre.borda)), 30);
    EXPECT_GT(contar(img, rgb(livre.fundo)), 15); // the gaps

    e.selecionadaId = v.id;
    img = pintar(e);
    EXPECT_EQ(contar(img, rgb(e.esquema.primary)), 80);
}

TEST(PlantaPainter, TheHandleOnlyInEditMode) {
    const Vaga v = vaga("a1");
    EntradasPlanta e = com({entrada(v, EstadoVaga::livre)});
    e.selecionadaId = v.id;
    const QPointF anel(30 + 11, 60); // on the handle's ring, off the spot
    QImage img = pintar(e);
    EXPECT_TRUE(perto(em(img, v, anel), CoresVaga::fundoClaro));

    e.modoEdicao = true;
    img = pintar(e);
    EXPECT_TRUE(perto(em(img, v, anel), rgb(e.esquema.onPrimary)));
    EXPECT_TRUE(perto(em(img, v, {30 + 4, 60 + 4}), rgb(e.esquema.primary)));
}

TEST(PlantaPainter, CategoryAndReservationMarks) {
    // The bottom corners' discs, probed off their glyphs.
    struct Caso {
        CategoriaVaga categoria;
        bool reservada;
        QRgb esquerda, direita;
    };
    const QRgb fundo = CoresVaga::estilo(EstadoVaga::livre, false).fundo.rgba();
    const Caso casos[] = {
        {CategoriaVaga::comum, false, fundo, fundo},
        {CategoriaVaga::pcd, false, CoresVaga::pcd, fundo},
        {CategoriaVaga::idoso, true, CoresVaga::idoso, CoresVaga::reserva},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.categoria));
        Vaga v = vaga("a1");
        v.categoria = c.categoria;
        EntradasPlanta e = com({entrada(v, EstadoVaga::livre)});
        if (c.reservada)
            e.reservadas = {v.id};
        const QImage img = pintar(e);
        // r = 12 on a 60-wide spot: centres 15 in from the corner.
        EXPECT_TRUE(perto(em(img, v, {-15, 45 + 10}), c.esquerda));
        EXPECT_TRUE(perto(em(img, v, {15, 45 + 10}), c.direita));
    }
}

// ---- geometry of the drawing ----------------------------------------------------------

TEST(PlantaPainter, LabelsStayUprightWhileTheVehicleTurns) {
    // A free spot's label and icon at 180 degrees read as at 0, and at 270
    // as at 90; only the frame's inside is compared (the dashes of the
    // outline start elsewhere once turned).
    const auto interior = [](double angulo) {
        const Vaga v = vaga("a1", 100, 100, angulo);
        const QImage img = pintar(com({entrada(v, EstadoVaga::livre)}));
        const bool deitada = std::fmod(angulo, 180) != 0;
        const QRect r = deitada ? QRect(50, 80, 100, 40) : QRect(80, 50, 40, 100);
        return img.copy(r);
    };
    const auto iguais = [](const QImage& a, const QImage& b) {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!perto(a.pixel(x, y), b.pixel(x, y)))
                    return testing::AssertionFailure() << "differs at " << x << ", " << y;
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(iguais(interior(0), interior(180)));
    EXPECT_TRUE(iguais(interior(90), interior(270)));

    // The vehicle does turn: its right headlight, up on screen at 0, is down
    // on the other side at 180.
    const QRgb farol = 0xFFFEF3C7;
    const QPointF local(10.5, -36.3); // design (29.5, 9) at scale 1.17
    QImage img = pintar(com({entrada(vaga("a1"), EstadoVaga::ocupada)}));
    EXPECT_TRUE(perto(em(img, vaga("a1"), local), farol));
    const Vaga virada = vaga("a1", 100, 100, 180);
    img = pintar(com({entrada(virada, EstadoVaga::ocupada)}));
    EXPECT_TRUE(perto(em(img, virada, local), farol));
    EXPECT_FALSE(perto(em(img, vaga("a1"), local), farol));
}

TEST(PlantaPainter, ADraggedSpotIsDrawnWhereTheDraftIs) {
    const Vaga v = vaga("a1");
    EntradasPlanta e = com({entrada(v, EstadoVaga::ocupada)});
    Vaga r = v;
    r.x = 300;
    r.y = 180;
    e.rascunho = r;
    const QImage img = pintar(e);
    const QRgb ocupada = CoresVaga::estilo(EstadoVaga::ocupada, false).fundo.rgba();
    EXPECT_TRUE(perto(em(img, r, {-27, 10}), ocupada));
    EXPECT_TRUE(perto(em(img, v, {-27, 10}), CoresVaga::fundoClaro));
}

TEST(PlantaPainter, AtRestArrivalsAreParkedAndDeparturesGone) {
    const Vaga chegou = vaga("a1", 100, 100);
    const Vaga saiu = vaga("a2", 200, 100);
    const QList<OcupacaoVaga> lista{entrada(chegou, EstadoVaga::ocupada),
                                    entrada(saiu, EstadoVaga::livre)};
    EntradasPlanta animada = com(lista);
    animada.transicao = {1, {chegou.id}, {{saiu.id, {TipoVeiculo::carro, CorVeiculo::azul}}}};

    // With motion off the progress is 1 at once: the same picture as no
    // transition at all.
    animada.progresso = 1;
    EXPECT_TRUE(pintar(animada) == pintar(com(lista)));

    // Early on, the arriving car is still behind its spot (the spot's fill
    // shows where it will park) and the leaving one has barely moved.
    const QPointF lateral(-16, 6); // design (6.3, 45.1): the body
    const QRgb ocupada = CoresVaga::estilo(EstadoVaga::ocupada, false).fundo.rgba();
    EXPECT_TRUE(perto(em(pintar(com(lista)), chegou, lateral), cor(CorVeiculo::vermelho)));
    animada.progresso = 0.1;
    const QImage inicio = pintar(animada);
    EXPECT_TRUE(perto(em(inicio, chegou, lateral), ocupada));
    EXPECT_TRUE(perto(em(inicio, saiu, lateral), cor(CorVeiculo::azul)));
}

// A parked vehicle is copied from a picture made for the view; it must sit
// where its shapes drawn straight onto the plan would, at every quarter turn
// of its spot and at a zoom and an offset off the pixel grid.
TEST(PlantaPainter, AParkedVehicleLandsWhereItsShapesWould) {
    QTransform vista;
    vista.translate(0.3, 0.6);
    vista.scale(1.37, 1.37);
    const auto pintarCom = [&](const EntradasPlanta& e,
                               const std::function<void(QPainter&)>& mais) {
        QImage img(tamanhoImagem, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter p(&img);
        p.setTransform(vista);
        PlantaPainter(e).paint(p, GeometriaPlanta::canvas,
                               vista.inverted().mapRect(QRectF(QPointF(0, 0), tamanhoImagem)));
        mais(p);
        p.end();
        return img;
    };
    for (const double rotacao : {0.0, 90.0, 180.0, 270.0}) {
        SCOPED_TRACE(rotacao);
        Vaga v = vaga("a1", 110, 105, rotacao);
        v.identificador.clear(); // no tag over the vehicle
        const QImage real = pintarCom(com({entrada(v, EstadoVaga::ocupada)}), [](QPainter&) {});
        // The same spot without its vehicle, and the vehicle's shapes on it.
        OcupacaoVaga vazia = entrada(v, EstadoVaga::ocupada);
        vazia.movimentacao.reset();
        const QImage esperado = pintarCom(com({vazia}), [&](QPainter& p) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(v.x, v.y);
            p.rotate(v.rotacao);
            DesenhoVeiculo::desenhar(p, {0.78 * v.largura, 0.82 * v.altura},
                                     QColor::fromRgba(cor(CorVeiculo::vermelho)),
                                     TipoVeiculo::carro);
            p.restore();
        });
        // Edges differ by a shade where the picture's antialiasing meets the
        // plan's (a few hundred of the vehicle's 8,600 pixels); a vehicle
        // misplaced by a pixel, turned or scaled differs by far along them.
        int longe = 0;
        int diferentes = 0;
        for (int y = 0; y < real.height(); ++y)
            for (int x = 0; x < real.width(); ++x) {
                const QRgb a = real.pixel(x, y), b = esperado.pixel(x, y);
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                diferentes += d > 3;
                longe += d > 48;
            }
        EXPECT_LT(diferentes, 1000);
        EXPECT_EQ(longe, 0);
    }
}

TEST(PlantaPainter, AVehicleFadingOutIsOneLayer) {
    // Composited as one layer, the body over its shadow shows the body's
    // colour at the opacity; shape by shape the shadow would darken it.
    QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(50, 50);
    DesenhoVeiculo::desenhar(p, {40, 80}, QColor::fromRgba(cor(CorVeiculo::vermelho)),
                             TipoVeiculo::carro, 0.5);
    p.end();
    // Design (6, 45): the body over the shadow.
    EXPECT_TRUE(perto(img.pixel(50 - 20 + 6, 50 - 40 + 45),
                      sobre(cor(CorVeiculo::vermelho), 0.5, 0xFFFFFFFF)));

    // Nothing for an empty box; a box wider than tall lays the car down.
    QImage vazia(100, 100, QImage::Format_ARGB32_Premultiplied);
    vazia.fill(Qt::white);
    QImage copia = vazia;
    QPainter q(&copia);
    q.translate(50, 50);
    DesenhoVeiculo::desenhar(q, {0, 80}, Qt::red, TipoVeiculo::carro);
    DesenhoVeiculo::desenhar(q, {40, 80}, Qt::red, TipoVeiculo::moto, 0);
    q.end();
    EXPECT_EQ(copia, vazia);

    QImage deitado(100, 100, QImage::Format_ARGB32_Premultiplied);
    deitado.fill(Qt::white);
    QPainter d(&deitado);
    d.translate(50, 50);
    DesenhoVeiculo::desenhar(d, {80, 40}, QColor::fromRgba(cor(CorVeiculo::vermelho)),
                             TipoVeiculo::carro);
    d.end();
    // Turned clockwise: the front (top of the design) faces right.
    EXPECT_TRUE(perto(deitado.pixel(50 + 31, 50 + 9), 0xFFFEF3C7));
    EXPECT_TRUE(perto(deitado.pixel(50 - 30, 50), cor(CorVeiculo::vermelho)));
}

TEST(PlantaPainter, RepaintsOnlyWhenAnInputChanged) {
    const Vaga v = vaga("a1");
    const EntradasPlanta base = com({entrada(v, EstadoVaga::livre)});
    const PlantaPainter anterior(base);
    EXPECT_FALSE(PlantaPainter(base).shouldRepaint(anterior));

    const std::vector<std::function<void(EntradasPlanta&)>> mudancas{
        [&](EntradasPlanta& e) { e.ocupacao = {entrada(v, EstadoVaga::ocupada)}; },
        [](EntradasPlanta& e) { e.selecionadaId = "a1"; },
        [&](EntradasPlanta& e) { e.rascunho = v; },
        [](EntradasPlanta& e) { e.destacadaId = "a1"; },
        [](EntradasPlanta& e) { e.modoEdicao = true; },
        [](EntradasPlanta& e) { e.escuro = true; },
        [](EntradasPlanta& e) { e.esquema.primary = Qt::red; },
        [](EntradasPlanta& e) { e.esquema.outlineVariant = Qt::red; },
        [](EntradasPlanta& e) { e.reservadas = {"a1"}; },
        [](EntradasPlanta& e) { e.emAlerta = {"a1"}; },
        [](EntradasPlanta& e) { e.transicao.geracao = 1; },
        [](EntradasPlanta& e) { e.progresso = 0.5; },
    };
    for (std::size_t i = 0; i < mudancas.size(); ++i) {
        EntradasPlanta e = base;
        mudancas[i](e);
        EXPECT_TRUE(PlantaPainter(e).shouldRepaint(anterior)) << i;
    }
}

TEST(PlantaPainter, TheIconNamesAreLigaturesOfTheIconFont) {
    // A name the font does not know is drawn as its letters.
    QFont f(QStringLiteral("Material Icons"));
    f.setPixelSize(64);
    const QFontMetricsF fm(f);
    for (const char* nome :
         {"directions_car", "two_wheeler", "lock", "accessible", "bookmark", "schedule"})
        EXPECT_LE(fm.horizontalAdvance(QString::fromLatin1(nome)), 64.5) << nome;
}

// Pictures of a small plan beside the suite, in both themes, at twice the
// size: each state, the marks, a turned spot, a long name, the selection
// with its handle, a car arriving and one leaving.
TEST(PlantaPainter, PicturesOfASmallPlan) {
    QList<OcupacaoVaga> lista;
    Vaga livre = vaga("a01", 60, 90);
    livre.categoria = CategoriaVaga::pcd;
    lista << entrada(livre, EstadoVaga::livre);
    lista << entrada(vaga("a02", 130, 90), EstadoVaga::ocupada, CorVeiculo::prata);
    Vaga bloqueada = vaga("a03", 200, 90);
    bloqueada.bloqueada = true;
    lista << entrada(bloqueada, EstadoVaga::bloqueada);
    Vaga idoso = vaga("a04", 270, 90, 180);
    idoso.categoria = CategoriaVaga::idoso;
    lista << entrada(idoso, EstadoVaga::ocupada, CorVeiculo::amarelo);
    lista << entrada(vaga("m01", 330, 70, 0, TipoVeiculo::moto), EstadoVaga::ocupada,
                     CorVeiculo::preto);
    lista << entrada(vaga("m02", 330, 150, 90, TipoVeiculo::moto), EstadoVaga::livre);
    Vaga longo = vaga("estacionamento1", 60, 230, 90);
    lista << entrada(longo, EstadoVaga::livre);
    lista << entrada(vaga("a05", 170, 230, 30), EstadoVaga::ocupada, CorVeiculo::azul);
    lista << entrada(vaga("a06", 250, 230), EstadoVaga::ocupada);
    lista << entrada(vaga("a07", 330, 240), EstadoVaga::livre);

    const QString pasta = QStringLiteral(VALLORA_PASTA_CAPTURAS);
    QDir().mkpath(pasta);
    for (const bool escuro : {false, true}) {
        EntradasPlanta e = com(lista, escuro);
        e.modoEdicao = true;
        e.selecionadaId = "a05";
        e.emAlerta = {"a05", "a02"};
        e.reservadas = {"a01", "a04"};
        e.destacadaId = "a06";
        e.transicao = {1, {"a06"}, {{"a07", {TipoVeiculo::carro, CorVeiculo::verde}}}};
        e.progresso = 0.4;
        QImage img(QSize(800, 600), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter p(&img);
        p.scale(2, 2);
        PlantaPainter(e).paint(p, GeometriaPlanta::canvas, QRectF(0, 0, 400, 300));
        p.end();
        EXPECT_TRUE(img.save(pasta + (escuro ? "/planta_escuro.png" : "/planta_claro.png")));
    }
}

} // namespace
