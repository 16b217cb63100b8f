/*
 * Reads, creates and updates a parking lot's row and produces its synchronisation secret on
 * demand. Each operation has two forms: one works directly on the connection it is given, the
 * other queues a job that calls the first and returns a future. The writing operations wrap their
 * steps in one transaction, so reads, writes and any audit entries belong together. Creation and
 * update also pass the rows to the audit object, while storing the secret leaves no audit entry.
 */
#include "database/daos/estacionamento_dao.h"

#include "database/daos/dao_comum.h"

#include <QRandomGenerator>

namespace vallora {

// An unknown id gives an empty optional here, whereas the update and the secret throw for it.
std::optional<Estacionamento> EstacionamentoDao::obter(Sqlite& db, const QString& id) const {
    return buscarPorId<Estacionamento>(db, id);
}

DonoEEstacionamento EstacionamentoDao::criarComDono(Sqlite& db, const QString& endereco,
                                                    const QString& nomeDono,
                                                    const QString& nomeEstacionamento) const {
    return db.transacao([&] {
        const Instante agora = agoraUtc();
        // Both ids are made before either insert because the rows point at each other: the lot's
        // author is the owner, and the owner's lot is this one.
        const QString donoId = novoId();
        const QString loteId = novoId();
        // At this insert the lot's autorId names a user whose row is only written by the next one.
        const Estacionamento lote = inserirRetornando(db, EstacionamentosCompanion::insert({
                                                              .id = loteId,
                                                              .criadoEm = agora,
                                                              .alteradoEm = agora,
                                                              .autorId = donoId,
                                                              .nome = nomeEstacionamento.trimmed(),
                                                              .endereco = textoOuNulo(endereco),
                                                          }));
        const Usuario dono = inserirRetornando(db, UsuariosCompanion::insert({
                                                       .id = donoId,
                                                       .criadoEm = agora,
                                                       .alteradoEm = agora,
                                                       .autorId = donoId,
                                                       .nome = nomeDono.trimmed(),
                                                       .papel = PapelUsuario::dono,
                                                       .estacionamentoId = loteId,
                                                   }));
        _auditoria.registrarCriacao(db, EntidadeAuditada::estacionamento, loteId, donoId,
                                    lote.nome);
        // The owner is both the audited entity and the author, as no other user takes part in the
        // creation.
        _auditoria.registrarCriacao(db, EntidadeAuditada::usuario, donoId, donoId,
                                    dono.nome + QStringLiteral(" (") + rotulo(PapelUsuario::dono) +
                                        u')');
        return DonoEEstacionamento{.dono = dono, .estacionamento = lote};
    });
}

Estacionamento EstacionamentoDao::atualizar(Sqlite& db, const QString& estacionamentoId,
                                            const QString& autorId, const QString& endereco,
                                            const QString& nome) const {
    return db.transacao([&] {
        // Read inside the transaction, so the audit compares the new values with the row this
        // write replaces.
        const Estacionamento anterior = exigirPorId<Estacionamento>(db, estacionamentoId);
        const Estacionamento novo = anterior.copyWith(EstacionamentosCompanion{
            .alteradoEm = agoraUtc(),
            .autorId = autorId,
            .nome = nome.trimmed(),
            .endereco = textoOuNulo(endereco),
        });
        // Throwing here leaves before the audit call, so a replacement that touched no row records
        // no change.
        if (!substituir(db, novo))
            throw ErroLinhaAusente(Estacionamentos::descricao().nomeSql, estacionamentoId);
        _auditoria.registrarDiferencas(db, anterior, autorId, novo,
                                       EntidadeAuditada::estacionamento, estacionamentoId);
        return novo;
    });
}

// Returns the raw bytes, though the column holds them as Base64 text: 32 bytes become 44
// characters. Once stored, later calls decode that same text.
QByteArray EstacionamentoDao::garantirSegredoSync(Sqlite& db,
                                                  const QString& estacionamentoId) const {
    return db.transacao([&] {
        const Estacionamento lote = exigirPorId<Estacionamento>(db, estacionamentoId);
        if (lote.segredoSync) {
            // Without the abort option, Qt skips illegal characters and would return different
            // bytes as if they were the secret.
            auto decodificado = QByteArray::fromBase64Encoding(
                lote.segredoSync->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            // A damaged secret is an error and is not replaced, since a new one would no longer
            // match what was made with the old.
            if (!decodificado)
                throw ErroBancoDados(
                    QStringLiteral("O segredo de sincronização do estacionamento %1 é inválido")
                        .arg(estacionamentoId));
            return *decodificado;
        }
        // The buffer may start uninitialised because the fill covers it whole: 32 / 4 gives 8
        // words of 4 bytes. A length that is not a multiple of 4 would leave its last bytes unset.
        QByteArray segredo(tamanhoSegredo, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(segredo.data()),
                                              tamanhoSegredo / int(sizeof(quint32)));
        // The namespace is spelled out because the member functions named atualizar hide the free
        // one. Only the secret is set here, not alteradoEm or autorId.
        vallora::atualizar(db,
                           EstacionamentosCompanion{
                               .segredoSync = QString::fromLatin1(segredo.toBase64()),
                           },
                           QStringLiteral("\"id\" = ?"), {estacionamentoId});
        return segredo;
    });
}

QFuture<std::optional<Estacionamento>> EstacionamentoDao::obter(const QString& id) const {
    // The job holds copies of this object and of the id, so neither has to outlive the call. The
    // copied object still points to the same AppDatabase, which must.
    return _banco->executar([self = *this, id](Sqlite& db) { return self.obter(db, id); });
}

QFuture<DonoEEstacionamento>
EstacionamentoDao::criarComDono(const QString& endereco, const QString& nomeDono,
                                const QString& nomeEstacionamento) const {
    return _banco->executar([self = *this, endereco, nomeDono, nomeEstacionamento](Sqlite& db) {
        return self.criarComDono(db, endereco, nomeDono, nomeEstacionamento);
    });
}

QFuture<Estacionamento> EstacionamentoDao::atualizar(const QString& estacionamentoId,
                                                     const QString& autorId,
                                                     const QString& endereco,
                                                     const QString& nome) const {
    // All four texts share one type, so swapping two of them would still compile; the address
    // comes before the name.
    return _banco->executar([self = *this, estacionamentoId, autorId, endereco, nome](Sqlite& db) {
        return self.atualizar(db, estacionamentoId, autorId, endereco, nome);
    });
}

QFuture<QByteArray> EstacionamentoDao::garantirSegredoSync(const QString& estacionamentoId) const {
    return _banco->executar([self = *this, estacionamentoId](Sqlite& db) {
        return self.garantirSegredoSync(db, estacionamentoId);
    });
}

} // namespace vallora
