#pragma once

#include "domain/precos/configuracao_preco.h"

#include <QStringList>

namespace vallora {

// The readable lines of a price configuration, as the price screens show the
// table in force and each saved version.
class DescricaoPreco {
public:
    static QStringList linhas(const ConfiguracaoPreco& configuracao);
};

} // namespace vallora
