// gestor_patio on Linux: loads the app library from the "data" folder beside
// the executable and hands it the command line.

#include "vallora/app_linux.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* nomeBiblioteca = "libapp.so";

// The folder of the running executable, whatever the current directory is.
std::filesystem::path pastaDoExecutavel() {
    std::error_code erro;
    const auto caminho = std::filesystem::read_symlink("/proc/self/exe", erro);
    if (erro)
        return {};
    return caminho.parent_path();
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path pasta = pastaDoExecutavel();
    if (pasta.empty()) {
        std::fprintf(stderr, "gestor_patio: não foi possível achar a pasta do programa\n");
        return 1;
    }
    const std::filesystem::path dados = pasta / "data";
    const std::filesystem::path biblioteca = dados / nomeBiblioteca;

    // By full path only: never through the library search path.
    void* modulo = dlopen(biblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) {
        std::fprintf(stderr, "gestor_patio: não foi possível carregar %s: %s\n",
                     biblioteca.c_str(), dlerror());
        return 1;
    }
    auto executar = reinterpret_cast<VlAppExecutar>(dlsym(modulo, VL_APP_ENTRADA));
    if (!executar) {
        std::fprintf(stderr, "gestor_patio: %s não tem o ponto de entrada %s\n",
                     biblioteca.c_str(), VL_APP_ENTRADA);
        return 1;
    }
    // The library stays loaded until the process ends: Qt's static state
    // outlives the call.
    return executar(argc, argv, dados.c_str());
}
