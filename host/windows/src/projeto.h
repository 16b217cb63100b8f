#pragma once

// What the engine runs: three paths inside the project's folder beside the
// executable, and the app's entry-point arguments.

#include "vallora/engine_api.h"

#include <string>
#include <vector>

namespace vallora::host {

class Projeto {
public:
    // The project on `pasta`, relative to the executable's folder.
    explicit Projeto(std::wstring pasta);

    // The folder every path below is in.
    static const wchar_t* pastaPadrao() { return L"data"; }
    // The engine library of the default project: in Vallora it is the app library.
    static std::wstring bibliotecaDoMotor();

    const std::wstring& pasta() const { return _pasta; }
    const std::wstring& pastaRecursos() const { return _pastaRecursos; }
    const std::wstring& arquivoDados() const { return _arquivoDados; }
    const std::wstring& bibliotecaApp() const { return _bibliotecaApp; }

    const std::vector<std::string>& argumentos() const { return _argumentos; }
    void definirArgumentos(std::vector<std::string> argumentos) {
        _argumentos = std::move(argumentos);
    }

    // The engine's view of the project: UTF-8 copies, and the VlProjeto that
    // points into them (valid while the Descricao lives and is left alone).
    struct Descricao {
        std::string pastaRecursos;
        std::string arquivoDados;
        std::string bibliotecaApp;
        std::vector<const char*> argumentos;
        VlProjeto projeto{};
    };
    void descrever(Descricao& descricao) const;

private:
    std::wstring _pasta;
    std::wstring _pastaRecursos;
    std::wstring _arquivoDados;
    std::wstring _bibliotecaApp;
    std::vector<std::string> _argumentos;
};

// UTF-8 of a wide text (empty when it is not valid UTF-16).
std::string utf8(const std::wstring& texto);

} // namespace vallora::host
