/*
 * Checks the instant type: a moment counted in microseconds plus a flag saying whether it is read
 * as UTC or local. The flag affects equality and calendar reading, but not ordering or
 * differences. Local readings use a zone set by a scope object, which keeps the tests independent
 * of the machine.
 */
#include "domain/models/instante.h"

#include <gtest/gtest.h>

using namespace vallora;
using namespace std::chrono_literals;

TEST(Instante, EqualityNeedsTheSameFlagWhileOrderingComparesTheMomentOnly) {
    const auto utc = Instante::deMilissegundos(1'767'620'707'120);
    const auto local = utc.paraLocal();
    EXPECT_NE(utc, local);
    EXPECT_TRUE(utc.mesmoMomento(local));
    EXPECT_FALSE(utc < local);
    EXPECT_FALSE(local < utc);
    EXPECT_LT(utc, utc + 1us);
    EXPECT_EQ((utc + 90s) - utc, Duracao(90s));
}

TEST(Instante, LocalCalendarFollowsTheInjectedZone) {
    FusoHorario::Escopo sp("America/Sao_Paulo");
    const auto i = Instante::local(QDate(2026, 1, 5), QTime(10, 45, 7, 120));
    EXPECT_FALSE(i.ehUtc());
    EXPECT_EQ(i.paraUtc(), Instante::utc(QDate(2026, 1, 5), QTime(13, 45, 7, 120)));
    EXPECT_EQ(i.paraQDateTime().time(), QTime(10, 45, 7, 120));
    {
        // The inner scope changes how the same instant is displayed, and leaving the block
        // restores the outer zone.
        FusoHorario::Escopo utc("UTC");
        EXPECT_EQ(i.paraQDateTime().time(), QTime(13, 45, 7, 120));
    }
    EXPECT_EQ(i.paraQDateTime().time(), QTime(10, 45, 7, 120));
}

TEST(Instante, NegativeTimesRoundDownToMillisecondsAndKeepMicroseconds) {
    // One microsecond before the epoch belongs to millisecond -1 and to the previous second, hence
    // 999,999 microseconds within it.
    const auto i = Instante::deMicrossegundos(-1);
    EXPECT_EQ(i.milissegundos(), -1);
    EXPECT_EQ(i.microssegundosDoSegundo(), 999'999);
    EXPECT_EQ(Instante::deMicrossegundos(1'500).milissegundos(), 1);
}

TEST(Instante, LocalWallTimeInsideAGapMovesPastIt) {
    // On 2018-11-04 Sao Paulo's clocks jumped from 00:00 to 01:00.
    FusoHorario::Escopo sp("America/Sao_Paulo");
    // The missing midnight is resolved with the offset before the jump, -03:00, giving 03:00 UTC,
    // which the new offset shows as 01:00.
    const auto meiaNoite = Instante::local(QDate(2018, 11, 4));
    EXPECT_EQ(meiaNoite.paraUtc(), Instante::utc(QDate(2018, 11, 4), QTime(3, 0)));
    EXPECT_EQ(meiaNoite.paraQDateTime().time(), QTime(1, 0));
    const auto meiaHora = Instante::local(QDate(2018, 11, 4), QTime(0, 30));
    EXPECT_EQ(meiaHora - meiaNoite, Duracao(30min));
    // Outside the gap nothing changes.
    EXPECT_EQ(Instante::local(QDate(2018, 11, 3), QTime(23, 0)).paraUtc(),
              Instante::utc(QDate(2018, 11, 4), QTime(2, 0)));
}

TEST(Instante, WholeSecondsAndPeriodsOfTheRules) {
    // Whole seconds drop the fraction towards zero, so -1.999999 gives -1, unlike the millisecond
    // conversion, which rounds down.
    EXPECT_EQ(segundosInteiros(Duracao(1'999'999)), 1);
    EXPECT_EQ(segundosInteiros(Duracao(-1'999'999)), -1);
    const auto inicio = Instante::deMilissegundos(1'000);
    const auto fim = Instante::deMilissegundos(2'000);
    // The start is inside the period and the end is outside, so adjacent periods never share an
    // instant.
    EXPECT_TRUE(noPeriodo(inicio, inicio, fim));
    EXPECT_TRUE(noPeriodo(fim - 1us, inicio, fim));
    EXPECT_FALSE(noPeriodo(fim, inicio, fim));
    EXPECT_FALSE(noPeriodo(inicio - 1us, inicio, fim));
    // A window compares moments only: a local reading of the start is inside.
    EXPECT_TRUE(noPeriodo(inicio.paraLocal(), inicio, fim));
}
