#pragma once

// The engine library: loaded once from the project's folder beside the
// executable and kept for the life of the process.

#include "vallora/engine_api.h"
#include "win32.h"

#include <string>

namespace vallora::host {

// The folder that holds the executable, without a trailing separator.
std::wstring pastaDoExecutavel();

// Loads a library given relative to the executable's folder, resolving its own
// dependencies from the library's folder (never from the current directory).
HMODULE carregarBibliotecaAoLado(const std::wstring& caminhoRelativo);

// The engine's operation table; nullptr when the library or its export is
// missing or it does not speak our version. Loaded on the first call.
const VlMotorApi* motorApi();

// The DPI of `monitor` as the engine tells it (96 without an engine).
UINT dpiDoMonitor(HMONITOR monitor);

} // namespace vallora::host
