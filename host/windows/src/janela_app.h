#pragma once

// The app's main window: it starts the engine with the project, registers the
// native plug-ins, hosts the engine's view as its child content and shows
// itself once the app has drawn its first frame.

#include "janela.h"
#include "projeto.h"

struct VlControlador;
struct VlMotorApi;

namespace vallora::host {

class JanelaApp : public Janela {
public:
    explicit JanelaApp(Projeto projeto);
    ~JanelaApp() override;

protected:
    LRESULT tratarMensagem(HWND janela, UINT mensagem, WPARAM wparam, LPARAM lparam) override;
    bool aoCriar() override;
    void aoDestruir() override;

private:
    void liberarControlador();

    Projeto _projeto;
    const VlMotorApi* _api = nullptr;
    VlControlador* _controlador = nullptr;
};

} // namespace vallora::host
