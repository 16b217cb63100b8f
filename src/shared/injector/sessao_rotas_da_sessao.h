#pragma once

// The route guards' view of the session service: the signed-in user and role,
// whether a lot is open, and a notice whenever the session's user changes.

#include "routes/guards/sessao_rotas.h"

#include <QPointer>

namespace vallora {

class Sessao;

class SessaoRotasDaSessao final : public SessaoRotas {
    Q_OBJECT

public:
    // `sessao` must outlive the adapter.
    explicit SessaoRotasDaSessao(Sessao& sessao, QObject* parent = nullptr);

    std::optional<UsuarioDaSessao> usuarioAtual() const override;
    bool temEstacionamento() const override;

private:
    Sessao* _sessao;
};

} // namespace vallora
