#pragma once

// The advertising service of this build: it shows no ads and answers every
// request accordingly.

#include "shared/anuncios/servico_anuncios.h"

#include <memory>

namespace vallora {

class SemAnuncios final : public ServicoAnuncios {
public:
    SemAnuncios();
    ~SemAnuncios() override;

    QFuture<void> iniciar() override;
    // Every flag false and no pause; created on first use and never changed.
    EstadoAnunciosObservavel& estado() override;
    QFuture<ResultadoPremiado> apoiarESemAnuncios() override;
    void opcoesPrivacidade() override {}
    QUrl banner() const override { return {}; }
    void aoTrocarAba() override {}

private:
    std::unique_ptr<EstadoAnunciosObservavel> _estado;
};

} // namespace vallora
