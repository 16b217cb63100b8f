#pragma once

// The sink of the planned reminders, which would schedule them as the
// device's local notifications. This build has no notification facility: it
// is never granted permission and schedules nothing.

#include "domain/lembretes/planejador_lembretes.h"

#include <QFuture>
#include <QList>

namespace vallora {

class NotificadorLocal {
public:
    virtual ~NotificadorLocal() = default;
    // Whether this platform asks the user before an app may show
    // notifications. Desktop systems (Windows, Linux) do not: there is
    // nothing to ask for, so a screen neither asks nor tells that
    // notifications are blocked.
    virtual bool exigePermissao() const;
    // Asks to show notifications; false here.
    virtual QFuture<bool> pedirPermissao();
    // Replaces every scheduled reminder notification by `lembretes`.
    virtual QFuture<void> substituir(QList<LembretePlanejado> lembretes);
};

} // namespace vallora
