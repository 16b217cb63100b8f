// The entry point of the camera's own library (servico_camera_sob_demanda.h):
// the app loads it when the plate capture first lists the cameras, so that Qt
// Multimedia is not loaded with the app.

#include "shared/camera/camera_arquivo.h"
#include "shared/camera/camera_qt.h"
#include "shared/camera/servico_camera_sob_demanda.h"

extern "C" __attribute__((visibility("default"))) vallora::ServicoCamera*
vallora_camera_criar_servico(const QString* arquivo, bool comLanterna) {
    if (arquivo != nullptr && !arquivo->isEmpty())
        return new vallora::ServicoCameraArquivo(*arquivo, comLanterna);
    return new vallora::ServicoCameraQt();
}
