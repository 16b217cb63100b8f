// A native plug-in library for the tests: records that the host registered it
// and through which registrar, and installs a handler on its channel.

#include "registro.h"
#include "vallora/engine_api.h"

#ifndef VALLORA_PLUGIN_NOME
#error "VALLORA_PLUGIN_NOME names the plug-in"
#endif

namespace {
void tratar(void*, const char*, const char*, VlResponder responder, void* contexto) {
    responder(contexto, 0, "");
}
} // namespace

extern "C" VL_EXPORTA void vallora_plugin_registrar(VlRegistrador* registrador) {
    vallora::teste::anotar(std::string("plugin ") + VALLORA_PLUGIN_NOME +
                           " registrador=" + (registrador ? registrador->nome_plugin : "nenhum"));
    if (registrador != nullptr) {
        registrador->definir_tratador(registrador, "vallora/" VALLORA_PLUGIN_NOME, &tratar,
                                      nullptr);
    }
}
