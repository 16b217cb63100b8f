/*
 * Turns an animation level into its stored name, its label and its description, turns a name back
 * into a level, and shortens durations to suit a level. The texts come from one constant table, so
 * a name given by `nomeDe` is found again by `porNome`.
 */
#include "presentation/mascote/nivel_animacao.h"

#include <algorithm>
#include <array>

namespace vallora {

namespace {

struct LinhaNivel {
    NivelAnimacao valor;
    const char* nome;
    const char* rotulo;
    const char* descricao;
};

// Rows must stand in the declared order of `NivelAnimacao`, since `linha` uses the enum value as
// the index.
constexpr std::array linhas{
    LinhaNivel{NivelAnimacao::completo, "completo", "Completa",
               "Telas, carros na planta e mascote se movem."},
    LinhaNivel{NivelAnimacao::reduzido, "reduzido", "Reduzida",
               "Só transições curtas; o mascote muda a expressão, sem gestos."},
    LinhaNivel{NivelAnimacao::desligado, "desligado", "Desligada",
               "Sem animações; o mascote não aparece."},
};

const LinhaNivel& linha(NivelAnimacao n) {
    return linhas[static_cast<std::size_t>(n)];
}

} // namespace

QString nomeDe(NivelAnimacao nivel) {
    return QString::fromLatin1(linha(nivel).nome);
}

QString rotulo(NivelAnimacao nivel) {
    return QString::fromUtf8(linha(nivel).rotulo);
}

QString descricao(NivelAnimacao nivel) {
    // Read as UTF-8 because the descriptions hold accented letters.
    return QString::fromUtf8(linha(nivel).descricao);
}

std::optional<NivelAnimacao> niveis_animacao::porNome(const QString& nome) {
    for (const auto& l : linhas) {
        if (nome == QLatin1String(l.nome))
            return l.valor;
    }
    return std::nullopt;
}

int movimento::de(NivelAnimacao nivel, int duracaoMs) {
    switch (nivel) {
    case NivelAnimacao::desligado:
        return 0;
    case NivelAnimacao::reduzido:
        // The limit only shortens: 200 ms becomes 150, while 100 ms stays 100.
        return std::min(duracaoMs, limiteReduzidoMs);
    case NivelAnimacao::completo:
        break;
    }
    return duracaoMs;
}

} // namespace vallora
