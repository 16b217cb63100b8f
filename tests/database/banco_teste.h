/*
 * Gives the database suites ready-made rows and two ways to pump the event loop. The row builders
 * share one instant and default ids that refer to each other, so a lot, a spot, a vehicle and an
 * entry built with the defaults fit together. One loop helper ends as soon as a condition holds,
 * while the other uses up its whole time to show that nothing else arrives. Callbacks queued to
 * the calling thread get to run during both.
 */
#pragma once

// Small helpers for the suites that open real database files.

#include "database/app_database.h"
#include "database/escrita.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vallora::teste {

inline const Instante T0 = Instante::utc(QDate(2026, 1, 5), QTime(13, 45, 7, 120));

// Runs the event loop until `condicao` holds or two seconds pass.
template <typename F> bool aguardar(F condicao, int ms = 2000) {
    QDeadlineTimer prazo(ms);
    // The condition is tested before the deadline, so one that already holds gives true even with
    // ms at 0, and no event is processed.
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        // With no event pending this call returns at once, so the loop polls. The 10 ms limit how
        // long a stream of events can keep the condition from being tested again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets queued deliveries arrive (for checks that nothing more arrives).
inline void drenar(int ms = 100) {
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline Estacionamento lote(const QString& id = QStringLiteral("e1")) {
    return Estacionamento{.id = id,
                          .criadoEm = T0,
                          .alteradoEm = T0,
                          .autorId = QStringLiteral("u1"),
                          .nome = QStringLiteral("Pátio Central"),
                          .endereco = std::nullopt,
                          .segredoSync = std::nullopt};
}

inline Vaga vaga(const QString& id = QStringLiteral("g1"),
                 const QString& loteId = QStringLiteral("e1")) {
    return Vaga{.id = id,
                .criadoEm = T0,
                .alteradoEm = T0,
                .autorId = QStringLiteral("u1"),
                .estacionamentoId = loteId,
                .identificador = QStringLiteral("A1"),
                .tipo = TipoVeiculo::carro,
                .x = 10,
                .y = 20,
                .largura = 60,
                .altura = 120};
}

inline Veiculo veiculo(const QString& id = QStringLiteral("v1")) {
    return Veiculo{.id = id,
                   .criadoEm = T0,
                   .alteradoEm = T0,
                   .autorId = QStringLiteral("u1"),
                   .placa = QStringLiteral("ABC1D23"),
                   .tipo = TipoVeiculo::carro,
                   .formatoPlaca = FormatoPlaca::mercosul};
}

// The defaults match the rows of semear, so after it only the id is needed. The lot is fixed to
// "e1": a vagaId from another lot would give a row whose spot and lot disagree.
inline MovimentacoesCompanion entrada(const QString& id, const QString& vagaId = "g1",
                                      const QString& veiculoId = "v1") {
    return MovimentacoesCompanion::insert({.id = id,
                                           .criadoEm = T0,
                                           .alteradoEm = T0,
                                           .autorId = QStringLiteral("u1"),
                                           .estacionamentoId = QStringLiteral("e1"),
                                           .vagaId = vagaId,
                                           .veiculoId = veiculoId,
                                           .entradaInformadaEm = T0,
                                           .entradaRegistradaEm = T0,
                                           .origemEntrada = OrigemEntrada::manual,
                                           .autorEntradaId = QStringLiteral("u1")});
}

// A lot with one spot and one vehicle, ready for movements.
inline void semear(Sqlite& db) {
    // The lot goes first because the spot refers to it, and a spot whose lot is absent is refused
    // by the foreign key.
    inserir(db, lote());
    inserir(db, vaga());
    inserir(db, veiculo());
}

} // namespace vallora::teste
