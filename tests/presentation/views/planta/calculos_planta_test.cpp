#include "presentation/views/planta/calculos_planta.h"

#include <gtest/gtest.h>

using namespace vallora;
using namespace std::chrono_literals;

namespace {

const Instante T0 = Instante::utc(QDate(2025, 3, 10), QTime(12, 0));

Vaga vaga(const QString& id, double x = 100, double y = 100, double rotacao = 0) {
    Vaga v;
    v.id = id;
    v.identificador = id.toUpper();
    v.x = x;
    v.y = y;
    v.largura = 60;
    v.altura = 120;
    v.rotacao = rotacao;
    return v;
}

MovimentacaoDetalhada movimento(const QString& id, const QString& vagaId, const QString& placa,
                                std::optional<CorVeiculo> cor = {},
                                TipoVeiculo tipo = TipoVeiculo::carro, Instante entrada = T0) {
    MovimentacaoDetalhada m;
    m.movimentacao.id = id;
    m.movimentacao.vagaId = vagaId;
    m.movimentacao.cor = cor;
    m.movimentacao.entradaInformadaEm = entrada;
    m.veiculo.placa = placa;
    m.veiculo.tipo = tipo;
    return m;
}

OcupacaoVaga livre(const QString& id) {
    return {vaga(id), EstadoVaga::livre, {}};
}
OcupacaoVaga bloqueada(const QString& id) {
    return {vaga(id), EstadoVaga::bloqueada, {}};
}
OcupacaoVaga ocupada(const QString& id, const MovimentacaoDetalhada& m) {
    return {vaga(id), EstadoVaga::ocupada, m};
}

} // namespace

TEST(CalculosPlanta, TheSpotDrawnLastWinsAndTheDraftStandsInForItsEntry) {
    // a and b overlap around (100, 100); c lies across at (300, 100).
    QList<OcupacaoVaga> o{livre(u"a"_qs), livre(u"b"_qs), livre(u"c"_qs)};
    o[1].vaga.x = 120;
    o[2].vaga = vaga(u"c"_qs, 300, 100, 90);

    EXPECT_EQ(CalculosPlanta::vagaNoPonto(o, {}, {110, 100}), 1);
    EXPECT_EQ(CalculosPlanta::vagaNoPonto(o, {}, {75, 100}), 0);
    EXPECT_EQ(CalculosPlanta::vagaNoPonto(o, {}, {355, 100}), 2); // across: 120 wide
    EXPECT_EQ(CalculosPlanta::vagaNoPonto(o, {}, {300, 140}), -1);
    EXPECT_EQ(CalculosPlanta::vagaNoPonto(o, {}, {1000, 1000}), -1);
    EXPECT_EQ(CalculosPlanta::vagaNoPonto({}, {}, {100, 100}), -1);

    // b dragged away: its old place now hits a, its new place hits b.
    Vaga rascunho = o[1].vaga;
    rascunho.x = 700;
    EXPECT_EQ(CalculosPlanta::vagaNoPonto(o, rascunho, {110, 100}), 0);
    EXPECT_EQ(CalculosPlanta::vagaNoPonto(o, rascunho, {700, 100}), 1);
    // A draft of a spot that is not in the list is not hit.
    EXPECT_EQ(CalculosPlanta::vagaNoPonto(o, vaga(u"z"_qs, 900, 900), {900, 900}), -1);
}

TEST(CalculosPlanta, TransitionsNameArrivalsAndDeparturesOnly) {
    const auto m1 = movimento(u"m1"_qs, u"a"_qs, u"ABC1234"_qs, CorVeiculo::vermelho);
    const auto m2 = movimento(u"m2"_qs, u"b"_qs, u"XYZ9K88"_qs, {}, TipoVeiculo::moto);
    const auto m3 = movimento(u"m3"_qs, u"a"_qs, u"DEF5678"_qs);

    // The first data is not animated.
    EXPECT_FALSE(CalculosPlanta::transicao({}, {ocupada(u"a"_qs, m1)}, 0));
    // Nothing changed: nothing to publish.
    const QList<OcupacaoVaga> base{ocupada(u"a"_qs, m1), ocupada(u"b"_qs, m2), livre(u"c"_qs),
                                   bloqueada(u"d"_qs)};
    EXPECT_FALSE(CalculosPlanta::transicao(base, base, 4));
    // Blocking or unblocking a free spot moves no vehicle.
    EXPECT_FALSE(CalculosPlanta::transicao(
        base, {ocupada(u"a"_qs, m1), ocupada(u"b"_qs, m2), bloqueada(u"c"_qs), livre(u"d"_qs)}, 4));

    // c fills, b empties (a motorcycle without a colour: the plate's), d is
    // removed from the list, a gets another occupant.
    const auto t = CalculosPlanta::transicao(
        base, {ocupada(u"a"_qs, m3), livre(u"b"_qs), ocupada(u"c"_qs, m2), livre(u"e"_qs)}, 4);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->geracao, 5);
    EXPECT_EQ(t->chegando, (QSet<QString>{u"a"_qs, u"c"_qs}));
    ASSERT_EQ(t->saindo.size(), 1);
    EXPECT_EQ(t->saindo.value(u"b"_qs),
              (OcupanteSaindo{TipoVeiculo::moto, corVeiculoPelaPlaca(u"XYZ9K88")}));

    // A departure keeps the movement's own colour.
    const auto saida = CalculosPlanta::transicao(base, {livre(u"a"_qs), ocupada(u"b"_qs, m2)}, 0);
    ASSERT_TRUE(saida);
    EXPECT_EQ(saida->geracao, 1);
    EXPECT_TRUE(saida->chegando.isEmpty());
    EXPECT_EQ(saida->saindo.value(u"a"_qs),
              (OcupanteSaindo{TipoVeiculo::carro, CorVeiculo::vermelho}));
    // A spot that left the list with its vehicle gets no departure.
    EXPECT_FALSE(CalculosPlanta::transicao(base, {ocupada(u"b"_qs, m2)}, 0));
}

TEST(CalculosPlanta, ReservedAndLongStaySets) {
    auto reserva = [](const QString& vaga, Instante inicio, std::optional<Instante> fim,
                      bool cancelada = false) {
        ReservaVaga r;
        r.vagaId = vaga;
        r.inicio = inicio;
        r.fim = fim;
        r.cancelada = cancelada;
        return r;
    };
    const QList<ReservaVaga> reservas{
        reserva(u"a"_qs, T0, T0 + 1h),       // starts now: in force
        reserva(u"b"_qs, T0 - 1h, T0),       // ended now
        reserva(u"c"_qs, T0 + 1s, {}),       // not yet
        reserva(u"d"_qs, T0 - 1h, {}, true), // cancelled
        reserva(u"e"_qs, T0 - 24h, {}),      // open-ended
        reserva(u"e"_qs, T0 - 2h, T0 - 1h),  // an older one of the same spot
    };
    EXPECT_EQ(CalculosPlanta::reservadasEm(reservas, T0), (QSet<QString>{u"a"_qs, u"e"_qs}));

    const QList<OcupacaoVaga> o{
        ocupada(u"a"_qs,
                movimento(u"m1"_qs, u"a"_qs, u"AAA1111"_qs, {}, TipoVeiculo::carro, T0 - 3h)),
        ocupada(u"b"_qs,
                movimento(u"m2"_qs, u"b"_qs, u"BBB2222"_qs, {}, TipoVeiculo::carro, T0 - 3h + 1us)),
        livre(u"c"_qs),
    };
    EXPECT_EQ(CalculosPlanta::emAlertaEm(o, std::chrono::hours(3), T0), QSet<QString>{u"a"_qs});
    EXPECT_EQ(CalculosPlanta::emAlertaEm(o, std::chrono::hours(2), T0),
              (QSet<QString>{u"a"_qs, u"b"_qs}));
    EXPECT_TRUE(CalculosPlanta::emAlertaEm(o, std::nullopt, T0).isEmpty());
}

TEST(CalculosPlanta, FramingOfTheHighlightAllSpotsOrTheEmptyCanvas) {
    const QList<OcupacaoVaga> um{livre(u"a"_qs)};
    EXPECT_FALSE(CalculosPlanta::enquadramento({0, 600}, um, {}));
    EXPECT_FALSE(CalculosPlanta::enquadramento({800, 0}, um, {}));

    // The highlighted spot at 1.6; an unknown id frames all spots.
    QList<OcupacaoVaga> dois{livre(u"a"_qs), livre(u"b"_qs)};
    dois[1].vaga.x = 1900;
    dois[1].vaga.y = 1300;
    EXPECT_EQ(CalculosPlanta::enquadramento({800, 600}, dois, u"b"_qs),
              (Enquadramento{{1900, 1300}, 1.6}));
    const auto todos = CalculosPlanta::enquadramento({800, 600}, dois, u"nenhuma"_qs);
    ASSERT_TRUE(todos);
    const double meia = std::hypot(60.0, 120.0) / 2 + 60;
    EXPECT_EQ(todos->ponto, QPointF(1000, 700));
    EXPECT_DOUBLE_EQ(todos->escala, std::min(800 / (1800 + 2 * meia), 600 / (1200 + 2 * meia)));

    // One spot fits at more than 2: held at 2. A tiny viewport: held at 0.2.
    EXPECT_EQ(CalculosPlanta::enquadramento({800, 600}, um, {}), (Enquadramento{{100, 100}, 2.0}));
    EXPECT_EQ(CalculosPlanta::enquadramento({30, 30}, um, {})->escala, 0.2);

    // No spots: the canvas centre at width / 900 within [0.3, 1.2].
    const std::pair<double, double> larguras[] = {{600, 600 / 900.0}, {200, 0.3}, {2000, 1.2}};
    for (const auto& [largura, escala] : larguras) {
        SCOPED_TRACE(largura);
        const auto e = CalculosPlanta::enquadramento({largura, 500}, {}, u"a"_qs);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->ponto, QPointF(1000, 700));
        EXPECT_DOUBLE_EQ(e->escala, escala);
    }
}
