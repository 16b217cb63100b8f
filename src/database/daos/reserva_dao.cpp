/*
 * Validates, stores, cancels and lists spot reservations in SQLite. Creation first checks the
 * typed data without touching the database, then, in one transaction, checks the spot and its
 * other reservations, inserts the row and writes the audit entry. Cancelling keeps the row and
 * only marks it, so the overlap check and the list both have to filter on the cancelled column.
 * The overloads that take a database run inside a job; the others wrap those same methods in a job
 * or a live query.
 */
#include "database/daos/reserva_dao.h"

#include "database/daos/dao_comum.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/placa/placa.h"

namespace vallora {

namespace {

constexpr int tamanhoMaximoNome = 80;

// Only the ASCII digits of a typed phone.
QString digitosDe(const QString& texto) {
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    return digitos;
}

// The stored UTC text without its "Z": compared this way, a text of three
// decimals is a prefix of the texts of six decimals of the same millisecond,
// so the text order is the time order (with the "Z", "…07.120Z" would sort
// after "…07.120500Z").
QString semZ(const Instante& i) {
    // Converting to UTC first matters: the text is compared with stored UTC text, and another
    // offset would break the text order.
    QString texto = textoDeData(i.paraUtc());
    if (texto.endsWith(u'Z'))
        texto.chop(1);
    return texto;
}

// The checks that need no stored data, in order.
struct ReservaValidada {
    // Cleaned values ready to store: the name is trimmed and not empty, the phone holds digits
    // alone, and the plate is the text returned by the plate validation. Phone and plate have no
    // value when nothing usable was typed.
    QString nome;
    std::optional<QString> telefone;
    std::optional<QString> placa;
};

// Throws at the first broken rule, so the order of the checks decides which sentence the user sees
// when several fields are wrong.
ReservaValidada validar(const NovaReserva& dados) {
    ReservaValidada v;
    v.nome = dados.nome.trimmed();
    if (v.nome.isEmpty())
        throw RegraNegocioException(QStringLiteral("Informe para quem é a reserva."));
    if (v.nome.size() > tamanhoMaximoNome)
        throw RegraNegocioException(QStringLiteral("O nome pode ter no máximo 80 letras."));
    // A reservation without an end passes here; the list then keeps it in force until it is
    // cancelled.
    if (dados.fim && !dados.fim->depoisDe(dados.inicio))
        throw RegraNegocioException(
            QStringLiteral("O fim da reserva precisa ser depois do início."));
    // Punctuation and blanks are dropped before counting, so "(11) 98765-4321" becomes
    // "11987654321", 11 digits, and passes the range of 10 to 13. Text without a single digit
    // counts as no phone.
    const QString digitos = digitosDe(dados.telefone);
    if (!digitos.isEmpty()) {
        if (digitos.size() < 10 || digitos.size() > 13)
            throw RegraNegocioException(QStringLiteral("Telefone inválido. Use DDD + número."));
        v.telefone = digitos;
    }
    // A blank plate is optional and skipped; anything else has to match an accepted format.
    if (!dados.placa.trimmed().isEmpty()) {
        const auto resultado = Placa::validar(dados.placa);
        if (!resultado)
            throw RegraNegocioException(QStringLiteral("Placa fora dos formatos aceitos."));
        v.placa = resultado->texto;
    }
    return v;
}

} // namespace

ReservaVaga ReservaDao::criar(Sqlite& db, const NovaReserva& dados) const {
    const ReservaValidada v = validar(dados);
    // The overlap check and the insert share one transaction, so no other reservation of the spot
    // can be committed between them. A throw in here leaves neither a reservation nor an audit
    // entry.
    return db.transacao([&] {
        const auto vaga = buscarPorId<Vaga>(db, dados.vagaId);
        if (!vaga || vaga->removida)
            throw RegraNegocioException(QStringLiteral("Escolha uma vaga que exista na planta."));
        // Cancelled reservations are left out, which frees their period for a new one.
        const auto reservas = selecionar<ReservaVaga>(
            db, QStringLiteral("WHERE \"vaga_id\" = ? AND \"cancelada\" = 0"), {dados.vagaId});
        // Both ends are converted to UTC once, and the same values serve the overlap check and the
        // insert.
        const Instante inicio = dados.inicio.paraUtc();
        const std::optional<Instante> fim =
            dados.fim ? std::optional<Instante>(dados.fim->paraUtc()) : std::nullopt;
        for (const auto& r : reservas)
            if (r.sobrepoe(inicio, fim))
                throw RegraNegocioException(QStringLiteral("A vaga ") + vaga->identificador +
                                            QStringLiteral(" já está reservada para ") + r.nome +
                                            QStringLiteral(" nesse período."));
        const Instante agora = agoraUtc();
        const ReservaVaga reserva =
            inserirRetornando(db, ReservasVagaCompanion::insert({
                                      .id = novoId(),
                                      .criadoEm = agora,
                                      .alteradoEm = agora,
                                      .autorId = dados.autorId,
                                      .estacionamentoId = dados.estacionamentoId,
                                      .vagaId = dados.vagaId,
                                      .nome = v.nome,
                                      .telefone = v.telefone,
                                      .placa = v.placa,
                                      .inicio = inicio,
                                      .fim = fim,
                                      .observacao = textoOuNulo(dados.observacao),
                                  }));
        _auditoria.registrarCriacao(db, EntidadeAuditada::reserva, reserva.id, dados.autorId,
                                    vaga->identificador + QStringLiteral(" para ") + reserva.nome);
        return reserva;
    });
}

// A repeated cancellation returns before any write, so the author and time of the first one stay
// on the row and no second audit entry appears.
void ReservaDao::cancelar(Sqlite& db, const QString& reservaId, const QString& autorId) const {
    db.transacao([&] {
        const ReservaVaga reserva = exigirPorId<ReservaVaga>(db, reservaId);
        if (reserva.cancelada)
            return;
        // The copy replaces just these three fields. The author becomes whoever cancels, and the
        // untouched original is still needed below as the "before" side of the audit differences.
        const ReservaVaga cancelada = reserva.copyWith(ReservasVagaCompanion{
            .alteradoEm = agoraUtc(),
            .autorId = autorId,
            .cancelada = true,
        });
        if (!substituir(db, cancelada))
            throw ErroLinhaAusente(ReservasVaga::descricao().nomeSql, reservaId);
        _auditoria.registrarDiferencas(db, reserva, autorId, cancelada, EntidadeAuditada::reserva,
                                       reservaId);
    });
}

// The inner query takes the latest 200 starts whether cancelled or not; the second condition adds
// older ones that still apply. An end equal to the given time counts as ended. The trailing Z is
// trimmed on both sides of that comparison, in SQL and in the parameter, and the two have to stay
// in step.
QList<ReservaVaga> ReservaDao::listar(Sqlite& db, const QString& estacionamentoId,
                                      const Instante& agora) const {
    // The newest 200 alone would drop an old reservation without end (or a
    // long one) that still applies, and with it the mark on the floor plan
    // and the notice on the entry screen.
    const auto linhas = selecionar<ReservaVaga>(
        db,
        QStringLiteral(
            "WHERE \"estacionamento_id\" = ? AND (\"id\" IN (SELECT \"id\" FROM "
            "\"reservas_vaga\" WHERE \"estacionamento_id\" = ? ORDER BY \"inicio\" DESC LIMIT "
            "%1) OR (\"cancelada\" = 0 AND (\"fim\" IS NULL OR rtrim(\"fim\", 'Z') > ?))) "
            "ORDER BY \"inicio\" DESC")
            .arg(limiteLista),
        {estacionamentoId, estacionamentoId, semZ(agora)});
    return QList<ReservaVaga>(linhas.begin(), linhas.end());
}

QFuture<ReservaVaga> ReservaDao::criar(const NovaReserva& dados) const {
    // The job holds copies of this object and of the data, so it does not depend on the caller's
    // variables still existing when it runs.
    return _banco->executar([self = *this, dados](Sqlite& db) { return self.criar(db, dados); });
}

QFuture<void> ReservaDao::cancelar(const QString& reservaId, const QString& autorId) const {
    return _banco->executar(
        [self = *this, reservaId, autorId](Sqlite& db) { self.cancelar(db, reservaId, autorId); });
}

Inscricao ReservaDao::observar(QObject* contexto, const QString& estacionamentoId,
                               std::function<void(const QList<ReservaVaga>&)> aoResultado,
                               std::function<void(const QString&)> aoErro) const {
    return _banco->observar<QList<ReservaVaga>>(
        contexto, {ReservasVaga::descricao().nomeSql},
        [self = *this, estacionamentoId](Sqlite& db) {
            // The clock is read inside the query, not at subscription, so each run judges which
            // reservations have ended by its own time.
            return self.listar(db, estacionamentoId, agoraUtc());
        },
        std::move(aoResultado), std::move(aoErro));
}

} // namespace vallora
