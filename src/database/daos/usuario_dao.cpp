/*
 * Reads a lot's users, creates employees and changes a user's name, active flag or PIN columns.
 * The methods that take a connection hold the logic, and those that return a future run them as
 * jobs on copies of their arguments. Each write sets the author and change time and records its
 * audit event in the same transaction, after the row has been written. A change to a user that
 * does not exist ends in an exception, not in a silent success.
 */
#include "database/daos/usuario_dao.h"

#include "database/daos/dao_comum.h"

namespace vallora {

// Looks up by id alone: neither the lot nor the active flag is asked for, so a caller that cares
// has to check them on the result.
std::optional<Usuario> UsuarioDao::obter(Sqlite& db, const QString& id) const {
    return buscarPorId<Usuario>(db, id);
}

QList<Usuario> UsuarioDao::listarPorEstacionamento(Sqlite& db, const QString& estacionamentoId,
                                                   bool somenteAtivos) const {
    // Both variants take the lot as their single parameter, so one `selecionar` call serves them.
    // In byte order "Zeca" comes before "ana", because capitals sort before small letters.
    const QString resto =
        somenteAtivos
            ? QStringLiteral("WHERE \"estacionamento_id\" = ? AND \"ativo\" = 1 ORDER BY \"nome\"")
            : QStringLiteral("WHERE \"estacionamento_id\" = ? ORDER BY \"nome\"");
    auto linhas = selecionar<Usuario>(db, resto, {estacionamentoId});
    return QList<Usuario>(linhas.begin(), linhas.end());
}

Usuario UsuarioDao::criarFuncionario(Sqlite& db, const QString& autorId,
                                     const QString& estacionamentoId,
                                     const std::optional<QString>& id, const QString& nome) const {
    return db.transacao([&] {
        const Instante agora = agoraUtc();
        // The role is fixed, so this method cannot create a user of another role. A caller may
        // bring its own id; otherwise a new one is generated.
        const Usuario u = inserirRetornando(db, UsuariosCompanion::insert({
                                                    .id = id ? *id : novoId(),
                                                    .criadoEm = agora,
                                                    .alteradoEm = agora,
                                                    .autorId = autorId,
                                                    .nome = nome.trimmed(),
                                                    .papel = PapelUsuario::funcionario,
                                                    .estacionamentoId = estacionamentoId,
                                                }));
        // Uses the returned row, so the event shows the name as stored: " Ana " is recorded as
        // "Ana", followed by the role's label in brackets.
        _auditoria.registrarCriacao(db, EntidadeAuditada::usuario, u.id, autorId,
                                    u.nome + QStringLiteral(" (") +
                                        rotulo(PapelUsuario::funcionario) + u')');
        return u;
    });
}

// Reads the row, builds a changed copy and writes it back in one transaction, so the older values
// compared for the audit are the ones being replaced.
Usuario UsuarioDao::atualizar(Sqlite& db, const QString& usuarioId, const QString& autorId,
                              const AlteracaoUsuario& alteracao) const {
    return db.transacao([&] {
        const Usuario anterior = exigirPorId<Usuario>(db, usuarioId);
        // An absent value keeps the stored one, while a name that is given is trimmed. Author and
        // change time are set even when both options are absent. An empty name is not refused
        // here.
        const Usuario novo = anterior.copyWith(UsuariosCompanion{
            .alteradoEm = agoraUtc(),
            .autorId = autorId,
            .nome = alteracao.nome ? alteracao.nome->trimmed() : anterior.nome,
            .ativo = alteracao.ativo.value_or(anterior.ativo),
        });
        if (!substituir(db, novo))
            throw ErroLinhaAusente(Usuarios::descricao().nomeSql, usuarioId);
        // Needs both rows, which is why `anterior` is kept beside the copy.
        _auditoria.registrarDiferencas(db, anterior, autorId, novo, EntidadeAuditada::usuario,
                                       usuarioId);
        return novo;
    });
}

void UsuarioDao::definirPin(Sqlite& db, const QString& usuarioId, const QString& autorId,
                            const PinUsuario& pin) const {
    db.transacao([&] {
        // The namespace has to be spelled out: inside the class the plain name finds the member
        // `atualizar`, which hides the free function. This one writes only the listed columns and
        // returns how many rows it changed, so the user is not read first.
        const qint64 alteradas = vallora::atualizar(db,
                                                    UsuariosCompanion{
                                                        .alteradoEm = agoraUtc(),
                                                        .autorId = autorId,
                                                        .pinHash = pin.hash,
                                                        .pinSal = pin.sal,
                                                    },
                                                    QStringLiteral("\"id\" = ?"), {usuarioId});
        // No user: no event for a change that did not happen.
        if (alteradas == 0)
            throw ErroLinhaAusente(Usuarios::descricao().nomeSql, usuarioId);
        // The event tells only whether a PIN was set or removed, judged by the presence of the
        // hash; neither hash nor salt goes into the audit text.
        _auditoria.registrar(db, autorId, QStringLiteral("pin"), EntidadeAuditada::usuario,
                             usuarioId,
                             pin.hash ? QStringLiteral("definido") : QStringLiteral("removido"));
    });
}

QFuture<std::optional<Usuario>> UsuarioDao::obter(const QString& id) const {
    // Calls the overload that takes a connection, on a copy of this object, so the DAO itself may
    // be gone when the job runs; the database it points to may not.
    return _banco->executar([self = *this, id](Sqlite& db) { return self.obter(db, id); });
}

QFuture<QList<Usuario>> UsuarioDao::listarPorEstacionamento(const QString& estacionamentoId,
                                                            bool somenteAtivos) const {
    return _banco->executar([self = *this, estacionamentoId, somenteAtivos](Sqlite& db) {
        return self.listarPorEstacionamento(db, estacionamentoId, somenteAtivos);
    });
}

QFuture<Usuario> UsuarioDao::criarFuncionario(const QString& autorId,
                                              const QString& estacionamentoId,
                                              const std::optional<QString>& id,
                                              const QString& nome) const {
    return _banco->executar([self = *this, autorId, estacionamentoId, id, nome](Sqlite& db) {
        return self.criarFuncionario(db, autorId, estacionamentoId, id, nome);
    });
}

QFuture<Usuario> UsuarioDao::atualizar(const QString& usuarioId, const QString& autorId,
                                       const AlteracaoUsuario& alteracao) const {
    // `alteracao` is copied with its absent values, so "keep" is still told apart from a given
    // value inside the job.
    return _banco->executar([self = *this, usuarioId, autorId, alteracao](Sqlite& db) {
        return self.atualizar(db, usuarioId, autorId, alteracao);
    });
}

QFuture<void> UsuarioDao::definirPin(const QString& usuarioId, const QString& autorId,
                                     const PinUsuario& pin) const {
    // Nothing is returned on success; the missing-user exception is the job's only sign that no
    // PIN was written.
    return _banco->executar([self = *this, usuarioId, autorId, pin](Sqlite& db) {
        self.definirPin(db, usuarioId, autorId, pin);
    });
}

} // namespace vallora
