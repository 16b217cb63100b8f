/*
 * Checks the state that situacaoEm works out from a creation instant, a due day and the months
 * already paid. Each test fills a MensalistaComPagamentos by hand and passes the date of the
 * question in, so no result depends on the day the tests run.
 */
#include "domain/mensalistas/situacao_mensalista.h"
#include "impressao.h"

#include <gtest/gtest.h>

using namespace vallora;

namespace {

PagamentoMensalidade pagamento(const char16_t* competencia) {
    PagamentoMensalidade p;
    p.competencia = QString::fromUtf16(competencia);
    return p;
}

} // namespace

TEST(SituacaoMensalista, OwedFromTheLocalDayOfCreation) {
    // Has to be in force before situacaoEm is called: Sao Paulo is three hours behind UTC, so the
    // creation instant falls at 22:30 of the day before.
    FusoHorario::Escopo sp("America/Sao_Paulo");
    MensalistaComPagamentos m;
    // 01:30 UTC on 1 February is still 31 January in Sao Paulo.
    m.mensalista.criadoEm = Instante::utc(QDate(2026, 2, 1), QTime(1, 30));
    m.mensalista.diaVencimento = 10;
    m.pagamentos = {pagamento(u"2026-02"), pagamento(u"2026-03")};
    const ResultadoAdimplencia r = situacaoEm(m, QDate(2026, 3, 5));
    EXPECT_EQ(r.situacao, SituacaoMensal::atrasada);
    // February and March are paid, so January is left, and it is owed only because the local day
    // counts.
    EXPECT_EQ(r.pendentes, QStringList{u"2026-01"_qs});
    EXPECT_TRUE(r.atualPaga);
    EXPECT_EQ(r.pagaveis(), QStringList{u"2026-01"_qs});
}

TEST(SituacaoMensalista, AHugeStoredDueDayIsNotTruncated) {
    // 2^32 + 5 would read as 5 if cut to 32 bits and make the month overdue.
    MensalistaComPagamentos m;
    m.mensalista.criadoEm = Instante::local(QDate(2026, 3, 1));
    m.mensalista.diaVencimento = (qint64(1) << 32) + 5;
    EXPECT_EQ(situacaoEm(m, QDate(2026, 3, 20)).situacao, SituacaoMensal::aVencer);
}
