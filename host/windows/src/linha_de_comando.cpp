/*
 * Splits the process's command line, copies the pieces out of the system's buffer and hands views
 * of the copies to argumentosDoApp.
 */
#include "linha_de_comando.h"

#include "argumentos.h"
#include "win32.h"

#include <cwchar>

namespace vallora::host {

std::vector<std::string> argumentosDaLinhaDeComando() {
    int quantidade = 0;
    LPWSTR* partes = CommandLineToArgvW(GetCommandLineW(), &quantidade);
    if (partes == nullptr) {
        return {};
    }
    std::vector<std::u16string> textos;
    textos.reserve(static_cast<std::size_t>(quantidade));
    for (int i = 0; i < quantidade; ++i) {
        // Each argument is cut at maximoUnidadesArgumento units, and copied because LocalFree
        // below releases all the pieces.
        const std::size_t n = wcsnlen(partes[i], maximoUnidadesArgumento);
        textos.emplace_back(partes[i], partes[i] + n);
    }
    LocalFree(partes);

    std::vector<std::u16string_view> vistas(textos.begin(), textos.end());
    return argumentosDoApp(vistas);
}

} // namespace vallora::host
