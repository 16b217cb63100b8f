#pragma once

// Reads the QR code in a picture back with zbarimg (zbar-tools, installed by
// scripts/setup.sh), as a phone's camera would: the code's bytes as they
// are, read as UTF-8; a text in angle brackets when it could not.

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace vallora::teste {

inline QString lerQr(const QImage& imagem) {
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        return QStringLiteral("<zbarimg não instalado: scripts/setup.sh>");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("qr.png"));
    if (!imagem.save(arquivo))
        return QStringLiteral("<não gravou a imagem>");
    QProcess processo;
    processo.start(
        zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), arquivo});
    if (!processo.waitForFinished(60000) || processo.exitCode() != 0)
        return QStringLiteral("<não leu: código %1>").arg(processo.exitCode());
    QString lido = QString::fromUtf8(processo.readAllStandardOutput());
    if (lido.endsWith(u'\n'))
        lido.chop(1);
    return lido;
}

} // namespace vallora::teste
