/*
 * Checks at compile time that the integers written by hand in the QML singletons match the C++
 * enumerations, so a reordered member stops the build instead of reaching QML as another value.
 */
#include "presentation/shared/tipos_qml.h"

#include "presentation/mascote/nivel_animacao.h"
#include "shared/messenger/mascote_estado.h"
#include "shared/navigation/aba_app.h"

namespace vallora {

// The singletons' numbers are the enumerations' own.
static_assert(int(NivelAnimacao::completo) == 0 && int(NivelAnimacao::reduzido) == 1 &&
              int(NivelAnimacao::desligado) == 2);
// A member appended after `dormindo` passes unnoticed here; it needs its own term and its own
// property.
static_assert(int(MascoteEstado::neutro) == 0 && int(MascoteEstado::feliz) == 1 &&
              int(MascoteEstado::atento) == 2 && int(MascoteEstado::preocupado) == 3 &&
              int(MascoteEstado::dormindo) == 4);
static_assert(int(AbaApp::inicio) == 0 && int(AbaApp::planta) == 1 &&
              int(AbaApp::historico) == 2 && int(AbaApp::mais) == 3);

} // namespace vallora
