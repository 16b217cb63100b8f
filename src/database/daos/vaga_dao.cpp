/*
 * Keeps a lot's parking spots: listing, creating, editing, blocking and removing them, plus one
 * special spot per lot that is made on demand. Identifiers are brought to one form before they are
 * compared or stored, and are unique among a lot's spots that are not removed. Removal is an edit
 * that sets a flag, so it passes through the same update and audit path. Whether a spot is in use
 * is read from `movimentacoes`, inside the transaction that makes the change. The methods
 * returning futures run the connection-taking ones as jobs.
 */
#include "database/daos/vaga_dao.h"

#include "database/daos/dao_comum.h"
#include "domain/exceptions/regra_negocio_exception.h"

namespace vallora {

namespace {

// Counted in UTF-16 units, as `QString::size` does. The error text below states the number too, so
// the two have to change together.
constexpr int maximoIdentificador = 12;

} // namespace

// Returns the form that is stored and compared: " a-01 " becomes "A-01". The checks come after
// trimming and upper-casing, so blanks alone count as empty, outer spaces do not use up the limit,
// and a letter that grows in upper case ("ß" becomes "SS") is measured at its final length.
QString VagaDao::_validarIdentificador(const QString& identificador) {
    const QString texto = identificador.trimmed().toUpper();
    if (texto.isEmpty())
        throw RegraNegocioException(QStringLiteral("Informe o identificador da vaga."));
    if (texto.size() > maximoIdentificador)
        throw RegraNegocioException(QStringLiteral("Identificador com no máximo 12 caracteres."));
    return texto;
}

// Compares with plain equality, so `identificador` must already come from `_validarIdentificador`;
// "a-01" would not find a stored "A-01". It has to run in the transaction of the write that relies
// on it.
void VagaDao::_garantirIdentificadorLivre(Sqlite& db, const QString& estacionamentoId,
                                          const QString& identificador,
                                          const std::optional<QString>& ignorarId) const {
    // Removed spots are left out, so their identifiers can be used again. The special spot is not
    // left out: its identifier counts as taken.
    QString sql = QStringLiteral("SELECT 1 AS achou FROM \"vagas\" WHERE \"estacionamento_id\" = ? "
                                 "AND \"removida\" = 0 AND \"identificador\" = ?");
    Parametros parametros{estacionamentoId, identificador};
    // Set when editing, so that a spot does not clash with itself.
    if (ignorarId) {
        sql += QStringLiteral(" AND \"id\" <> ?");
        parametros.push_back(*ignorarId);
    }
    if (db.consultarUm(sql + QStringLiteral(" LIMIT 1"), parametros))
        throw RegraNegocioException(QStringLiteral("Já existe a vaga %1.").arg(identificador));
}

std::optional<Vaga> VagaDao::obter(Sqlite& db, const QString& id) const {
    return buscarPorId<Vaga>(db, id);
}

QList<Vaga> VagaDao::listarPorEstacionamento(Sqlite& db, const QString& estacionamentoId) const {
    // The order is that of text, not of numbers: "A-10" comes before "A-2". The special `avulsa`
    // spot is filtered out, so callers of this list do not see it.
    auto linhas = selecionar<Vaga>(db,
                                   QStringLiteral("WHERE \"estacionamento_id\" = ? AND "
                                                  "\"removida\" = 0 AND \"avulsa\" = 0 "
                                                  "ORDER BY \"identificador\""),
                                   {estacionamentoId});
    return QList<Vaga>(linhas.begin(), linhas.end());
}

Vaga VagaDao::criar(Sqlite& db, const QString& autorId, const QString& estacionamentoId,
                    const NovaVaga& vaga) const {
    // Validated before the transaction opens, since it needs no database; the result, not
    // `vaga.identificador`, is used from here on.
    const QString identificador = _validarIdentificador(vaga.identificador);
    return db.transacao([&] {
        _garantirIdentificadorLivre(db, estacionamentoId, identificador);
        const Instante agora = agoraUtc();
        const Vaga v = inserirRetornando(db, VagasCompanion::insert({
                                                 .id = novoId(),
                                                 .criadoEm = agora,
                                                 .alteradoEm = agora,
                                                 .autorId = autorId,
                                                 .estacionamentoId = estacionamentoId,
                                                 .identificador = identificador,
                                                 .tipo = vaga.tipo,
                                                 .x = vaga.x,
                                                 .y = vaga.y,
                                                 .largura = vaga.largura,
                                                 .altura = vaga.altura,
                                                 .rotacao = vaga.rotacao,
                                             }));
        // The event text joins the label of the vehicle type and the stored identifier.
        _auditoria.registrarCriacao(db, EntidadeAuditada::vaga, v.id, autorId,
                                    rotulo(v.tipo) + u' ' + v.identificador);
        return v;
    });
}

// A spot is in use while a movement that names it has no registered exit. One such row is enough,
// so the search stops at the first.
bool VagaDao::_emUso(Sqlite& db, const QString& vagaId) const {
    return db
        .consultarUm(QStringLiteral("SELECT 1 AS achou FROM \"movimentacoes\" WHERE "
                                    "\"vaga_id\" = ? AND \"saida_registrada_em\" IS NULL LIMIT 1"),
                     {vagaId})
        .has_value();
}

// Takes a complete spot, not a set of changes: fields the caller leaves stale are written back as
// they are. Only identifier, change time and author are replaced here.
Vaga VagaDao::atualizar(Sqlite& db, const Vaga& vaga, const QString& autorId) const {
    return db.transacao([&] {
        const Vaga anterior = exigirPorId<Vaga>(db, vaga.id);
        // A screen that has not heard of the removal yet (another device
        // removed the spot) must not bring it back by saving an edit.
        if (anterior.removida && !vaga.removida)
            throw RegraNegocioException(QStringLiteral("Vaga não encontrada."));
        // Checked here as well as by the screen: another device may have
        // parked in the spot since the screen last heard.
        if (vaga.bloqueada && !anterior.bloqueada && _emUso(db, vaga.id))
            throw RegraNegocioException(
                QStringLiteral("Vaga ocupada não pode ser bloqueada. Registre a saída antes."));
        const QString identificador = _validarIdentificador(vaga.identificador);
        // Compares the normalised form, so sending "a-01" for a stored "A-01" is no change and
        // skips the query. A real change is checked in the lot of the stored row.
        if (identificador != anterior.identificador)
            _garantirIdentificadorLivre(db, anterior.estacionamentoId, identificador, vaga.id);
        Vaga nova = vaga;
        nova.identificador = identificador;
        nova.alteradoEm = agoraUtc();
        nova.autorId = autorId;
        if (!substituir(db, nova))
            throw ErroLinhaAusente(Vagas::descricao().nomeSql, vaga.id);
        // Compares with the row read at the start of this transaction, so the event reflects what
        // this write changed, whatever the screen showed before.
        _auditoria.registrarDiferencas(db, anterior, autorId, nova, EntidadeAuditada::vaga,
                                       vaga.id);
        return nova;
    });
}

// The row stays in the table, so movements that hold its id still find the spot.
void VagaDao::remover(Sqlite& db, const QString& vagaId, const QString& autorId) const {
    db.transacao([&] {
        Vaga vaga = exigirPorId<Vaga>(db, vagaId);
        // Checked here because `atualizar` looks at occupation only when a spot becomes blocked,
        // not when it is removed.
        if (_emUso(db, vagaId))
            throw RegraNegocioException(
                QStringLiteral("A vaga %1 está ocupada. Registre a saída antes de excluir.")
                    .arg(vaga.identificador));
        vaga.removida = true;
        // Joins the transaction already open. With `removida` set, the guard against bringing a
        // spot back does not stop it, and the audit event is recorded there.
        atualizar(db, vaga, autorId);
    });
}

// Search and insert share one transaction, so a repeated call returns the row made by the first
// one. Unlike `criar`, it records no audit event and does not check the identifier.
Vaga VagaDao::obterOuCriarAvulsa(Sqlite& db, const QString& estacionamentoId,
                                 const QString& autorId) const {
    return db.transacao([&] {
        auto achadas = selecionar<Vaga>(
            db, QStringLiteral("WHERE \"estacionamento_id\" = ? AND \"avulsa\" = 1 LIMIT 1"),
            {estacionamentoId});
        if (!achadas.empty())
            return achadas.front();
        const Instante agora = agoraUtc();
        // Nobody supplies a type or position for this spot, so fixed values fill those columns.
        // `avulsa` is what the search above finds it by and what keeps it out of the lot's list.
        return inserirRetornando(db, VagasCompanion::insert({
                                         .id = novoId(),
                                         .criadoEm = agora,
                                         .alteradoEm = agora,
                                         .autorId = autorId,
                                         .estacionamentoId = estacionamentoId,
                                         .identificador = identificadorAvulsa(),
                                         .tipo = TipoVeiculo::carro,
                                         .x = 0.0,
                                         .y = 0.0,
                                         .largura = 60.0,
                                         .altura = 120.0,
                                         .avulsa = true,
                                     }));
    });
}

QFuture<std::optional<Vaga>> VagaDao::obter(const QString& id) const {
    return _banco->executar([self = *this, id](Sqlite& db) { return self.obter(db, id); });
}

QFuture<QList<Vaga>> VagaDao::listarPorEstacionamento(const QString& estacionamentoId) const {
    return _banco->executar([self = *this, estacionamentoId](Sqlite& db) {
        return self.listarPorEstacionamento(db, estacionamentoId);
    });
}

Inscricao VagaDao::observarPorEstacionamento(QObject* contexto, const QString& estacionamentoId,
                                             std::function<void(const QList<Vaga>&)> aoResultado,
                                             std::function<void(const QString&)> aoErro) const {
    // Watches only `vagas`: a car entering or leaving writes to `movimentacoes`, which by itself
    // does not bring a new list.
    return _banco->observar<QList<Vaga>>(
        contexto, {Vagas::descricao().nomeSql},
        [self = *this, estacionamentoId](Sqlite& db) {
            return self.listarPorEstacionamento(db, estacionamentoId);
        },
        std::move(aoResultado), std::move(aoErro));
}

QFuture<Vaga> VagaDao::criar(const QString& autorId, const QString& estacionamentoId,
                             const NovaVaga& vaga) const {
    return _banco->executar([self = *this, autorId, estacionamentoId, vaga](Sqlite& db) {
        return self.criar(db, autorId, estacionamentoId, vaga);
    });
}

QFuture<Vaga> VagaDao::atualizar(const Vaga& vaga, const QString& autorId) const {
    // The whole spot is copied into the job, so edits the caller makes to its own object
    // afterwards do not reach the database.
    return _banco->executar(
        [self = *this, vaga, autorId](Sqlite& db) { return self.atualizar(db, vaga, autorId); });
}

QFuture<void> VagaDao::remover(const QString& vagaId, const QString& autorId) const {
    return _banco->executar(
        [self = *this, vagaId, autorId](Sqlite& db) { self.remover(db, vagaId, autorId); });
}

QFuture<Vaga> VagaDao::obterOuCriarAvulsa(const QString& estacionamentoId,
                                          const QString& autorId) const {
    // The returned spot may be an old or a new one; the result does not tell which.
    return _banco->executar([self = *this, estacionamentoId, autorId](Sqlite& db) {
        return self.obterOuCriarAvulsa(db, estacionamentoId, autorId);
    });
}

} // namespace vallora
