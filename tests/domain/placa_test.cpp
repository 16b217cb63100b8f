#include "domain/placa/placa.h"
#include "impressao.h"

#include <gtest/gtest.h>
#include <span>

using namespace vallora;

namespace {

std::optional<ResultadoPlaca> r(const char16_t* texto, FormatoPlaca f, int correcoes) {
    return ResultadoPlaca{QString::fromUtf16(texto), f, correcoes};
}

struct Caso {
    const char16_t* entrada;
    std::optional<ResultadoPlaca> esperado;
};

} // namespace

namespace vallora {
void PrintTo(const ResultadoPlaca& r, std::ostream* os) {
    *os << r.paraTexto().toStdString();
}
} // namespace vallora

namespace {

void conferirOcr(std::span<const Caso> casos) {
    for (const Caso& c : casos) {
        EXPECT_EQ(Placa::interpretarOcr(c.entrada), c.esperado)
            << QString::fromUtf16(c.entrada).toStdString();
    }
}

} // namespace

TEST(Placa, NormalizarUpperCasesAndKeepsOnlyLettersAndDigits) {
    EXPECT_EQ(Placa::normalizar(u"abc-1d23"), u"ABC1D23");
    EXPECT_EQ(Placa::normalizar(u" áBc 12.3/4 "), u"BC1234");
    // Full upper-casing: ß becomes SS before the filter.
    EXPECT_EQ(Placa::normalizar(u"straße1"), u"STRASSE1");
    EXPECT_EQ(Placa::normalizar(u""), u"");
}

TEST(Placa, ValidarTriesTheOldFormatThenMercosul) {
    const Caso casos[] = {
        {u"abc1234", r(u"ABC1234", FormatoPlaca::antigo, 0)},
        {u"ABC1D23", r(u"ABC1D23", FormatoPlaca::mercosul, 0)},
        {u"ABC-1D23", r(u"ABC1D23", FormatoPlaca::mercosul, 0)},
        {u"abc 1234", r(u"ABC1234", FormatoPlaca::antigo, 0)},
        {u"ABC123", std::nullopt},
        {u"ABCD1234", std::nullopt},
        {u"1BC1234", std::nullopt},
        {u"ABC1DD3", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Placa::validar(c.entrada), c.esperado)
            << QString::fromUtf16(c.entrada).toStdString();
}

TEST(Placa, FormatarHyphenatesOnlyOldPlatesOfSevenCharacters) {
    EXPECT_EQ(Placa::formatar(u"ABC1234"_qs, FormatoPlaca::antigo), u"ABC-1234");
    EXPECT_EQ(Placa::formatar(u"ABC1D23"_qs, FormatoPlaca::mercosul), u"ABC1D23");
    EXPECT_EQ(Placa::formatar(u"ABC12"_qs, FormatoPlaca::antigo), u"ABC12");
    const ResultadoPlaca antiga{u"XYZ9876"_qs, FormatoPlaca::antigo, 0};
    EXPECT_EQ(antiga.formatada(), u"XYZ-9876");
    EXPECT_EQ(antiga.paraTexto(), u"ResultadoPlaca(XYZ9876, antigo, correcoes: 0)");
}

TEST(Placa, InterpretarOcrPicksTheFewestCorrections) {
    const Caso casos[] = {
        // Mercosul would need one correction (ABC1Z34), the old format none.
        {u"ABC-1234", r(u"ABC1234", FormatoPlaca::antigo, 0)},
        // Mercosul would need two.
        {u"0BC1234", r(u"OBC1234", FormatoPlaca::antigo, 1)},
        {u"XX ABC1D23 YY", r(u"ABC1D23", FormatoPlaca::mercosul, 0)},
        {u"OISBZ01", r(u"OIS8Z01", FormatoPlaca::mercosul, 1)},
        {u"0152OIS", r(u"OIS2O15", FormatoPlaca::mercosul, 5)},
        {u"ABC12Q4", std::nullopt},
        {u"ABC12", std::nullopt},
        {u"", std::nullopt},
    };
    conferirOcr(casos);
}

TEST(Placa, InterpretarOcrUsesEveryPairOfTheCorrectionTableBothWays) {
    // Each plate needs exactly one correction, which decides the result: the
    // other format would need one more (position 4), and without that pair no
    // format fits.
    const Caso casos[] = {
        // A letter where a digit is required (position 5).
        {u"ABC12O4", r(u"ABC1204", FormatoPlaca::antigo, 1)},
        {u"ABC12I4", r(u"ABC1214", FormatoPlaca::antigo, 1)},
        {u"ABC12B4", r(u"ABC1284", FormatoPlaca::antigo, 1)},
        {u"ABC12S4", r(u"ABC1254", FormatoPlaca::antigo, 1)},
        {u"ABC12Z4", r(u"ABC1224", FormatoPlaca::antigo, 1)},
        // A digit where a letter is required (position 2).
        {u"AB01234", r(u"ABO1234", FormatoPlaca::antigo, 1)},
        {u"AB11234", r(u"ABI1234", FormatoPlaca::antigo, 1)},
        {u"AB81234", r(u"ABB1234", FormatoPlaca::antigo, 1)},
        {u"AB51234", r(u"ABS1234", FormatoPlaca::antigo, 1)},
        {u"AB21234", r(u"ABZ1234", FormatoPlaca::antigo, 1)},
        // Only the five pairs: other look-alikes are not corrected.
        {u"ABC12G4", std::nullopt},
        {u"AB61234", std::nullopt},
    };
    conferirOcr(casos);
}

TEST(Placa, InterpretarOcrPrefersTheEarliestWindowOnEqualCorrections) {
    // Two different plates, each one correction away: the first one wins.
    EXPECT_EQ(Placa::interpretarOcr(u"0BC1234 XYZ987O"), r(u"OBC1234", FormatoPlaca::antigo, 1));
    EXPECT_EQ(Placa::interpretarOcr(u"XYZ987O 0BC1234"), r(u"XYZ9870", FormatoPlaca::antigo, 1));
    // A later window without corrections beats an earlier one with.
    EXPECT_EQ(Placa::interpretarOcr(u"0BC1234 XYZ9876"), r(u"XYZ9876", FormatoPlaca::antigo, 0));
}

TEST(ConfirmadorPlaca, ConfirmsTwoEqualReadingsInARow) {
    const auto abc = r(u"ABC1234", FormatoPlaca::antigo, 0);
    const auto xyz = r(u"XYZ1234", FormatoPlaca::antigo, 0);
    ConfirmadorPlaca c;
    EXPECT_EQ(c.necessarias(), 2);
    EXPECT_FALSE(c.registrar(abc));
    EXPECT_TRUE(c.registrar(abc));
    EXPECT_TRUE(c.registrar(abc));
    EXPECT_EQ(c.repeticoes(), 3);
    EXPECT_FALSE(c.registrar(xyz));
    EXPECT_EQ(c.repeticoes(), 1);

    ConfirmadorPlaca d;
    EXPECT_FALSE(d.registrar(abc));
    EXPECT_FALSE(d.registrar(std::nullopt));
    EXPECT_EQ(d.ultimo(), std::nullopt);
    EXPECT_FALSE(d.registrar(abc));
    d.reiniciar();
    EXPECT_EQ(d.repeticoes(), 0);
}

TEST(CorVeiculo, PelaPlacaHashesTheUtf16Units) {
    // Outside ASCII the UTF-16 units are mixed in (two for the emoji), not
    // UTF-8 bytes.
    EXPECT_EQ(corVeiculoPelaPlaca(u"€"), CorVeiculo::preto);
    EXPECT_EQ(corVeiculoPelaPlaca(u"😀"), CorVeiculo::prata);
    EXPECT_EQ(corVeiculoPelaPlaca(u"ABÇ1234"), CorVeiculo::prata);
}
