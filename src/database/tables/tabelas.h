#pragma once

// Every table of the schema.

#include "database/tables/auditoria.h"
#include "database/tables/contagens.h"
#include "database/tables/estacionamentos.h"
#include "database/tables/importacao.h"
#include "database/tables/mensalistas.h"
#include "database/tables/movimentacoes.h"
#include "database/tables/precos.h"
#include "database/tables/reservas.h"
#include "database/tables/turnos.h"
#include "database/tables/vagas.h"
#include "database/tables/veiculos.h"
