#pragma once

// Weeks of a small lot for the management screens' suites: six spots and,
// on each of the `dias` days before `agora`, stays through the day by the
// lot's users, the evenings busiest and Fridays busiest of all, some entries
// read from a plate photo, amounts charged on every exit; today an early stay
// and two vehicles still in the yard. Written in one transaction,
// straight into the tables (no audit events).

#include "database/app_database.h"
#include "database/escrita.h"
#include "database/utils/db_utils.h"

#include <QFuture>
#include <QStringList>
#include <chrono>

namespace vallora::teste {

struct MovimentosSemeados {
    QStringList vagas;        // spot ids, "A1" to "A6"
    QStringList movimentacoes; // every stay's id, oldest first
};

inline MovimentosSemeados semearMovimentos(const AppDatabase& banco, const QString& lote,
                                           const QStringList& autores, const Instante& agora,
                                           int dias = 20) {
    MovimentosSemeados s;
    for (int i = 1; i <= 6; ++i)
        s.vagas << QStringLiteral("sv%1").arg(i);
    const QTimeZone fuso = FusoHorario::atual();
    const QDate hoje = QDateTime::fromMSecsSinceEpoch(agora.milissegundos(), fuso).date();
    struct Estadia {
        int hora, minutos;
    };
    // Entry hour and length of stay of a day's stays.
    const QList<Estadia> dia = {{7, 50}, {8, 120}, {9, 240}, {11, 90}, {12, 60}, {14, 45},
                                {17, 80}, {18, 150}, {18, 100}, {19, 60}};
    banco
        .transacao([&](Sqlite& db) {
            const Instante t0 = Instante::local(hoje.addDays(-dias - 1), QTime(0, 0), fuso).paraUtc();
            for (int i = 0; i < s.vagas.size(); ++i)
                inserir(db, Vaga{.id = s.vagas[i],
                                 .criadoEm = t0,
                                 .alteradoEm = t0,
                                 .autorId = autores.first(),
                                 .estacionamentoId = lote,
                                 .identificador = QStringLiteral("A%1").arg(i + 1),
                                 .tipo = TipoVeiculo::carro,
                                 .x = 20.0 + 80.0 * i,
                                 .y = 20,
                                 .largura = 60,
                                 .altura = 120});
            int n = 0;
            for (int d = dias; d >= 0; --d) {
                const QDate data = hoje.addDays(-d);
                QList<Estadia> doDia = dia;
                if (data.dayOfWeek() == Qt::Friday)
                    doDia << Estadia{18, 180} << Estadia{18, 170} << Estadia{17, 200};
                if (data.dayOfWeek() == Qt::Sunday)
                    doDia = doDia.mid(3, 4);
                // Today: an early stay, and two vehicles that came in at
                // nine and are still in the yard.
                if (d == 0)
                    doDia = {{7, 50}, {9, 600}, {9, 700}};
                for (const Estadia& e : doDia) {
                    const Instante entrada =
                        Instante::local(data, QTime(e.hora, (n * 7) % 40), fuso).paraUtc();
                    if (!(entrada < agora))
                        continue;
                    Instante saida = entrada + std::chrono::minutes(e.minutos);
                    const bool aberta = !(saida < agora);
                    const QString autor = autores[n % autores.size()];
                    const QString autorSaida = autores[(n / 3) % autores.size()];
                    const QString veiculo = QStringLiteral("sveic%1").arg(n);
                    inserir(db, Veiculo{.id = veiculo,
                                        .criadoEm = entrada,
                                        .alteradoEm = entrada,
                                        .autorId = autor,
                                        .placa = QStringLiteral("RLT%1").arg(1000 + n),
                                        .tipo = TipoVeiculo::carro,
                                        .formatoPlaca = FormatoPlaca::antigo});
                    const QString id = QStringLiteral("smov%1").arg(n, 4, 10, QLatin1Char('0'));
                    Movimentacao m{.id = id,
                                   .criadoEm = entrada,
                                   .alteradoEm = aberta ? entrada : saida,
                                   .autorId = autor,
                                   .estacionamentoId = lote,
                                   .vagaId = s.vagas[n % s.vagas.size()],
                                   .veiculoId = veiculo,
                                   .entradaInformadaEm = entrada,
                                   .entradaRegistradaEm = entrada,
                                   .saidaInformadaEm = std::nullopt,
                                   .saidaRegistradaEm = std::nullopt,
                                   .valorCobrado = std::nullopt,
                                   .tabelaPrecoId = std::nullopt,
                                   .origemEntrada = n % 4 == 0 ? OrigemEntrada::foto
                                                               : OrigemEntrada::manual,
                                   .autorEntradaId = autor,
                                   .autorSaidaId = std::nullopt,
                                   .cor = std::nullopt};
                    if (!aberta) {
                        m.saidaInformadaEm = saida;
                        m.saidaRegistradaEm = saida;
                        m.valorCobrado = 1000 + 500 * (e.minutos / 60);
                        m.autorSaidaId = autorSaida;
                    }
                    inserir(db, m);
                    s.movimentacoes << id;
                    ++n;
                }
            }
        })
        .waitForFinished();
    return s;
}

} // namespace vallora::teste
