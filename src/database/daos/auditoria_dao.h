#pragma once

// The audit trail: the one writer of `eventos_auditoria` (apart from the merge
// of imported events) and the reader behind the audit screen and the movement
// detail, plus the access log.
//
// The writing operations have a synchronous form taking `Sqlite&`, which runs
// inside the caller's job and joins its transaction (it opens none of its
// own), so a change and its events are committed or rolled back together;
// the asynchronous forms are a job of their own.

#include "database/app_database.h"
#include "domain/enums/enums.h"
#include "domain/models/evento_auditoria_detalhado.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <functional>
#include <optional>

namespace vallora {

// The optional values of `AuditoriaDao::registrar`.
struct OpcoesEvento {
    std::optional<QString> valorAnterior{};
    // `agoraUtc()` when not given.
    std::optional<Instante> ocorridoEm{};
};

// What `AuditoriaDao::observar` keeps: an entity's member name (none: every
// kind) and a record id (none: every record).
struct FiltroAuditoria {
    std::optional<QString> entidade{};
    std::optional<QString> entidadeId{};
};

class AuditoriaDao {
public:
    using Opcoes = OpcoesEvento;
    using Filtro = FiltroAuditoria;

    // The keys `registrarDiferencas` never writes: the base columns, the PIN
    // columns and the lot's synchronisation secret.
    static const QSet<QString>& chavesOmitidas();

    explicit AuditoriaDao(const AppDatabase& banco)
        : _banco(&banco) {}

    // ---- inside a job -------------------------------------------------------

    void registrar(Sqlite& db, const QString& autorId, const QString& campo,
                   EntidadeAuditada entidade, const QString& entidadeId,
                   const std::optional<QString>& valorNovo, const Opcoes& opcoes = {}) const;

    // `registrar` with `campo` "registro", the description as the new value,
    // no previous value, time now.
    void registrarCriacao(Sqlite& db, EntidadeAuditada entidade, const QString& entidadeId,
                          const QString& autorId, const QString& descricao) const;

    // One event per field whose text differs between the two versions, in
    // column order, all with one time. Returns the number of events written.
    template <RegistroTabela R>
    int registrarDiferencas(Sqlite& db, const R& anterior, const QString& autorId, const R& novo,
                            EntidadeAuditada entidade, const QString& entidadeId,
                            const QSet<QString>& ignorar = {}) const {
        return registrarDiferencasJson(db, anterior.toJson(true), autorId, novo.toJson(true),
                                       entidade, entidadeId, ignorar);
    }

    int registrarDiferencasJson(Sqlite& db, const Json& anterior, const QString& autorId,
                                const Json& novo, EntidadeAuditada entidade,
                                const QString& entidadeId, const QSet<QString>& ignorar = {}) const;

    // The newest events (at most 300) with their authors' names.
    QList<EventoAuditoriaDetalhado> listar(Sqlite& db, const Filtro& filtro = {}) const;

    // ---- jobs of their own -------------------------------------------------------

    QFuture<void> registrar(const QString& autorId, const QString& campo, EntidadeAuditada entidade,
                            const QString& entidadeId, const std::optional<QString>& valorNovo,
                            const Opcoes& opcoes = {}) const;
    QFuture<void> registrarCriacao(EntidadeAuditada entidade, const QString& entidadeId,
                                   const QString& autorId, const QString& descricao) const;
    template <RegistroTabela R>
    QFuture<int> registrarDiferencas(const R& anterior, const QString& autorId, const R& novo,
                                     EntidadeAuditada entidade, const QString& entidadeId,
                                     const QSet<QString>& ignorar = {}) const {
        return _banco->transacao(
            [self = *this, anterior, autorId, novo, entidade, entidadeId, ignorar](Sqlite& db) {
                return self.registrarDiferencas(db, anterior, autorId, novo, entidade, entidadeId,
                                                ignorar);
            });
    }

    // A live list: runs again whenever `eventos_auditoria` or `usuarios` is
    // written; each result reaches `aoResultado` on `contexto`'s thread.
    Inscricao observar(QObject* contexto, const Filtro& filtro,
                       std::function<void(const QList<EventoAuditoriaDetalhado>&)> aoResultado,
                       std::function<void(const QString&)> aoErro = {}) const;

    // The text of one JSON value as the trail keeps it: none for null, whole
    // reals as integers, other reals rounded to one decimal (ties away from
    // zero), integers, booleans and texts as they are.
    static std::optional<QString> textoDoValor(const Json& valor);

private:
    const AppDatabase* _banco;
};

// One `logs_acesso` row each time a user opens a sensitive view or exports a
// backup.
class LogAcessoDao {
public:
    explicit LogAcessoDao(const AppDatabase& banco)
        : _banco(&banco) {}

    void registrar(Sqlite& db, const QString& acao, const QString& recurso,
                   const QString& usuarioId) const;
    QFuture<void> registrar(const QString& acao, const QString& recurso,
                            const QString& usuarioId) const;

private:
    const AppDatabase* _banco;
};

} // namespace vallora
