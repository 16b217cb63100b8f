// The occupancy reports over a real database: the periods by the calendar
// (a month end, a change of the clocks), the rounding of the figures and
// their comparisons, the peak line and the bars, one read for both periods,
// the newest load winning, and nothing after dispose.

#include "presentation/views/relatorios/relatorios_view_model.h"
#include "presentation/views/relatorios/textos_relatorios.h"
#include "shared/formatters/formatadores.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/patio_teste.h"

#include <QMutex>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace vallora {
namespace {

using namespace teste;
using namespace TextosRelatorio;
using std::chrono::hours;

// Reads the wall time in the local zone in force when it is called, then converts it to UTC. The
// zone scope must therefore be set before the call: the same arguments give another instant under
// another zone.
Instante localEm(int ano, int mes, int dia, int h = 0, int m = 0) {
    return Instante::local(QDate(ano, mes, dia), QTime(h, m)).paraUtc();
}

TEST(PeriodosRelatorio, DiasDoCalendarioLocal) {
    // The expected dates are local midnights. `fim` is the midnight after today, so the current
    // period runs from `inicio` up to but not including `fim`, and the previous one ends where it
    // starts. The hours are written out separately so that a day of 23 or 25 hours would show.
    struct Caso {
        const char* fuso;
        Instante agora;
        int dias;
        QDate inicioAnterior, inicio, fim;
        qint64 horasAtual, horasAnterior;
    };
    // Must come before the table, because `localEm` fixes the instants while the rows are being
    // built. A row given another zone would still have its `agora` read as São Paulo time.
    FusoHorario::Escopo sp("America/Sao_Paulo");
    // The bounds count back in days from tomorrow's midnight. For 5 January and 7 days: `fim` is 6
    // January, `inicio` 30 December, the previous start 23 December, and 7 x 24 gives 168 hours on
    // both sides.
    const std::vector<Caso> casos = {
        // A Monday morning: today and the six days before, the week before.
        {"America/Sao_Paulo", localEm(2026, 1, 5, 10, 45), 7, QDate(2025, 12, 23),
         QDate(2025, 12, 30), QDate(2026, 1, 6), 168, 168},
        // Late evening: already the next day in UTC, still today here.
        {"America/Sao_Paulo", localEm(2026, 1, 5, 23, 59), 7, QDate(2025, 12, 23),
         QDate(2025, 12, 30), QDate(2026, 1, 6), 168, 168},
        // Just after midnight: today has only begun.
        {"America/Sao_Paulo", localEm(2026, 1, 6, 0, 0), 1, QDate(2026, 1, 5),
         QDate(2026, 1, 6), QDate(2026, 1, 7), 24, 24},
        // A month end, across February.
        {"America/Sao_Paulo", localEm(2026, 3, 1, 9), 30, QDate(2026, 1, 1), QDate(2026, 1, 31),
         QDate(2026, 3, 2), 720, 720},
        // São Paulo kept its clocks in early November (no daylight saving
        // since 2019): every day is 24 hours.
        {"America/Sao_Paulo", localEm(2026, 11, 5, 12), 7, QDate(2026, 10, 23),
         QDate(2026, 10, 30), QDate(2026, 11, 6), 168, 168},
        {"America/Sao_Paulo", localEm(2026, 6, 30, 12), 90, QDate(2026, 1, 2), QDate(2026, 4, 2),
         QDate(2026, 7, 1), 2160, 2160},
    };
    for (const Caso& c : casos) {
        FusoHorario::Escopo fuso(c.fuso);
        const PeriodosRelatorio p = periodosRelatorio(c.agora, c.dias);
        SCOPED_TRACE(Formatadores::dataHora(c.agora).toStdString());
        EXPECT_EQ(p.inicioAnterior, Instante::local(c.inicioAnterior).paraUtc());
        EXPECT_EQ(p.inicio, Instante::local(c.inicio).paraUtc());
        EXPECT_EQ(p.fim, Instante::local(c.fim).paraUtc());
        EXPECT_EQ(std::chrono::duration_cast<hours>(p.fim - p.inicio).count(), c.horasAtual);
        EXPECT_EQ(std::chrono::duration_cast<hours>(p.inicio - p.inicioAnterior).count(),
                  c.horasAnterior);
    }
}

TEST(PeriodosRelatorio, UmaMudancaDeHorarioContaComoUmDia) {
    // New York moves its clocks forward on 8 March 2026: the current week
    // has a day of 23 hours, and still starts and ends at midnight.
    FusoHorario::Escopo fuso("America/New_York");
    // Today is 10 March, so the week runs from 4 to 11 March and contains the short day: 7 x 24 -
    // 1 = 167 hours. Taking 168 hours off the end instead of seven dates would land at 23:00 on 3
    // March. The week before has no change and keeps its 168.
    const Instante agora = localEm(2026, 3, 10, 12);
    const PeriodosRelatorio p = periodosRelatorio(agora, 7);
    EXPECT_EQ(p.inicio, Instante::local(QDate(2026, 3, 4)).paraUtc());
    EXPECT_EQ(p.fim, Instante::local(QDate(2026, 3, 11)).paraUtc());
    EXPECT_EQ(std::chrono::duration_cast<hours>(p.fim - p.inicio).count(), 167);
    EXPECT_EQ(std::chrono::duration_cast<hours>(p.inicio - p.inicioAnterior).count(), 168);
    EXPECT_EQ(p.inicioAnterior.emFusoLocal().time(), QTime(0, 0));
}

TEST(TextosRelatorio, PorcentagensEPontos) {
    // Rates are fractions from 0 to 1. `pontos` is empty when there is no previous rate, which is
    // not the same as a previous rate of zero.
    struct Caso {
        double atual;
        std::optional<double> anterior;
        const char* valor;
        std::optional<QString> pontos;
    };
    // The points round the difference itself, not the two printed percentages. In the first row
    // 42% and 39% would suggest 3, but 41.6 - 39.4 = 2.2 gives +2. A difference that rounds to
    // zero, such as 40.0 against 40.4, reads "igual".
    const std::vector<Caso> casos = {
        {0.416, 0.394, "42%", QStringLiteral("+2 pontos")},
        {0.394, 0.416, "39%", QStringLiteral("-2 pontos")},
        {0.400, 0.404, "40%", QStringLiteral("igual")},
        // Halves go away from zero, also where binary lands a hair below.
        {0.425, 0.420, "43%", QStringLiteral("+1 pontos")},
        {0.420, 0.425, "42%", QStringLiteral("-1 pontos")},
        {0.005, 0.0, "1%", QStringLiteral("+1 pontos")},
        {0.004, std::nullopt, "0%", std::nullopt},
        {1.0, 0.0, "100%", QStringLiteral("+100 pontos")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atual);
        EXPECT_EQ(porcentagem(c.atual), QString::fromUtf8(c.valor));
        EXPECT_EQ(pontos(c.atual, c.anterior), c.pontos);
    }
}

TEST(TextosRelatorio, VariacaoRelativa) {
    struct Caso {
        double atual;
        std::optional<double> anterior;
        std::optional<QString> texto;
    };
    // The change is relative to the previous value and rounded to a whole percent: 100.4 against
    // 100 is +0.4%, hence "igual", while 99.4 is -0.6%, hence -1%. A previous zero cannot be
    // divided by, so it gives "novo" when there is something now and no text when both are zero.
    const std::vector<Caso> casos = {
        {115, 100, QStringLiteral("+15%")},
        {0, 100, QStringLiteral("-100%")},
        {100, 100, QStringLiteral("igual")},
        {100.4, 100, QStringLiteral("igual")},
        {99.4, 100, QStringLiteral("-1%")},
        {3, 8, QStringLiteral("-63%")},     // -62.5 rounds away from zero
        {50, 0, QStringLiteral("novo")},
        {0, 0, std::nullopt},
        {50, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atual);
        EXPECT_EQ(variacao(c.atual, c.anterior), c.texto);
    }
    EXPECT_EQ(linhaComparacao(QStringLiteral("novo")), "novo vs. anterior");
    // No comparison becomes a single space, not an empty string; the view model tests below expect
    // that same space.
    EXPECT_EQ(linhaComparacao(std::nullopt), " ");
}

TEST(TextosRelatorio, LinhaDoPico) {
    // A fresh report has averages of zero, and without a peak the line is empty.
    RelatorioOcupacao r;
    EXPECT_EQ(linhaPico(r), "");
    r.mediaPorHora[18] = 0.7;
    // Hour 9 is set after hour 18, so the tie is settled by position in the day and not by order
    // of assignment. With the weekday averages still zero, the day part is left out.
    r.mediaPorHora[9] = 0.7; // the first one on ties
    EXPECT_EQ(linhaPico(r), "Mais cheio: 9h");
    r.mediaPorHora[18] = 0.8;
    // Weekdays are indexed from Monday as 0, which makes 4 Friday and 6 Sunday.
    r.mediaPorDiaSemana[4] = 0.5;
    EXPECT_EQ(linhaPico(r), "Mais cheio: 18h · Sex");
    r.mediaPorDiaSemana[6] = 0.6;
    EXPECT_EQ(linhaPico(r), "Mais cheio: 18h · Dom");
}

// Runs the view model on a real database with two spots in the lot. The clock stays where the base
// class puts it, and the expected dates depend on that moment.
class RelatoriosTest : public PatioTeste {
protected:
    void SetUp() override {
        PatioTeste::SetUp();
        a1 = novaVaga("A1");
        a2 = novaVaga("A2");
    }

    // A stay registered at its own times, then the clock back to now.
    Movimentacao estadia(const QString& p, const Vaga& vaga, Instante entrada,
                         std::optional<Instante> saida, qint64 valor = 0) {
        // The clock is moved to the entry and then to the exit, so that both are registered at
        // their own times. It must be put back at the end, or `abrir` would work out its periods
        // from a past date. `valor` is in cents and is used only when there is an exit.
        const Instante agora = relogio.agora();
        relogio.definir(entrada);
        Movimentacao m = entrar(p, vaga, entrada);
        if (saida) {
            relogio.definir(*saida);
            m = esperar(movimentacoes.registrarSaida(dono.id, m.id, *saida, std::nullopt, valor));
        }
        relogio.definir(agora);
        return m;
    }

    // The constructor starts the first load by itself, so data must be seeded before this call.
    // The check is an EXPECT because a function that returns a value cannot use ASSERT.
    std::unique_ptr<RelatoriosViewModel> abrir() {
        auto vm = std::make_unique<RelatoriosViewModel>(EstadiasDao(banco), sessao, vagas);
        EXPECT_TRUE(aguardar([&] { return terminou(vm->carga()); }));
        return vm;
    }

    // Positions in the list: 0 is the average occupancy, 1 the entries, 2 the revenue and 3 the
    // average stay.
    static QString comparacao(const RelatoriosViewModel& vm, int i) {
        return vm.listaIndicadores().at(i).comparacao;
    }
    static QString valor(const RelatoriosViewModel& vm, int i) {
        return vm.listaIndicadores().at(i).valor;
    }

    Vaga a1, a2;
};

TEST_F(RelatoriosTest, SeteDiasContraASemanaAnterior) {
    // Now: Monday 5 January 2026, 10:45. This week: 30 Dec to 5 Jan; the
    // one before: 23 to 29 Dec.
    // Friday 2 January, 18:00-20:00 on both spots: the busiest hour and day.
    estadia("AAA1111", a1, localEm(2026, 1, 2, 18), localEm(2026, 1, 2, 20), 3000);
    // Both spots are taken from 18:00 to 19:00 and one from 19:00 to 20:00, which makes 18h the
    // single peak.
    estadia("BBB2222", a2, localEm(2026, 1, 2, 18), localEm(2026, 1, 2, 19), 1500);
    // The week before: one stay, R$ 30,00.
    estadia("DDD4444", a1, localEm(2025, 12, 26, 8), localEm(2025, 12, 26, 9), 3000);
    // Before both periods: left out.
    estadia("EEE5555", a1, localEm(2025, 12, 1, 8), localEm(2025, 12, 1, 9), 9999);
    // Today, still in the yard since 10:30.
    estadia("CCC3333", a1, localEm(2026, 1, 5, 10, 30), std::nullopt);

    auto vm = abrir();
    EXPECT_FALSE(vm->carregando().valor());
    ASSERT_TRUE(vm->temRelatorio());
    EXPECT_EQ(vm->linhaPeriodo(), "30/12/2025 a 05/01/2026 · 2 vagas na planta");
    EXPECT_EQ(vm->linhaPico(), "Mais cheio: 18h · Sex");
    const auto& i = vm->listaIndicadores();
    ASSERT_EQ(i.size(), 4);
    EXPECT_EQ(i[0].rotulo, "Ocupação média");
    EXPECT_EQ(i[1].rotulo, "Entradas");
    EXPECT_EQ(i[2].rotulo, "Receita");
    EXPECT_EQ(i[3].rotulo, "Permanência média");
    // Two stays on Friday and the one still open make 3 entries against 1, or +200%. Revenue is
    // 3000 + 1500 = 4500 cents against 3000, or +50%.
    EXPECT_EQ(valor(*vm, 1), "3");
    EXPECT_EQ(comparacao(*vm, 1), "+200% vs. anterior");
    EXPECT_EQ(valor(*vm, 2), Formatadores::moeda(4500));
    EXPECT_EQ(comparacao(*vm, 2), "+50% vs. anterior");
    // The open stay has no length yet, so the average is (120 + 60) / 2 = 90 minutes. It gets no
    // comparison, although the week before has a finished stay of one hour.
    EXPECT_EQ(valor(*vm, 3), "1h 30min");
    EXPECT_EQ(comparacao(*vm, 3), " ");
    EXPECT_TRUE(comparacao(*vm, 0).endsWith(" pontos vs. anterior")) << comparacao(*vm, 0).toStdString();

    // The bars: 24 hours labelled every third, the peak in front.
    const auto& horas = vm->listaBarrasHora();
    ASSERT_EQ(horas.size(), 24);
    EXPECT_EQ(horas[0].rotulo, "0");
    EXPECT_EQ(horas[1].rotulo, "");
    EXPECT_EQ(horas[18].rotulo, "18");
    EXPECT_TRUE(horas[18].destaque);
    EXPECT_EQ(std::count_if(horas.begin(), horas.end(), [](auto& b) { return b.destaque; }), 1);
    // The stay of 26 December from 8:00 to 9:00 gives this hour its share in the previous week.
    ASSERT_TRUE(horas[8].anterior.has_value());
    EXPECT_GT(*horas[8].anterior, 0.0);
    // The label of hour 1 is blank on the chart, so the accessible text takes the index instead.
    EXPECT_EQ(horas[1].textoAcessivel(), "1: " + porcentagem(horas[1].valor));
    EXPECT_EQ(horas[18].textoAcessivel(), "18: " + porcentagem(horas[18].valor));
    const auto& dias = vm->listaBarrasDia();
    ASSERT_EQ(dias.size(), 7);
    EXPECT_EQ(dias[4].rotulo, "Sex");
    EXPECT_TRUE(dias[4].destaque);
    EXPECT_EQ(dias[5].rotulo, "Sáb");
    EXPECT_EQ(dias[4].textoAcessivel(), "Sex: " + porcentagem(dias[4].valor));
}

TEST(IndicadoresRelatorio, ReceitaNovaSumidaOuIgual) {
    struct Caso {
        qint64 antes, agora;
        const char* texto;
    };
    const std::vector<Caso> casos = {
        {0, 2500, "novo vs. anterior"},
        {2500, 0, "-100% vs. anterior"},
        {2500, 2500, "igual vs. anterior"},
        {0, 0, " "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        RelatorioOcupacao atual, anterior;
        atual.receita = c.agora;
        anterior.receita = c.antes;
        // Equal entries in both reports keep that comparison at "igual" in all the rows, whatever
        // the revenue does.
        atual.entradas = anterior.entradas = 4;
        const auto i = RelatoriosViewModel::indicadoresDe(atual, anterior);
        EXPECT_EQ(i[2].valor, Formatadores::moeda(c.agora));
        EXPECT_EQ(i[2].comparacao, QString::fromUtf8(c.texto));
        EXPECT_EQ(i[1].comparacao, "igual vs. anterior");
    }
    // 41.6 % against 39.4 %; without a previous period, no comparison.
    RelatorioOcupacao atual, anterior;
    atual.taxa = 0.416;
    anterior.taxa = 0.394;
    EXPECT_EQ(RelatoriosViewModel::indicadoresDe(atual, anterior)[0].valor, "42%");
    EXPECT_EQ(RelatoriosViewModel::indicadoresDe(atual, anterior)[0].comparacao,
              "+2 pontos vs. anterior");
    // An absent period differs from an empty one: a default report as the previous period would
    // make the rate "+42 pontos".
    for (const auto& i : RelatoriosViewModel::indicadoresDe(atual, std::nullopt))
        EXPECT_EQ(i.comparacao, " ");
}

TEST_F(RelatoriosTest, SemVagasNemPermanencia) {
    // A lot whose only spot is the walk-in one.
    sql([](Sqlite& db) { db.executar(QStringLiteral("DELETE FROM vagas")); });
    // The clock is set by hand around the walk-in entry, then moved on to 10:45 before loading.
    relogio.definir(localEm(2026, 1, 5, 9));
    entrarAvulsa("AAA1111");
    relogio.definir(localEm(2026, 1, 5, 10, 45));
    auto vm = abrir();
    EXPECT_EQ(vm->linhaPeriodo(), "30/12/2025 a 05/01/2026 · 0 vagas na planta");
    // With no spots to divide by, the rate is zero even though a vehicle is in the yard.
    EXPECT_EQ(valor(*vm, 0), "0%");
    EXPECT_EQ(valor(*vm, 1), "1");
    EXPECT_EQ(comparacao(*vm, 1), "novo vs. anterior");
    EXPECT_EQ(valor(*vm, 2), Formatadores::moeda(0));
    EXPECT_EQ(comparacao(*vm, 2), " "); // zero to zero: no comparison
    // The one vehicle has not left, so there is no finished stay to average.
    EXPECT_EQ(valor(*vm, 3), "—");
    EXPECT_EQ(vm->linhaPico(), "");
}

TEST_F(RelatoriosTest, UmaLeituraParaOsDoisPeriodos) {
    auto vm = abrir();
    // The statements of one load against those of the one call that covers
    // both periods.
    struct Gravador {
        QMutex m;
        QStringList comandos;
    };
    // Shared with the observer, which keeps the recorder alive for as long as it is installed. It
    // is installed after `abrir`, so the first load is not recorded.
    auto gravador = std::make_shared<Gravador>();
    sql([gravador](Sqlite& db) {
        db.definirObservador([gravador](const QString& s, const Parametros& p) {
            if (!s.contains(QStringLiteral("movimentacoes")))
                return;
            // Text and integer parameters are appended to the statement, so the same SQL run with
            // other bounds counts as a different command.
            QString linha = s;
            for (const auto& v : p)
                if (const auto* t = std::get_if<QString>(&v))
                    linha += u'|' + *t;
                else if (const auto* n = std::get_if<qint64>(&v))
                    linha += u'|' + QString::number(*n);
            QMutexLocker l(&gravador->m);
            gravador->comandos << linha;
        });
    });
    vm->definirDias(30);
    ASSERT_TRUE(aguardar([&] { return terminou(vm->carga()); }));
    const QStringList daTela = gravador->comandos;
    gravador->comandos.clear();
    const PeriodosRelatorio p = periodosRelatorio(relogio.agora(), 30);
    // One range from the start of the previous period to the end of the current one. The clock has
    // not moved, so these bounds match those the view model worked out.
    esperar(EstadiasDao(banco).listarParaOcupacao(lote.id, p.inicioAnterior, p.fim));
    // Without this check two empty recordings would compare as equal.
    EXPECT_FALSE(daTela.isEmpty());
    EXPECT_EQ(daTela, gravador->comandos);
    sql([](Sqlite& db) { db.definirObservador({}); });
    EXPECT_EQ(vm->linhaPeriodo().left(10), Formatadores::data(p.inicio));
}

TEST_F(RelatoriosTest, OMesmoPeriodoNaoRecarrega) {
    auto vm = abrir();
    // This first load comes from the constructor, with 7 days as the starting choice. The counter
    // rises when a load is asked for, so the test reads it without waiting.
    EXPECT_EQ(vm->carregamentos(), 1);
    vm->definirDias(7);
    EXPECT_EQ(vm->carregamentos(), 1);
    vm->definirDias(90);
    EXPECT_EQ(vm->carregamentos(), 2);
    EXPECT_EQ(vm->dias().valor(), 90);
}

TEST_F(RelatoriosTest, SoACargaMaisNovaPublica) {
    // 20 November lies inside the 90 days, which start on 8 October, but before the 30 days, which
    // start on 7 December. The one entry expected at the end therefore identifies the 90-day load.
    estadia("AAA1111", a1, localEm(2025, 11, 20, 8), localEm(2025, 11, 20, 9), 1000);
    auto vm = abrir();
    QList<Instante> publicados;
    QObject::connect(vm.get(), &RelatoriosViewModel::atualMudou, vm.get(), [&] {
        publicados << vm->atual().valor()->inicio;
    });
    {
        BancoOcupado ocupado(banco);
        vm->definirDias(30);
        vm->definirDias(90);
        // The figures on screen stay while the loads run.
        EXPECT_TRUE(vm->carregando().valor());
        EXPECT_TRUE(vm->temRelatorio());
    }
    ASSERT_TRUE(aguardar([&] { return terminou(vm->carga()); }));
    // Gives a late result of the 30-day load its chance to arrive before the publications are
    // compared.
    drenar();
    const PeriodosRelatorio p = periodosRelatorio(relogio.agora(), 90);
    EXPECT_EQ(publicados, QList<Instante>{p.inicio});
    EXPECT_FALSE(vm->carregando().valor());
    EXPECT_EQ(valor(*vm, 1), "1");
}

TEST_F(RelatoriosTest, NadaDepoisDoDescarte) {
    // Built directly because `abrir` would wait for the load to end, and here `dispose` must come
    // before its result is published. The load still has to reach an end afterwards, as the wait
    // below requires.
    auto vm = std::make_unique<RelatoriosViewModel>(EstadiasDao(banco), sessao, vagas);
    QSignalSpy atual(vm.get(), &RelatoriosViewModel::atualMudou);
    {
        BancoOcupado ocupado(banco);
        vm->dispose();
    }
    ASSERT_TRUE(aguardar([&] { return terminou(vm->carga()); }));
    drenar();
    EXPECT_EQ(atual.count(), 0);
    EXPECT_FALSE(vm->temRelatorio());
}

} // namespace
} // namespace vallora
