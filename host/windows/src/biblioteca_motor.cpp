/*
 * Finds the engine library beside the executable, loads it and hands out its operation table.
 * motorApi runs carregarApi once and keeps the answer, a failure included, so later calls do not
 * try again. dpiDoMonitor asks that table first and falls back to the system when there is none.
 */
#include "biblioteca_motor.h"

#include "projeto.h"

#include <vector>

namespace vallora::host {

std::wstring pastaDoExecutavel() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (n == 0) {
            return {};
        }
        // A result that fills the buffer means the path was cut, so the loop doubles the buffer
        // and asks again; a smaller one is the length without the terminator.
        if (n < buffer.size()) {
            std::wstring caminho(buffer.data(), n);
            const auto barra = caminho.find_last_of(L"\\/");
            return barra == std::wstring::npos ? std::wstring() : caminho.substr(0, barra);
        }
        buffer.resize(buffer.size() * 2);
    }
}

HMODULE carregarBibliotecaAoLado(const std::wstring& caminhoRelativo) {
    const std::wstring pasta = pastaDoExecutavel();
    if (pasta.empty()) {
        return nullptr;
    }
    const std::wstring completo = pasta + L"\\" + caminhoRelativo;
    // This flag is defined only for an absolute path, hence the folder check and the prefix above.
    return LoadLibraryExW(completo.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

namespace {

const VlMotorApi* carregarApi() {
    HMODULE biblioteca = carregarBibliotecaAoLado(Projeto::bibliotecaDoMotor());
    if (biblioteca == nullptr) {
        return nullptr;
    }
    auto obter = comoFuncao<VlObterMotorApi>(GetProcAddress(biblioteca, VL_MOTOR_API_ENTRADA));
    const VlMotorApi* api = obter ? obter(VL_MOTOR_API_VERSAO) : nullptr;
    // A larger table passes, since fields added at the end leave the known offsets alone; with a
    // smaller one, calls would read past its end.
    if (api == nullptr || api->versao != VL_MOTOR_API_VERSAO || api->tamanho < sizeof(VlMotorApi)) {
        return nullptr;
    }
    return api;
}

UINT dpiDoSistema(HMONITOR monitor) {
    // Without an engine, ask the system the same way it would.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Looked up at run time, so the host still starts on a system that lacks the function.
    if (HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        if (auto f = comoFuncao<GetDpiForMonitorFn>(GetProcAddress(shcore, "GetDpiForMonitor"))) {
            UINT x = 0;
            UINT y = 0;
            if (SUCCEEDED(f(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && x != 0) {
                return x;
            }
        }
    }
    return USER_DEFAULT_SCREEN_DPI;
}

} // namespace

const VlMotorApi* motorApi() {
    // Nothing here frees the library, so the table's function pointers stay valid.
    static const VlMotorApi* const api = carregarApi();
    return api;
}

UINT dpiDoMonitor(HMONITOR monitor) {
    if (const VlMotorApi* api = motorApi()) {
        return api->dpi_do_monitor(monitor);
    }
    return dpiDoSistema(monitor);
}

} // namespace vallora::host
