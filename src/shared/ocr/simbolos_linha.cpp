/*
 * Settles which characters one recognised line ends up with. Duplicates are dropped by looking at
 * neighbours; then two pairs of calls handle weak readings. In each pair the first call names the
 * candidates, the caller reads the character again alone, and the second call weighs that answer.
 * Nothing is kept between calls, and without a usable second answer a reading falls back on what
 * the line itself offered.
 */
#include "shared/ocr/simbolos_linha.h"

#include <algorithm>

namespace vallora {

std::vector<SimboloLido> SimbolosLinha::semDuplicados(std::vector<SimboloLido> simbolos) {
    std::vector<SimboloLido> mantidos;
    mantidos.reserve(simbolos.size());
    for (size_t i = 0; i < simbolos.size(); ++i) {
        const SimboloLido& s = simbolos[i];
        // The last character has no neighbour, so it is kept as it is.
        if (i + 1 < simbolos.size()) {
            SimboloLido& seguinte = simbolos[i + 1];
            const bool sobrepostos = s.direita >= seguinte.esquerda;
            const bool tomaPeloSeguinte =
                std::any_of(s.alternativas.begin(), s.alternativas.end(), [&](const auto& a) {
                    return a.first == seguinte.texto && a.second >= confiancaDoDuplicado;
                });
            if (sobrepostos && seguinte.texto != s.texto && tomaPeloSeguinte) {
                // `simbolos` is this function's own copy, so the flag written here is seen when
                // the next character's turn comes, and passes along a run of several dropped ones.
                seguinte.comecaPalavra = seguinte.comecaPalavra || s.comecaPalavra;
                continue;
            }
        }
        mantidos.push_back(s);
    }
    return mantidos;
}

const QString* SimbolosLinha::grupoAConferir(const SimboloLido& simbolo,
                                             const QStringList& grupos) {
    if (simbolo.texto.size() != 1 || !simbolo.texto[0].isDigit()) {
        return nullptr;
    }
    const auto grupo = std::find_if(grupos.begin(), grupos.end(),
                                    [&](const QString& g) { return g.contains(simbolo.texto[0]); });
    // Points into `grupos`, so it holds only while that list lives unchanged. The first matching
    // group wins.
    return grupo == grupos.end() ? nullptr : &*grupo;
}

QString SimbolosLinha::decidir(const SimboloLido& simbolo, const QString& grupo,
                               const QString& sozinho) {
    // With group "O0" and a line reading of "0", "O" alone gives "O", while "0" alone keeps the
    // line's digit.
    if (sozinho.size() == 1 && grupo.contains(sozinho[0])) {
        return sozinho[0].isLetter() ? sozinho : simbolo.texto;
    }
    for (const auto& [alternativa, confianca] : simbolo.alternativas) {
        if (alternativa.size() == 1 && alternativa[0].isLetter() &&
            grupo.contains(alternativa[0]) && confianca >= confiancaDaAlternativa) {
            return alternativa;
        }
    }
    return simbolo.texto;
}

QString SimbolosLinha::emDuvida(const SimboloLido& simbolo, const QStringList& grupos) {
    if (simbolo.texto.size() != 1 || simbolo.alternativas.empty()) {
        return {};
    }
    const QChar lido = simbolo.texto[0];
    // Stands in when the reading is missing from its own alternatives.
    float confianca = simbolo.alternativas.front().second;
    for (const auto& [alternativa, c] : simbolo.alternativas) {
        if (alternativa == simbolo.texto) {
            confianca = c;
            break;
        }
    }
    QString duvida = simbolo.texto;
    for (const auto& [alternativa, c] : simbolo.alternativas) {
        if (alternativa.size() != 1 || duvida.contains(alternativa[0]) ||
            c < confianca - margemDeDuvida) {
            continue;
        }
        const bool digitoDoGrupo =
            lido.isLetter() && alternativa[0].isDigit() &&
            std::any_of(grupos.begin(), grupos.end(), [&](const QString& g) {
                return g.contains(lido) && g.contains(alternativa[0]);
            });
        if (!digitoDoGrupo) {
            duvida += alternativa;
        }
    }
    return duvida.size() > 1 ? duvida : QString();
}

QString SimbolosLinha::decidirDuvida(const SimboloLido& simbolo, const QString& duvida,
                                     const QString& sozinho) {
    return sozinho.size() == 1 && duvida.contains(sozinho[0]) ? sozinho : simbolo.texto;
}

} // namespace vallora
