#pragma once

// The record the test libraries keep of what the host asked of them: one line
// per event, appended to the file named by VALLORA_TESTE_REGISTRO.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <string>
#include <windows.h>

namespace vallora::teste {

inline std::wstring variavel(const wchar_t* nome) {
    wchar_t valor[2048];
    const DWORD n = GetEnvironmentVariableW(nome, valor, 2048);
    return n == 0 || n >= 2048 ? std::wstring() : std::wstring(valor, n);
}

inline void anotar(const std::string& linha) {
    const std::wstring caminho = variavel(L"VALLORA_TESTE_REGISTRO");
    if (caminho.empty()) {
        return;
    }
    HANDLE arquivo =
        CreateFileW(caminho.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (arquivo == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string texto = linha + "\n";
    DWORD escrito = 0;
    WriteFile(arquivo, texto.data(), static_cast<DWORD>(texto.size()), &escrito, nullptr);
    CloseHandle(arquivo);
}

} // namespace vallora::teste
