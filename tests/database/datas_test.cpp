/*
 * Checks how instants become text and come back, in the stored form and in the JSON form, along
 * with the id generator, the text trimming and the replaceable clock. The stored form ends in Z
 * for UTC or in an offset for local time, whereas the JSON form of a local time has no offset and
 * relies on the reader being in the same zone. Tests that depend on a zone set it for their own
 * scope through `FusoHorario::Escopo`. Most checks are round trips, with tables for the texts and
 * instants that must be refused.
 */
#include "database/erros.h"
#include "database/utils/db_utils.h"
#include "domain/impressao.h"

#include <QSet>
#include <QThread>
#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <vector>

namespace vallora {
namespace {

// QTime stops at milliseconds, so the microseconds are added afterwards.
Instante utc(int a, int m, int d, int h, int mi, int s, int ms, int us = 0) {
    return Instante::utc(QDate(a, m, d), QTime(h, mi, s, ms)) + Duracao(us);
}

TEST(DataTexto, UtcComMilissegundosEMicrossegundosSoQuandoNaoZero) {
    EXPECT_EQ(textoDeData(utc(2026, 1, 5, 13, 45, 7, 120)), "2026-01-05T13:45:07.120Z");
    EXPECT_EQ(textoDeData(utc(2026, 1, 5, 13, 45, 7, 120, 5)), "2026-01-05T13:45:07.120005Z");
    // One millisecond before the epoch, a negative count: the fraction must still come out as .999
    // of the previous second.
    EXPECT_EQ(textoDeData(utc(1969, 12, 31, 23, 59, 59, 999)), "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(textoDeData(utc(2024, 2, 29, 0, 0, 0, 0)), "2024-02-29T00:00:00.000Z");
}

TEST(DataTexto, HoraLocalGravadaComOffsetELidaComoLocal) {
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const Instante local = utc(2026, 1, 5, 13, 45, 7, 120).paraLocal();
    // Sao Paulo is three hours behind, so 13:45 UTC is 10:45 local. The offset, after a space,
    // keeps the instant recoverable in any zone.
    EXPECT_EQ(textoDeData(local), "2026-01-05T10:45:07.120 -03:00");

    const auto lido = dataDeTexto(u"2026-01-05T10:45:07.120 -03:00");
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->mesmoMomento(utc(2026, 1, 5, 13, 45, 7, 120)));
    // Text with an offset reads back as a local time, so both the instant and its kind survive
    // storage.
    EXPECT_FALSE(lido->ehUtc());
    EXPECT_EQ(*lido, local);
}

// The first and last instants a date text can hold.
const Instante ANO_0 = Instante::deMicrossegundos(-62'167'219'200'000'000LL);
// Reaches the last microsecond: 999 milliseconds through QTime plus 999 microseconds.
const Instante FIM_ANO_9999 = utc(9999, 12, 31, 23, 59, 59, 999, 999);

TEST(DataTexto, LeituraAceitaAsFormasGravadasERecusaOQueNaoEIso8601) {
    struct Caso {
        const char16_t* texto;
        std::optional<Instante> esperado; // nothing: refused
        // Whether the value read should be marked as UTC. It is false for texts with a numeric
        // offset, even "+00:00", because only a Z or the lack of a zone gives UTC.
        bool utc = true;
    };
    const Instante base = utc(2026, 1, 5, 13, 45, 7, 120);
    // An offset is subtracted to get the instant: 16:45 at +03 is 13:45 UTC. A text can be well
    // formed and still be refused, as 23:30 at -01:00 on the last day of 9999 falls in the year
    // 10000.
    const Caso casos[] = {
        // What this system writes: stored UTC and local times, JSON UTC times.
        {u"2026-01-05T13:45:07.120Z", base},
        {u"2026-01-05T13:45:07.120005Z", base + Duracao(5)},
        {u"2026-01-05T10:45:07.120 -03:00", base, false},
        {u"2024-02-29T00:00:00.000Z", utc(2024, 2, 29, 0, 0, 0, 0)},
        {u"0000-01-01T00:00:00.000Z", ANO_0},
        {u"9999-12-31T23:59:59.999999Z", FIM_ANO_9999},
        // Other ISO-8601 forms a peer may send.
        {u"2026-01-05T13:45:07.120", base}, // no zone: UTC
        {u"2026-01-05T10:45:07.120-03:00", base, false},
        {u"2026-01-05T16:45:07.120 +03", base, false},
        {u"2026-01-05T13:45:07.120+00:00", base, false},
        {u"2026-01-05T13:45:07,120Z", base},
        {u"2026-01-05T13:45:07.1Z", utc(2026, 1, 5, 13, 45, 7, 100)},
        {u"2026-01-05T13:45:07.1200009Z", base}, // digits past the microseconds dropped
        {u"2026-01-05T13:45:07Z", utc(2026, 1, 5, 13, 45, 7, 0)},
        {u"2026-01-05T13:45Z", utc(2026, 1, 5, 13, 45, 0, 0)},
        // Not ISO-8601, or out of the calendar or the clock.
        {u"2026-01-05T13:45:07.Z", std::nullopt},
        {u"2026-01-05T24:00:00.000Z", std::nullopt},
        {u"2026-01-05T13:60:00.000Z", std::nullopt},
        {u"2026-01-05T13:45:60.000Z", std::nullopt},
        {u"2026-13-01T00:00:00.000Z", std::nullopt},
        {u"2026-00-10T00:00:00.000Z", std::nullopt},
        {u"2026-01-00T00:00:00.000Z", std::nullopt},
        {u"2026-01-32T00:00:00.000Z", std::nullopt},
        {u"2026-02-30T00:00:00.000Z", std::nullopt},
        {u"2023-02-29T00:00:00.000Z", std::nullopt},
        {u"2100-02-29T00:00:00.000Z", std::nullopt},
        {u"2026-1-05T13:45:07.120Z", std::nullopt},
        {u"2026-01-05t13:45:07.120Z", std::nullopt},
        {u"2026-01-05T13:45:07.120z", std::nullopt},
        {u"2026-01-05 13:45:07.120Z", std::nullopt},
        {u"2026-01-05T13:45:07.120 Z", std::nullopt},
        {u"2026-01-05T13:45:07.120Zx", std::nullopt},
        {u"2026-01-05T10:45:07.120 -03:00x", std::nullopt},
        {u"2026-01-05T10:45:07.120-0300", std::nullopt}, // basic offset after an extended time
        {u"2026-01-05T10:45:07.120-3", std::nullopt},
        {u"2026-01-05T10:45:07.120-", std::nullopt},
        {u"2026-01-05T10:45:07.120+24:00", std::nullopt},
        {u"2026-01-05T10:45:07.120+03:60", std::nullopt},
        {u"\u0662\u0660\u0662\u0666-01-05T13:45:07.120Z", std::nullopt}, // Arabic-Indic digits
        {u"2026-01-05T13:45:07.\uFF11\uFF12\uFF10Z", std::nullopt},        // full-width digits
        {u"2026-01-05T10:45:07.120 -\uFF10\uFF13:00", std::nullopt},
        // The stored form's length and marks with something else inside.
        {u"2026-01-05T13:45:07:120Z", std::nullopt},
        {u"2026-01-05T13:45:07.1a0Z", std::nullopt},
        {u"2026-01-05T13:45:07.12000aZ", std::nullopt},
        {u"2026-01-05T13:45:0/.120Z", std::nullopt},
        {u"2026-01-05T13:45:07.12\u00e9Z", std::nullopt},
        {u"2023-02-29T00:00:00.000000Z", std::nullopt},
        {u"2026-01-05T13:45:07.1200Z", base},
        {u" 2026-01-05T13:45:07.120Z", std::nullopt},
        {u"2026-01-05T13:45:07.120Z ", std::nullopt},
        {u"+2026-01-05T13:45:07.120Z", std::nullopt},
        {u"10000-01-01T00:00:00.000Z", std::nullopt},
        {u"-0001-01-01T00:00:00.000Z", std::nullopt},
        // Valid texts whose instant falls outside the years 0000 to 9999.
        {u"0000-01-01T00:00:00.000+00:01", std::nullopt},
        {u"9999-12-31T23:30:00.000-01:00", std::nullopt},
        {u"2026-01-05", std::nullopt},
        {u"ontem", std::nullopt},
        {u"", std::nullopt},
    };
    // With UTC as the local zone, the UTC mark checked below must come from the text itself and
    // not from a difference between zones.
    FusoHorario::Escopo fuso("UTC");
    for (const auto& c : casos) {
        const auto lido = dataDeTexto(c.texto);
        SCOPED_TRACE(QString::fromUtf16(c.texto).toStdString());
        // Stops here on a mismatch, which makes it sound to dereference the expected value below
        // once `lido` is present.
        ASSERT_EQ(lido.has_value(), c.esperado.has_value());
        if (lido) {
            // Compares the moment only, because the expected values are all UTC while some texts
            // read as local.
            EXPECT_TRUE(lido->mesmoMomento(*c.esperado));
            EXPECT_EQ(lido->ehUtc(), c.utc);
        }
        // The JSON reader refuses the same texts.
        EXPECT_EQ(dataDeTextoJson(c.texto).has_value(), c.esperado.has_value());
        // Read from its UTF-8 bytes, the same value.
        EXPECT_EQ(dataDeUtf8(QString::fromUtf16(c.texto).toUtf8()), lido);
    }
}

TEST(DataTexto, CadaDiaDeAnosBissextosEComunsVoltaAoMesmoInstante) {
    // The expected texts and instants come from Qt's calendar, not from ours.
    // New York changes its clocks twice a year.
    FusoHorario::Escopo fuso("America/New_York");
    // Both ends of each period are included. The periods cover a century year without a leap day,
    // one with it, recent years and the two ends of the calendar.
    const std::pair<QDate, QDate> periodos[] = {
        {QDate(1899, 12, 1), QDate(1901, 3, 1)},  // 1900: not a leap year
        {QDate(1999, 11, 1), QDate(2001, 3, 1)},  // 2000: a leap year
        {QDate(2023, 1, 1), QDate(2026, 1, 1)},   // 2024: a leap year
        {QDate(9998, 12, 31), QDate(9999, 12, 31)},
        {QDate(1, 1, 1), QDate(1, 3, 1)},
    };
    const QTime hora(13, 45, 7, 120);
    int dias = 0;
    for (const auto& [de, ate] : periodos) {
        for (QDate d = de; d <= ate; d = d.addDays(1), ++dias) {
            // Odd days carry 5 microseconds and even days none, so the runs alternate between the
            // long and the short text.
            const Instante i = Instante::utc(d, hora) + Duracao(dias % 2 ? 5 : 0);
            const QString texto = textoDeData(i);
            const QString esperado = d.toString(QStringLiteral("yyyy-MM-dd")) +
                                     QStringLiteral("T13:45:07.120") +
                                     (dias % 2 ? QStringLiteral("005Z") : QStringLiteral("Z"));
            // Stops at the first bad day instead of reporting the same fault for thousands of
            // days.
            ASSERT_EQ(texto, esperado);
            ASSERT_EQ(dataDeTexto(texto), i) << texto.toStdString();
            ASSERT_EQ(dataDeUtf8(texto.toUtf8()), i) << texto.toStdString();
            ASSERT_EQ(dataDeTextoJson(textoDeDataJson(i)), i) << texto.toStdString();
            // A local time of the same instant, stored with its offset (before
            // 1883 the zone's offset had seconds, which cannot be stored).
            if (d.year() >= 1900) {
                // In New York 13:45 UTC is still the same morning, so the local date stays inside
                // the supported years even on the last day of 9999.
                const Instante local = i.paraLocal();
                ASSERT_EQ(dataDeTexto(textoDeData(local)), local) << textoDeData(local).toStdString();
            }
        }
    }
    // The days per period, both ends counted. The first is 31 in December 1899, 365 in 1900 and 60
    // up to 1 March 1901, which makes 456. The sum guards against a loop that silently skips days.
    EXPECT_EQ(dias, 456 + 487 + 1097 + 366 + 60);
    EXPECT_EQ(dataDeTexto(u"2024-02-29T00:00:00.000Z"), utc(2024, 2, 29, 0, 0, 0, 0));
    EXPECT_EQ(dataDeTexto(u"2024-03-01T00:00:00.000Z"), utc(2024, 3, 1, 0, 0, 0, 0));
    // One microsecond before 29 February begins, the date must still be the 28th.
    EXPECT_EQ(dataDeTexto(u"2024-02-28T23:59:59.999999Z"), utc(2024, 2, 29, 0, 0, 0, 0) - Duracao(1));
}

TEST(DataTexto, SoOsAnos0000a9999PodemSerGravados) {
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    EXPECT_EQ(textoDeData(ANO_0), "0000-01-01T00:00:00.000Z");
    EXPECT_EQ(textoDeData(FIM_ANO_9999), "9999-12-31T23:59:59.999999Z");
    EXPECT_EQ(dataDeTexto(textoDeData(ANO_0)), ANO_0);
    // One microsecond further, or a local wall time outside those years, is
    // refused instead of being written with its year cut.
    for (const Instante& fora : {ANO_0 - Duracao(1), FIM_ANO_9999 + Duracao(1),
                                 ANO_0.paraLocal(), // 1 BC, 21:00 of 31 December
                                 Instante::deMicrossegundos(std::numeric_limits<qint64>::max()),
                                 Instante::deMicrossegundos(std::numeric_limits<qint64>::min(),
                                                            false)}) {
        // Names the failing instant by its count, since it has no text form to print.
        SCOPED_TRACE(fora.microssegundos());
        // The predicate and both writers must agree, so code that asks first does not meet the
        // exception. The list includes the extreme 64-bit counts, far outside the calendar.
        EXPECT_FALSE(dataRepresentavel(fora));
        EXPECT_THROW(textoDeData(fora), ErroBancoDados);
        EXPECT_THROW(textoDeDataJson(fora), ErroBancoDados);
    }
    EXPECT_TRUE(dataRepresentavel(FIM_ANO_9999.paraLocal())); // 21:00 local, still 9999

    // The integer form of a JSON date: milliseconds since the epoch.
    EXPECT_EQ(dataDeMilissegundos(0), Instante::deMicrossegundos(0));
    EXPECT_EQ(dataDeMilissegundos(-62'167'219'200'000LL), ANO_0);
    // Milliseconds cannot express the last 999 microseconds of the year 9999, hence the
    // subtraction.
    EXPECT_EQ(dataDeMilissegundos(253'402'300'799'999LL), FIM_ANO_9999 - Duracao(999));
    // The first two values lie one millisecond outside either end. `max() / 1000 + 1` is the
    // smallest count whose conversion to microseconds overflows 64 bits; it must be refused, not
    // wrapped round into some valid date.
    for (const qint64 ms : {-62'167'219'200'001LL, 253'402'300'800'000LL,
                            std::numeric_limits<qint64>::max() / 1000 + 1,
                            std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(dataDeMilissegundos(ms), std::nullopt) << ms;
}

TEST(DataTexto, OffsetComSegundosNaoPodeSerGravado) {
    // Lisbon kept local mean time (-0:36:45) until 1912.
    FusoHorario::Escopo fuso("Europe/Lisbon");
    const Instante antigo = utc(1900, 6, 1, 12, 0, 0, 0).paraLocal();
    // The stored offset has only hours and minutes. Dropping the 45 seconds would make the text
    // read back as another instant, so writing fails instead.
    EXPECT_THROW(textoDeData(antigo), ErroBancoDados);
}

TEST(DataTexto, JsonDeHoraLocalSemOffsetVoltaAoMesmoInstante) {
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const Instante local = utc(2026, 1, 5, 13, 45, 7, 120).paraLocal();
    const QString texto = textoDeDataJson(local);
    // No Z and no offset: the text alone does not tell the instant.
    EXPECT_EQ(texto, "2026-01-05T10:45:07.120");
    // The JSON reader takes a text without a zone as local time, whereas `dataDeTexto` takes it as
    // UTC. Swapping the two readers would shift this value by three hours.
    EXPECT_EQ(dataDeTextoJson(texto), local);
    EXPECT_EQ(dataDeTextoJson(u"2026-01-05T13:45:07.120Z"), utc(2026, 1, 5, 13, 45, 7, 120));
}

TEST(Utilitarios, TextoOuNulo) {
    // Blank text counts as absent, just like an empty string; other text comes back trimmed.
    EXPECT_EQ(textoOuNulo(QStringLiteral("   \t ")), std::nullopt);
    EXPECT_EQ(textoOuNulo(QString()), std::nullopt);
    EXPECT_EQ(textoOuNulo(QStringLiteral("  Ana Lima  ")), QStringLiteral("Ana Lima"));
}

TEST(Utilitarios, NovoIdVersao7OrdenadoPorCriacao) {
    const QString a = novoId();
    // The time part of a version 7 id counts milliseconds, so the pause puts the second id in a
    // later one.
    QThread::msleep(2);
    const QString b = novoId();
    EXPECT_EQ(a.size(), 36);
    // In the 8-4-4-4-12 layout, index 14 is the version digit and index 19 holds the variant,
    // which may only be 8, 9, a or b.
    EXPECT_EQ(a[14], u'7');
    EXPECT_TRUE(QStringLiteral("89ab").contains(a[19]));
    // Ids are compared as text, so mixed letter case would break the order.
    EXPECT_EQ(a, a.toLower());
    EXPECT_LT(a, b);
    // Many in one millisecond (past the 4 096 the count holds) still come
    // out in order, and so do those made by several threads at once.
    QStringList seguidos;
    for (int i = 0; i < 10000; ++i)
        seguidos << novoId();
    // Strictly less, so a repeated id fails here too.
    for (qsizetype i = 1; i < seguidos.size(); ++i)
        ASSERT_LT(seguidos[i - 1], seguidos[i]) << i;
    EXPECT_EQ(seguidos.back()[14], u'7');
    EXPECT_TRUE(QStringLiteral("89ab").contains(seguidos.back()[19]));

    // Each thread fills its own list, so the lists need no lock and the id generator is the only
    // thing shared.
    std::array<QStringList, 4> porFio;
    std::vector<std::thread> fios;
    for (QStringList& lista : porFio)
        fios.emplace_back([&lista] {
            for (int i = 0; i < 5000; ++i)
                lista << novoId();
        });
    // All threads are joined before the lists are read and before any ASSERT can leave the
    // function; destroying a thread that is still joinable ends the program.
    for (std::thread& f : fios)
        f.join();
    QSet<QString> todos;
    for (const QStringList& lista : porFio) {
        // Order is checked within each thread only, since ids from different threads interleave in
        // no fixed way.
        for (qsizetype i = 1; i < lista.size(); ++i)
            ASSERT_LT(lista[i - 1], lista[i]);
        todos.unite(QSet<QString>(lista.begin(), lista.end()));
    }
    // Four threads times 5000 ids; an id given out twice would make the set smaller.
    EXPECT_EQ(todos.size(), 20000);
}

TEST(Utilitarios, RelogioSubstituivelSempreUtc) {
    const Instante fixo = utc(2026, 3, 1, 12, 0, 0, 0);
    {
        // The clock is fixed with a local instant, yet `agoraUtc` must give the UTC one. The block
        // limits how long the replacement lasts.
        RelogioFixo r(fixo.paraLocal());
        EXPECT_EQ(agoraUtc(), fixo);
    }
    EXPECT_TRUE(agoraUtc().ehUtc());
    // A deliberately loose bound, about ten years before `fixo`, so the machine's date hardly
    // matters.
    EXPECT_GT(agoraUtc(), fixo - Duracao(std::chrono::hours(24 * 365 * 10)));
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

TEST(DataTexto, FusoComHorarioDeVeraoUsaOOffsetDoInstante) {
    FusoHorario::Escopo fuso("America/New_York");
    // The two UTC hours differ by one so that both read 12:00 in New York: 17:00 minus five hours
    // in winter, 16:00 minus four in summer. One fixed offset for the zone would get one of them
    // wrong.
    const Instante inverno = Instante::utc(QDate(2026, 1, 15), QTime(17, 0)).paraLocal();
    const Instante verao = Instante::utc(QDate(2026, 7, 15), QTime(16, 0)).paraLocal();
    EXPECT_EQ(textoDeData(inverno), "2026-01-15T12:00:00.000 -05:00");
    EXPECT_EQ(textoDeData(verao), "2026-07-15T12:00:00.000 -04:00");
    EXPECT_EQ(dataDeTexto(textoDeData(verao)), verao);
    EXPECT_EQ(dataDeTextoJson(textoDeDataJson(verao)), verao);
    // The extra 123 microseconds check that the JSON form keeps them as well.
    EXPECT_EQ(dataDeTextoJson(textoDeDataJson(inverno + Duracao(123))), inverno + Duracao(123));
    // 02:30 does not exist on 2026-03-08 (clocks jump from 02:00 to 03:00).
    const auto lacuna = dataDeTextoJson(u"2026-03-08T02:30:00.000");
    ASSERT_TRUE(lacuna);
    // The missing time is read with the offset from before the jump: 02:30 at -05:00 is 07:30 UTC,
    // which is 03:30 at -04:00. The text is accepted but does not come back the same.
    EXPECT_EQ(textoDeDataJson(*lacuna), "2026-03-08T03:30:00.000");
}

} // namespace
} // namespace vallora
