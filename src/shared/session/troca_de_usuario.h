#pragma once

// Switching the user of a shared device to another active member of the
// session's lot, asking for the PIN of a protected profile.

#include "shared/equipe/equipe_service.h"
#include "shared/session/sessao.h"

#include <QFuture>
#include <functional>
#include <optional>

namespace vallora {

class TrocaDeUsuario {
public:
    TrocaDeUsuario(Sessao& sessao, const EquipeService& equipe)
        : _sessao(&sessao)
        , _equipe(&equipe) {}

    // The active members of the session's lot; fails without a lot in session.
    QFuture<QList<Usuario>> usuarios() const;
    // Whether switching to `usuario` asks for a PIN: another member than the
    // session's user, with both a PIN hash and a salt. Throws
    // `SessaoInativaException` without a user in session.
    bool exigePin(const Usuario& usuario) const;
    // None on success or when nothing had to be done, else the message to
    // show. `descartado` answers true once the caller is gone; then nothing is
    // switched. Fails without a user in session.
    QFuture<std::optional<QString>> trocarPara(Usuario usuario, std::function<bool()> descartado,
                                               std::optional<QString> pin = std::nullopt) const;

private:
    Sessao* _sessao;
    const EquipeService* _equipe;
};

} // namespace vallora
