/*
 * Writes and reads the audit trail and appends access log rows. Audit events written here end in
 * the synchronous registrar, which builds the row; the difference writer turns both versions of a
 * field into text and calls it when the texts differ. Reading goes through listar, whose SQL and
 * bound parameters are built separately from one filter and have to agree in order. The
 * asynchronous forms copy their arguments and the object itself into a job, which calls the
 * synchronous form on the worker.
 */
#include "database/daos/auditoria_dao.h"

#include "database/escrita.h"

#include <QLocale>
#include <cmath>

namespace vallora {

namespace {

constexpr int limiteEventos = 300;

// "12.34" → "12.3", "0.25" → "0.3", "-0.25" → "-0.3": the shortest decimal
// text of the value rounded to one decimal, a tie going away from zero.
QString umaDecimal(double valor) {
    // Rounds the decimal text, not the binary value: 0.35 is held slightly below 0.35, yet its
    // shortest text gives 0.4. Format f writes no exponent, so only digits and a point need
    // handling; the sign is put back at the end.
    QString texto = QString::number(std::fabs(valor), 'f', QLocale::FloatingPointShortest);
    const qsizetype ponto = texto.indexOf(u'.');
    QString inteira = ponto < 0 ? texto : texto.left(ponto);
    const QString fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
    // The digits kept (the integer part and one decimal), as one number.
    QString digitos = inteira + (fracao.isEmpty() ? QChar(u'0') : fracao.at(0));
    // The second decimal alone decides. The carry runs left over nines: 9.96 keeps the digits 99,
    // which become 00, and the prepended 1 makes 100, read as 10.0.
    if (fracao.size() > 1 && fracao.at(1) >= u'5') {
        qsizetype i = digitos.size() - 1;
        while (i >= 0 && digitos.at(i) == u'9') {
            digitos[i] = u'0';
            --i;
        }
        if (i < 0)
            digitos.prepend(u'1');
        else
            digitos[i] = QChar(digitos.at(i).unicode() + 1);
    }
    QString resultado = digitos.left(digitos.size() - 1) + u'.' + digitos.right(1);
    // A value that rounds to zero loses its sign: -0.04 gives 0.0, not -0.0.
    const bool zero = digitos.count(u'0') == digitos.size();
    if (valor < 0 && !zero)
        resultado.prepend(u'-');
    return resultado;
}

QString sqlListagem(const AuditoriaDao::Filtro& filtro) {
    QString sql =
        QStringLiteral("SELECT \"eventos_auditoria\".*, \"usuarios\".\"nome\" AS \"autor_nome\" "
                       "FROM \"eventos_auditoria\" LEFT OUTER JOIN \"usuarios\" "
                       "ON \"usuarios\".\"id\" = \"eventos_auditoria\".\"autor_id\"");
    // Conditions go in the order entity, then record id; listar pushes its parameters in the same
    // order, since the marks are bound by position.
    QStringList condicoes;
    if (filtro.entidade)
        condicoes << QStringLiteral("\"eventos_auditoria\".\"entidade\" = ?");
    if (filtro.entidadeId)
        condicoes << QStringLiteral("\"eventos_auditoria\".\"entidade_id\" = ?");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    // One record's events are found by their record and then sorted (they
    // are few); a whole kind or the whole trail is read newest first in the
    // order of an index and stops at the limit. The "+" keeps the planner
    // from walking a whole kind in time order to find one record's events.
    const QString mais = filtro.entidadeId ? QStringLiteral("+") : QString();
    // One arg call fills both %1 marks. The id settles ties, which arise because the events of one
    // comparison share a single time.
    sql += QStringLiteral(" ORDER BY %1\"eventos_auditoria\".\"ocorrido_em\" DESC, "
                          "%1\"eventos_auditoria\".\"id\" DESC LIMIT %2")
               .arg(mais)
               .arg(limiteEventos);
    return sql;
}

} // namespace

// Keys are spelled as in the records' JSON, not as SQL columns, and apply to every entity. A new
// secret field has to be added here before it is first compared, or its text is written to the
// trail.
const QSet<QString>& AuditoriaDao::chavesOmitidas() {
    // The secret would otherwise land in clear in the trail, which is never
    // erased, travels to every device and is shown on screen.
    static const QSet<QString> chaves{
        QStringLiteral("id"),          QStringLiteral("criadoEm"), QStringLiteral("alteradoEm"),
        QStringLiteral("autorId"),     QStringLiteral("pinHash"),  QStringLiteral("pinSal"),
        QStringLiteral("segredoSync"),
    };
    return chaves;
}

// Also decides what counts as a change, because registrarDiferencasJson compares these texts: the
// integer 7 and the real 7.0 both give 7, while null gives no text and so differs from an empty
// string.
std::optional<QString> AuditoriaDao::textoDoValor(const Json& valor) {
    if (valor.is_null())
        return std::nullopt;
    if (valor.is_number_float()) {
        const double d = valor.get<double>();
        // The bound keeps the cast inside qint64, whose largest value is about 9.22e18; beyond
        // that the cast is undefined. Larger whole values go on to umaDecimal and end in .0.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return QString::number(static_cast<qint64>(d));
        if (!std::isfinite(d))
            return QString::fromStdString(valor.dump());
        return umaDecimal(d);
    }
    if (valor.is_boolean())
        return valor.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (valor.is_string())
        return QString::fromStdString(valor.get_ref<const std::string&>());
    return QString::fromStdString(valor.dump());
}

void AuditoriaDao::registrar(Sqlite& db, const QString& autorId, const QString& campo,
                             EntidadeAuditada entidade, const QString& entidadeId,
                             const std::optional<QString>& valorNovo, const Opcoes& opcoes) const {
    inserir(db, EventosAuditoriaCompanion::insert({
                    .id = novoId(),
                    .entidade = nomeDe(entidade),
                    .entidadeId = entidadeId,
                    .campo = campo,
                    .valorAnterior = opcoes.valorAnterior,
                    .valorNovo = valorNovo,
                    .autorId = autorId,
                    .ocorridoEm = opcoes.ocorridoEm ? *opcoes.ocorridoEm : agoraUtc(),
                }));
}

void AuditoriaDao::registrarCriacao(Sqlite& db, EntidadeAuditada entidade,
                                    const QString& entidadeId, const QString& autorId,
                                    const QString& descricao) const {
    registrar(db, autorId, QStringLiteral("registro"), entidade, entidadeId, descricao);
}

// Walks the keys of the new version only, so a key found just in the old one writes nothing. Going
// from nome A, valor 10.01 to nome B, valor 10.04 writes one event, for nome, and returns 1: both
// values read 10.0.
int AuditoriaDao::registrarDiferencasJson(Sqlite& db, const Json& anterior, const QString& autorId,
                                          const Json& novo, EntidadeAuditada entidade,
                                          const QString& entidadeId,
                                          const QSet<QString>& ignorar) const {
    const Instante agora = agoraUtc();
    const Json nulo;
    int escritos = 0;
    for (auto it = novo.begin(); it != novo.end(); ++it) {
        const QString chave = QString::fromStdString(it.key());
        if (chavesOmitidas().contains(chave) || ignorar.contains(chave))
            continue;
        const auto velho = anterior.find(it.key());
        // A key missing from the old version is compared as null, so a field that is new but null
        // writes no event.
        const auto textoAnterior = textoDoValor(velho == anterior.end() ? nulo : *velho);
        const auto textoNovo = textoDoValor(it.value());
        if (textoAnterior == textoNovo)
            continue;
        registrar(db, autorId, chave, entidade, entidadeId, textoNovo,
                  {.valorAnterior = textoAnterior, .ocorridoEm = agora});
        ++escritos;
    }
    return escritos;
}

QList<EventoAuditoriaDetalhado> AuditoriaDao::listar(Sqlite& db, const Filtro& filtro) const {
    Parametros parametros;
    if (filtro.entidade)
        parametros.push_back(*filtro.entidade);
    if (filtro.entidadeId)
        parametros.push_back(*filtro.entidadeId);
    QList<EventoAuditoriaDetalhado> eventos;
    // The outer join keeps events whose author has no usuarios row; their null name becomes a
    // dash.
    for (const auto& linha : db.consultar(sqlListagem(filtro), parametros))
        eventos.append(
            {.evento = registroDeLinha<EventoAuditoria>(linha),
             .nome = linha.texto(QStringLiteral("autor_nome")).value_or(QStringLiteral("—"))});
    return eventos;
}

QFuture<void> AuditoriaDao::registrar(const QString& autorId, const QString& campo,
                                      EntidadeAuditada entidade, const QString& entidadeId,
                                      const std::optional<QString>& valorNovo,
                                      const Opcoes& opcoes) const {
    // A single insert needs no transaction around it. Everything is captured by value because the
    // job may run after the caller's references are gone.
    return _banco->executar(
        [self = *this, autorId, campo, entidade, entidadeId, valorNovo, opcoes](Sqlite& db) {
            self.registrar(db, autorId, campo, entidade, entidadeId, valorNovo, opcoes);
        });
}

QFuture<void> AuditoriaDao::registrarCriacao(EntidadeAuditada entidade, const QString& entidadeId,
                                             const QString& autorId,
                                             const QString& descricao) const {
    return _banco->executar([self = *this, entidade, entidadeId, autorId, descricao](Sqlite& db) {
        self.registrarCriacao(db, entidade, entidadeId, autorId, descricao);
    });
}

Inscricao
AuditoriaDao::observar(QObject* contexto, const Filtro& filtro,
                       std::function<void(const QList<EventoAuditoriaDetalhado>&)> aoResultado,
                       std::function<void(const QString&)> aoErro) const {
    // usuarios is watched too because the author's name comes from the join: renaming a user must
    // refresh the list.
    return _banco->observar<QList<EventoAuditoriaDetalhado>>(
        contexto, {QStringLiteral("eventos_auditoria"), QStringLiteral("usuarios")},
        [self = *this, filtro](Sqlite& db) { return self.listar(db, filtro); },
        std::move(aoResultado), std::move(aoErro));
}

void LogAcessoDao::registrar(Sqlite& db, const QString& acao, const QString& recurso,
                             const QString& usuarioId) const {
    inserir(db, LogsAcessoCompanion::insert({
                    .id = novoId(),
                    .usuarioId = usuarioId,
                    .acao = acao,
                    .recurso = recurso,
                    .ocorridoEm = agoraUtc(),
                }));
}

QFuture<void> LogAcessoDao::registrar(const QString& acao, const QString& recurso,
                                      const QString& usuarioId) const {
    // The time logged is read when the job runs on the worker, not when it is issued.
    return _banco->executar([self = *this, acao, recurso, usuarioId](Sqlite& db) {
        self.registrar(db, acao, recurso, usuarioId);
    });
}

} // namespace vallora
