#pragma once

// Checks the screen tests make on what the harness shows (beside the
// harness's own `dentroDaJanela`).

#include "support/harness_tela.h"

#include <QDir>
#include <QQuickItem>
#include <QString>

namespace vallora::teste {

// The item's focus ring (`AnelFoco`) is on screen.
inline bool anelVisivel(QQuickItem* item) {
    if (item->objectName() == QLatin1String("anelFoco"))
        return item->isVisible();
    for (QQuickItem* filho : item->childItems()) {
        if (anelVisivel(filho))
            return true;
    }
    return false;
}

// The `text` of a visible item (empty when none is shown).
inline QString textoDe(HarnessTela& tela, const QString& nome) {
    QQuickItem* i = tela.item(nome);
    return i ? i->property("text").toString() : QString();
}

// A picture of what is shown now (a dialog, a picker), saved as <nome>.png
// beside the ones `HarnessTela::capturas` takes.
inline void guardarCaptura(HarnessTela& tela, const QString& nome) {
    QString pasta = qEnvironmentVariable("VALLORA_PASTA_CAPTURAS");
    if (pasta.isEmpty())
        pasta = QDir::current().filePath(QStringLiteral("capturas"));
    QDir().mkpath(pasta);
    tela.guardar(tela.capturar(), QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

} // namespace vallora::teste
