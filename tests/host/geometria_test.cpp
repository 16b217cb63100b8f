/*
 * Checks how the initial window rectangle and the scale factor follow the DPI. 96 is scale 1, 0 is
 * treated as 96, and scaled values are cut to whole pixels, not rounded.
 */
#include "geometria.h"

#include <gtest/gtest.h>
#include <ostream>

namespace vallora::host {

// Makes a failed comparison show origin and size in readable form.
void PrintTo(const Retangulo& r, std::ostream* os) {
    *os << "(" << r.origem.x << ", " << r.origem.y << ") " << r.tamanho.largura << " x "
        << r.tamanho.altura;
}

namespace {

struct CasoDpi {
    std::uint32_t dpi;
    Retangulo esperado;
    friend void PrintTo(const CasoDpi& c, std::ostream* os) { *os << c.dpi; }
};

class JanelaInicial : public testing::TestWithParam<CasoDpi> {};

TEST_P(JanelaInicial, EscalaETruncaEmPixels) {
    EXPECT_EQ(escalar({10, 10}, {1280, 800}, GetParam().dpi), GetParam().esperado);
}

// Each expected number is base * dpi / 96, cut: at 168, 10 gives 17.5 and so 17, while 1280 gives
// exactly 2240; at 72, 10 gives 7.5 and so 7. The DPI forms the test name, and names must be
// unique, so a value may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Geometria, JanelaInicial,
    testing::Values(CasoDpi{96, {{10, 10}, {1280, 800}}},
                    CasoDpi{120, {{12, 12}, {1600, 1000}}}, // 12.5 is truncated
                    CasoDpi{144, {{15, 15}, {1920, 1200}}}, CasoDpi{168, {{17, 17}, {2240, 1400}}},
                    CasoDpi{192, {{20, 20}, {2560, 1600}}}, CasoDpi{72, {{7, 7}, {960, 600}}},
                    CasoDpi{97, {{10, 10}, {1293, 808}}}, // 1293.33 and 808.33
                    CasoDpi{0, {{10, 10}, {1280, 800}}}), // unknown DPI: as 96
    [](const auto& info) { return "dpi_" + std::to_string(info.param.dpi); });

TEST(Geometria, EscalaDoDpi) {
    EXPECT_DOUBLE_EQ(escalaDoDpi(96), 1.0);
    EXPECT_DOUBLE_EQ(escalaDoDpi(144), 1.5);
    EXPECT_DOUBLE_EQ(escalaDoDpi(120), 1.25);
    EXPECT_DOUBLE_EQ(escalaDoDpi(0), 1.0);
}

} // namespace
} // namespace vallora::host
