// A stand-in for the app library: writes what the launcher handed it to the
// file named by VL_TESTE_SAIDA, one item per line, and returns the exit code
// in VL_TESTE_CODIGO.

#include "vallora/app_linux.h"

#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int vallora_app_executar(int argc, char** argv,
                                                                          const char* pasta_dados) {
    const char* saida = std::getenv("VL_TESTE_SAIDA");
    if (!saida)
        return 99;
    std::FILE* f = std::fopen(saida, "w");
    if (!f)
        return 98;
    std::fprintf(f, "dados=%s\n", pasta_dados);
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "arg=%s\n", argv[i]);
    std::fclose(f);
    const char* codigo = std::getenv("VL_TESTE_CODIGO");
    return codigo ? std::atoi(codigo) : 0;
}
