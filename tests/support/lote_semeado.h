/*
 * Seeds history through a single closure run in one transaction, and reads the running process's
 * own memory from procfs. The two functions share no state: a caller can seed, wait on the
 * returned future, then sample memory before and after a run. The seeding reports completion only
 * through that future, so reading the tables before it finishes may miss the rows.
 */
#pragma once

// A big lot made at once, for the suites and benchmarks that need one: one
// spot "A1", one vehicle and `total` closed movements of it one minute apart
// from `inicio`, in one transaction; and the process's memory, to show what
// a run costs.

#include "database/app_database.h"
#include "database/escrita.h"
#include "database/utils/db_utils.h"

#include <QFile>
#include <QFuture>

namespace vallora::teste {

inline QFuture<void> semearMovimentacoesFechadas(const AppDatabase& banco, const QString& lote,
                                                 const QString& autor, int total,
                                                 Instante inicio) {
    // Captured by value because the closure may run after this function has returned, when the
    // caller's strings could be gone.
    return banco.transacao([e = lote, u = autor, total, t0 = inicio](Sqlite& db) {
        // The spot and the vehicle go in before the movements that refer to them by id. Both ids
        // are fixed, so a second call on the same database would insert "g1" and "v1" again.
        inserir(db, Vaga{.id = QStringLiteral("g1"),
                         .criadoEm = t0,
                         .alteradoEm = t0,
                         .autorId = u,
                         .estacionamentoId = e,
                         .identificador = QStringLiteral("A1"),
                         .tipo = TipoVeiculo::carro,
                         .x = 0,
                         .y = 0,
                         .largura = 60,
                         .altura = 120});
        inserir(db, Veiculo{.id = QStringLiteral("v1"),
                            .criadoEm = t0,
                            .alteradoEm = t0,
                            .autorId = u,
                            .placa = QStringLiteral("XYZ9999"),
                            .tipo = TipoVeiculo::carro,
                            .formatoPlaca = FormatoPlaca::antigo});
        // With `total` at 0 the loop is skipped, leaving just the spot and the vehicle.
        for (int i = 0; i < total; ++i) {
            const Instante entrada = t0 + std::chrono::minutes(i);
            // Thirty seconds is shorter than the one-minute step, so stays in the single spot
            // never overlap: from 13:00, i = 2 enters at 13:02:00 and leaves at 13:02:30, before
            // the next entry at 13:03:00.
            const Instante saida = entrada + std::chrono::seconds(30);
            inserir(db, Movimentacao{.id = novoId(),
                                     .criadoEm = entrada,
                                     .alteradoEm = saida,
                                     .autorId = u,
                                     .estacionamentoId = e,
                                     .vagaId = QStringLiteral("g1"),
                                     .veiculoId = QStringLiteral("v1"),
                                     .entradaInformadaEm = entrada,
                                     .entradaRegistradaEm = entrada,
                                     .saidaInformadaEm = saida,
                                     .saidaRegistradaEm = saida,
                                     .valorCobrado = 1500,
                                     .tabelaPrecoId = std::nullopt,
                                     .origemEntrada = OrigemEntrada::manual,
                                     .autorEntradaId = u,
                                     .autorSaidaId = u,
                                     .cor = std::nullopt});
        }
    });
}

// The process's memory in MiB from /proc/self/status: "VmRSS" (resident
// now) or "VmHWM" (its peak); 0 where unknown.
inline double memoriaProcessoMiB(const char* campo = "VmRSS") {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The colon makes the match cover the whole field name, not just the start of a longer one.
    const QByteArray prefixo = QByteArray(campo) + ':';
    // Files in /proc report size zero, so a loop on atEnd() would stop before the first line;
    // readAll() reads until no data is left.
    for (const QByteArray& linha : f.readAll().split('\n')) {
        // The kernel gives the figure in kB: "VmRSS:  204800 kB" is cut to "204800" and returned
        // as 200.0.
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

} // namespace vallora::teste
