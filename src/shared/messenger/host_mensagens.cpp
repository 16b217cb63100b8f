/*
 * Holds an unowned host pointer and, when a life object is given, stops returning the host once
 * that object is destroyed.
 */
#include "shared/messenger/host_mensagens.h"

namespace vallora {

void ChaveHostMensagens::vincular(HostMensagens* host, QObject* vida) {
    _host = host;
    _vida = vida;
    // Tells "no life object was given" from "it was destroyed": _vida is null in both cases.
    _comVida = vida != nullptr;
}

void ChaveHostMensagens::desvincular(HostMensagens* host) {
    if (_host == host) {
        _host = nullptr;
        _vida = nullptr;
        _comVida = false;
    }
}

HostMensagens* ChaveHostMensagens::estado() const {
    if (_comVida && _vida.isNull()) {
        return nullptr;
    }
    return _host;
}

} // namespace vallora
