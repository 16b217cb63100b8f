#pragma once

// The Windows headers as the host uses them.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which they need.
#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>

namespace vallora::host {

// A function looked up at run time, as the type it has.
template <typename Funcao> Funcao comoFuncao(FARPROC endereco) {
    return reinterpret_cast<Funcao>(reinterpret_cast<void (*)()>(endereco));
}

} // namespace vallora::host
