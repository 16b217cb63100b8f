#pragma once

#include "domain/enums/enums.h"

#include <QObject>
#include <QString>
#include <optional>

namespace vallora {

// What the route guards need of the session: who is signed in, with which
// role, and whether a parking lot is open. The app's session service
// implements it; the guards read it at the moment they run.
class SessaoRotas : public QObject {
    Q_OBJECT

public:
    struct UsuarioDaSessao {
        QString id;
        PapelUsuario papel = PapelUsuario::funcionario;

        friend bool operator==(const UsuarioDaSessao&, const UsuarioDaSessao&) = default;
    };

    using QObject::QObject;

    // The signed-in user, none before a session is started or restored.
    virtual std::optional<UsuarioDaSessao> usuarioAtual() const = 0;
    // Whether the session has its current parking lot.
    virtual bool temEstacionamento() const = 0;

signals:
    // The signed-in user changed (another user, a new role, or none).
    void usuarioMudou();
};

} // namespace vallora
