/*
 * Checks how route arguments and the route stack survive a trip through the platform's saved
 * state. The codec tests cover which values are accepted as JSON and what they look like
 * afterwards. The parser tests build saved states by hand with registro() and estadoSalvo(), then
 * verify that a sound state restores the whole stack and that a flawed one falls back to the bare
 * location. A round trip then joins both directions, from stack to state and back.
 */
#include "domain/impressao.h"
#include "path_charter/routing/erros.h"
#include "path_charter/routing/path_charter_parser.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <cmath>
#include <gtest/gtest.h>

namespace vallora {
namespace {

TEST(CodecJson, DevolveValoresIguaisENovos) {
    const JsonRouteArgumentsCodec codec;
    // The value 1 << 40 does not fit in 32 bits, and 2.5 sits beside an integer, so narrowing or
    // rounding of numbers would show.
    const QVariantMap mapa{{"nome", "Ana"},
                           {"vagas", QVariantList{1, 2.5, true, QVariant::fromValue(nullptr)}},
                           {"fundo", QVariantMap{{"x", qint64(1) << 40}}}};
    const QVariant volta = codec.encode(mapa);
    EXPECT_EQ(volta.toMap().value("nome"), QVariant("Ana"));
    EXPECT_EQ(volta.toMap().value("vagas").toList().at(1).toDouble(), 2.5);
    EXPECT_EQ(volta.toMap().value("fundo").toMap().value("x").toLongLong(), qint64(1) << 40);
    EXPECT_EQ(volta, QVariant(mapa));
    // Absent arguments come back as null.
    EXPECT_TRUE(codec.encode(QVariant()).isNull());
    // The result is a plain variant list, not the string list that went in.
    EXPECT_EQ(codec.encode(QStringList{"a", "b"}), QVariant(QVariantList{"a", "b"}));
}

TEST(CodecJson, RecusaOQueNaoEJson) {
    const JsonRouteArgumentsCodec codec;
    // NaN and infinity have no JSON form. The date inside a map and the NaN inside a list show
    // that nested values are checked too, not just the outermost one.
    for (const QVariant& valor :
         {QVariant(QDateTime::currentDateTimeUtc()),
          QVariant(QVariantMap{{"d", QDate(2026, 1, 2)}}), QVariant(QVariantList{std::nan("")}),
          QVariant(INFINITY), QVariant(QByteArray("x"))}) {
        try {
            codec.encode(valor);
            // Reached only if encode() accepted the value; it reports the type and lets the loop
            // go on to the remaining values.
            ADD_FAILURE() << valor.typeName();
        } catch (const RouteArgumentException& erro) {
            EXPECT_EQ(erro.mensagem(),
                      QStringLiteral(
                          "Router arguments must be JSON values or use a RouteArgumentsCodec."));
        }
    }
}

// Leaves out the "arguments" key when none are given, so records without that key are parsed as
// well.
QVariantMap registro(const QVariant& uri, const QVariant& id, const QVariant& args = {}) {
    QVariantMap r{{"uri", uri}, {"id", id}};
    if (args.isValid())
        r.insert("arguments", args);
    return r;
}

// The version is a variant so that a case can store a wrong number, such as 2, or the text "3"
// instead of the number 3.
QVariantMap estadoSalvo(const QVariantList& pilha, const QVariant& versao = 3) {
    return QVariantMap{{"path_charter", versao}, {"stack", pilha}};
}

struct CasoEstado {
    // Used as the suffix of the generated test name, so it must be unique and contain only
    // characters that GoogleTest accepts there.
    const char* nome;
    QString location;
    QVariant state;
};

class EstadoIgnorado : public ::testing::TestWithParam<CasoEstado> {};

// A rejected state leaves no trace: one location, taken from the platform, with neither id nor
// arguments.
TEST_P(EstadoIgnorado, FicaSoALocalizacaoSemId) {
    const PathCharterParser parser;
    const RouteStack pilha = parser.parseRouteInformation({GetParam().location, GetParam().state});
    ASSERT_EQ(pilha.locations().size(), 1);
    EXPECT_EQ(pilha.uri().toString(), GetParam().location);
    EXPECT_EQ(pilha.locations().first().id, std::nullopt);
    EXPECT_FALSE(pilha.locations().first().arguments.isValid());
}

// Each case departs from a valid state in one way. In "topoDiferente" the records are well formed,
// but the last one is /mais while the location is /inicio. In "uriInvalida" and "uriDeOutroHost"
// the top record is good and the one below it is bad, which shows that a single bad record
// discards the entire stack.
INSTANTIATE_TEST_SUITE_P(
    Casos, EstadoIgnorado,
    ::testing::Values(
        CasoEstado{"semEstado", "/inicio", {}}, CasoEstado{"naoEMapa", "/inicio", QVariant("x")},
        CasoEstado{"versao2", "/inicio", estadoSalvo({registro("/inicio", "route-1")}, 2)},
        CasoEstado{"versaoTexto", "/inicio", estadoSalvo({registro("/inicio", "route-1")}, "3")},
        CasoEstado{"pilhaNaoELista", "/inicio", QVariantMap{{"path_charter", 3}, {"stack", "x"}}},
        CasoEstado{"pilhaVazia", "/inicio", estadoSalvo({})},
        CasoEstado{"topoDiferente", "/inicio",
                   estadoSalvo({registro("/inicio", "route-1"), registro("/mais", "route-2")})},
        CasoEstado{"idsRepetidos", "/mais",
                   estadoSalvo({registro("/inicio", "route-1"), registro("/mais", "route-1")})},
        CasoEstado{"idVazio", "/mais", estadoSalvo({registro("/mais", "")})},
        CasoEstado{"idNaoTexto", "/mais", estadoSalvo({registro("/mais", 4)})},
        CasoEstado{"uriNaoTexto", "/mais", estadoSalvo({registro(5, "route-1")})},
        CasoEstado{"registroNaoMapa", "/mais", estadoSalvo({QVariant("/mais")})},
        CasoEstado{"uriInvalida", "/mais",
                   estadoSalvo({registro("/a%zz", "route-1"), registro("/mais", "route-2")})},
        CasoEstado{
            "uriDeOutroHost", "/mais",
            estadoSalvo({registro("https://x/a", "route-1"), registro("/mais", "route-2")})}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Parser, ReconstroiAPilhaSalvaComIdsEArgumentos) {
    const PathCharterParser parser;
    const QVariantMap args{{"placa", "ABC1D23"}, {"n", 2}};
    // The last record's URI equals the location, query included, which is what lets the saved
    // stack be accepted.
    const RouteStack pilha = parser.parseRouteInformation(
        {"/mais?x=1",
         estadoSalvo({registro("/inicio", "route-12"), registro("/mais?x=1", "route-40", args)})});
    ASSERT_EQ(pilha.locations().size(), 2);
    EXPECT_EQ(pilha.locations()[0].id, QStringLiteral("route-12"));
    EXPECT_EQ(pilha.locations()[1].uri.toString(), QStringLiteral("/mais?x=1"));
    EXPECT_EQ(pilha.locations()[1].arguments, QVariant(args));
}

TEST(Parser, SalvarERestaurarDaMesmaPilha) {
    const PathCharterParser parser;
    // The 60.0 is a whole number stored as a double; the check on its meta type below fails if the
    // trip turns it into an integer.
    const QVariantMap args{{"texto", "a"}, {"numero", 60.0}, {"inteiro", 3}};
    const RouteStack pilha(
        {RouteLocation{parseRouteUri("/inicio"), {}, QStringLiteral("route-1")},
         RouteLocation{parseRouteUri("/saida/a%2Fb"), args, QStringLiteral("route-2")}});
    const RouteInformation info = parser.restoreRouteInformation(pilha);
    // The location comes from the top of the stack, and %2F stays encoded; decoded, it would read
    // as one more path separator.
    EXPECT_EQ(info.location, QStringLiteral("/saida/a%2Fb"));
    const QVariantMap estado = info.state.toMap();
    EXPECT_EQ(estado.value("path_charter").toInt(), 3);
    // QVariantMap keeps its keys sorted, so this also proves that nothing else is stored.
    EXPECT_EQ(estado.keys(), (QStringList{"path_charter", "stack"}));
    const QVariantList registros = estado.value("stack").toList();
    ASSERT_EQ(registros.size(), 2);
    EXPECT_TRUE(registros[0].toMap().value("arguments").isNull());
    // value() returns an invalid variant for a missing key, which also counts as null, so the
    // key's presence needs its own check.
    EXPECT_TRUE(registros[0].toMap().contains("arguments"));

    const RouteStack volta = parser.parseRouteInformation(info);
    ASSERT_EQ(volta.locations().size(), 2);
    EXPECT_EQ(volta.locations()[1].id, QStringLiteral("route-2"));
    EXPECT_EQ(volta.locations()[1].arguments, QVariant(args));
    EXPECT_EQ(volta.locations()[1].arguments.toMap().value("numero").metaType().id(),
              QMetaType::Double);
    EXPECT_EQ(volta.uri(), pilha.uri());
}

TEST(Parser, LocalizacaoInvalidaDaPlataformaViraUmaLocalizacaoSoh) {
    const PathCharterParser parser;
    // The sequence %zz is not a valid percent escape. The parser must neither throw nor alter the
    // text, because it comes from outside the application.
    const RouteStack pilha = parser.parseRouteInformation({"/a%zz", {}});
    ASSERT_EQ(pilha.locations().size(), 1);
    EXPECT_EQ(pilha.uri().toString(), QStringLiteral("/a%zz"));
}

} // namespace
} // namespace vallora
