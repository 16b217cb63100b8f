#pragma once

// How much the app moves, and the mascot's moods.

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

enum class MascoteEstado { neutro = 0, feliz = 1, atento = 2, preocupado = 3, dormindo = 4 };

// The enumerations as QML sees them (`NivelAnimacao.completo`,
// `MascoteEstado.feliz`).
class NivelAnimacaoQml {
    Q_GADGET
public:
    enum Valor {
        completo = static_cast<int>(NivelAnimacao::completo),
        reduzido = static_cast<int>(NivelAnimacao::reduzido),
        desligado = static_cast<int>(NivelAnimacao::desligado),
        // The stored choice "follow the system".
        automatico = -1,
    };
    Q_ENUM(Valor)
};

class MascoteEstadoQml {
    Q_GADGET
public:
    enum Valor {
        neutro = static_cast<int>(MascoteEstado::neutro),
        feliz = static_cast<int>(MascoteEstado::feliz),
        atento = static_cast<int>(MascoteEstado::atento),
        preocupado = static_cast<int>(MascoteEstado::preocupado),
        dormindo = static_cast<int>(MascoteEstado::dormindo),
    };
    Q_ENUM(Valor)
};

} // namespace vallora
