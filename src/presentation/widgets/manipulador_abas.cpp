#include "presentation/widgets/manipulador_abas.h"

#include "shared/navigation/navegador_com_anuncios.h"

namespace vallora {

ManipuladorAbas::ManipuladorAbas(NavegadorComAnuncios& navegador, AbaApp propria, bool subtela,
                                 QObject* parent)
    : QObject(parent)
    , _navegador(navegador)
    , _propria(propria)
    , _subtela(subtela) {}

void ManipuladorAbas::selecionar(AbaApp aba) {
    if (!_subtela && aba == _propria)
        return;
    _navegador.ir(caminhoDe(aba));
}

void ManipuladorAbas::selecionarQml(int aba) {
    if (aba < 0 || aba > static_cast<int>(AbaApp::mais))
        return;
    // Called from QML: a failure of the router must not unwind through it.
    try {
        selecionar(static_cast<AbaApp>(aba));
    } catch (...) {
    }
}

} // namespace vallora
