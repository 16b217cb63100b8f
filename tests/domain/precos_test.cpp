/*
 * Checks the parking price from its rules to the text shown for them. A configuration combines a
 * tolerance, time bands, an additional fraction, a daily cap, a fixed amount and an overnight
 * rule. The tests cover its validation, the price of a stay, and the lines that describe it.
 * Amounts are whole cents and the rule times are minutes, those of the overnight window counted
 * from midnight. Tests whose result depends on the local clock open a zone scope before building
 * instants.
 */
#include "domain/precos/calculadora_preco.h"
#include "domain/precos/configuracao_preco.h"
#include "domain/precos/descricao_preco.h"
#include "impressao.h"

#include <QSet>
#include <gtest/gtest.h>
#include <limits>

using namespace vallora;
using namespace std::chrono_literals;

namespace {

// Each band is a limit in minutes from the entry and the total price up to that limit, not an
// extra on top of the band before. A stay of 61 minutes costs 1800, not 2800.
const QList<FaixaTempo> duasFaixas{{60, 1000}, {120, 1800}};

// Leaves the other rules at their defaults, so a test adds only the ones it is about.
ConfiguracaoPreco comFaixas(QList<FaixaTempo> faixas) {
    ConfiguracaoPreco c;
    c.faixas = std::move(faixas);
    return c;
}

// The window crosses midnight: 1320 to 360 is 480 minutes. The default minimum asks for half of
// it.
Pernoite pernoite22a6(int minimo = 240, qint64 valor = 3000) {
    return Pernoite{22 * 60, 6 * 60, minimo, valor};
}

} // namespace

// ---- configuration and validation -----------------------------------------

TEST(ConfiguracaoPreco, TemRegraNeedsMoreThanATolerance) {
    // A tolerance only says what is free, so alone it leaves nothing to charge.
    ConfiguracaoPreco c;
    c.tolerancia = 10;
    EXPECT_FALSE(c.temRegra());
    EXPECT_EQ(c.validar(), QStringList{u"Defina pelo menos uma regra de cobrança."_qs});
    // A rule counts by being set, not by its amount: a band of 0 and a fixed amount of 0 both
    // qualify. The positional values are tolerance, bands, fraction, daily cap, fixed amount and
    // overnight rule.
    for (const auto& comRegra : {
             comFaixas({{60, 0}}),
             ConfiguracaoPreco{0, {}, FracaoAdicional{30, 100}, {}, {}, {}},
             ConfiguracaoPreco{0, {}, {}, 3000, {}, {}},
             ConfiguracaoPreco{0, {}, {}, {}, 0, {}},
             ConfiguracaoPreco{0, {}, {}, {}, {}, pernoite22a6()},
         }) {
        EXPECT_TRUE(comRegra.temRegra());
        EXPECT_TRUE(comRegra.validar().isEmpty()) << comRegra.validar().join(u'|').toStdString();
    }
}

TEST(ConfiguracaoPreco, ValidarListsEveryProblemInOrder) {
    const struct {
        const char* nome;
        ConfiguracaoPreco configuracao;
        // All problems are expected at once, in this order, and an empty list means valid. The
        // hours in the overnight message are rounded down: the 90 minute window from 60 to 150
        // reads "até 1 h".
        QStringList erros;
    } casos[] = {
        {"limits not ascending",
         comFaixas({{60, 100}, {60, 200}, {30, 300}}),
         {u"Faixa 2: o limite deve ser maior que 60 min."_qs,
          u"Faixa 3: o limite deve ser maior que 60 min."_qs}},
        {"first limit zero",
         comFaixas({{0, 100}}),
         {u"Faixa 1: o limite deve ser maior que 0 min."_qs}},
        {"negative band",
         comFaixas({{30, 100}, {60, -1}}),
         {u"Faixa 2: valor não pode ser negativo."_qs}},
        {"negative tolerance and fraction faults",
         ConfiguracaoPreco{-1, {}, FracaoAdicional{0, -5}, {}, {}, {}},
         {u"Tolerância não pode ser negativa."_qs, u"Fração: informe o intervalo em minutos."_qs,
          u"Fração: valor não pode ser negativo."_qs}},
        {"negative daily and fixed",
         ConfiguracaoPreco{0, {}, {}, -1, -2, {}},
         {u"Diária não pode ser negativa."_qs, u"Valor fixo não pode ser negativo."_qs}},
        {"overnight minimum above the window",
         ConfiguracaoPreco{0, {}, {}, {}, {}, pernoite22a6(481)},
         {u"Pernoite: o tempo mínimo precisa caber dentro da janela (até 8 h)."_qs}},
        {"overnight minimum zero",
         ConfiguracaoPreco{0, {}, {}, {}, {}, Pernoite{60, 150, 0, 1}},
         {u"Pernoite: o tempo mínimo precisa caber dentro da janela (até 1 h)."_qs}},
        {"overnight time out of range and negative value",
         ConfiguracaoPreco{0, {}, {}, {}, {}, Pernoite{1440, 360, 60, -1}},
         {u"Pernoite: horário inválido."_qs, u"Pernoite: valor não pode ser negativo."_qs}},
        {"overnight negative time",
         ConfiguracaoPreco{0, {}, {}, {}, {}, Pernoite{-1, 360, 60, 1}},
         {u"Pernoite: horário inválido."_qs}},
        {"overnight same times",
         ConfiguracaoPreco{0, {}, {}, {}, {}, Pernoite{600, 600, 60, 1}},
         {u"Pernoite: o início e o fim não podem ser o mesmo horário."_qs}},
        {"overnight end at 24:00",
         ConfiguracaoPreco{0, {}, {}, {}, {}, Pernoite{600, 1440, 60, 1}},
         {u"Pernoite: horário inválido."_qs}},
        {"overnight from 23:59, the last minute of the clock",
         ConfiguracaoPreco{0, {}, {}, {}, {}, Pernoite{1439, 360, 60, 1}},
         {}},
        {"overnight to 23:59",
         ConfiguracaoPreco{0, {}, {}, {}, {}, Pernoite{0, 1439, 60, 1}},
         {}},
        {"free overnight",
         ConfiguracaoPreco{0, {}, {}, {}, {}, pernoite22a6(240, 0)},
         {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.configuracao.validar(), c.erros) << c.nome;

    // The minimum may fill the whole window: 480 passes here, while 481 fails in the table.
    EXPECT_TRUE((ConfiguracaoPreco{0, {}, {}, {}, {}, pernoite22a6(480)}.validar().isEmpty()));
    EXPECT_EQ(pernoite22a6().duracaoJanela(), 480);
}

TEST(FracaoAdicional, RepetindoTakesTheLastBandsLengthAndAmount) {
    // The length is the last limit minus the one before, 180 - 60 = 120, but the amount is the
    // band's own 2500 and not the difference of 1500. A single band is measured from 0.
    EXPECT_EQ(FracaoAdicional::repetindo({{60, 1000}, {180, 2500}}), (FracaoAdicional{120, 2500}));
    EXPECT_EQ(FracaoAdicional::repetindo({{60, 1000}}), (FracaoAdicional{60, 1000}));
    EXPECT_EQ(FracaoAdicional::repetindo({}), std::nullopt);
}

TEST(ConfiguracaoPreco, ValueEqualityAndHash) {
    const ConfiguracaoPreco a = comFaixas(duasFaixas);
    ConfiguracaoPreco b = a;
    EXPECT_EQ(a, b);
    // QSet relies on this: equal values with different hashes would be stored twice.
    EXPECT_EQ(qHash(a), qHash(b));
    b.faixas.append({180, 2000});
    EXPECT_NE(a, b);
    b = a;
    // A daily cap of 0 is not the same as no daily cap, and both equality and the hash must tell
    // them apart.
    b.diaria = 0;
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));
    QSet<ConfiguracaoPreco> conjunto{a, a, b};
    EXPECT_EQ(conjunto.size(), 2);
}

// ---- calculation -----------------------------------------------------------

TEST(CalculadoraPreco, MinutosCobradosRoundsWholeSecondsUp) {
    // Milliseconds are dropped first, then started minutes are rounded up. So 60900 ms is 60 s and
    // one minute, while 61 s is already two.
    const struct {
        Duracao permanencia;
        qint64 minutos;
    } casos[] = {
        {-1s, 0}, {0s, 0}, {900ms, 0}, {1s, 1}, {60s, 1}, {60900ms, 1}, {61s, 2}, {3600s, 60},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalculadoraPreco::minutosCobrados(c.permanencia), c.minutos)
            << c.permanencia.count();
}

// None of these configurations has an overnight rule, so the table covers the price by duration
// alone.
TEST(CalculadoraPreco, TableOfStays) {
    FusoHorario::Escopo sp("America/Sao_Paulo");
    const Instante entrada = Instante::local(QDate(2026, 1, 5), QTime(10, 0));

    ConfiguracaoPreco tolerancia = comFaixas({{60, 1000}});
    // The tolerance is a threshold and not a discount: at 15 min and 1 s the whole stay is
    // charged, from the first band.
    tolerancia.tolerancia = 15;
    ConfiguracaoPreco comFracao = comFaixas(duasFaixas);
    // Fractions start after the last limit and are charged once begun: 151 minutes is 31 past 120,
    // so two fractions, 1800 + 2 * 500 = 2800.
    comFracao.fracao = FracaoAdicional{30, 500};
    const ConfiguracaoPreco semFracao = comFaixas(duasFaixas);
    ConfiguracaoPreco soFracao;
    // Without bands, the fractions count from the entry: 61 minutes are two intervals of 60, or
    // 1000.
    soFracao.fracao = FracaoAdicional{60, 500};
    ConfiguracaoPreco comDiaria = comFaixas(duasFaixas);
    comDiaria.fracao = FracaoAdicional{30, 500};
    // Whole days cost the cap, and the remainder is priced as a new stay with the same cap: 1500
    // minutes is 3000 for the day plus 1000 for the 60 minutes left.
    comDiaria.diaria = 3000;
    ConfiguracaoPreco soDiaria;
    // With no price by time to cap, each started day costs the daily amount, even for one minute.
    soDiaria.diaria = 3000;
    ConfiguracaoPreco fixo = comFaixas(duasFaixas);
    // The fixed amount replaces the bands, but the tolerance still applies before it: 5 minutes
    // are free and 6 cost 2000.
    fixo.valorFixo = 2000;
    fixo.tolerancia = 5;
    // Copied once the fixed amount and the tolerance are set, so it has both. For 25 h the full
    // day costs 1500, and the hour left costs 2000 capped at 1500, which gives 3000.
    ConfiguracaoPreco fixoComDiaria = fixo;
    fixoComDiaria.diaria = 1500;

    const struct {
        const char* nome;
        // A reference to one of the locals above, which therefore have to outlive the table.
        const ConfiguracaoPreco& configuracao;
        Duracao permanencia;
        qint64 valor;
    } casos[] = {
        {"exactly the tolerance is free", tolerancia, 15min, 0},
        {"one second above the tolerance charges from minute 0", tolerancia, 15min + 1s, 1000},
        {"band limit is inclusive", comFracao, 60min, 1000},
        {"next band", comFracao, 61min, 1800},
        {"one fraction after the last band", comFracao, 121min, 2300},
        {"started fractions", comFracao, 151min, 2800},
        {"no fraction keeps the last band", semFracao, 600min, 1800},
        {"fraction alone", soFracao, 1min, 500},
        {"fraction alone, second interval", soFracao, 61min, 1000},
        {"one whole day", comDiaria, 1440min, 3000},
        {"day plus a first band", comDiaria, 1500min, 4000},
        // 1439 minutes by time is 1800 + 44 * 500 = 23800, capped at 3000.
        {"started day capped", comDiaria, 2879min, 6000},
        {"daily cap alone", soDiaria, 1min, 3000},
        {"daily cap alone, second day", soDiaria, 1441min, 6000},
        {"fixed amount", fixo, 6min, 2000},
        {"fixed amount, long stay", fixo, 600min, 2000},
        {"fixed amount within the tolerance", fixo, 5min, 0},
        {"fixed amount capped per day", fixoComDiaria, 25h, 3000},
        {"zero stay", comFracao, 0s, 0},
        {"negative stay", comFracao, -10min, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CalculadoraPreco::calcular(c.configuracao, c.permanencia, entrada), c.valor)
            << c.nome;
    }
}

TEST(CalculadoraPreco, OvernightRuleCountsNightsInLocalTime) {
    ConfiguracaoPreco c = comFaixas(duasFaixas);
    c.fracao = FracaoAdicional{30, 500};
    c.pernoite = pernoite22a6();
    FusoHorario::Escopo sp("America/Sao_Paulo");

    // 20:00 + 12 h: the night 22:00-06:00 is inside the stay (480 minutes), the
    // other 240 minutes go by time (1800 + 4 * 500).
    const Instante vinte = Instante::local(QDate(2026, 1, 5), QTime(20, 0));
    // aplicar returns the minutes taken by the nights counted and the number of those nights. The
    // price charges the nights at their own value and only the remaining minutes by time.
    EXPECT_EQ(c.pernoite->aplicar(vinte, 720), std::make_pair(qint64(480), qint64(1)));
    EXPECT_EQ(CalculadoraPreco::calcular(c, 12h, vinte), 3000 + 3800);
    // The entry is stored in UTC; the windows are still local.
    EXPECT_EQ(CalculadoraPreco::calcular(c, 12h, vinte.paraUtc()), 3000 + 3800);

    // 05:00 + 2 h: only 60 minutes of the previous evening's window, below the
    // minimum, so nothing is counted.
    const Instante cinco = Instante::local(QDate(2026, 1, 5), QTime(5, 0));
    EXPECT_EQ(c.pernoite->aplicar(cinco, 120), std::make_pair(qint64(0), qint64(0)));
    // The minimum is inclusive, so exactly 60 minutes inside the window now make a night.
    c.pernoite->minimo = 60;
    EXPECT_EQ(c.pernoite->aplicar(cinco, 120), std::make_pair(qint64(60), qint64(1)));
    // Put back before the next price: with 60, the stay would be charged a night and not two hours
    // by time.
    c.pernoite->minimo = 240;
    EXPECT_EQ(CalculadoraPreco::calcular(c, 2h, cinco), 1800);

    // From 21:00 on the first day to 07:00 on the fourth: three whole nights.
    const Instante vinteUma = Instante::local(QDate(2026, 1, 5), QTime(21, 0));
    // 58 h from 21:00 on the 5th end at 07:00 on the 8th, so the windows opening on the 5th, 6th
    // and 7th fit whole.
    const auto [minutosNoite, noites] = c.pernoite->aplicar(vinteUma, 58 * 60);
    EXPECT_EQ(noites, 3);
    EXPECT_EQ(minutosNoite, 3 * 480);

    // A stay with less than the minimum inside the window counts no night.
    EXPECT_EQ(c.pernoite->aplicar(Instante::local(QDate(2026, 1, 5), QTime(23, 0)), 200).second, 0);
}

TEST(CalculadoraPreco, OvernightStaysAtTheEdgesOfTheNight) {
    FusoHorario::Escopo sp("America/Sao_Paulo");
    const auto as = [](int hora) { return Instante::local(QDate(2026, 1, 5), QTime(hora, 0)); };
    ConfiguracaoPreco noite = comFaixas(duasFaixas);
    noite.fracao = FracaoAdicional{30, 500};
    noite.pernoite = pernoite22a6();
    ConfiguracaoPreco gratis = noite;
    // An amount of 0 still makes a rule, and its minutes leave the price by time: 20:00 plus 12 h
    // keeps only 240 minutes to charge.
    gratis.pernoite = pernoite22a6(240, 0);
    // 23:59 to 00:00: the last minute of the clock, a night of one minute.
    ConfiguracaoPreco ultimoMinuto = comFaixas(duasFaixas);
    // The end, 0, is the midnight after the start. For 23:00 plus 2 h, one minute is the night and
    // the other 119 fall in the second band, so 500 + 1800.
    ultimoMinuto.pernoite = Pernoite{1439, 0, 1, 500};

    const struct {
        const char* nome;
        const ConfiguracaoPreco& configuracao;
        Instante entrada;
        Duracao permanencia;
        qint64 valor;
    } casos[] = {
        // Wholly inside the night: the night alone, nothing by time.
        {"22:00 to 05:00", noite, as(22), 7h, 3000},
        {"22:00 to 06:00, the whole window", noite, as(22), 8h, 3000},
        {"21:00 to 06:00: one hour by time", noite, as(21), 9h, 3000 + 1000},
        {"22:00 to 06:01: one minute by time", noite, as(22), 8h + 1min, 3000 + 1000},
        // A free night still takes its minutes out of the time price.
        {"free night, 22:00 to 05:00", gratis, as(22), 7h, 0},
        {"free night, 20:00 plus 12 h", gratis, as(20), 12h, 1800 + 4 * 500},
        {"a night starting at 23:59", ultimoMinuto, as(23), 2h, 500 + 1800},
        {"before 23:59: no night", ultimoMinuto, as(22), 1h, 1000},
    };
    // At the edges a single minute matters: 22:00 to 06:01 is 481 minutes, and the one outside the
    // window costs the full first band.
    for (const auto& c : casos)
        EXPECT_EQ(CalculadoraPreco::calcular(c.configuracao, c.permanencia, c.entrada), c.valor)
            << c.nome;
}

TEST(CalculadoraPreco, OvernightWindowsAcrossDaylightSavingChanges) {
    // New York: 2026-03-08 02:00 jumps to 03:00; 2026-11-01 02:00 back to 01:00.
    FusoHorario::Escopo ny("America/New_York");
    const Pernoite noite{60, 240, 60, 1000}; // 01:00 to 04:00 local
    // Spring: the window opens at 01:00 and lasts its 180 minutes of real
    // time, although the clocks skip an hour inside it.
    const Instante antes = Instante::local(QDate(2026, 3, 7), QTime(23, 0));
    const auto primavera = noite.aplicar(antes, 10 * 60);
    EXPECT_EQ(primavera.second, 1);
    // Closing the window at 04:00 on the clock would give 120 minutes, as the hour from 02:00 to
    // 03:00 is skipped that night.
    EXPECT_EQ(primavera.first, 180);
    // Autumn: the day is 25 h long; every night is seen once.
    const Instante outono = Instante::local(QDate(2026, 10, 31), QTime(12, 0));
    // The 72 h end at 11:00 on 3 November, after the windows of the 1st, 2nd and 3rd.
    EXPECT_EQ(noite.aplicar(outono, 3 * 24 * 60).second, 3);

    // Sao Paulo, 2018-11-04: midnight did not exist; the scan still moves on.
    FusoHorario::Escopo sp("America/Sao_Paulo");
    const Pernoite meiaNoite{0, 120, 30, 500};
    const Instante vespera = Instante::local(QDate(2018, 11, 3), QTime(22, 0));
    // The 48 h end at 23:00 on the 5th, because the clocks went forward an hour. That covers the
    // windows of the 4th and 5th and stops before the next midnight.
    EXPECT_EQ(meiaNoite.aplicar(vespera, 48 * 60).second, 2);
}

TEST(CalculadoraPreco, UnvalidatedConfigurationsNeverDivideByZeroOrOverflow) {
    FusoHorario::Escopo sp("America/Sao_Paulo");
    const Instante entrada = Instante::local(QDate(2026, 1, 5), QTime(10, 0));

    // A fraction of 0 (or negative) minutes counts as absent.
    ConfiguracaoPreco zero = comFaixas({{60, 1000}});
    zero.fracao = FracaoAdicional{0, 500};
    // Without a usable fraction the last band holds for the rest of the stay, so 3 h cost the same
    // 1000 as one hour.
    EXPECT_EQ(CalculadoraPreco::calcular(zero, 3h, entrada), 1000);
    zero.fracao = FracaoAdicional{-30, 500};
    EXPECT_EQ(CalculadoraPreco::calcular(zero, 3h, entrada), 1000);
    ConfiguracaoPreco soFracaoZero;
    soFracaoZero.fracao = FracaoAdicional{0, 500};
    soFracaoZero.diaria = 2000;
    // The ignored fraction leaves the daily cap as the only rule, which then charges the started
    // day in full.
    EXPECT_EQ(CalculadoraPreco::calcular(soFracaoZero, 3h, entrada), 2000);

    // An overnight rule that cannot be placed on the clock plays no part.
    ConfiguracaoPreco foraDoRelogio = comFaixas({{60, 1000}});
    // The amount of 9000 is far above the band's 1000, so a single night counted by mistake would
    // show in the price.
    for (const Pernoite& p : {Pernoite{1500, 360, 60, 9000}, Pernoite{1440, 360, 60, 9000},
                              Pernoite{600, 1440, 60, 9000}, Pernoite{-60, 360, 60, 9000},
                              Pernoite{600, 600, 0, 9000}}) {
        foraDoRelogio.pernoite = p;
        EXPECT_EQ(CalculadoraPreco::calcular(foraDoRelogio, 30h, entrada), 1000);
    }

    // Huge amounts stop at the largest value instead of wrapping around.
    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    ConfiguracaoPreco enorme = comFaixas({{1, maximo}});
    enorme.fracao = FracaoAdicional{1, maximo};
    // The band alone already reaches the limit, and the nine fractions after it must neither wrap
    // in their product nor in the sum.
    EXPECT_EQ(CalculadoraPreco::calcular(enorme, 10min, entrada), maximo);
    ConfiguracaoPreco diariaEnorme;
    diariaEnorme.diaria = maximo / 2;
    // Two days still fit, as twice half the maximum does not exceed it. The third day is what
    // passes the limit.
    EXPECT_EQ(CalculadoraPreco::calcular(diariaEnorme, 72h, entrada), maximo);
}

// ---- description -----------------------------------------------------------

TEST(DescricaoPreco, LinesInOrder) {
    ConfiguracaoPreco c = comFaixas(duasFaixas);
    c.tolerancia = 15;
    c.fracao = FracaoAdicional{30, 500};
    c.diaria = 3000;
    c.pernoite = Pernoite{22 * 60, 6 * 60 + 30, 240, 2500};
    // The space after R$ is a no-break space, so an ordinary one would fail the comparison. The
    // second band starts at 61, one minute after the limit before it.
    EXPECT_EQ(DescricaoPreco::linhas(c),
              (QStringList{
                  u"Tolerância: 15 min grátis"_qs,
                  u"Até 60 min: R$\u00A010,00"_qs,
                  u"61 a 120 min: R$\u00A018,00"_qs,
                  u"Depois, a cada 30 min: R$\u00A05,00"_qs,
                  u"Diária (teto por 24h): R$\u00A030,00"_qs,
                  u"Pernoite (22:00 às 06:30, ao menos 4h 00min): R$\u00A025,00 por noite"_qs,
              }));

    ConfiguracaoPreco soFracao;
    soFracao.fracao = FracaoAdicional{60, 500};
    // The line begins with "A cada" and not "Depois", since no band comes before the fraction.
    EXPECT_EQ(DescricaoPreco::linhas(soFracao), QStringList{u"A cada 60 min: R$\u00A05,00"_qs});

    ConfiguracaoPreco fixo = comFaixas(duasFaixas);
    fixo.fracao = FracaoAdicional{30, 500};
    fixo.valorFixo = 2000;
    // A fixed amount hides the bands and the fraction, just as it replaces them in the price.
    EXPECT_EQ(DescricaoPreco::linhas(fixo),
              QStringList{u"Valor fixo por entrada: R$\u00A020,00"_qs});

    ConfiguracaoPreco curto;
    // Minutes of the day become a clock time: 1385 is 23:05 and 5 is 00:05. A minimum under an
    // hour is written without the hours.
    curto.pernoite = Pernoite{23 * 60 + 5, 5, 45, 100};
    EXPECT_EQ(DescricaoPreco::linhas(curto),
              QStringList{u"Pernoite (23:05 às 00:05, ao menos 45min): R$\u00A01,00 por noite"_qs});
}
