#pragma once

// How much the app moves. (The mascot's moods, `MascoteEstado`, live with
// the user messages, which name them too.)

#include "shared/messenger/mascote_estado.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

namespace vallora {

enum class NivelAnimacao { completo, reduzido, desligado };

QString nomeDe(NivelAnimacao nivel);
QString rotulo(NivelAnimacao nivel);
QString descricao(NivelAnimacao nivel);

namespace niveis_animacao {
// The member whose name equals `nome`; none for an empty or unknown text.
std::optional<NivelAnimacao> porNome(const QString& nome);
} // namespace niveis_animacao

// Durations of a screen under a level: unchanged at full motion, at most
// 150 ms when reduced, zero when off.
namespace movimento {
inline constexpr int limiteReduzidoMs = 150;
int de(NivelAnimacao nivel, int duracaoMs);
inline bool completo(NivelAnimacao nivel) {
    return nivel == NivelAnimacao::completo;
}
// Where the mascot would appear: false when animations are off.
inline bool mascoteVisivel(NivelAnimacao nivel) {
    return nivel != NivelAnimacao::desligado;
}
} // namespace movimento

} // namespace vallora
