// Deciding the conflicts the merge kept for the owner.

#include "database/daos/backup_dao.h"
#include "database/daos/dao_comum.h"
#include "database/escrita.h"

namespace vallora {

namespace {

Json lerObjeto(const QString& texto) {
    Json j;
    try {
        j = Json::parse(texto.toStdString());
    } catch (const Json::exception& e) {
        throw ErroLeitura(QStringLiteral("Versão guardada do conflito ilegível: %1")
                              .arg(QString::fromUtf8(e.what())));
    }
    if (!j.is_object())
        throw ErroLeitura(QStringLiteral("Versão guardada do conflito não é um objeto JSON"));
    return j;
}

// Writes the version set aside as a new change of `autorId` at `agora`:
// every other column comes from the stored version. `ajustar` may take
// columns from the current row instead.
template <RegistroTabela R, typename F>
void aplicar(Sqlite& db, const AuditoriaDao& auditoria, const Json& versao,
             const QString& entidadeId, const QString& autorId, const Instante& agora,
             EntidadeAuditada entidade, F&& ajustar) {
    const R atual = exigirPorId<R>(db, entidadeId);
    R nova = R::fromJson(versao);
    nova.alteradoEm = agora;
    nova.autorId = autorId;
    ajustar(atual, nova);
    substituir(db, nova);
    auditoria.registrarDiferencas(db, atual, autorId, nova, entidade, entidadeId);
}

constexpr auto semAjuste = [](const auto&, auto&) {
};

} // namespace

void BackupDao::_aplicarAlternativa(Sqlite& db, const ConflitoMesclagem& conflito,
                                    const QString& autorId) const {
    const Json versao = lerObjeto(conflito.versaoAlternativa);
    const Instante agora = agoraUtc();
    const QString& tipo = conflito.tipo;
    const QString& id = conflito.entidadeId;
    if (tipo == QLatin1String("vaga")) {
        aplicar<Vaga>(db, auditoria(), versao, id, autorId, agora, EntidadeAuditada::vaga,
                      semAjuste);
    } else if (tipo == QLatin1String("movimentacao")) {
        aplicar<Movimentacao>(db, auditoria(), versao, id, autorId, agora,
                              EntidadeAuditada::movimentacao, semAjuste);
    } else if (tipo == QLatin1String("usuario")) {
        // A version written before users could be deactivated has no "ativo".
        Json usuario = Json::object();
        usuario["ativo"] = true;
        for (const auto& [chave, valor] : versao.items())
            usuario[chave] = valor;
        aplicar<Usuario>(db, auditoria(), usuario, id, autorId, agora, EntidadeAuditada::usuario,
                         semAjuste);
    } else if (tipo == QLatin1String("estacionamento")) {
        // The synchronisation secret is never taken from a set-aside version:
        // one without it (or with another) would cut this device off from the
        // rest of the lot.
        aplicar<Estacionamento>(db, auditoria(), versao, id, autorId, agora,
                                EntidadeAuditada::estacionamento,
                                [](const Estacionamento& atual, Estacionamento& nova) {
                                    if (atual.segredoSync)
                                        nova.segredoSync = atual.segredoSync;
                                });
    } else {
        throw ErroBancoDados(QStringLiteral("Tipo de conflito desconhecido: ") + tipo);
    }
}

void BackupDao::resolverConflito(Sqlite& db, const QString& conflitoId, const QString& autorId,
                                 bool trocar) const {
    db.transacao([&] {
        const auto conflito = exigirPorId<ConflitoMesclagem>(db, conflitoId);
        // Decided once: a second decision, of either kind, changes nothing.
        if (conflito.status != StatusConflito::pendente)
            return;
        if (trocar)
            _aplicarAlternativa(db, conflito, autorId);
        atualizar(db,
                  ConflitosMesclagemCompanion{
                      .status = trocar ? StatusConflito::trocada : StatusConflito::mantida,
                      .decididoEm = agoraUtc(),
                      .decididoPor = autorId,
                  },
                  QStringLiteral("\"id\" = ?"), {conflitoId});
    });
}

QFuture<void> BackupDao::resolverConflito(QString conflitoId, QString autorId, bool trocar) const {
    return _banco->transacao(
        [self = *this, conflitoId = std::move(conflitoId), autorId = std::move(autorId),
         trocar](Sqlite& db) { self.resolverConflito(db, conflitoId, autorId, trocar); });
}

} // namespace vallora
