#pragma once

// A database file shaped like the history of a busy lot, for the benchmarks.
//
// At 1 800 000 movements it is five years of one lot: 3 600 000 audit
// events (each entry and each exit), 50 000 vehicles, 60 spots and the
// walk-in spot, 6 users, 10 price versions, 300 monthly customers with a
// payment for every month of the history (18 000), 3 750 shifts, and 40
// vehicles in the yard. Smaller files keep the same pace (an entry every
// 88 s) over a shorter history, so 10 000 movements are ten days.
//
// The schema comes from the app's own opening; the rows are written with
// SQLite alone, in large transactions. No ANALYZE is run: the app never runs
// it, so every real file is planned without statistics.

#include "domain/models/instante.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace vallora::bancada {

struct LoteGrande {
    QString caminho;
    int movimentacoes = 0;
    QString estacionamentoId;
    QString donoId;
    QStringList usuarios; // the owner first
    QStringList vagas;    // the 60 spots of the floor plan
    QStringList placas;   // every vehicle's plate, in vehicle order
    QStringList livres;   // the plates of vehicles not in the yard
    QString primeiraMovimentacao; // the oldest stay of the history
    Instante ultimaEntrada;
    int abertas = 0;
};

// Writes the file at `caminho` (replacing one that is there) and describes
// it. Prints how long it took on stderr.
LoteGrande criarLoteGrande(const QString& caminho, int movimentacoes);

// The sizes of the benchmarks: VALLORA_BENCH_MOVIMENTOS (a comma-separated
// list, for example "10000,100000,1800000"), else 10 000 and 100 000.
QList<int> tamanhosDeBancada();

// Peak resident memory of the process so far, in MiB.
double picoMemoriaMiB();

} // namespace vallora::bancada
