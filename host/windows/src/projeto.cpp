/*
 * Derives the project's paths from one folder and lends them, converted to UTF-8, to the engine
 * through a C struct of pointers.
 */
#include "projeto.h"

#include "argumentos.h"

namespace vallora::host {

namespace {
constexpr const wchar_t* nomeRecursos = L"recursos";
constexpr const wchar_t* nomeDados = L"motor.dat";
constexpr const wchar_t* nomeApp = L"app.dll";
} // namespace

// The later members are built from _pasta, not from the moved-from parameter, so _pasta must stay
// declared first; "data" gives "data\recursos".
Projeto::Projeto(std::wstring pasta)
    : _pasta(std::move(pasta))
    , _pastaRecursos(_pasta + L"\\" + nomeRecursos)
    , _arquivoDados(_pasta + L"\\" + nomeDados)
    , _bibliotecaApp(_pasta + L"\\" + nomeApp) {}

std::wstring Projeto::bibliotecaDoMotor() {
    return Projeto(pastaPadrao()).bibliotecaApp();
}

std::string utf8(const std::wstring& texto) {
    return utf16ParaUtf8(std::u16string(texto.begin(), texto.end()));
}

void Projeto::descrever(Descricao& descricao) const {
    descricao.pastaRecursos = utf8(_pastaRecursos);
    descricao.arquivoDados = utf8(_arquivoDados);
    descricao.bibliotecaApp = utf8(_bibliotecaApp);
    // The argument pointers lead into this Projeto's own strings, not into copies, so it must
    // outlive the use of descricao and keep its arguments unchanged.
    descricao.argumentos.clear();
    for (const auto& argumento : _argumentos) {
        descricao.argumentos.push_back(argumento.c_str());
    }
    descricao.projeto = {};
    descricao.projeto.tamanho = sizeof(VlProjeto);
    descricao.projeto.pasta_recursos = descricao.pastaRecursos.c_str();
    descricao.projeto.arquivo_dados = descricao.arquivoDados.c_str();
    descricao.projeto.biblioteca_app = descricao.bibliotecaApp.c_str();
    descricao.projeto.argumentos = descricao.argumentos.data();
    descricao.projeto.quantidade_argumentos = static_cast<uint32_t>(descricao.argumentos.size());
}

} // namespace vallora::host
