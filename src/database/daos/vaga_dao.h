#pragma once

// The parking spots: the lot's active spots for the floor plan and every list
// that offers a spot, the only writer of spots outside a merge (create, save
// any change, remove) and the lot's walk-in spot.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"

#include <QFuture>
#include <QList>
#include <functional>
#include <optional>

namespace vallora {

// What `VagaDao::criar` places: the centre, the size and the rotation in
// degrees.
struct NovaVaga {
    QString identificador;
    TipoVeiculo tipo = TipoVeiculo::carro;
    double x = 0;
    double y = 0;
    double largura = 0;
    double altura = 0;
    double rotacao = 0;
};

class VagaDao {
public:
    // The identifier of the walk-in spot.
    static QString identificadorAvulsa() { return QStringLiteral("AVULSO"); }

    explicit VagaDao(const AppDatabase& banco)
        : _banco(&banco)
        , _auditoria(banco) {}

    // ---- inside a job (joining the caller's transaction) ----------------------

    std::optional<Vaga> obter(Sqlite& db, const QString& id) const;
    // Neither removed nor walk-in, by identifier in plain text order.
    QList<Vaga> listarPorEstacionamento(Sqlite& db, const QString& estacionamentoId) const;
    Vaga criar(Sqlite& db, const QString& autorId, const QString& estacionamentoId,
               const NovaVaga& vaga) const;
    // Refuses blocking a spot that an open movement uses, and saving a
    // removed spot as not removed.
    Vaga atualizar(Sqlite& db, const Vaga& vaga, const QString& autorId) const;
    void remover(Sqlite& db, const QString& vagaId, const QString& autorId) const;
    Vaga obterOuCriarAvulsa(Sqlite& db, const QString& estacionamentoId,
                            const QString& autorId) const;

    // ---- jobs of their own ----------------------------------------------------------

    QFuture<std::optional<Vaga>> obter(const QString& id) const;
    QFuture<QList<Vaga>> listarPorEstacionamento(const QString& estacionamentoId) const;
    // The same list, again after every committed change of `vagas`.
    Inscricao observarPorEstacionamento(QObject* contexto, const QString& estacionamentoId,
                                        std::function<void(const QList<Vaga>&)> aoResultado,
                                        std::function<void(const QString&)> aoErro = {}) const;
    QFuture<Vaga> criar(const QString& autorId, const QString& estacionamentoId,
                        const NovaVaga& vaga) const;
    QFuture<Vaga> atualizar(const Vaga& vaga, const QString& autorId) const;
    QFuture<void> remover(const QString& vagaId, const QString& autorId) const;
    QFuture<Vaga> obterOuCriarAvulsa(const QString& estacionamentoId, const QString& autorId) const;

    // Trimmed and upper-cased; throws `RegraNegocioException` when empty or
    // longer than 12 UTF-16 units.
    static QString _validarIdentificador(const QString& identificador);

private:
    // An open movement (no registered exit) uses the spot.
    bool _emUso(Sqlite& db, const QString& vagaId) const;
    void _garantirIdentificadorLivre(Sqlite& db, const QString& estacionamentoId,
                                     const QString& identificador,
                                     const std::optional<QString>& ignorarId = {}) const;

    const AppDatabase* _banco;
    AuditoriaDao _auditoria;
};

} // namespace vallora
