#pragma once

// The lot's prices: every save stores a configuration as the lot's next
// version (one `faixas_preco` row per rule), in force from the moment of the
// save; versions are never edited, and a movement keeps the id of the version
// current at its entry.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"
#include "domain/models/tabela_preco_completa.h"

#include <QFuture>
#include <QList>
#include <functional>
#include <optional>
#include <vector>

namespace vallora {

class TabelaPrecoDao {
public:
    explicit TabelaPrecoDao(const AppDatabase& banco)
        : _banco(&banco)
        , _auditoria(banco) {}

    // ---- inside a job (joining the caller's transaction) ----------------------

    TabelaPrecoCompleta salvarNovaVersao(Sqlite& db, const QString& estacionamentoId,
                                         const ConfiguracaoPreco& configuracao,
                                         const QString& autorId) const;
    // The version with the highest number, or none.
    std::optional<TabelaPrecoCompleta> vigente(Sqlite& db, const QString& estacionamentoId) const;
    // The highest-numbered version saved at or before `instante`, or none.
    std::optional<TabelaPrecoCompleta> vigenteEm(Sqlite& db, const QString& estacionamentoId,
                                                 const Instante& instante) const;
    // A version of any lot, or none.
    std::optional<TabelaPrecoCompleta> obter(Sqlite& db, const QString& id) const;
    // Every version of the lot, highest number first.
    QList<TabelaPrecoCompleta> versoes(Sqlite& db, const QString& estacionamentoId) const;

    // ---- jobs of their own ----------------------------------------------------------

    QFuture<TabelaPrecoCompleta> salvarNovaVersao(const QString& estacionamentoId,
                                                  const ConfiguracaoPreco& configuracao,
                                                  const QString& autorId) const;
    QFuture<std::optional<TabelaPrecoCompleta>> vigente(const QString& estacionamentoId) const;
    QFuture<std::optional<TabelaPrecoCompleta>> vigenteEm(const QString& estacionamentoId,
                                                          const Instante& instante) const;
    QFuture<std::optional<TabelaPrecoCompleta>> obter(const QString& id) const;

    // Live: again after every committed change of `tabelas_preco`.
    Inscricao
    observarVigente(QObject* contexto, const QString& estacionamentoId,
                    std::function<void(const std::optional<TabelaPrecoCompleta>&)> aoResultado,
                    std::function<void(const QString&)> aoErro = {}) const;
    Inscricao observarVersoes(QObject* contexto, const QString& estacionamentoId,
                              std::function<void(const QList<TabelaPrecoCompleta>&)> aoResultado,
                              std::function<void(const QString&)> aoErro = {}) const;

    // The rows of a configuration, in `ordem` order: the kind, `ordem` and
    // the minute and amount columns (the rest is filled when saving).
    static std::vector<FaixasPrecoCompanion> _paraFaixas(const ConfiguracaoPreco& configuracao);
    // The configuration of a version from its rows in ascending `ordem`.
    static ConfiguracaoPreco _paraConfiguracao(const TabelaPreco& tabela,
                                               const std::vector<FaixaPreco>& faixas);

private:
    // The lot's versions, highest number first; `resto` adds conditions and
    // the limit.
    std::vector<TabelaPreco> _versoes(Sqlite& db, const QString& estacionamentoId,
                                      const QString& condicao = {},
                                      const Parametros& parametros = {},
                                      std::optional<int> limite = {}) const;
    TabelaPrecoCompleta _completar(Sqlite& db, const TabelaPreco& tabela) const;

    const AppDatabase* _banco;
    AuditoriaDao _auditoria;
};

} // namespace vallora
