/*
 * Finds the process a console at startup and, when it has to open a new one, redirects the C, C++
 * and engine output to it.
 */
#include "console.h"

#include "biblioteca_motor.h"

#include <cstdio>
#include <io.h>
#include <iostream>

namespace vallora::host {

namespace {

void criarConsole() {
    if (!AllocConsole()) {
        return;
    }
    FILE* arquivo = nullptr;
    if (freopen_s(&arquivo, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&arquivo, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
    // Comes after both reopenings, because the engine picks up whatever stdout and stderr are at
    // this moment.
    if (const VlMotorApi* api = motorApi()) {
        api->ressincronizar_saidas();
    }
}

} // namespace

void prepararConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
        criarConsole();
    }
}

} // namespace vallora::host
