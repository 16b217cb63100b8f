/*
 * Pins how a location text becomes a RouteUri: its normal text, decoded segments, query map and
 * equality, and the errors for text that cannot be read. Valid and invalid texts run as tables
 * through parseRouteUri, and single tests cover the query rules, the unchecked constructor and the
 * two encoders. Paths and queries differ in how they treat "+", so each has its own encoder, and
 * the last test sends one awkward id through both and back.
 */
#include "domain/impressao.h"
#include "path_charter/routing/erros.h"
#include "path_charter/routing/route_uri.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

struct CasoValido {
    const char* texto;
    const char* normal;
    QStringList segmentos;
};

class LocalizacaoValida : public ::testing::TestWithParam<CasoValido> {};

// The normal text and the segments are checked together because they decode differently: "%2F"
// stays escaped in the text but is a real slash in the segment.
TEST_P(LocalizacaoValida, LeSegmentosDecodificadosEFormaNormal) {
    const auto& caso = GetParam();
    const RouteUri uri = parseRouteUri(QString::fromUtf8(caso.texto));
    EXPECT_EQ(uri.toString(), QString::fromUtf8(caso.normal));
    EXPECT_EQ(uri.pathSegments(), caso.segmentos);
}

// Empty text and "/" both normalise to "/" with no segments at all, and "?x=1" gains the missing
// slash. Hex digits are raised to upper case, so "%2f" reads back as "%2F". An empty segment in
// the middle, as in "/a//b", is kept and not merged.
INSTANTIATE_TEST_SUITE_P(
    Casos, LocalizacaoValida,
    ::testing::Values(CasoValido{"", "/", {}}, CasoValido{"/", "/", {}},
                      CasoValido{"?x=1", "/?x=1", {}}, CasoValido{"/inicio", "/inicio", {"inicio"}},
                      // A trailing slash is one more, empty, segment.
                      CasoValido{"/inicio/", "/inicio/", {"inicio", ""}},
                      // An encoded slash stays inside its segment.
                      CasoValido{"/saida/abc%2Fdef", "/saida/abc%2Fdef", {"saida", "abc/def"}},
                      CasoValido{"/saida/abc%2fdef", "/saida/abc%2Fdef", {"saida", "abc/def"}},
                      // In a path "+" is itself; "%20" is a blank.
                      CasoValido{"/entrada/a+b", "/entrada/a+b", {"entrada", "a+b"}},
                      CasoValido{"/entrada/a%20b", "/entrada/a%20b", {"entrada", "a b"}},
                      // Escapes of unreserved characters are read as the characters.
                      CasoValido{"/%41%42c", "/ABc", {"ABc"}},
                      CasoValido{"/vaga/%C3%A1", "/vaga/%C3%A1", {"vaga", "á"}},
                      // Characters a path cannot hold are escaped.
                      CasoValido{"/vaga/á b", "/vaga/%C3%A1%20b", {"vaga", "á b"}},
                      CasoValido{"/a//b", "/a//b", {"a", "", "b"}},
                      CasoValido{"/planta?vaga=B3#x", "/planta?vaga=B3#x", {"planta"}}));

struct CasoInvalido {
    const char* texto;
    const char* mensagem;
};

class LocalizacaoInvalida : public ::testing::TestWithParam<CasoInvalido> {};

TEST_P(LocalizacaoInvalida, FalhaComAMensagemEOTexto) {
    const auto& caso = GetParam();
    const QString texto = QString::fromUtf8(caso.texto);
    try {
        parseRouteUri(texto);
        FAIL() << "aceitou " << caso.texto;
    } catch (const RouteFormatException& erro) {
        EXPECT_EQ(erro.mensagem(), QString::fromUtf8(caso.mensagem));
        // The error carries the text exactly as it was given, not a normalised form.
        EXPECT_EQ(erro.source(), texto);
    }
}

// Three kinds of failure keep separate messages: a malformed escape, a location that is not an
// absolute local path, and well-formed escapes whose bytes are not UTF-8. "%C3" lacks its second
// byte and "%E2%82" its third. The UTF-8 check covers query names as well as values.
INSTANTIATE_TEST_SUITE_P(
    Casos, LocalizacaoInvalida,
    ::testing::Values(CasoInvalido{"/entrada/100%", "Invalid percent escape in route"},
                      CasoInvalido{"/a%zz", "Invalid percent escape in route"},
                      CasoInvalido{"/a%4", "Invalid percent escape in route"},
                      CasoInvalido{"inicio", "Expected an absolute route path"},
                      CasoInvalido{"mailto:x", "Expected an absolute route path"},
                      // A location with a scheme or an authority is not ours.
                      CasoInvalido{"https://x/inicio", "Route locations must be local"},
                      CasoInvalido{"//x/inicio", "Route locations must be local"},
                      CasoInvalido{"file:/inicio", "Route locations must be local"},
                      // Bytes that are not UTF-8 fail when read, not later.
                      CasoInvalido{"/vaga/%FF", "Invalid UTF-8 in route"},
                      CasoInvalido{"/vaga/%C3", "Invalid UTF-8 in route"},
                      CasoInvalido{"/planta?vaga=%E2%82", "Invalid UTF-8 in route"},
                      CasoInvalido{"/planta?%FF=1", "Invalid UTF-8 in route"}));

TEST(ParametrosDeConsulta, DecodificamMaisComoEspacoEGuardamOUltimoValor) {
    // One query holds every rule: "a+b" becomes "a b", the second x replaces the first, "so"
    // without "=" gets an empty value, "=v" is dropped for having no name, and "%2B" is a real
    // plus.
    const RouteUri uri = parseRouteUri(QStringLiteral("/planta?vaga=a+b&x=1&x=2&so&=v&c=%2B"));
    const QMap<QString, QString> esperado{{QStringLiteral("vaga"), QStringLiteral("a b")},
                                          {QStringLiteral("x"), QStringLiteral("2")},
                                          {QStringLiteral("so"), QString()},
                                          {QStringLiteral("c"), QStringLiteral("+")}};
    EXPECT_EQ(uri.queryParameters(), esperado);
    EXPECT_EQ(uri.path(), QStringLiteral("/planta"));
}

TEST(IgualdadeDeLocalizacoes, TextosDoMesmoLugarSaoIguais) {
    EXPECT_EQ(parseRouteUri(QStringLiteral("/a%2fb")), parseRouteUri(QStringLiteral("/a%2Fb")));
    EXPECT_EQ(parseRouteUri(QStringLiteral("/%61")), parseRouteUri(QStringLiteral("/a")));
    // In a path "+" is not a blank, so these are two places. Treating them as equal would confuse
    // an id that holds a plus with one that holds a space.
    EXPECT_FALSE(parseRouteUri(QStringLiteral("/a+b")) == parseRouteUri(QStringLiteral("/a%20b")));
    EXPECT_FALSE(parseRouteUri(QStringLiteral("/a?x=1")) == parseRouteUri(QStringLiteral("/a")));
}

// The unchecked constructor keeps unreadable text as it is and reports no segments instead of
// throwing, so such a location can still be carried and printed.
TEST(SemValidar, GuardaOTextoQueNaoELocalizacao) {
    const RouteUri uri = RouteUri::semValidar(QStringLiteral("/a%zz"));
    EXPECT_EQ(uri.toString(), QStringLiteral("/a%zz"));
    EXPECT_TRUE(uri.pathSegments().isEmpty());
}

TEST(Codificacao, ComponenteDeUriEComponenteDeFormulario) {
    const QString id = QStringLiteral("A 1/á+~*'()!_.-");
    // The path encoder writes a blank as "%20" and leaves ~*'()! alone. The query encoder writes
    // it as "+" and escapes *'()! but not "~". Both must escape a literal plus and the slash.
    EXPECT_EQ(codificarComponenteUri(id), QStringLiteral("A%201%2F%C3%A1%2B~*'()!_.-"));
    EXPECT_EQ(codificarComponenteConsulta(id),
              QStringLiteral("A+1%2F%C3%A1%2B~%2A%27%28%29%21_.-"));
    // Both come back as the id itself.
    EXPECT_EQ(parseRouteUri(u'/' + codificarComponenteUri(id)).pathSegments(), QStringList{id});
    EXPECT_EQ(parseRouteUri(QStringLiteral("/p?v=") + codificarComponenteConsulta(id))
                  .queryParameters()
                  .value(QStringLiteral("v")),
              id);
}

} // namespace
} // namespace vallora
