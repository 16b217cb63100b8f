// Stands in for the system's dwmapi.dll beside the host under test: records
// the window attributes the host sets.

#include "registro.h"

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND, DWORD atributo, LPCVOID valor, DWORD tamanho) {
    std::string linha = "dwm atributo=" + std::to_string(atributo);
    if (valor != nullptr && tamanho == sizeof(BOOL)) {
        linha += " valor=" + std::to_string(*static_cast<const BOOL*>(valor));
    }
    vallora::teste::anotar(linha);
    return S_OK;
}
