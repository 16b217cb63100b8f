/*
 * Checks how amounts, durations and dates are written as text, and how text is corrected while a
 * field is being edited. The display functions run against tables of inputs and expected strings,
 * and centavos goes the other way, from typed text to an optional amount. The edit formatters
 * receive the old value and the proposed one, each a text with its selection, and return the value
 * the field ends up with. FormatadoresEntrada::aplicar runs a whole list of them over one edit, so
 * caret positions are compared along with the text.
 */
#include "domain/impressao.h"
#include "shared/formatters/formatadores.h"
#include "shared/formatters/formatadores_entrada.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vallora;
using namespace std::chrono_literals;

namespace vallora {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of
// ValorEdicao. It makes a failed comparison show the text and both ends of the selection.
void PrintTo(const ValorEdicao& v, std::ostream* os) {
    *os << '"' << v.texto.toStdString() << "\" [" << v.inicioSelecao << ", " << v.fimSelecao << ']';
}
} // namespace vallora

// The symbol is followed by a no-break space (U+00A0), so a plain space there would not compare
// equal. The minus goes before the symbol. The minimum qint64 has no positive counterpart, so code
// that simply negated the amount would overflow on that row.
TEST(Formatadores, MoedaWritesPtBrAmounts) {
    const struct {
        qint64 centavos;
        const char16_t* moeda;
        const char16_t* semSimbolo;
    } casos[] = {
        {123456, u"R$\u00A01.234,56", u"1.234,56"},
        {0, u"R$\u00A00,00", u"0,00"},
        {5, u"R$\u00A00,05", u"0,05"},
        {-150, u"-R$\u00A01,50", u"-1,50"},
        {100000000, u"R$\u00A01.000.000,00", u"1.000.000,00"},
        {99999, u"R$\u00A0999,99", u"999,99"},
        {std::numeric_limits<qint64>::min(), u"-R$\u00A092.233.720.368.547.758,08",
         u"-92.233.720.368.547.758,08"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Formatadores::moeda(c.centavos), QString::fromUtf16(c.moeda));
        EXPECT_EQ(Formatadores::moedaSemSimbolo(c.centavos), QString::fromUtf16(c.semSimbolo));
    }
}

// The comma separates the decimals and at most two are taken: "12,5" is 12 reais and 50 cents,
// 1250, while "1,234" is refused rather than read as thousands. A lone comma counts as zero, but
// an empty text is no amount at all. Leading zeros do not count towards the size, so a very long
// text can still give 1200.
TEST(Formatadores, CentavosParsesTypedMoney) {
    const struct {
        const char16_t* texto;
        std::optional<qint64> centavos;
    } casos[] = {
        {u"12", 1200},
        {u"12,5", 1250},
        {u"12,05", 1205},
        {u"R$ 1.234,56", 123456},
        {u",", 0},
        {u",5", 50},
        {u"007", 700},
        {u"1,234", std::nullopt},
        {u"1,2,3", std::nullopt},
        {u"", std::nullopt},
        {u"abc", std::nullopt},
        // The largest amount that fits, and one cent more.
        {u"92233720368547758,07", std::numeric_limits<qint64>::max()},
        {u"92233720368547758,08", std::nullopt},
        {u"92233720368547759", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
        {u"0000000000000000000000000000012", 1200},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Formatadores::centavos(c.texto), c.centavos)
            << QString::fromUtf16(c.texto).toStdString();
    }
}

// Durations are cut down to whole minutes, not rounded, and negative ones show as zero. Once a
// larger unit appears the smaller ones stay, even at zero: 24h gives "1d 0h 00min". The last row
// is 95h 59min 59s, that is 3 days and 23 hours, with the seconds dropped.
TEST(Formatadores, DuracaoInWholeUnits) {
    const struct {
        Duracao duracao;
        const char16_t* texto;
    } casos[] = {
        {-1s, u"0min"},
        {0s, u"0min"},
        {59s, u"0min"},
        {7min, u"7min"},
        {1h, u"1h 00min"},
        {2h + 30min, u"2h 30min"},
        {24h, u"1d 0h 00min"},
        {25h + 5min, u"1d 1h 05min"},
        {72h + 23h + 59min + 59s, u"3d 23h 59min"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formatadores::duracao(c.duracao), QString::fromUtf16(c.texto));
}

TEST(Formatadores, DatesAreWrittenInTheLocalZone) {
    // 02:07 UTC is 23:07 of the day before in São Paulo, three hours behind, so a formatter that
    // ignored the zone would get the date wrong as well as the hour.
    const Instante i = Instante::utc(QDate(2026, 1, 5), QTime(2, 7, 30));
    {
        // The inner block destroys this zone object before the UTC one is built, so the two never
        // overlap.
        FusoHorario::Escopo sp("America/Sao_Paulo");
        EXPECT_EQ(Formatadores::data(i), u"04/01/2026");
        EXPECT_EQ(Formatadores::dataCurta(i), u"04/01");
        EXPECT_EQ(Formatadores::hora(i), u"23:07");
        EXPECT_EQ(Formatadores::dataHora(i), u"04/01/2026 23:07");
    }
    FusoHorario::Escopo utc("UTC");
    EXPECT_EQ(Formatadores::dataHora(i), u"05/01/2026 02:07");
}

TEST(MoedaFormatter, TypedDigitsAreCents) {
    const MoedaFormatter f;
    ValorEdicao v;
    const char16_t* esperados[] = {u"0,01", u"0,12", u"1,23", u"12,34"};
    const char16_t* digitos = u"1234";
    for (int i = 0; i < 4; ++i) {
        // Each digit is appended to the text already formatted, as in a real field: "0,12" plus
        // "3" is proposed as "0,123", whose digits 0123 are 123 cents, "1,23".
        ValorEdicao proposto = ValorEdicao::comCursorNoFim(v.texto + QChar(digitos[i]));
        v = f.formatEditUpdate(v, proposto);
        EXPECT_EQ(v, ValorEdicao::comCursorNoFim(QString::fromUtf16(esperados[i])));
    }
    EXPECT_EQ(f.formatEditUpdate({}, ValorEdicao::comCursorNoFim(u"R$ 0012,34"_qs)),
              ValorEdicao::comCursorNoFim(u"12,34"_qs));
    // Nine digits are the most accepted here: a tenth leaves the old value as it was. A proposal
    // worth zero empties the field instead of showing "0,00".
    const ValorEdicao nove = ValorEdicao::comCursorNoFim(u"1.234.567,89"_qs);
    EXPECT_EQ(f.formatEditUpdate(nove, ValorEdicao::comCursorNoFim(u"1.234.567,890"_qs)), nove);
    EXPECT_EQ(f.formatEditUpdate(nove, ValorEdicao{}), ValorEdicao{});
    EXPECT_EQ(f.formatEditUpdate(nove, ValorEdicao::comCursorNoFim(u"0,00"_qs)), ValorEdicao{});
}

TEST(FormatadoresEntrada, PlacaFiltersLimitsAndUpperCases) {
    const auto& placa = FormatadoresEntrada::placa();
    // A fatal assertion, because the next line indexes the third element.
    ASSERT_EQ(placa.size(), 3);
    EXPECT_NE(dynamic_cast<const MaiusculasFormatter*>(placa[2].get()), nullptr);

    const auto editar = [&](const QString& antes, const QString& depois) {
        return FormatadoresEntrada::aplicar(placa, ValorEdicao::comCursorNoFim(antes),
                                            ValorEdicao::comCursorNoFim(depois));
    };
    EXPECT_EQ(editar(u"abc-1d2"_qs, u"abc-1d23"_qs), ValorEdicao::comCursorNoFim(u"ABC-1D23"_qs));
    // A ninth character is refused.
    EXPECT_EQ(editar(u"ABC-1D23"_qs, u"ABC-1D234"_qs), ValorEdicao::comCursorNoFim(u"ABC-1D23"_qs));
    // A paste too long for an emptier field is cut at 8.
    EXPECT_EQ(editar(u""_qs, u"abc 1d23 x"_qs), ValorEdicao::comCursorNoFim(u"ABC 1D23"_qs));
    EXPECT_EQ(editar(u"ABC"_qs, u"ABC."_qs), ValorEdicao::comCursorNoFim(u"ABC"_qs));
    EXPECT_EQ(editar(u"ABC"_qs, u"ABC/"_qs), ValorEdicao::comCursorNoFim(u"ABC"_qs));
    // Ç is a letter, but not one the filter lets through.
    EXPECT_EQ(editar(u"AB"_qs, u"ABÇ"_qs), ValorEdicao::comCursorNoFim(u"AB"_qs));

    // Removed characters pull the caret back with them.
    const ValorEdicao meio{u"a.b/c"_qs, 4, 4}; // caret after "/"
    // Four characters stand before the caret and two of them, the dot and the slash, are removed,
    // so it moves from 4 to 2.
    EXPECT_EQ(FormatadoresEntrada::aplicar(placa, {}, meio), (ValorEdicao{u"ABC"_qs, 2, 2}));
}

// The last character is an Arabic-Indic digit, which Unicode counts as a decimal digit; just 0 to
// 9 are kept. The selection covered all 7 characters and shrinks to the 3 that remain.
TEST(FormatadoresEntrada, InteiroKeepsDigits) {
    const ValorEdicao v = FormatadoresEntrada::aplicar(FormatadoresEntrada::inteiro(), {},
                                                       ValorEdicao{u"1a2-3 ٤"_qs, 0, 7});
    EXPECT_EQ(v, (ValorEdicao{u"123"_qs, 0, 3}));
}

TEST(MaiusculasFormatter, UpperCasesAndKeepsTheSelection) {
    const MaiusculasFormatter f;
    EXPECT_EQ(f.formatEditUpdate({}, ValorEdicao{u"abc"_qs, 1, 2}), (ValorEdicao{u"ABC"_qs, 1, 2}));
    // Upper-casing may lengthen the text; the selection stays where it was.
    EXPECT_EQ(f.formatEditUpdate({}, ValorEdicao{u"ß"_qs, 1, 1}), (ValorEdicao{u"SS"_qs, 1, 1}));
}
