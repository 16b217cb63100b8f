#pragma once

// The session: the user working on this device and the lot they work in. It
// is restored from the device's "userId" at start-up, started by onboarding
// or by entering a lot, and switched when another member takes over. No
// operation ends it: once set, neither value goes back to none.

#include "database/daos/estacionamento_dao.h"
#include "database/daos/usuario_dao.h"
#include "shared/my_preferences/cached.h"

#include <QException>
#include <QFuture>
#include <QObject>
#include <optional>

namespace vallora {

// An operation that needs a user or a lot in session was called without one
// (a fault of the caller, not a rule the user can break).
class SessaoInativaException : public QException {
public:
    explicit SessaoInativaException(const char* falta)
        : _texto(QByteArray("no ") + falta + " in session") {}
    const char* what() const noexcept override { return _texto.constData(); }
    void raise() const override { throw *this; }
    SessaoInativaException* clone() const override { return new SessaoInativaException(*this); }

private:
    QByteArray _texto;
};

class Sessao : public QObject {
    Q_OBJECT

public:
    Sessao(const UsuarioDao& usuarios, const EstacionamentoDao& estacionamentos,
           Cached<std::optional<QString>>& userId, QObject* parent = nullptr);

    const std::optional<Usuario>& usuario() const { return _usuario; }
    const std::optional<Estacionamento>& estacionamento() const { return _estacionamento; }

    // True when this device's last user is still active and its lot exists;
    // then both values are set. False changes nothing.
    QFuture<bool> restaurar();
    // Remembers the user for the next start, then sets the user and the lot.
    QFuture<void> iniciar(Usuario usuario, Estacionamento estacionamento);
    // Replaces the lot's record (after it was saved, imported or synchronised).
    Estacionamento atualizarEstacionamento(Estacionamento estacionamento);

    bool ehDono() const { return _usuario && _usuario->papel == PapelUsuario::dono; }
    bool ativa() const { return _usuario.has_value() && _estacionamento.has_value(); }

signals:
    // Each emitted when its value was set to one that differs from the old.
    // When both change together, both values are set before either signal, so
    // an observer of the user already finds the new lot.
    void usuarioMudou();
    void estacionamentoMudou();

private:
    void definir(std::optional<Usuario> usuario, std::optional<Estacionamento> estacionamento);

    const UsuarioDao* _usuarios;
    const EstacionamentoDao* _estacionamentos;
    Cached<std::optional<QString>>* _userId;
    std::optional<Usuario> _usuario;
    std::optional<Estacionamento> _estacionamento;
};

} // namespace vallora
