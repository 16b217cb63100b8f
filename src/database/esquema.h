#pragma once

// The schema at version 12: its sixteen tables, seventeen indexes and the two
// triggers that make the audit table append-only, the creation of a new file,
// the upgrade of an older one and the steps of every opening.

#include "database/coluna.h"
#include "database/sqlite.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace vallora::esquema {

inline constexpr int versao = 12;

// The tables in schema order (the order of creation on a new file).
const std::vector<const DescricaoTabela*>& tabelas();
const DescricaoTabela& tabela(const QString& nomeSql);

struct Indice {
    QString campo; // "idxVagasEstacionamento"
    QString nome;  // "idx_vagas_estacionamento"
    QString sql;
};
// The seventeen indexes in schema order; only the creation step makes them.
const std::vector<Indice>& indices();

// The indexes the daily queries need besides the seventeen (an entry's open
// movement of a spot, the history and the periods by entry time, the shift
// totals, the audit trail's pages): made with IF NOT EXISTS by every opening,
// after the triggers, so a new file and an upgraded one both have them. They
// are not part of the schema's entities and change nothing a peer reads.
const std::vector<Indice>& indicesConsulta();

// The UPDATE trigger statement, then the DELETE one.
QStringList gatilhosAuditoria();

// Table names then index names: the 33 entities of a new file, in order.
QStringList entidades();

// Lets tests fail a step on purpose: called with "criar" before the creation
// step and with "versao N" before each upgrade step N (2 to 12).
using Etapa = std::function<void(const QString&)>;

// The creation step: every table and index, in schema order.
void criar(Sqlite& db, const Etapa& antes = {});
// The upgrade step from `de` (1 to 11).
void atualizar(Sqlite& db, int de, const Etapa& antes = {});
// The opening: reads the stored version, creates or upgrades the schema and
// stores the version together in one transaction (an interrupted first start
// or a failed upgrade leaves the file as it was), then makes the audit table
// append-only and turns foreign keys on. A stored version above 12 is refused
// and the file left untouched. Throws `ErroBancoDados`.
void abrir(Sqlite& db, const Etapa& antes = {});

int versaoArmazenada(Sqlite& db);

} // namespace vallora::esquema
