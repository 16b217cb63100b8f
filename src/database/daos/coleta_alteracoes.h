#pragma once

// Collecting only what changed: the rows of one lot that this connection
// wrote after a number of its diary (see diario_alteracoes.h), in the
// package's form. Merged on another device, such a package leaves the rows
// it does not carry untouched, so it brings the other side up to date with
// everything written here after that number.

#include "domain/models/dados_backup.h"

#include <optional>

namespace vallora {

class Sqlite;

// Nothing when the diary no longer knows the writes after `desde` (another
// run, or forgotten): the whole package must go instead. Inside a job.
//   - the lot row, its users, spots, price tables, movements, monthly
//     customers, shifts, head counts and reservations that were written;
//   - price bands of the lot's price tables and payments of its customers
//     that were written;
//   - vehicles written and used by a movement of the lot, and the vehicle of
//     every movement carried (so the receiver never misses one);
//   - audit events written, oldest first.
std::optional<DadosBackup> coletarAlteracoes(Sqlite& db, const QString& estacionamentoId,
                                             quint64 desde);

} // namespace vallora
