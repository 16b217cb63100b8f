/*
 * Checks how a window's width, height and orientation are turned into a device type, and how a
 * layout is then picked from those a screen offers. The first tests pin the breakpoints and the
 * cost used to find the nearest type. LayoutViewManager uses an exact match if it has one and the
 * nearest type otherwise, then builds that layout. SeletorLayout makes the same choice from
 * properties set one at a time, and announces changes.
 */
#include "domain/impressao.h"
#include "packages/layouts/device_type.h"
#include "packages/layouts/layout_view_manager.h"

#include <gtest/gtest.h>
#include <ostream>

namespace vallora {

// gtest finds this by argument-dependent lookup, so it stands in the namespace of DeviceType and
// outside the unnamed one. Failed checks then print the type's name instead of a number.
void PrintTo(DeviceType tipo, std::ostream* os) {
    *os << textoDe(tipo).toStdString();
}

namespace {

// Rows give the width first, while DeviceInfo takes the height first; the test swaps them in its
// call.
struct CasoAparelho {
    double largura;
    double altura;
    Orientation orientacao;
    DeviceType esperado;
};

class ClasseDoAparelho : public ::testing::TestWithParam<CasoAparelho> {};

TEST_P(ClasseDoAparelho, NasQuebrasDeLargura) {
    const auto& c = GetParam();
    EXPECT_EQ(DeviceInfo(c.altura, c.largura, c.orientacao).deviceType(), c.esperado)
        << c.largura << " x " << c.altura;
}

constexpr auto P = Orientation::portrait;
constexpr auto L = Orientation::landscape;

// Values sit in pairs on both sides of a limit: 599 and 600, 899 and 900, 1199 and 1200, 2199 and
// 2200 for the width, 499 and 500 for the shortest side. The shortest side is tested before the
// larger widths, which is why 2500 x 499 is still a phone.
INSTANTIATE_TEST_SUITE_P(Quebras, ClasseDoAparelho,
                         ::testing::Values(
                             // Under 600 wide: phone upright, whatever the orientation.
                             CasoAparelho{599, 900, L, DeviceType::mobileVertical},
                             CasoAparelho{599, 300, L, DeviceType::mobileVertical},
                             CasoAparelho{360, 640, P, DeviceType::mobileVertical},
                             // Shortest side under 500: phone on its side.
                             CasoAparelho{600, 499, L, DeviceType::mobileHorizontal},
                             CasoAparelho{800, 450, P, DeviceType::mobileHorizontal},
                             CasoAparelho{2500, 499, L, DeviceType::mobileHorizontal},
                             // Under 900: upright tablet only in portrait.
                             CasoAparelho{600, 500, P, DeviceType::tabletVertical},
                             CasoAparelho{700, 1000, P, DeviceType::tabletVertical},
                             CasoAparelho{700, 1000, L, DeviceType::mobileHorizontal},
                             CasoAparelho{899, 800, P, DeviceType::tabletVertical},
                             CasoAparelho{900, 800, P, DeviceType::tabletHorizontal},
                             CasoAparelho{1100, 800, L, DeviceType::tabletHorizontal},
                             CasoAparelho{1199, 800, L, DeviceType::tabletHorizontal},
                             CasoAparelho{1200, 800, L, DeviceType::desktop},
                             CasoAparelho{2199, 1200, L, DeviceType::desktop},
                             CasoAparelho{2200, 1200, L, DeviceType::wideScreen}));

// The sums in the first case fit reference sizes of 360 x 640 for mobileVertical and 1920 x 1080
// for desktop, with 1000 added when the orientation differs. That addition is what turns the
// choice towards desktop here.
TEST(TipoMaisProximo, SomaDasDiferencasMaisOrientacao) {
    // 920 + 380 = 1300 against 640 + 60 + 1000 = 1700.
    EXPECT_EQ(getNearestDeviceType(L, {DeviceType::mobileVertical, DeviceType::desktop}, 1000, 700),
              DeviceType::desktop);
    // Equal costs: the first in list order.
    EXPECT_EQ(getNearestDeviceType(P, {DeviceType::mobileHorizontal, DeviceType::mobileVertical},
                                   500, 500),
              DeviceType::mobileVertical);
    EXPECT_EQ(
        getNearestDeviceType(L, {DeviceType::mobileVertical, DeviceType::mobileVertical}, 0, 0),
        DeviceType::mobileVertical);
    EXPECT_EQ(
        getNearestDeviceType(L, {DeviceType::desktop, DeviceType::tabletHorizontal}, 1600, 940),
        DeviceType::desktop);
}

using Gerente = LayoutViewManager<QString>;

TEST(LayoutViewManager, TelasPorAparelhoSempreAchaOTipoExato) {
    const Gerente gerente(telasPorAparelho<QString>([] { return QStringLiteral("mobile"); },
                                                    [] { return QStringLiteral("desktop"); }));
    ASSERT_EQ(gerente.telas().size(), 6);
    EXPECT_EQ(gerente.telas().at(0).first, DeviceType::mobileVertical);
    EXPECT_EQ(gerente.telas().at(5).first, DeviceType::wideScreen);
    // A 1280-wide window whose rail takes part of the width still gets the
    // desktop layout as a landscape tablet.
    EXPECT_EQ(gerente.build(800, 1100, L), QStringLiteral("desktop"));
    EXPECT_EQ(gerente.build(800, 599, L), QStringLiteral("mobile"));
    EXPECT_EQ(gerente.build(1000, 700, P), QStringLiteral("mobile"));
    EXPECT_EQ(gerente.build(1440, 2560, L), QStringLiteral("desktop"));
}

// The three sizes are a tablet, a wide screen and a phone, as height, width and orientation. With
// a single entry there is nothing nearer, so it is used even for 3000 x 2000.
TEST(LayoutViewManager, UmaSoChaveSempreGanha) {
    const Gerente gerente({{DeviceType::mobileVertical, [] {
                                return QStringLiteral("unica");
                            }}});
    for (const auto& [a, l, o] :
         {std::tuple{800.0, 1100.0, L}, std::tuple{2000.0, 3000.0, L}, std::tuple{640.0, 360.0, P}})
        EXPECT_EQ(gerente.build(a, l, o), QStringLiteral("unica"));
}

// With no entries there is no type to return, and build answers with a default-constructed element
// instead of calling a builder.
TEST(LayoutViewManager, SemChavesDaUmElementoVazio) {
    const Gerente gerente({});
    EXPECT_EQ(gerente.escolher(800, 1200, L), std::nullopt);
    EXPECT_EQ(gerente.build(800, 1200, L), QString());
}

TEST(LayoutViewManager, ProcuraOMaisProximoNaOrdemDoMapa) {
    const Gerente gerente({{DeviceType::mobileVertical,
                            [] {
                                return QStringLiteral("m");
                            }},
                           {DeviceType::desktop, [] {
                                return QStringLiteral("d");
                            }}});
    // 1000 x 700 is a tabletHorizontal, which the map lacks, so the nearest type is sought:
    // desktop costs 920 + 380 = 1300 and mobileVertical 640 + 60 + 1000 = 1700.
    EXPECT_EQ(gerente.escolher(700, 1000, L), DeviceType::desktop);
    // 800 x 450 is a mobileHorizontal, also absent. mobileVertical costs 440 + 190 + 1000 = 1630
    // and desktop 1120 + 630 = 1750, so the phone layout wins in spite of its orientation.
    EXPECT_EQ(gerente.escolher(450, 800, L), DeviceType::mobileVertical);
}

} // namespace
} // namespace vallora

#include "packages/layouts/seletor_layout.h"

namespace vallora {
namespace {

TEST(SeletorLayout, EscolheDeNovoQuandoOEspacoMuda) {
    SeletorLayout seletor;
    int avisos = 0;
    QObject::connect(&seletor, &SeletorLayout::mudou, [&] { ++avisos; });
    // Before types and size are set there is nothing to choose from, and the choice is an empty
    // string.
    EXPECT_EQ(seletor.escolhido(), QString());
    seletor.definirTipos(SeletorLayout::tiposMobile() + SeletorLayout::tiposDesktop());
    seletor.definirAltura(800);
    seletor.definirLargura(1100);
    EXPECT_EQ(seletor.deviceType(), QStringLiteral("tabletHorizontal"));
    EXPECT_EQ(seletor.escolhido(), QStringLiteral("tabletHorizontal"));
    seletor.definirLargura(599);
    EXPECT_EQ(seletor.escolhido(), QStringLiteral("mobileVertical"));
    seletor.definirLargura(599);
    // Four calls changed something: the types, the height, the width to 1100 and the width to 599.
    // Setting 599 again adds no signal.
    EXPECT_EQ(avisos, 4);

    // The unknown name "nenhum" does not disturb the choice. Once the size is 1000 x 700, desktop
    // wins over mobileVertical by the same 1300 against 1700 as above.
    seletor.definirTipos({"mobileVertical", "desktop", "nenhum"});
    seletor.definirLargura(1000);
    seletor.definirAltura(700);
    EXPECT_EQ(seletor.escolhido(), QStringLiteral("desktop"));
    seletor.definirTipos({"mobileVertical"});
    EXPECT_EQ(seletor.escolhido(), QStringLiteral("mobileVertical"));
    // In portrait, 700 x 1000 is exactly tabletVertical, so it is chosen although tabletHorizontal
    // comes first in the list.
    seletor.definirRetrato(true);
    seletor.definirLargura(700);
    seletor.definirAltura(1000);
    seletor.definirTipos({"tabletHorizontal", "tabletVertical"});
    EXPECT_EQ(seletor.escolhido(), QStringLiteral("tabletVertical"));
}

} // namespace
} // namespace vallora
