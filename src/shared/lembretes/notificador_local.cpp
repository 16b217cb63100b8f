/*
 * Does no work: permission is neither needed nor granted, and the list handed to substituir is
 * dropped unread.
 */
#include "shared/lembretes/notificador_local.h"

#include "shared/my_preferences/futuros.h"

namespace vallora {

bool NotificadorLocal::exigePermissao() const {
    return false;
}

QFuture<bool> NotificadorLocal::pedirPermissao() {
    return futuroPronto(false);
}

QFuture<void> NotificadorLocal::substituir(QList<LembretePlanejado>) {
    return futuroPronto();
}

} // namespace vallora
