/*
 * Checks the planner that turns the current instant, three settings, the names behind unpaid fees,
 * the shift's opening and the parked vehicles into a list of reminders. The fee, long stay and
 * open shift rules are first tried apart, then together to fix the order of the list. Expected
 * times are local clock times, so each test holds a zone scope while it builds instants and calls
 * the planner. The reminders expected all lie strictly after the instant passed as now.
 */
#include "domain/lembretes/planejador_lembretes.h"
#include "impressao.h"

#include <gtest/gtest.h>

using namespace vallora;
using namespace std::chrono_literals;

namespace {

// Keeps the plan's order, so one comparison covers order, count and ids, but not times or texts.
QStringList ids(const QList<LembretePlanejado>& plano) {
    QStringList lista;
    for (const auto& l : plano)
        lista << l.id;
    return lista;
}

} // namespace

// GoogleTest builds a new fixture for each test, so the São Paulo scope is in place before the
// body runs and ends after it. em() gives a day of January 2026 in local time and relies on that
// scope.
class PlanejadorLembretesTest : public ::testing::Test {
protected:
    FusoHorario::Escopo _sp{"America/Sao_Paulo"};
    Instante em(int dia, int hora, int minuto = 0) {
        return Instante::local(QDate(2026, 1, dia), QTime(hora, minuto));
    }
};

TEST_F(PlanejadorLembretesTest, FeeRemindersForSevenDaysAtNine) {
    // The settings are the hours for a long stay, the hours for an open shift, and whether fee
    // reminders are on. Here 0 turns both hour rules off.
    const ConfigLembretes config{0, 0, true};
    const QStringList um{u"Ana"_qs};
    const auto antes = PlanejadorLembretes::planejar(em(5, 8), config, um, {}, {});
    ASSERT_EQ(antes.size(), 7);
    EXPECT_EQ(antes.front(), (LembretePlanejado{u"mensal:2026-1-5"_qs, em(5, 9),
                                                u"1 mensalidade em atraso"_qs, u"Ana."_qs}));
    EXPECT_EQ(antes.back().id, u"mensal:2026-1-11");
    EXPECT_EQ(antes.back().quando, em(11, 9));

    // At 09:00 exactly today's is no longer in the future.
    const auto nove = PlanejadorLembretes::planejar(em(5, 9), config, um, {}, {});
    // The last day is still the 11th: the seven days are counted from today, and a reminder
    // already past is not replaced by one at the end.
    ASSERT_EQ(nove.size(), 6);
    EXPECT_EQ(nove.front().id, u"mensal:2026-1-6");
    EXPECT_EQ(nove.back().id, u"mensal:2026-1-11");

    // Month ends roll over with plain numbers in the id.
    const auto fimDoMes = PlanejadorLembretes::planejar(
        Instante::local(QDate(2026, 12, 30), QTime(10, 0)), config, um, {}, {});
    EXPECT_EQ(ids(fimDoMes),
              (QStringList{u"mensal:2026-12-31"_qs, u"mensal:2027-1-1"_qs, u"mensal:2027-1-2"_qs,
                           u"mensal:2027-1-3"_qs, u"mensal:2027-1-4"_qs, u"mensal:2027-1-5"_qs}));
}

TEST_F(PlanejadorLembretesTest, FeeTitleAndNames) {
    const ConfigLembretes config{0, 0, true};
    const struct {
        QStringList nomes;
        QString titulo;
        QString texto;
    } casos[] = {
        {{u"Ana"_qs, u"Bia"_qs}, u"2 mensalidades em atraso"_qs, u"Ana, Bia."_qs},
        {{u"Ana"_qs, u"Bia"_qs, u"Caio"_qs}, u"3 mensalidades em atraso"_qs, u"Ana, Bia, Caio."_qs},
        {{u"Ana"_qs, u"Bia"_qs, u"Caio"_qs, u"Duda"_qs, u"Edu"_qs},
         u"5 mensalidades em atraso"_qs,
         u"Ana, Bia, Caio e mais 2."_qs},
    };
    // Up to three names are written out and the rest are counted: five names give three plus "e
    // mais 2". The title counts them all.
    for (const auto& c : casos) {
        const auto plano = PlanejadorLembretes::planejar(em(5, 8), config, c.nomes, {}, {});
        ASSERT_FALSE(plano.isEmpty());
        EXPECT_EQ(plano.front().titulo, c.titulo);
        EXPECT_EQ(plano.front().texto, c.texto);
    }
}

TEST_F(PlanejadorLembretesTest, LongStaysAndOpenShift) {
    // Fees are off, so the name passed below must produce nothing.
    const ConfigLembretes config{4, 8, false};
    const QList<VeiculoNoPatio> veiculos{
        {u"m1"_qs, u"ABC-1234"_qs, u"A1"_qs, em(5, 7)}, // 5 h ago: past its time
        {u"m2"_qs, u"ABC1D23"_qs, u"B2"_qs, em(5, 9)},  // 3 h ago: due in 1 h
        {u"m3"_qs, u"XYZ-9876"_qs, u"C3"_qs, em(5, 8)}, // exactly now: not after
    };
    const auto plano =
        PlanejadorLembretes::planejar(em(5, 12), config, {u"Ana"_qs}, em(5, 6), veiculos);
    // With 4 h, m1 was due at 11:00 and m3 at 12:00, which is now, so both drop out. m2 is due at
    // 9 + 4 = 13:00, and the shift at 6 + 8 = 14:00.
    ASSERT_EQ(plano.size(), 2);
    EXPECT_EQ(plano[0], (LembretePlanejado{u"perm:m2"_qs, em(5, 13), u"Permanência longa"_qs,
                                           u"ABC1D23 está há 4 h na vaga B2."_qs}));
    EXPECT_EQ(plano[1], (LembretePlanejado{u"turno"_qs, em(5, 14), u"Turno aberto há 8 h"_qs,
                                           u"Não esqueça de fechar o turno quando terminar."_qs}));

    // A shift opened 10 h ago with H = 8 has nothing left to recall.
    EXPECT_TRUE(
        PlanejadorLembretes::planejar(em(5, 16), {0, 8, false}, {}, em(5, 6), {}).isEmpty());
    // Everything off.
    EXPECT_TRUE(
        PlanejadorLembretes::planejar(em(5, 8), {0, -1, false}, {u"Ana"_qs}, em(5, 7), veiculos)
            .isEmpty());
}

TEST_F(PlanejadorLembretesTest, SortedByTimeWithStableIds) {
    const ConfigLembretes config{2, 1, true};
    const QList<VeiculoNoPatio> veiculos{{u"m9"_qs, u"P"_qs, u"V"_qs, em(5, 8)}};
    const auto a =
        PlanejadorLembretes::planejar(em(5, 8, 30), config, {u"Ana"_qs}, em(5, 8), veiculos);
    // The shift (8:00 + 1 h) and the fee both fall at 09:00, and the shift comes first. The stay
    // is due at 8:00 + 2 h = 10:00.
    EXPECT_EQ(ids(a).mid(0, 3), (QStringList{u"turno"_qs, u"mensal:2026-1-5"_qs, u"perm:m9"_qs}));
    for (qsizetype i = 1; i < a.size(); ++i)
        EXPECT_LE(a[i - 1].quando, a[i].quando);
    const auto b =
        PlanejadorLembretes::planejar(em(5, 8, 45), config, {u"Ana"_qs}, em(5, 8), veiculos);
    // No reminder falls due between 08:30 and 08:45, so planning again must give the same ids.
    EXPECT_EQ(ids(a), ids(b));
    EXPECT_EQ(a.front().paraTexto().left(25), u"LembretePlanejado(turno, ");
}

// GoogleTest does not let TEST and TEST_F share a suite name, so this test without the fixture
// needs another one.
TEST(PlanejadorLembretes, NineOClockIsLocalAcrossAClockChange) {
    // New York moves its clocks on 2026-03-08: 09:00 stays 09:00 local.
    FusoHorario::Escopo ny("America/New_York");
    const auto plano = PlanejadorLembretes::planejar(
        Instante::local(QDate(2026, 3, 6), QTime(10, 0)), {0, 0, true}, {u"Ana"_qs}, {}, {});
    ASSERT_EQ(plano.size(), 6);
    for (const auto& l : plano)
        EXPECT_EQ(l.quando.emFusoLocal().time(), QTime(9, 0)) << l.id.toStdString();
    // From 03-07 to 03-08 the day is 23 h long.
    EXPECT_EQ(plano[1].quando - plano[0].quando, Duracao(23h));
}
