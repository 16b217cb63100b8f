#pragma once

// Checks the screen tests make on what the harness shows (beside the
// harness's own `dentroDaJanela`).

#include "support/harness_tela.h"

#include <QQuickItem>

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

} // namespace vallora::teste
