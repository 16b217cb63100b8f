// gestor_patio.exe: opens Vallora's main window, starts the engine with the
// app from the "data" folder beside it and runs the message loop.

#include "console.h"
#include "janela_app.h"
#include "linha_de_comando.h"

using namespace vallora::host;

namespace {

int executar() {
    prepararConsole();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    Projeto projeto(Projeto::pastaPadrao());
    projeto.definirArgumentos(argumentosDaLinhaDeComando());

    int codigo = 0;
    {
        JanelaApp janela(std::move(projeto));
        if (!janela.criar(L"Vallora", Ponto{10, 10}, Tamanho{1280, 800})) {
            codigo = 1;
        } else {
            janela.definirSairAoFechar(true);

            MSG mensagem;
            while (GetMessageW(&mensagem, nullptr, 0, 0) > 0) {
                TranslateMessage(&mensagem);
                DispatchMessageW(&mensagem);
            }
            CoUninitialize();
        }
    }
    return codigo;
}

} // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        return executar();
    } catch (...) {
        return 1;
    }
}
