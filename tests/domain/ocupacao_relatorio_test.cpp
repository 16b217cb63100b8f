#include "domain/relatorios/calculadora_ocupacao.h"
#include "impressao.h"

#include <gtest/gtest.h>

using namespace vallora;
using namespace std::chrono_literals;

namespace {

Instante local(QDate data, int hora, int minuto = 0) {
    return Instante::local(data, QTime(hora, minuto));
}

} // namespace

class CalculadoraOcupacaoTest : public ::testing::Test {
protected:
    FusoHorario::Escopo _sp{"America/Sao_Paulo"};
    const QDate segunda{2026, 1, 5};
};

TEST_F(CalculadoraOcupacaoTest, TwoHoursTwoSpotsOneStay) {
    const QList<RegistroOcupacao> registros{
        {local(segunda, 8, 30), local(segunda, 9, 30), 1500},
    };
    const auto r = CalculadoraOcupacao::calcular(local(segunda, 18), local(segunda, 10),
                                                 local(segunda, 8), registros, 2);
    EXPECT_DOUBLE_EQ(r.mediaPorHora[8], 0.25);
    EXPECT_DOUBLE_EQ(r.mediaPorHora[9], 0.25);
    EXPECT_DOUBLE_EQ(r.mediaPorHora[10], 0);
    EXPECT_DOUBLE_EQ(r.mediaPorDiaSemana[0], 0.25);
    EXPECT_DOUBLE_EQ(r.taxa, 0.25);
    EXPECT_EQ(r.horaDePico(), 8);
    EXPECT_EQ(r.diaDePico(), 0);
    EXPECT_EQ(r.entradas, 1);
    EXPECT_EQ(r.receita, 1500);
    EXPECT_EQ(r.permanenciaMedia, Duracao(60min));
    EXPECT_EQ(r.inicio, local(segunda, 8));
    EXPECT_EQ(r.fim, local(segunda, 10));
    EXPECT_EQ(r.vagas, 2);
}

TEST_F(CalculadoraOcupacaoTest, APeriodEndingInTheFutureStopsAtNow) {
    // Now is 10:30; the period runs to midnight. The open stay counts to now.
    const QList<RegistroOcupacao> registros{{local(segunda, 10), std::nullopt, std::nullopt}};
    const auto r = CalculadoraOcupacao::calcular(local(segunda, 10, 30), local(segunda, 23, 59),
                                                 local(segunda, 10), registros, 1);
    // The 10:00 bucket is 30 minutes long and full; no later bucket exists.
    EXPECT_DOUBLE_EQ(r.mediaPorHora[10], 1.0);
    EXPECT_DOUBLE_EQ(r.mediaPorHora[11], 0);
    EXPECT_DOUBLE_EQ(r.taxa, 1.0);
    EXPECT_EQ(r.entradas, 1);
    EXPECT_EQ(r.permanenciaMedia, std::nullopt);
    EXPECT_EQ(r.receita, 0);
}

TEST_F(CalculadoraOcupacaoTest, NoSpotsMeansNoRatesAndNoPeaks) {
    const QList<RegistroOcupacao> registros{{local(segunda, 8), local(segunda, 9), 100}};
    const auto r = CalculadoraOcupacao::calcular(local(segunda, 20), local(segunda, 12),
                                                 local(segunda, 0), registros, 0);
    EXPECT_DOUBLE_EQ(r.taxa, 0);
    for (double v : r.mediaPorHora)
        EXPECT_DOUBLE_EQ(v, 0);
    EXPECT_EQ(r.horaDePico(), std::nullopt);
    EXPECT_EQ(r.diaDePico(), std::nullopt);
    EXPECT_EQ(r.entradas, 1);
}

TEST_F(CalculadoraOcupacaoTest, ExitsAndEntriesCountByTheRequestedPeriod) {
    const QDate domingo = segunda.addDays(-1);
    const QList<RegistroOcupacao> registros{
        // Entered the day before, left inside: an exit, not an entry.
        {local(domingo, 22), local(segunda, 2), 4000},
        // Entered inside, still in the yard.
        {local(segunda, 5), std::nullopt, std::nullopt},
        // Entered and left inside, without amount.
        {local(segunda, 1), local(segunda, 1, 10), std::nullopt},
        // Left exactly at the end: outside.
        {local(segunda, 3), local(segunda, 6), 700},
        // Exit not after entry: no occupancy, but still an entry and an exit.
        {local(segunda, 4), local(segunda, 4), 50},
    };
    const auto r = CalculadoraOcupacao::calcular(local(segunda, 12), local(segunda, 6),
                                                 local(segunda, 0), registros, 4);
    EXPECT_EQ(r.entradas, 4);
    EXPECT_EQ(r.receita, 4050);
    // (4 h + 10 min + 0) / 3, in whole seconds.
    EXPECT_EQ(r.permanenciaMedia, Duracao(std::chrono::seconds((4 * 3600 + 600) / 3)));
    // 00:00-01:00: one car (the night stay). 01:00: night stay + 10 minutes.
    EXPECT_DOUBLE_EQ(r.mediaPorHora[0], 60.0 / 240);
    EXPECT_DOUBLE_EQ(r.mediaPorHora[1], 70.0 / 240);
    EXPECT_DOUBLE_EQ(r.mediaPorHora[5], 120.0 / 240);
    EXPECT_EQ(r.horaDePico(), 5);
}

TEST_F(CalculadoraOcupacaoTest, PeaksPreferTheEarliestOnTies) {
    const QList<RegistroOcupacao> registros{
        {local(segunda, 8), local(segunda, 9), std::nullopt},
        {local(segunda, 14), local(segunda, 15), std::nullopt},
        {local(segunda.addDays(1), 3), local(segunda.addDays(1), 4), std::nullopt},
    };
    const auto r = CalculadoraOcupacao::calcular(
        local(segunda, 0) + 72h, local(segunda.addDays(2), 0), local(segunda, 0), registros, 1);
    EXPECT_EQ(r.horaDePico(), 3);
    EXPECT_EQ(r.diaDePico(), 0);
}

TEST(CalculadoraOcupacao, BucketsAdvanceAcrossClockChanges) {
    // Each hour of the period is counted once: the local hours of the days of
    // a change number 23 and 25.
    FusoHorario::Escopo ny("America/New_York");
    const struct {
        QDate dia;
        int horasReais;
    } casos[] = {{QDate(2026, 3, 8), 23}, {QDate(2026, 11, 1), 25}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dia.toString(Qt::ISODate).toStdString());
        const Instante inicio = Instante::local(c.dia);
        const Instante fim = Instante::local(c.dia.addDays(1));
        ASSERT_EQ((fim - inicio), Duracao(std::chrono::hours(c.horasReais)));
        // One spot, always occupied: every bucket and the whole day are full.
        const QList<RegistroOcupacao> registros{{inicio - 1h, fim + 1h, std::nullopt}};
        const auto r = CalculadoraOcupacao::calcular(fim + 24h, fim, inicio, registros, 1);
        EXPECT_DOUBLE_EQ(r.taxa, 1.0);
        for (int h = 0; h < 24; ++h) {
            // 02:00 does not exist on the spring day.
            const double esperado = (c.horasReais == 23 && h == 2) ? 0.0 : 1.0;
            EXPECT_DOUBLE_EQ(r.mediaPorHora[h], esperado) << h;
        }
    }

    // The autumn night: a stay in the first 01:00 hour and none in the second
    // halves the 01:00 average.
    const QDate outono(2026, 11, 1);
    const Instante uma = Instante::local(outono, QTime(1, 0)); // the first 01:00
    const QList<RegistroOcupacao> registros{{uma, uma + 1h, std::nullopt}};
    const auto r = CalculadoraOcupacao::calcular(Instante::local(outono.addDays(1)),
                                                 Instante::local(outono, QTime(4, 0)),
                                                 Instante::local(outono), registros, 1);
    EXPECT_DOUBLE_EQ(r.mediaPorHora[1], 0.5);
    EXPECT_DOUBLE_EQ(r.taxa, 1.0 / 5);

    // Sao Paulo 2018-11-04 began at 01:00: the period from that midnight
    // still has one bucket per real hour.
    FusoHorario::Escopo sp("America/Sao_Paulo");
    const Instante inicio = Instante::local(QDate(2018, 11, 4));
    const Instante fim = Instante::local(QDate(2018, 11, 5));
    const QList<RegistroOcupacao> cheio{{inicio, fim, std::nullopt}};
    const auto d = CalculadoraOcupacao::calcular(fim, fim, inicio, cheio, 1);
    EXPECT_DOUBLE_EQ(d.taxa, 1.0);
    EXPECT_DOUBLE_EQ(d.mediaPorHora[0], 0.0);
    EXPECT_DOUBLE_EQ(d.mediaPorHora[1], 1.0);
}

TEST_F(CalculadoraOcupacaoTest, EdgesOfThePeriodAndOfEachHour) {
    // The period: Sunday 4 and Monday 5 January 2026, São Paulo midnights
    // (no clock change). One spot, unless a case says otherwise.
    const QDate domingo = segunda.addDays(-1);
    const QDate sabado = segunda.addDays(-2);
    const QDate terca = segunda.addDays(1);
    const Instante inicio = local(domingo, 0);
    const Instante fim = local(terca, 0);
    const auto ms = [](int n) { return Duracao(std::chrono::milliseconds(n)); };
    struct Caso {
        const char* nome;
        QList<RegistroOcupacao> registros;
        Instante agora;
        int vagas;
        double taxa;
        int hora;
        double mediaDaHora;
    };
    const Instante depois = local(terca, 12);
    const Caso casos[] = {
        {"entered before the start: only its part inside counts",
         {{local(sabado, 23), local(domingo, 1), std::nullopt}}, depois, 1, 3600.0 / 172800, 0,
         0.5},
        {"left after the end", {{local(segunda, 23, 30), local(terca, 0, 30), std::nullopt}},
         depois, 1, 1800.0 / 172800, 23, 0.25},
        {"across the midnight inside the period",
         {{local(domingo, 23), local(segunda, 1), std::nullopt}}, depois, 1, 7200.0 / 172800, 0,
         0.5},
        // Now is Monday 22:30: the period ends there, the open stay too.
        {"open, counted up to now", {{local(segunda, 22), std::nullopt, std::nullopt}},
         local(segunda, 22, 30), 1, 1800.0 / (46.5 * 3600), 22, 0.5},
        // Whole seconds of each part inside an hour: less than a second on
        // each side of 11:00 counts nothing.
        {"parts of a second",
         {{local(domingo, 10) + ms(400), local(domingo, 10) + ms(1300), std::nullopt},
          {local(domingo, 11) - ms(500), local(domingo, 11) + ms(700), std::nullopt}},
         depois, 1, 0.0, 10, 0.0},
        {"two stays sharing an hour of two spots",
         {{local(domingo, 10), local(domingo, 10, 20), std::nullopt},
          {local(domingo, 10, 10), local(domingo, 10, 40), std::nullopt}},
         depois, 2, 50.0 / (48 * 120), 10, 50.0 / 120 / 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = CalculadoraOcupacao::calcular(c.agora, fim, inicio, c.registros, c.vagas);
        EXPECT_DOUBLE_EQ(r.taxa, c.taxa);
        EXPECT_DOUBLE_EQ(r.mediaPorHora[c.hora], c.mediaDaHora);
        // The same stays in the other order: exactly the same report.
        QList<RegistroOcupacao> invertidos(c.registros.rbegin(), c.registros.rend());
        EXPECT_EQ(CalculadoraOcupacao::calcular(c.agora, fim, inicio, invertidos, c.vagas), r);
    }
}
