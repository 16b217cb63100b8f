/*
 * Registers a parking lot's monthly customers and their payments, and keeps an audit trail of the
 * changes. The writing methods that take a `Sqlite&` check the input, write the row and add the
 * audit entry inside one transaction. The overloads without it queue the same work as a job on the
 * database and hand back a `QFuture`. A payment is reversed by marking its row, not by deleting
 * it, so the reads here filter on `anulado`. The live list runs `_carregar` again when one of its
 * two tables changes.
 */
#include "database/daos/mensalista_dao.h"

#include "database/daos/dao_comum.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/mensalistas/adimplencia.h"
#include "domain/placa/placa.h"

#include <QHash>

namespace vallora {

namespace {

// Compared with the trimmed name, in UTF-16 units. The refusal message spells out 80 as text, so
// both must change together.
constexpr int tamanhoMaximoNome = 80;

// Only the ASCII digits of a typed phone.
QString digitosDe(const QString& texto) {
    // "+55 (11) 98765-4321" becomes "5511987654321"; a text without digits gives an empty string,
    // which `_validar` takes as no phone.
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    return digitos;
}

// "mar/2025: 15000": the month and the amount in cents, as the trail keeps a
// payment.
QString textoPagamento(const QString& competencia, qint64 valor) {
    // Used for the payment entry and for the old value of a reversal, so both entries show the
    // same text for the same payment.
    return Adimplencia::rotulo(competencia) + QStringLiteral(": ") + QString::number(valor);
}

} // namespace

// The expression is built on the first call and reused afterwards. "2025-03" matches; "2025-3" and
// "2025-13" do not.
const QRegularExpression& MensalistaDao::_competencia() {
    // \A and \z: unlike "$", they do not let a trailing line break through.
    static const QRegularExpression expressao(QStringLiteral("\\A\\d{4}-(0[1-9]|1[0-2])\\z"));
    return expressao;
}

// Writes nothing: it returns the cleaned values for the caller to store. Callers run it inside
// their own transaction, so the plate search and the write that follows see the same data.
MensalistaValidado MensalistaDao::_validar(Sqlite& db, qint64 diaVencimento,
                                           const QString& estacionamentoId,
                                           const std::optional<QString>& mensalistaId,
                                           const QString& nome, const QString& placa,
                                           const QString& telefone, qint64 valorMensal,
                                           bool validarPlaca) const {
    // Phone and plate start out as nullopt and stay so when the typed text is empty, which is how
    // a missing value is told from a stored one.
    MensalistaValidado v;
    v.nome = nome.trimmed();
    if (v.nome.isEmpty())
        throw RegraNegocioException(QStringLiteral("Informe o nome do cliente."));
    if (v.nome.size() > tamanhoMaximoNome)
        throw RegraNegocioException(QStringLiteral("O nome pode ter no máximo 80 letras."));
    if (valorMensal < 1)
        throw RegraNegocioException(QStringLiteral("Informe o valor da mensalidade."));
    // Day 28 is the last one that exists in every month, so a due day never falls outside a short
    // February.
    if (diaVencimento < 1 || diaVencimento > 28)
        throw RegraNegocioException(
            QStringLiteral("O vencimento deve ser entre o dia 1 e o dia 28."));

    const QString digitos = digitosDe(telefone);
    if (!digitos.isEmpty()) {
        // "(11) 3333-4444" gives 10 digits, the shortest accepted; a mobile number with area code
        // and a two-digit country code gives 13, the longest.
        if (digitos.size() < 10 || digitos.size() > 13)
            throw RegraNegocioException(QStringLiteral("Telefone inválido. Use DDD + número."));
        v.telefone = digitos;
    }

    if (!placa.trimmed().isEmpty()) {
        const auto resultado = Placa::validar(placa);
        if (!resultado)
            throw RegraNegocioException(QStringLiteral("Placa fora dos formatos aceitos."));
        // The text from the validation result is stored, not the typed one, because the search
        // below compares plates by plain equality.
        v.placa = resultado->texto;
        // `atualizar` passes the new `ativo` here: deactivating a customer skips the search, while
        // reactivating one runs it again, since the plate may have been taken meanwhile.
        if (validarPlaca) {
            // A plate is unique among the active customers of one lot. The same plate may belong
            // to an inactive customer or to a customer of another lot.
            QString condicao = QStringLiteral(
                "WHERE \"estacionamento_id\" = ? AND \"placa\" = ? AND \"ativo\" = 1");
            Parametros parametros{estacionamentoId, resultado->texto};
            // Without this exclusion a customer saved with an unchanged plate would collide with
            // its own row. The id is pushed last because its placeholder comes last.
            if (mensalistaId) {
                condicao += QStringLiteral(" AND \"id\" <> ?");
                parametros.push_back(*mensalistaId);
            }
            const auto dono =
                selecionar<Mensalista>(db, condicao + QStringLiteral(" LIMIT 1"), parametros);
            if (!dono.empty())
                throw RegraNegocioException(QStringLiteral("A placa ") + resultado->formatada() +
                                            QStringLiteral(" já é de ") + dono.front().nome + u'.');
        }
    }
    return v;
}

// The plate check, the insert and the audit entry share one transaction, so no other write can
// take the plate between the check and the insert.
Mensalista MensalistaDao::criar(Sqlite& db, const NovoMensalista& dados) const {
    return db.transacao([&] {
        const MensalistaValidado v =
            _validar(db, dados.diaVencimento, dados.estacionamentoId, std::nullopt, dados.nome,
                     dados.placa, dados.telefone, dados.valorMensal, true);
        // Read once, so that `criadoEm` and `alteradoEm` are equal on a new row.
        const Instante agora = agoraUtc();
        const Mensalista novo =
            inserirRetornando(db, MensalistasCompanion::insert({
                                      .id = novoId(),
                                      .criadoEm = agora,
                                      .alteradoEm = agora,
                                      .autorId = dados.autorId,
                                      .estacionamentoId = dados.estacionamentoId,
                                      .nome = v.nome,
                                      .telefone = v.telefone,
                                      .placa = v.placa,
                                      .vagaId = dados.vagaId,
                                      .valorMensal = dados.valorMensal,
                                      .diaVencimento = dados.diaVencimento,
                                  }));
        _auditoria.registrarCriacao(db, EntidadeAuditada::mensalista, novo.id, dados.autorId,
                                    novo.nome);
        return novo;
    });
}

Mensalista MensalistaDao::atualizar(Sqlite& db, const Mensalista& mensalista,
                                    const AlteracaoMensalista& dados) const {
    return db.transacao([&] {
        // The caller's copy may be stale (an edit, a merge or another screen
        // since it was loaded): the trail records what really changed.
        const Mensalista armazenado = exigirPorId<Mensalista>(db, mensalista.id);
        // The lot and the id come from the stored row, so the plate is checked against the lot the
        // customer really belongs to, whatever the caller's copy says.
        const MensalistaValidado v =
            _validar(db, dados.diaVencimento, armazenado.estacionamentoId, armazenado.id,
                     dados.nome, dados.placa, dados.telefone, dados.valorMensal, dados.ativo);
        const Mensalista novo = armazenado.copyWith(MensalistasCompanion{
            .alteradoEm = agoraUtc(),
            .autorId = dados.autorId,
            .nome = v.nome,
            .telefone = v.telefone,
            .placa = v.placa,
            .vagaId = dados.vagaId,
            .valorMensal = dados.valorMensal,
            .diaVencimento = dados.diaVencimento,
            .ativo = dados.ativo,
        });
        // A false result means there was no row to replace. Throwing here keeps the audit entry
        // below from describing a change that did not happen.
        if (!substituir(db, novo))
            throw ErroLinhaAusente(Mensalistas::descricao().nomeSql, novo.id);
        _auditoria.registrarDiferencas(db, armazenado, dados.autorId, novo,
                                       EntidadeAuditada::mensalista, novo.id);
        return novo;
    });
}

// The two format checks need no database, so they run before the transaction is opened.
PagamentoMensalidade MensalistaDao::registrarPagamento(Sqlite& db,
                                                       const NovoPagamento& dados) const {
    if (!_competencia().match(dados.competencia).hasMatch())
        throw RegraNegocioException(QStringLiteral("Mês inválido."));
    if (dados.valor <= 0)
        throw RegraNegocioException(QStringLiteral("Informe o valor pago."));
    return db.transacao([&] {
        // Reversed payments are left out, so a month can be paid again after its payment was
        // reversed. The search sits in the same transaction as the insert, to keep one valid
        // payment per customer and month.
        const auto pago = db.consultarUm(
            QStringLiteral("SELECT \"id\" FROM \"pagamentos_mensalidade\" WHERE "
                           "\"mensalista_id\" = ? AND \"competencia\" = ? AND \"anulado\" = 0 "
                           "LIMIT 1"),
            {dados.mensalistaId, dados.competencia});
        if (pago)
            throw RegraNegocioException(Adimplencia::rotulo(dados.competencia) +
                                        QStringLiteral(" já está pago."));
        const Instante agora = agoraUtc();
        const PagamentoMensalidade novo =
            inserirRetornando(db, PagamentosMensalidadeCompanion::insert({
                                      .id = novoId(),
                                      .criadoEm = agora,
                                      .alteradoEm = agora,
                                      .autorId = dados.autorId,
                                      .mensalistaId = dados.mensalistaId,
                                      .competencia = dados.competencia,
                                      .valor = dados.valor,
                                      .pagoEm = dados.pagoEm.paraUtc(),
                                  }));
        // The entry is filed under the customer's id, not the payment's, so payments show up in
        // the customer's own trail.
        _auditoria.registrar(db, dados.autorId, QStringLiteral("pagamento"),
                             EntidadeAuditada::mensalista, dados.mensalistaId,
                             textoPagamento(dados.competencia, dados.valor));
        return novo;
    });
}

// The row stays in the table with `anulado` set, so the month and amount remain on record while
// `_carregar` and the search for paid months pass over it.
void MensalistaDao::anularPagamento(Sqlite& db, const QString& pagamentoId,
                                    const QString& autorId) const {
    db.transacao([&] {
        const PagamentoMensalidade pagamento = exigirPorId<PagamentoMensalidade>(db, pagamentoId);
        // Returning here keeps a repeated call from adding a second audit entry or replacing the
        // author of the first reversal.
        if (pagamento.anulado)
            return;
        const PagamentoMensalidade estornado = pagamento.copyWith(PagamentosMensalidadeCompanion{
            .alteradoEm = agoraUtc(),
            .autorId = autorId,
            .anulado = true,
        });
        if (!substituir(db, estornado))
            throw ErroLinhaAusente(PagamentosMensalidade::descricao().nomeSql, pagamentoId);
        // The old value carries the month and amount, such as "mar/2025: 15000", because the new
        // value is just a fixed word.
        _auditoria.registrar(
            db, autorId, QStringLiteral("pagamento"), EntidadeAuditada::mensalista,
            pagamento.mensalistaId, QStringLiteral("estornado"),
            {.valorAnterior = textoPagamento(pagamento.competencia, pagamento.valor)});
    });
}

// Two queries and a grouping in memory replace one payment query per customer.
QList<MensalistaComPagamentos> MensalistaDao::_carregar(Sqlite& db,
                                                        const QString& estacionamentoId) const {
    const auto mensalistas = selecionar<Mensalista>(
        db, QStringLiteral("WHERE \"estacionamento_id\" = ? ORDER BY \"nome\" ASC"),
        {estacionamentoId});
    // Only the payments of this lot's customers are read: the others would be
    // grouped under customers that are not in the list anyway.
    const auto pagamentos = selecionar<PagamentoMensalidade>(
        db,
        QStringLiteral("WHERE \"anulado\" = 0 AND \"mensalista_id\" IN "
                       "(SELECT \"id\" FROM \"mensalistas\" WHERE \"estacionamento_id\" = ?)"),
        {estacionamentoId});
    // The payment query has no ORDER BY, so readers must not count on an order within a customer's
    // payments.
    QHash<QString, QList<PagamentoMensalidade>> porMensalista;
    for (const auto& p : pagamentos)
        porMensalista[p.mensalistaId].append(p);
    QList<MensalistaComPagamentos> lista;
    lista.reserve(qsizetype(mensalistas.size()));
    // Walking the customers, not the hash, keeps the order by name. `value` gives an empty list to
    // a customer without payments, who therefore still appears.
    for (const auto& m : mensalistas)
        lista.append({.mensalista = m, .pagamentos = porMensalista.value(m.id)});
    return lista;
}

// The job may run after this call has returned, so it holds copies of the DAO and the data. The
// copied DAO still points to the same `AppDatabase`, which must outlive the job.
QFuture<Mensalista> MensalistaDao::criar(const NovoMensalista& dados) const {
    return _banco->executar([self = *this, dados](Sqlite& db) { return self.criar(db, dados); });
}

QFuture<Mensalista> MensalistaDao::atualizar(const Mensalista& mensalista,
                                             const AlteracaoMensalista& dados) const {
    // The customer is copied whole, although the job reads just its id and loads the stored row
    // itself.
    return _banco->executar([self = *this, mensalista, dados](Sqlite& db) {
        return self.atualizar(db, mensalista, dados);
    });
}

QFuture<PagamentoMensalidade> MensalistaDao::registrarPagamento(const NovoPagamento& dados) const {
    return _banco->executar(
        [self = *this, dados](Sqlite& db) { return self.registrarPagamento(db, dados); });
}

QFuture<void> MensalistaDao::anularPagamento(const QString& pagamentoId,
                                             const QString& autorId) const {
    return _banco->executar([self = *this, pagamentoId, autorId](Sqlite& db) {
        self.anularPagamento(db, pagamentoId, autorId);
    });
}

// Both tables are named because the result joins them: a new payment must refresh the list even
// when no customer row changed.
Inscricao
MensalistaDao::observar(QObject* contexto, const QString& estacionamentoId,
                        std::function<void(const QList<MensalistaComPagamentos>&)> aoResultado,
                        std::function<void(const QString&)> aoErro) const {
    return _banco->observar<QList<MensalistaComPagamentos>>(
        contexto, {Mensalistas::descricao().nomeSql, PagamentosMensalidade::descricao().nomeSql},
        [self = *this, estacionamentoId](Sqlite& db) {
            return self._carregar(db, estacionamentoId);
        },
        std::move(aoResultado), std::move(aoErro));
}

} // namespace vallora
