/*
 * Checks how the state of each parking spot is derived from the spots and the open movements, and
 * how those states are then counted by vehicle type. The first step matches movements to spots by
 * id and attaches the winning movement; the second works on its result alone. The helpers build
 * just enough of a spot and a movement for this.
 */
#include "domain/relatorios/ocupacao.h"
#include "impressao.h"

#include <gtest/gtest.h>

using namespace vallora;

namespace {

Vaga vaga(const char16_t* id, TipoVeiculo tipo, bool bloqueada = false) {
    Vaga v;
    v.id = QString::fromUtf16(id);
    v.identificador = v.id;
    v.tipo = tipo;
    v.bloqueada = bloqueada;
    return v;
}

// The spot's id goes into vagaId and the whole spot into the detail, so the two agree whichever
// the calculation reads.
MovimentacaoDetalhada aberta(const char16_t* id, const Vaga& v) {
    MovimentacaoDetalhada d;
    d.movimentacao.id = QString::fromUtf16(id);
    d.movimentacao.vagaId = v.id;
    d.vaga = v;
    d.autorEntradaNome = u"Ana"_qs;
    return d;
}

QList<EstadoVaga> estados(const QList<OcupacaoVaga>& o) {
    QList<EstadoVaga> lista;
    for (const auto& e : o)
        lista << e.estado;
    return lista;
}

} // namespace

TEST(Ocupacao, StatesFollowOpenMovementsThenTheBlockFlag) {
    const Vaga a1 = vaga(u"a1", TipoVeiculo::carro);
    const Vaga a2 = vaga(u"a2", TipoVeiculo::carro, true);
    const Vaga a3 = vaga(u"a3", TipoVeiculo::carro, true);
    const Vaga m1 = vaga(u"m1", TipoVeiculo::moto);
    const Vaga m2 = vaga(u"m2", TipoVeiculo::moto);
    // Two open movements name a1: the later one in the list wins. a3 is
    // blocked but occupied.
    const QList<MovimentacaoDetalhada> ativas{aberta(u"x", a1), aberta(u"y", a3), aberta(u"z", a1),
                                              aberta(u"w", vaga(u"fora", TipoVeiculo::carro))};
    // The result follows the order of the spots passed in. The movement on "fora", a spot not in
    // that list, adds no entry.
    const auto o = Ocupacao::calcular({m1, a1, a2, a3, m2}, ativas);
    EXPECT_EQ(estados(o),
              (QList<EstadoVaga>{EstadoVaga::livre, EstadoVaga::ocupada, EstadoVaga::bloqueada,
                                 EstadoVaga::ocupada, EstadoVaga::livre}));
    // Stops the test here if no movement is attached, as the next lines dereference it.
    ASSERT_TRUE(o[1].movimentacao);
    EXPECT_EQ(o[1].movimentacao->movimentacao.id, u"z");
    EXPECT_EQ(o[3].movimentacao->movimentacao.id, u"y");
    EXPECT_FALSE(o[0].movimentacao);
    EXPECT_FALSE(o[2].movimentacao);
    EXPECT_EQ(o[0].vaga, m1);

    const ResumoOcupacao r = Ocupacao::resumir(o);
    ASSERT_EQ(r.porTipo.size(), 2u);
    // carro comes first although the first spot in the list is a moto, so the order is by type and
    // not by appearance.
    EXPECT_EQ(r.porTipo.begin()->first, TipoVeiculo::carro);
    // The counts are free, occupied and blocked. a1 and a3 are occupied and a2 is blocked; a3 is
    // not counted as blocked too.
    EXPECT_EQ(r.porTipo.at(TipoVeiculo::carro), (ContagemVagas{0, 2, 1}));
    EXPECT_EQ(r.porTipo.at(TipoVeiculo::moto), (ContagemVagas{2, 0, 0}));
    EXPECT_EQ(r.geral(), (ContagemVagas{2, 2, 1}));
}

TEST(Ocupacao, EmptyListsGiveZeroCountsForBothTypes) {
    EXPECT_TRUE(Ocupacao::calcular({}, {}).isEmpty());
    const ResumoOcupacao r = Ocupacao::resumir({});
    // Both types have an entry even without spots, so at() can be used without checking first.
    EXPECT_EQ(r.porTipo.size(), 2u);
    EXPECT_EQ(r.porTipo.at(TipoVeiculo::carro), ContagemVagas{});
    EXPECT_EQ(r.porTipo.at(TipoVeiculo::moto), ContagemVagas{});
    EXPECT_EQ(r.geral(), ContagemVagas{});
}
