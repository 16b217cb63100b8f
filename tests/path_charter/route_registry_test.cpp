/*
 * Pins how route patterns are parsed and compared, how a registry picks a route for a location,
 * and how the initial stack and each route's page are made. Pattern tests feed text to
 * RoutePattern and read back its segments, parameter names and signature. Registry tests turn
 * lists of paths into definitions through definicoes, then pass parsed locations to match or
 * initialStack. Matching relies on list order, while refusal of duplicates relies on signatures,
 * so the two rules are tested apart. The last tests cover the page factory's duty to keep its
 * settings.
 */
#include "domain/impressao.h"
#include "path_charter/routing/erros.h"
#include "path_charter/routing/path_charter.h"

#include <QObject>
#include <gtest/gtest.h>

namespace vallora {
namespace {

PathCharterPtr definicao(const QString& path) {
    // The builder returns null because these tests read only paths, matches and stacks and never
    // ask for a page's content.
    return std::make_shared<const PathCharter>(
        path, [](const RouteState&) -> QObject* { return nullptr; });
}

QList<PathCharterPtr> definicoes(const QStringList& paths) {
    QList<PathCharterPtr> lista;
    for (const QString& p : paths)
        lista.append(definicao(p));
    return lista;
}

struct CasoPadrao {
    const char* path;
    const char* mensagem;
};

class PadraoInvalido : public ::testing::TestWithParam<CasoPadrao> {};

TEST_P(PadraoInvalido, FalhaComoArgumentoPath) {
    const auto& caso = GetParam();
    const QString path = QString::fromUtf8(caso.path);
    // A try block is used instead of EXPECT_THROW so that the message, the argument name and the
    // rejected value can all be compared.
    try {
        RoutePattern padrao(path);
        FAIL() << "aceitou " << caso.path;
    } catch (const RouteArgumentException& erro) {
        EXPECT_EQ(erro.mensagem(), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(erro.name(), QStringLiteral("path"));
        EXPECT_EQ(erro.invalidValue(), path);
    }
}

// A bare ":" yields an empty name, which is refused with nothing after the colon in the message.
// "//host/a" starts with a slash but reads as a host, so it gets the "local" message rather than
// the "absolute" one.
INSTANTIATE_TEST_SUITE_P(
    Casos, PadraoInvalido,
    ::testing::Values(CasoPadrao{"/a/:1x", "Invalid or duplicate parameter name: 1x"},
                      CasoPadrao{"/a/:x/:x", "Invalid or duplicate parameter name: x"},
                      CasoPadrao{"/a/:", "Invalid or duplicate parameter name: "},
                      CasoPadrao{"/a/:x-y", "Invalid or duplicate parameter name: x-y"},
                      CasoPadrao{"a/b", "Expected an absolute path only"},
                      CasoPadrao{"/a?b", "Expected an absolute path only"},
                      CasoPadrao{"/a#b", "Expected an absolute path only"},
                      CasoPadrao{"//host/a", "Route patterns must be local"}));

// A broken escape is a RouteFormatException, not a RouteArgumentException, so code that catches
// only the argument error will not see it.
TEST(PadraoInvalido, EscapeRuimPassaComoErroDeFormato) {
    EXPECT_THROW(RoutePattern(QStringLiteral("/a/100%")), RouteFormatException);
}

TEST(Padrao, SegmentosParametrosEAssinatura) {
    const RoutePattern padrao(QStringLiteral("/saida/:movimentacaoId"));
    EXPECT_EQ(padrao.segments(), (QStringList{"saida", ":movimentacaoId"}));
    EXPECT_EQ(padrao.parameters(), QSet<QString>{QStringLiteral("movimentacaoId")});
    // The signature drops the parameter's name and keeps ":", so routes that differ only in that
    // name compare equal. Literals are kept in escaped form, which is why "a b" becomes "a%20b".
    EXPECT_EQ(padrao.signature(), QStringLiteral("saida/:"));
    EXPECT_EQ(RoutePattern(QStringLiteral("/a b/:x_1")).signature(), QStringLiteral("a%20b/:"));
}

TEST(Padrao, CasaSegmentos) {
    const RoutePattern padrao(QStringLiteral("/saida/:id"));
    // The input is already decoded, so a slash inside a segment is plain data and the parameter
    // takes "abc/def" whole.
    EXPECT_EQ(padrao.matchSegments({"saida", "abc/def"}),
              (QMap<QString, QString>{{"id", "abc/def"}}));
    // A parameter needs at least one character, literals are case-sensitive, and the number of
    // segments must be equal: two match, one or three do not.
    EXPECT_EQ(padrao.matchSegments({"saida", ""}), std::nullopt);
    EXPECT_EQ(padrao.matchSegments({"Saida", "x"}), std::nullopt);
    EXPECT_EQ(padrao.matchSegments({"saida"}), std::nullopt);
    EXPECT_EQ(padrao.matchSegments({"saida", "x", "y"}), std::nullopt);
}

TEST(Registro, AssinaturasRepetidasSaoRecusadas) {
    // In each list the clash is completed by the last path, so the expected message can be built
    // from paths.last(). The pairs clash by parameter name, by plain repetition and by escaping.
    for (const QStringList& paths : {QStringList{"/a/:x", "/a/:y"}, QStringList{"/a", "/b", "/a"},
                                     QStringList{"/a b", "/a%20b"}}) {
        try {
            RouteRegistry registro(definicoes(paths));
            FAIL() << paths.join(u' ').toStdString();
        } catch (const RouteArgumentException& erro) {
            EXPECT_EQ(erro.mensagem(),
                      QStringLiteral("Duplicate or ambiguous route: ") + paths.last());
        }
    }
    // "/a/:x" and "/a/b" can both match "/a/b", yet their signatures "a/:" and "a/b" differ, so
    // overlap alone is accepted.
    EXPECT_NO_THROW(RouteRegistry(definicoes({"/a/:x", "/a/b", "/a/:x/c"})));
}

TEST(Registro, CasaNaOrdemDoRegistroEDecodificaParametros) {
    const RouteRegistry registro(definicoes({"/saida/:movimentacaoId", "/saida/x", "/planta"}));
    auto [def, estado] = registro.match(parseRouteUri(QStringLiteral("/saida/abc%2Fdef")));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->path(), QStringLiteral("/saida/:movimentacaoId"));
    EXPECT_EQ(estado.requirePathParameter(QStringLiteral("movimentacaoId")),
              QStringLiteral("abc/def"));

    // The literal route comes later in the list: the parameter wins.
    EXPECT_EQ(registro.match(parseRouteUri(QStringLiteral("/saida/x"))).first->path(),
              QStringLiteral("/saida/:movimentacaoId"));

    // The query and the arguments travel in the state beside the path parameters. The 7 handed to
    // match must come back unchanged.
    auto [planta, estadoPlanta] =
        registro.match(parseRouteUri(QStringLiteral("/planta?vaga=B3")), QVariant(7));
    ASSERT_TRUE(planta);
    EXPECT_EQ(estadoPlanta.queryParameters.value(QStringLiteral("vaga")), QStringLiteral("B3"));
    EXPECT_EQ(estadoPlanta.arguments, QVariant(7));
    // An empty map means that a route matched and has no parameters; std::nullopt, checked below,
    // means that no route matched.
    EXPECT_EQ(estadoPlanta.pathParameters, (QMap<QString, QString>{}));
    // A query value must not satisfy a request for a path parameter of the same name.
    EXPECT_THROW(estadoPlanta.requirePathParameter(QStringLiteral("vaga")), RouteFormatException);

    // "/saida/" splits into "saida" and an empty segment, which the parameter refuses. "/planta/"
    // has one segment more than its route.
    for (const char* nada : {"/saida/", "/planta/", "/inicio", "/"}) {
        auto [nenhuma, estadoNada] = registro.match(parseRouteUri(QString::fromUtf8(nada)));
        EXPECT_FALSE(nenhuma) << nada;
        EXPECT_EQ(estadoNada.pathParameters, std::nullopt);
        try {
            estadoNada.requirePathParameter(QStringLiteral("x"));
            ADD_FAILURE();
        } catch (const RouteFormatException& erro) {
            EXPECT_EQ(erro.mensagem(), QStringLiteral("Missing path parameter: x"));
        }
    }
}

struct CasoPilha {
    QStringList registrados;
    const char* local;
    QStringList esperado;
};

class PilhaInicial : public ::testing::TestWithParam<CasoPilha> {};

// Each location is tried from its shortest prefix up. For "/a/b?q=1" the prefixes "/" and "/a" are
// registered and come first, then the location itself closes the stack with its query kept.
TEST_P(PilhaInicial, PrefixosQueSaoRotasDebaixoDoLocal) {
    const auto& caso = GetParam();
    const RouteRegistry registro(definicoes(caso.registrados));
    QStringList obtido;
    for (const RouteUri& uri : registro.initialStack(parseRouteUri(QString::fromUtf8(caso.local))))
        obtido.append(uri.toString());
    EXPECT_EQ(obtido, caso.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PilhaInicial,
    ::testing::Values(CasoPilha{{"/a", "/a/b/c"}, "/a/b/c", {"/a", "/a/b/c"}},
                      CasoPilha{{"/a", "/a/b/c"}, "/zzz", {"/zzz"}}, CasoPilha{{"/a"}, "/", {"/"}},
                      CasoPilha{{"/", "/a"}, "/", {"/"}},
                      CasoPilha{{"/", "/a", "/a/:x"}, "/a/b?q=1", {"/", "/a", "/a/b?q=1"}},
                      // The top is the location itself, route or not.
                      CasoPilha{{"/a"}, "/a/nada", {"/a", "/a/nada"}},
                      // An encoded slash does not cut a prefix.
                      CasoPilha{{"/a", "/a/b"}, "/a%2Fb/c", {"/a%2Fb/c"}}));

TEST(PilhaDeRotas, NaoPodeSerVazia) {
    try {
        RouteStack pilha({});
        FAIL();
    } catch (const RouteArgumentException& erro) {
        EXPECT_EQ(erro.mensagem(), QStringLiteral("A route stack must not be empty"));
    }
    const RouteStack pilha({RouteLocation{parseRouteUri("/a"), {}, {}},
                            RouteLocation{parseRouteUri("/b?x=1"), {}, QStringLiteral("route-3")}});
    // The stack's uri is that of its last location, the page on top.
    EXPECT_EQ(pilha.uri().toString(), QStringLiteral("/b?x=1"));
}

TEST(FabricaDeRota, TemDeGuardarAPaginaRecebida) {
    const PathCharter padrao(QStringLiteral("/a"), {});
    EXPECT_EQ(padrao.createRoute(QStringLiteral("route-1")).transition, QStringLiteral("standard"));

    // The fourth argument replaces the default factory. Without it, as in padrao above, the
    // transition is "standard".
    const PathCharter aba(QStringLiteral("/a"), {}, {},
                          RouteFactories::transitions(QStringLiteral("fade")));
    const PageRoute rota = aba.createRoute(QStringLiteral("route-2"));
    EXPECT_EQ(rota.settings, QStringLiteral("route-2"));
    EXPECT_EQ(rota.transition, QStringLiteral("fade"));
    EXPECT_EQ(rota.forwardMs, 200);
    EXPECT_EQ(rota.reverseMs, 200);

    // This factory ignores the settings it receives and returns others, so createRoute must throw
    // rather than hand back a page that cannot be tied to its entry.
    const PathCharter errada(QStringLiteral("/a"), {}, {},
                             [](const QString&) { return PageRoute{QStringLiteral("outra")}; });
    try {
        errada.createRoute(QStringLiteral("route-3"));
        FAIL();
    } catch (const RouteStateException& erro) {
        EXPECT_EQ(erro.mensagem(),
                  QStringLiteral(
                      "A pageRouteFactory must keep the page it was given as its route settings."));
    }
}

} // namespace
} // namespace vallora
