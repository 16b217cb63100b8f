/*
 * Opens a library lying beside the binary that holds this code and looks up one symbol in it. Open
 * handles stay in a static table keyed by file name, and one mutex covers lookup, loading and
 * insertion, so two threads cannot both load the same name.
 */
#include "shared/modulos/modulo_vizinho.h"

#include <QByteArray>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <dlfcn.h>
#include <mutex>

namespace vallora {

namespace {

// The folder of the binary this code is part of.
QString pastaDestaBiblioteca() {
    Dl_info info{};
    // dladdr finds the file that contains this function's own address, which may be a shared
    // library in another folder than the executable.
    if (dladdr(reinterpret_cast<const void*>(&pastaDestaBiblioteca), &info) == 0 ||
        info.dli_fname == nullptr)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

void* entradaDeModuloVizinho(const char* biblioteca, const char* entrada) {
    static std::mutex trava;
    static QHash<QByteArray, void*> carregados;
    const std::lock_guard t(trava);
    const QByteArray nome(biblioteca);
    void* modulo = carregados.value(nome, nullptr);
    if (modulo == nullptr) {
        const QString pasta = pastaDestaBiblioteca();
        if (pasta.isEmpty())
            return nullptr;
        const QByteArray caminho = (pasta + u'/' + QString::fromLocal8Bit(nome)).toLocal8Bit();
        // By full path only: never through the library search path.
        modulo = dlopen(caminho.constData(), RTLD_NOW | RTLD_LOCAL);
        if (modulo == nullptr)
            return nullptr;
        // Only a successful load is remembered, so a library that failed to open is tried again on
        // the next call.
        carregados.insert(nome, modulo);
    }
    return dlsym(modulo, entrada);
}

} // namespace vallora
