/*
 * Checks the conversion of UTF-16 arguments to UTF-8 and the argument list built with it.
 * Malformed UTF-16 gives an empty string rather than a partial one, and reading stops at a null or
 * at maximoUnidadesArgumento units. The list drops its first item and keeps the place of the
 * others, even of those that convert to nothing.
 */
#include "argumentos.h"

#include <gtest/gtest.h>
#include <ostream>

namespace vallora::host {
namespace {

struct CasoConversao {
    const char* nome;
    std::u16string entrada;
    std::string esperado;
    // GoogleTest finds this friend through the argument's type and shows the case name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const CasoConversao& c, std::ostream* os) { *os << c.nome; }
};

class ConversaoUtf8 : public testing::TestWithParam<CasoConversao> {};

TEST_P(ConversaoUtf8, ConverteOuDevolveVazio) {
    EXPECT_EQ(utf16ParaUtf8(GetParam().entrada), GetParam().esperado);
}

// The cases reach the last code point of the 3-byte form (U+FFFF) and of the 4-byte form
// (U+10FFFF). In para_no_nulo the explicit length 5 keeps the null and "cd" in the input; built
// from the pointer alone, the string would already end at "ab" and the stop would go untested.
INSTANTIATE_TEST_SUITE_P(
    Argumentos, ConversaoUtf8,
    testing::Values(CasoConversao{"ascii", u"b c", "b c"}, CasoConversao{"vazio", u"", ""},
                    CasoConversao{"latino", u"a\u00e7\u00e3o", "a\xc3\xa7\xc3\xa3o"},
                    CasoConversao{"tres_bytes", u"\u20ac\uffff", "\xe2\x82\xac\xef\xbf\xbf"},
                    CasoConversao{"par_substituto", u"\U0001F697", "\xf0\x9f\x9a\x97"},
                    CasoConversao{"maior_ponto", u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
                    CasoConversao{"alto_sozinho_no_fim", u"ab\xd83d", ""},
                    CasoConversao{"alto_seguido_de_letra", std::u16string(u"\xd83d") + u"x", ""},
                    CasoConversao{"baixo_sozinho", u"a\xde97", ""},
                    CasoConversao{"par_invertido", u"\xde97\xd83d", ""},
                    CasoConversao{"para_no_nulo", std::u16string(u"ab\0cd", 5), "ab"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Argumentos, LeNoMaximo32767Unidades) {
    const std::u16string longo(maximoUnidadesArgumento + 10, u'x');
    EXPECT_EQ(utf16ParaUtf8(longo), std::string(maximoUnidadesArgumento, 'x'));

    // The limit counts UTF-16 units, not bytes: each of these letters is one unit but two bytes,
    // so a full argument gives twice the limit.
    const std::u16string exato(maximoUnidadesArgumento, u'\u00e9');
    EXPECT_EQ(utf16ParaUtf8(exato).size(), 2 * maximoUnidadesArgumento);
}

TEST(Argumentos, ParCortadoPeloLimiteDaVazio) {
    // The limit leaves the high half of the last pair alone: not valid UTF-16.
    std::u16string texto(maximoUnidadesArgumento - 1, u'x');
    texto += u"\U0001F697";
    EXPECT_EQ(utf16ParaUtf8(texto), "");
    // With one letter less the whole pair fits: the limit less 2 letters of one byte each, plus
    // the 4 bytes of the pair.
    texto.erase(0, 1);
    EXPECT_EQ(utf16ParaUtf8(texto).size(), maximoUnidadesArgumento - 2 + 4);
}

TEST(Argumentos, DeixaONomeDoProgramaDeFora) {
    // The real empty argument and the lone surrogate at the end both come out as "", so five items
    // follow the name and five are expected.
    const std::u16string_view linha[] = {u"C:\\gestor_patio.exe", u"a",     u"b c", u"",
                                         u"a\u00e7\u00e3o",       u"\xd800"};
    EXPECT_EQ(argumentosDoApp(linha),
              (std::vector<std::string>{"a", "b c", "", "a\xc3\xa7\xc3\xa3o", ""}));
}

TEST(Argumentos, SoONomeOuNadaNaoDaArgumentos) {
    const std::u16string_view soNome[] = {u"gestor_patio.exe"};
    EXPECT_TRUE(argumentosDoApp(soNome).empty());
    EXPECT_TRUE(argumentosDoApp({}).empty());
}

} // namespace
} // namespace vallora::host
