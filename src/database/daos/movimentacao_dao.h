#pragma once

// The stays in the yard: entries into a spot or without one (walk-in),
// exits, corrections, the live lists that keep the yard on screen, the
// history search and the movements of a period.
//
// Every write is one transaction that checks the rules first and then writes
// the movement and its audit events; a broken rule is a
// `RegraNegocioException` with the sentence the screens show. A movement is
// open while its `saidaRegistradaEm` is empty.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/daos/veiculo_dao.h"
#include "domain/models/filtro_historico.h"
#include "domain/models/movimentacao_detalhada.h"
#include "domain/placa/placa.h"

#include <QFuture>
#include <QList>
#include <functional>
#include <optional>
#include <vector>

namespace vallora {

// What an entry registers. `vagaId` is not used by a walk-in entry.
struct NovaEntrada {
    QString autorId{};
    std::optional<CorVeiculo> cor{};
    Instante entradaInformadaEm{};
    QString estacionamentoId{};
    OrigemEntrada origem = OrigemEntrada::manual;
    ResultadoPlaca placa{};
    TipoVeiculo tipo = TipoVeiculo::carro;
    QString vagaId{};
};

// The corrections of a registered movement; a field without value keeps the
// stored one.
struct CorrecaoMovimentacao {
    std::optional<Instante> entradaInformadaEm{};
    std::optional<ResultadoPlaca> placa{};
    std::optional<Instante> saidaInformadaEm{};
    std::optional<qint64> valorCobrado{};
};

class MovimentacaoDao {
public:
    // How far ahead of now an informed time may lie.
    static constexpr Duracao toleranciaFuturo = std::chrono::seconds(60);
    // The most movements a history search returns.
    static constexpr int limiteHistorico = 500;

    explicit MovimentacaoDao(const AppDatabase& banco);

    // ---- inside a job (joining the caller's transaction) ----------------------

    Movimentacao registrarEntrada(Sqlite& db, const NovaEntrada& entrada) const;
    // The lot's walk-in spot (created and committed in a transaction of its
    // own when missing), then the entry into it. Outside a transaction.
    Movimentacao registrarEntradaAvulsa(Sqlite& db, const NovaEntrada& entrada) const;
    Movimentacao registrarSaida(Sqlite& db, const QString& autorId, const QString& movimentacaoId,
                                const Instante& saidaInformadaEm,
                                const std::optional<QString>& tabelaPrecoId,
                                qint64 valorCobrado) const;
    Movimentacao corrigir(Sqlite& db, const QString& autorId, const QString& movimentacaoId,
                          const CorrecaoMovimentacao& correcao) const;

    std::optional<MovimentacaoDetalhada> obterDetalhada(Sqlite& db, const QString& id) const;
    // The lot's open movement of that plate (normalised here), or none.
    std::optional<MovimentacaoDetalhada> ativaPorPlaca(Sqlite& db, const QString& estacionamentoId,
                                                       const QString& placa) const;
    // The lot's open movements, the oldest informed entry first.
    QList<MovimentacaoDetalhada> listarAtivas(Sqlite& db, const QString& estacionamentoId) const;
    QList<MovimentacaoDetalhada> buscarHistorico(Sqlite& db, const QString& estacionamentoId,
                                                 const FiltroHistorico& filtro) const;
    // The plain rows of the lot that overlap [inicio, fim).
    QList<Movimentacao> listarNoPeriodo(Sqlite& db, const QString& estacionamentoId,
                                        const Instante& inicio, const Instante& fim) const;

    // ---- jobs of their own ----------------------------------------------------------

    QFuture<Movimentacao> registrarEntrada(const NovaEntrada& entrada) const;
    QFuture<Movimentacao> registrarEntradaAvulsa(const NovaEntrada& entrada) const;
    QFuture<Movimentacao> registrarSaida(const QString& autorId, const QString& movimentacaoId,
                                         const Instante& saidaInformadaEm,
                                         const std::optional<QString>& tabelaPrecoId,
                                         qint64 valorCobrado) const;
    QFuture<Movimentacao> corrigir(const QString& autorId, const QString& movimentacaoId,
                                   const CorrecaoMovimentacao& correcao) const;
    QFuture<std::optional<MovimentacaoDetalhada>> obterDetalhada(const QString& id) const;
    QFuture<std::optional<MovimentacaoDetalhada>> ativaPorPlaca(const QString& estacionamentoId,
                                                                const QString& placa) const;
    QFuture<QList<MovimentacaoDetalhada>> buscarHistorico(const QString& estacionamentoId,
                                                          const FiltroHistorico& filtro) const;
    QFuture<QList<Movimentacao>> listarNoPeriodo(const QString& estacionamentoId,
                                                 const Instante& inicio, const Instante& fim) const;

    // Live: again after every committed change of `movimentacoes`,
    // `veiculos`, `vagas` or `usuarios`.
    Inscricao observarAtivas(QObject* contexto, const QString& estacionamentoId,
                             std::function<void(const QList<MovimentacaoDetalhada>&)> aoResultado,
                             std::function<void(const QString&)> aoErro = {}) const;
    // The movement, or none while it does not exist (or its vehicle or spot
    // row is missing).
    Inscricao
    observarDetalhada(QObject* contexto, const QString& movimentacaoId,
                      std::function<void(const std::optional<MovimentacaoDetalhada>&)> aoResultado,
                      std::function<void(const QString&)> aoErro = {}) const;

    // The tables the live lists watch.
    static QSet<QString> tabelasObservadas();

private:
    std::optional<MovimentacaoDetalhada> _ativaNaVaga(Sqlite& db, const QString& vagaId) const;
    static void _validarPeriodo(const Instante& entradaInformadaEm,
                                const Instante& saidaInformadaEm, const Instante& agora);
    // The joined query with `condicao` (SQL with "?" placeholders) and the
    // ordering and limit in `resto`; `porVeiculo` reads the vehicles first.
    std::vector<MovimentacaoDetalhada> _detalhada(Sqlite& db, const QString& condicao,
                                                  const Parametros& parametros,
                                                  const QString& resto = {},
                                                  bool porVeiculo = false) const;
    const QString& _sqlDetalhada(bool porVeiculo = false) const;

    const AppDatabase* _banco;
    AuditoriaDao _auditoria;
    VagaDao _vagas;
    VeiculoDao _veiculos;
    // The users table twice in one query: the entry's and the exit's author.
    UsuariosTable _autorEntrada;
    UsuariosTable _autorSaida;
    std::shared_ptr<const QString> _sql;
    std::shared_ptr<const QString> _sqlPorVeiculo;
};

} // namespace vallora
