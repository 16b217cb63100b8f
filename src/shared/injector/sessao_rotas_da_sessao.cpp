#include "shared/injector/sessao_rotas_da_sessao.h"

#include "shared/session/sessao.h"

namespace vallora {

SessaoRotasDaSessao::SessaoRotasDaSessao(Sessao& sessao, QObject* parent)
    : SessaoRotas(parent)
    , _sessao(&sessao) {
    // The session sets the user and the lot before it tells either, so a
    // guard run on this notice sees the two together.
    connect(_sessao, &Sessao::usuarioMudou, this, &SessaoRotas::usuarioMudou);
}

std::optional<SessaoRotas::UsuarioDaSessao> SessaoRotasDaSessao::usuarioAtual() const {
    const std::optional<Usuario>& usuario = _sessao->usuario();
    if (!usuario)
        return std::nullopt;
    return UsuarioDaSessao{usuario->id, usuario->papel};
}

bool SessaoRotasDaSessao::temEstacionamento() const {
    return _sessao->estacionamento().has_value();
}

} // namespace vallora
