/*
 * Checks how a monthly customer's standing follows from the creation date, the set of paid months,
 * the due day and the day evaluated. Months travel as "yyyy-MM" codes: one function makes them
 * from dates or instants, another turns them into labels, and the calculation takes and returns
 * them. The table runs with due day 10 and one creation date, so only the paid months and the day
 * change between cases.
 */
#include "domain/mensalistas/adimplencia.h"
#include "impressao.h"

#include <gtest/gtest.h>

using namespace vallora;

namespace {

QDate d(int ano, int mes, int dia) {
    return QDate(ano, mes, dia);
}

} // namespace

TEST(Adimplencia, CompetenciaAndLabel) {
    EXPECT_EQ(Adimplencia::competenciaDe(d(2026, 3, 31)), u"2026-03");
    // The year is padded to four digits, which keeps codes in date order when compared as text.
    EXPECT_EQ(Adimplencia::competenciaDe(d(987, 11, 1)), u"0987-11");
    EXPECT_EQ(Adimplencia::rotulo(u"2026-03"_qs), u"mar/2026");
    EXPECT_EQ(Adimplencia::rotulo(u"2025-12"_qs), u"dez/2025");
    EXPECT_EQ(Adimplencia::rotulo(u"2025-01"_qs), u"jan/2025");
    // Codes from another device that name no month are shown as they came.
    for (const QString& estranho :
         {u"2026-13"_qs, u"2026-00"_qs, u"2026-1"_qs, u"2026-xx"_qs, u"202603"_qs, u""_qs})
        EXPECT_EQ(Adimplencia::rotulo(estranho), estranho);
}

TEST(Adimplencia, CompetenciaOfAnInstantUsesItsOwnZone) {
    FusoHorario::Escopo sp("America/Sao_Paulo");
    // São Paulo is 3 h behind UTC here, so this instant is 22:00 on 31 March there. The month
    // depends on the zone the instant carries.
    const Instante virada = Instante::utc(QDate(2026, 4, 1), QTime(1, 0));
    EXPECT_EQ(Adimplencia::competenciaDe(virada), u"2026-04");
    EXPECT_EQ(Adimplencia::competenciaDe(virada.paraLocal()), u"2026-03");
}

TEST(Adimplencia, TableOfCustomerStates) {
    // Created after that month's due day, yet January is still owed in full from the 11th on.
    const QDate criacao = d(2026, 1, 20);
    const struct {
        const char* nome;
        QDate hoje;
        // Only exact codes count: paying April does not settle January or February.
        QSet<QString> pagas;
        SituacaoMensal situacao;
        // Overdue months, oldest first. The current month joins them only after its due day.
        QStringList pendentes;
        bool atualPaga;
        // The overdue months plus the current one if unpaid, without repeating it. On 5 March with
        // January paid, February is overdue and March can be paid as well.
        QStringList pagaveis;
    } casos[] = {
        {"on the due day of the first month",
         d(2026, 1, 10),
         {},
         SituacaoMensal::aVencer,
         {},
         false,
         {u"2026-01"_qs}},
        {"the day after, the month of creation is owed",
         d(2026, 1, 11),
         {},
         SituacaoMensal::atrasada,
         {u"2026-01"_qs},
         false,
         {u"2026-01"_qs}},
        {"an older month unpaid",
         d(2026, 3, 5),
         {u"2026-01"_qs},
         SituacaoMensal::atrasada,
         {u"2026-02"_qs},
         false,
         {u"2026-02"_qs, u"2026-03"_qs}},
        {"all paid",
         d(2026, 3, 5),
         {u"2026-01"_qs, u"2026-02"_qs, u"2026-03"_qs},
         SituacaoMensal::emDia,
         {},
         true,
         {}},
        {"current month past due",
         d(2026, 3, 11),
         {u"2026-01"_qs, u"2026-02"_qs},
         SituacaoMensal::atrasada,
         {u"2026-03"_qs},
         false,
         {u"2026-03"_qs}},
        {"created after the day evaluated",
         d(2025, 12, 15),
         {},
         SituacaoMensal::aVencer,
         {},
         false,
         {u"2025-12"_qs}},
        {"created later, that month paid",
         d(2025, 12, 15),
         {u"2025-12"_qs},
         SituacaoMensal::emDia,
         {},
         true,
         {}},
        {"a month paid in advance helps no other",
         d(2026, 2, 15),
         {u"2026-04"_qs},
         SituacaoMensal::atrasada,
         {u"2026-01"_qs, u"2026-02"_qs},
         false,
         {u"2026-01"_qs, u"2026-02"_qs}},
        {"across the year",
         d(2027, 1, 11),
         {},
         SituacaoMensal::atrasada,
         {u"2026-01"_qs, u"2026-02"_qs, u"2026-03"_qs, u"2026-04"_qs, u"2026-05"_qs, u"2026-06"_qs,
          u"2026-07"_qs, u"2026-08"_qs, u"2026-09"_qs, u"2026-10"_qs, u"2026-11"_qs, u"2026-12"_qs,
          u"2027-01"_qs},
         false,
         {u"2026-01"_qs, u"2026-02"_qs, u"2026-03"_qs, u"2026-04"_qs, u"2026-05"_qs, u"2026-06"_qs,
          u"2026-07"_qs, u"2026-08"_qs, u"2026-09"_qs, u"2026-10"_qs, u"2026-11"_qs, u"2026-12"_qs,
          u"2027-01"_qs}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The due day itself is still on time: day 10 gives aVencer and day 11 gives atrasada. A
        // day in a month before the creation month is never late, so 15 December 2025 gives
        // aVencer although it is past the 10th.
        const ResultadoAdimplencia r = Adimplencia::calcular(criacao, c.pagas, 10, c.hoje);
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.pendentes, c.pendentes);
        EXPECT_EQ(r.atual, Adimplencia::competenciaDe(c.hoje));
        EXPECT_EQ(r.atualPaga, c.atualPaga);
        EXPECT_EQ(r.pagaveis(), c.pagaveis);
    }
}
