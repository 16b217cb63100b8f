#pragma once

#include "domain/mensalistas/adimplencia.h"
#include "domain/models/mensalista_com_pagamentos.h"

#include <QDate>

namespace vallora {

// The fee status of a stored customer on `hoje`: owed from the local date of
// its creation, with its due day and the months of its payments in force.
ResultadoAdimplencia situacaoEm(const MensalistaComPagamentos& mensalista, QDate hoje);

} // namespace vallora
