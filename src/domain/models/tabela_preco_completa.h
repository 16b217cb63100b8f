#pragma once

// One saved price version with its rules rebuilt and its author's name.

#include "database/tables/precos.h"
#include "domain/precos/configuracao_preco.h"

namespace vallora {

struct TabelaPrecoCompleta {
    TabelaPreco tabela;
    ConfiguracaoPreco configuracao;
    // Who saved the version, or "—".
    QString autorNome;

    friend bool operator==(const TabelaPrecoCompleta&, const TabelaPrecoCompleta&) = default;
};

} // namespace vallora
