/*
 * Checks the answers that the domain models work out from the records they hold: place and length
 * of stay, totals as text, months paid. Models are filled in memory, and no database is opened.
 */
#include "domain/impressao.h"
#include "domain/models/evento_auditoria_detalhado.h"
#include "domain/models/filtro_historico.h"
#include "domain/models/mensalista_com_pagamentos.h"
#include "domain/models/movimentacao_detalhada.h"
#include "domain/models/tabela_preco_completa.h"
#include "domain/models/totais_turno.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

TEST(MovimentacaoDetalhada, OndeEstaEPermanencia) {
    const Instante entrada = Instante::utc(QDate(2026, 1, 5), QTime(10, 0));
    MovimentacaoDetalhada d;
    d.movimentacao.entradaInformadaEm = entrada;
    d.vaga.identificador = QStringLiteral("A3");
    EXPECT_EQ(d.ondeEsta(), "na vaga A3");
    // The flag wins over the identifier, which is still "A3" here.
    d.vaga.avulsa = true;
    EXPECT_EQ(d.ondeEsta(), "sem vaga na planta");

    EXPECT_EQ(d.permanenciaAte(entrada + std::chrono::minutes(75)), std::chrono::minutes(75));
    // An instant before the entry gives a negative stay; it is not cut to zero.
    EXPECT_LT(d.permanenciaAte(entrada - std::chrono::minutes(1)).count(), 0);
}

TEST(TotaisTurno, IgualdadeETexto) {
    const TotaisTurno t{3, 2, 1500};
    EXPECT_EQ(t, (TotaisTurno{3, 2, 1500}));
    EXPECT_NE(t, (TotaisTurno{3, 2, 1501}));
    // Equal totals must hash alike, or a QSet or QHash would miss them.
    EXPECT_EQ(qHash(t), qHash(TotaisTurno{3, 2, 1500}));
    EXPECT_EQ(t.toString(), "TotaisTurno(3 entradas, 2 saídas, 1500)");
}

TEST(MensalistaComPagamentos, CompetenciasPagas) {
    MensalistaComPagamentos m;
    m.pagamentos = {PagamentoMensalidade{.competencia = QStringLiteral("2026-01")},
                    PagamentoMensalidade{.competencia = QStringLiteral("2026-03")}};
    // Compared as a set, so payment order does not matter.
    EXPECT_EQ(m.competenciasPagas(),
              (QSet<QString>{QStringLiteral("2026-01"), QStringLiteral("2026-03")}));
}

} // namespace
} // namespace vallora
