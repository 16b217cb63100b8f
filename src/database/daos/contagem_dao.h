#pragma once

// The blind head counts of the yard. The person counting types only the
// number of vehicles seen; the number the system expected (the lot's open
// movements) is read here, in the same transaction as the insert, and never
// comes from the caller.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"
#include "domain/models/movimentacao_detalhada.h"

#include <QFuture>
#include <QList>
#include <functional>
#include <optional>

namespace vallora {

// A count just stored, with the lot's open movements it was compared with.
struct ContagemRegistrada {
    Contagem contagem;
    // The open movements with vehicle and spot, oldest entry first; as many
    // as `contagem.esperados`.
    QList<MovimentacaoDetalhada> noPatio;
};

class ContagemDao {
public:
    // How many counts `observar` lists, newest first.
    static constexpr int limiteLista = 100;
    static constexpr qint64 maximoContados = 9999;

    explicit ContagemDao(const AppDatabase& banco)
        : _banco(&banco)
        , _auditoria(banco) {}

    // ---- inside a job (joining the caller's transaction) -----------------------

    Contagem registrar(Sqlite& db, qint64 contados, const QString& estacionamentoId,
                       const QString& observacao, const QString& usuarioId) const;
    // The count and, in the same transaction, the yard it was compared with:
    // no movement registered meanwhile can make the list and the expected
    // number disagree.
    ContagemRegistrada registrarComPatio(Sqlite& db, qint64 contados,
                                         const QString& estacionamentoId,
                                         const QString& observacao,
                                         const QString& usuarioId) const;
    QList<Contagem> listar(Sqlite& db, const QString& estacionamentoId,
                           const std::optional<QString>& usuarioId = std::nullopt) const;

    // ---- jobs of their own ----------------------------------------------------------

    QFuture<Contagem> registrar(qint64 contados, const QString& estacionamentoId,
                                const QString& observacao, const QString& usuarioId) const;
    QFuture<ContagemRegistrada> registrarComPatio(qint64 contados,
                                                  const QString& estacionamentoId,
                                                  const QString& observacao,
                                                  const QString& usuarioId) const;

    // The lot's counts (only `usuarioId`'s when given), at most 100, newest
    // first; again after every committed write to `contagens`.
    Inscricao observar(QObject* contexto, const QString& estacionamentoId,
                       const std::optional<QString>& usuarioId,
                       std::function<void(const QList<Contagem>&)> aoResultado,
                       std::function<void(const QString&)> aoErro = {}) const;

private:
    const AppDatabase* _banco;
    AuditoriaDao _auditoria;
};

} // namespace vallora
