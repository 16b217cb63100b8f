/*
 * Builds the process-wide preferences over one store and ties each preference to its key and,
 * where given, its default. The folder is read once, when the shared instance is first asked for.
 */
#include "shared/my_preferences/my_preferences.h"

namespace vallora {

namespace {

QString& pastaEscolhida() {
    static QString pasta;
    return pasta;
}

} // namespace

MyPreferences& MyPreferences::instancia() {
    // The initializer of a function static runs once, so a folder chosen later does not move the
    // store. An empty choice means the default folder.
    static MyPreferences unica(std::make_shared<ArmazemPreferencias>(
        pastaEscolhida().isEmpty() ? ArmazemPreferencias::pastaPadrao() : pastaEscolhida()));
    return unica;
}

void MyPreferences::usarPasta(const QString& pasta) {
    pastaEscolhida() = pasta;
}

// The fields take `_armazem`, not the parameter, which is already moved from; `_armazem` must
// therefore stay declared before them.
MyPreferences::MyPreferences(std::shared_ptr<ArmazemPreferencias> armazem)
    : _armazem(std::move(armazem))
    , userId(_armazem, QStringLiteral("userId"))
    , alertaPermanenciaHoras(_armazem, QStringLiteral("alertaPermanenciaHoras"), 0)
    , lembreteTurnoHoras(_armazem, QStringLiteral("lembreteTurnoHoras"), 0)
    , lembreteMensalidades(_armazem, QStringLiteral("lembreteMensalidades"), false)
    , nivelAnimacao(_armazem, QStringLiteral("nivelAnimacao"))
    , ultimaPastaArquivos(_armazem, QStringLiteral("ultimaPastaArquivos"))
    , anunciosSemAte(_armazem, QStringLiteral("anunciosSemAte"), 0)
    , anunciosUltimoIntersticial(_armazem, QStringLiteral("anunciosUltimoIntersticial"), 0) {}

} // namespace vallora
