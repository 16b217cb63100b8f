/*
 * Builds the camera error's text, picks which of the listed cameras to use and makes up names for
 * temporary photo files.
 */
#include "shared/camera/camera.h"

#include <QDir>
#include <QUuid>
#include <optional>

namespace vallora {

// `_texto` reads the members because the parameters are already moved from, so both must stay
// declared before it.
ErroCamera::ErroCamera(QString codigo, QString detalhe)
    : _codigo(std::move(codigo))
    , _detalhe(std::move(detalhe))
    , _texto((_codigo + QStringLiteral(": ") + _detalhe).toUtf8()) {}

std::optional<DispositivoCamera> escolherCamera(const QList<DispositivoCamera>& cameras) {
    for (const DispositivoCamera& c : cameras)
        if (c.direcao == DirecaoCamera::traseira)
            return c;
    if (cameras.isEmpty())
        return std::nullopt;
    return cameras.front();
}

QString novoArquivoFoto() {
    return QDir::temp().filePath(QStringLiteral("vallora-placa-") +
                                 QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                 QStringLiteral(".jpg"));
}

} // namespace vallora
