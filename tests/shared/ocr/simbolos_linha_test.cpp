#include "shared/ocr/simbolos_linha.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

SimboloLido simbolo(const char* texto, int esquerda, int direita,
                    std::vector<std::pair<QString, float>> alternativas = {},
                    bool comecaPalavra = false) {
    SimboloLido s;
    s.texto = QString::fromLatin1(texto);
    s.esquerda = esquerda;
    s.direita = direita;
    s.comecaPalavra = comecaPalavra;
    s.alternativas = std::move(alternativas);
    if (s.alternativas.empty()) {
        s.alternativas.emplace_back(s.texto, 93);
    }
    return s;
}

QString juntar(const std::vector<SimboloLido>& simbolos) {
    QString t;
    for (const auto& s : simbolos) {
        t += (s.comecaPalavra && !t.isEmpty() ? QStringLiteral(" ") : QString()) + s.texto;
    }
    return t;
}

TEST(SimbolosLinhaTest, ACharacterReadTwiceOverIsReadOnce) {
    struct Caso {
        const char* nome;
        std::vector<SimboloLido> simbolos;
        const char* esperado;
    };
    const Caso casos[] = {
        // What the engine gave for a W5 of a plate: "S" on the 5's left half.
        {"S read early on a 5",
         {simbolo("W", 67, 101), simbolo("S", 96, 108, {{"S", 92}, {"5", 83}}),
          simbolo("5", 105, 123, {{"5", 95}, {"S", 47}}), simbolo("R", 128, 148)},
         "W5R"},
        {"the next one is not among the alternatives",
         {simbolo("L", 48, 89), simbolo("X", 69, 93)},
         "LX"},
        {"a strong alternative but apart from the next",
         {simbolo("S", 80, 95, {{"S", 92}, {"5", 83}}), simbolo("5", 100, 118)},
         "S5"},
        {"a weak alternative",
         {simbolo("S", 96, 108, {{"S", 92}, {"5", 40}}), simbolo("5", 105, 123)},
         "S5"},
        {"the same character twice", {simbolo("5", 96, 110), simbolo("5", 105, 123)}, "55"},
        {"a word begun by the dropped one begins with the next",
         {simbolo("A", 0, 20), simbolo("S", 40, 52, {{"S", 90}, {"5", 80}}, true),
          simbolo("5", 50, 70)},
         "A 5"},
        {"only the early one of a chain is dropped",
         {simbolo("S", 96, 108, {{"S", 92}, {"5", 83}}), simbolo("5", 105, 123),
          simbolo("6", 124, 140)},
         "56"},
        {"nothing", {}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(juntar(SimbolosLinha::semDuplicados(c.simbolos)),
                  QString::fromLatin1(c.esperado));
    }
}

TEST(SimbolosLinhaTest, OnlyDigitsOfAGroupAreReadAgain) {
    const QStringList grupos{QStringLiteral("O0"), QStringLiteral("I1")};
    struct Caso {
        const char* texto;
        const char* grupo; // nullptr: not read again
    };
    const Caso casos[] = {{"0", "O0"},    {"1", "I1"},     {"O", nullptr}, {"I", nullptr},
                          {"8", nullptr}, {"10", nullptr}, {"", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString* g = SimbolosLinha::grupoAConferir(simbolo(c.texto, 0, 10), grupos);
        if (c.grupo) {
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(*g, QString::fromLatin1(c.grupo));
        } else {
            EXPECT_EQ(g, nullptr);
        }
    }
}

TEST(SimbolosLinhaTest, ALookAlikeDigitGivesWayToItsLetterReadAloneOrStronglyOffered) {
    struct Caso {
        const char* nome;
        SimboloLido simbolo;
        const char* sozinho;
        const char* esperado;
    };
    const Caso casos[] = {
        {"reads as the letter alone", simbolo("0", 0, 10, {{"0", 94}, {"O", 0}}), "O", "O"},
        {"reads as the digit alone, whatever the line offered",
         simbolo("1", 0, 10, {{"1", 92}, {"I", 60}}), "1", "1"},
        {"no answer alone, the letter offered strongly",
         simbolo("1", 0, 10, {{"1", 92}, {"I", 45}}), "", "I"},
        {"no answer alone, the letter offered at the threshold",
         simbolo("1", 0, 10, {{"1", 92}, {"I", SimbolosLinha::confiancaDaAlternativa}}), "", "I"},
        {"no answer alone, the letter offered weakly", simbolo("1", 0, 10, {{"1", 92}, {"I", 20}}),
         "", "1"},
        {"two characters alone count as no answer", simbolo("0", 0, 10, {{"0", 94}, {"O", 35}}),
         "OO", "O"},
        {"an offered letter of another group does not count",
         simbolo("0", 0, 10, {{"0", 94}, {"D", 80}}), "", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString grupo =
            c.simbolo.texto == QLatin1String("0") ? QStringLiteral("O0") : QStringLiteral("I1");
        EXPECT_EQ(SimbolosLinha::decidir(c.simbolo, grupo, QString::fromLatin1(c.sozinho)),
                  QString::fromLatin1(c.esperado));
    }
}

// A character is in doubt between its reading and the alternatives that come
// within the margin of it; a letter of a look-alike group never doubts
// towards the group's digit.
TEST(SimbolosLinhaTest, ACharacterIsInDoubtAmongItsCloseAlternatives) {
    const QStringList grupos{QStringLiteral("O0"), QStringLiteral("I1")};
    struct Caso {
        const char* nome;
        SimboloLido simbolo;
        const char* duvida; // "": not in doubt
    };
    const Caso casos[] = {
        // What the engine gave for a blurred 9 of a plate.
        {"a blurred 9 read as I", simbolo("I", 0, 10, {{"I", 75}, {"S", 70}, {"9", 69}, {"Y", 39}}),
         "IS9"},
        {"alternatives at the margin count",
         simbolo("B", 0, 10, {{"B", 80}, {"8", 80 - SimbolosLinha::margemDeDuvida}}), "B8"},
        {"alternatives beyond the margin do not", simbolo("B", 0, 10, {{"B", 80}, {"8", 69}}), ""},
        {"a strong reading", simbolo("H", 0, 10, {{"H", 93}, {"M", 0}}), ""},
        {"the reading's own confidence is the measure, not the first choice's",
         simbolo("S", 0, 10, {{"3", 87}, {"S", 80}, {"9", 36}}), "S3"},
        {"a letter of a group leaves the group's digit out",
         simbolo("O", 0, 10, {{"O", 60}, {"0", 58}, {"Q", 55}}), "OQ"},
        {"and so only its digit is no doubt", simbolo("I", 0, 10, {{"I", 60}, {"1", 58}}), ""},
        {"a digit may doubt towards a letter", simbolo("5", 0, 10, {{"5", 60}, {"S", 58}}), "5S"},
        {"a reading of two characters", simbolo("10", 0, 10, {{"10", 50}, {"I", 50}}), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(SimbolosLinha::emDuvida(c.simbolo, grupos), QString::fromLatin1(c.duvida));
    }

    const SimboloLido nove = casos[0].simbolo;
    const QString duvida = QStringLiteral("IS9");
    EXPECT_EQ(SimbolosLinha::decidirDuvida(nove, duvida, QStringLiteral("9")), QStringLiteral("9"));
    // No answer alone, or one outside the doubt: the line's reading stays.
    EXPECT_EQ(SimbolosLinha::decidirDuvida(nove, duvida, QString()), QStringLiteral("I"));
    EXPECT_EQ(SimbolosLinha::decidirDuvida(nove, duvida, QStringLiteral("Y")), QStringLiteral("I"));
    EXPECT_EQ(SimbolosLinha::decidirDuvida(nove, duvida, QStringLiteral("S9")), QStringLiteral("I"));
}

} // namespace
} // namespace vallora
