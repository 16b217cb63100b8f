/*
 * Turns stored audit names and values into the text and icons of an audit row. Two constant tables
 * give the labels of fields and of coded values, and entity names are resolved through the
 * EntidadeAuditada enum. A name or value that is not recognised comes back as it was stored, so an
 * unknown event can still be read. The change line is built from valor for both sides, while mapa
 * passes the stored values on unformatted.
 */
#include "presentation/widgets/rotulos_auditoria.h"

#include "domain/enums/enums.h"
#include "shared/formatters/formatadores.h"

#include <QDateTime>
#include <QHash>

namespace vallora {

namespace {

// Built on the first call and shared afterwards, so callers get a reference that stays valid. The
// keys are the stored field names and are matched exactly, including case.
const QHash<QString, QString>& rotulosCampos() {
    static const QHash<QString, QString> r{
        {QStringLiteral("registro"), QStringLiteral("Registro")},
        {QStringLiteral("saida"), QStringLiteral("Saída")},
        {QStringLiteral("placa"), QStringLiteral("Placa")},
        {QStringLiteral("nome"), QStringLiteral("Nome")},
        {QStringLiteral("endereco"), QStringLiteral("Endereço")},
        {QStringLiteral("identificador"), QStringLiteral("Identificador")},
        {QStringLiteral("tipo"), QStringLiteral("Tipo")},
        {QStringLiteral("x"), QStringLiteral("Posição X")},
        {QStringLiteral("y"), QStringLiteral("Posição Y")},
        {QStringLiteral("largura"), QStringLiteral("Largura")},
        {QStringLiteral("altura"), QStringLiteral("Altura")},
        {QStringLiteral("rotacao"), QStringLiteral("Rotação")},
        {QStringLiteral("bloqueada"), QStringLiteral("Bloqueada")},
        {QStringLiteral("categoria"), QStringLiteral("Marcação da vaga")},
        {QStringLiteral("removida"), QStringLiteral("Excluída")},
        {QStringLiteral("entradaInformadaEm"), QStringLiteral("Entrada informada")},
        {QStringLiteral("entradaRegistradaEm"), QStringLiteral("Entrada registrada")},
        {QStringLiteral("saidaInformadaEm"), QStringLiteral("Saída informada")},
        {QStringLiteral("saidaRegistradaEm"), QStringLiteral("Saída registrada")},
        {QStringLiteral("valorCobrado"), QStringLiteral("Valor cobrado")},
        {QStringLiteral("formatoPlaca"), QStringLiteral("Formato da placa")},
    };
    return r;
}

// Keyed by the stored value and not by the field, so one table serves several fields.
const QHash<QString, QString>& codigos() {
    static const QHash<QString, QString> r{
        {QStringLiteral("carro"), QStringLiteral("Carro")},
        {QStringLiteral("moto"), QStringLiteral("Moto")},
        {QStringLiteral("antigo"), QStringLiteral("Antigo")},
        {QStringLiteral("mercosul"), QStringLiteral("Mercosul")},
        {QStringLiteral("comum"), QStringLiteral("Comum")},
        {QStringLiteral("pcd"), QStringLiteral("PCD")},
        {QStringLiteral("idoso"), QStringLiteral("Idoso (60+)")},
    };
    return r;
}

} // namespace

// The name is also the fallback, so a field without an entry is shown by its own name instead of a
// blank.
QString RotulosAuditoria::campo(const QString& nome) {
    return rotulosCampos().value(nome, nome);
}

// The order of the tests decides the result: absence first, then rules tied to a field, then rules
// tied to the value, then dates, and last the text as stored. A rule placed earlier wins over the
// later ones.
QString RotulosAuditoria::valor(const QString& campo, const std::optional<QString>& valor) {
    if (!valor)
        return QStringLiteral("—");
    const QString& v = *valor;
    // The stored text is a whole number of cents: "1250" is formatted as 1250 cents. Text that
    // does not parse as an integer, such as "12,50", falls through to the rules below.
    if (campo == u"valorCobrado" || campo == u"valor") {
        bool ok = false;
        const qint64 centavos = v.toLongLong(&ok);
        if (ok)
            return Formatadores::moeda(centavos);
    }
    // Returns before the value rules, so whatever is stored gets the degree sign: "90" reads
    // "90°".
    if (campo == u"rotacao")
        return v + QStringLiteral("°");
    if (v == u"true")
        return QStringLiteral("Sim");
    if (v == u"false")
        return QStringLiteral("Não");
    if (auto c = codigos().constFind(v); c != codigos().constEnd())
        return *c;
    // Dates are recognised by the field name's ending, as in "saidaInformadaEm"; a new date field
    // needs that ending to be formatted. The form with milliseconds is tried first, then plain
    // ISO, and text that neither reads is shown as stored.
    if (campo.endsWith(u"Em")) {
        QDateTime dt = QDateTime::fromString(v, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(v, Qt::ISODate);
        if (dt.isValid())
            return Formatadores::dataHora(Instante::deQDateTime(dt));
    }
    return v;
}

// For "tipo", "carro" to "moto" reads "Carro → Moto"; with no earlier value it reads "— → Moto".
QString RotulosAuditoria::mudanca(const QString& campo, const std::optional<QString>& anterior,
                                  const std::optional<QString>& novo) {
    // These two bypass valor, so their text is neither translated nor given a dash when absent.
    if (campo == u"registro" || campo == u"saida")
        return novo.value_or(QString());
    return valor(campo, anterior) + QStringLiteral(" → ") + valor(campo, novo);
}

QString RotulosAuditoria::entidade(const QString& nome) {
    if (auto e = entidadeAuditadaPorNome(nome))
        return rotulo(*e);
    return nome;
}

QString RotulosAuditoria::icone(const QString& nome) {
    const auto e = entidadeAuditadaPorNome(nome);
    if (!e)
        return QStringLiteral("help_outline");
    // There is no default branch, so a compiler can warn when a new entity has no icon here. The
    // return after the switch covers a value outside the enumerators.
    switch (*e) {
    case EntidadeAuditada::movimentacao:
        return QStringLiteral("swap_vert");
    case EntidadeAuditada::vaga:
        return QStringLiteral("grid_view");
    case EntidadeAuditada::tabelaPreco:
        return QStringLiteral("payments");
    case EntidadeAuditada::veiculo:
        return QStringLiteral("directions_car");
    case EntidadeAuditada::usuario:
        return QStringLiteral("person_outline");
    case EntidadeAuditada::estacionamento:
        return QStringLiteral("local_parking");
    case EntidadeAuditada::backup:
        return QStringLiteral("backup");
    case EntidadeAuditada::mensalista:
        return QStringLiteral("badge");
    case EntidadeAuditada::turno:
        return QStringLiteral("timer");
    case EntidadeAuditada::contagem:
        return QStringLiteral("fact_check");
    case EntidadeAuditada::reserva:
        return QStringLiteral("bookmark_border");
    }
    return QStringLiteral("help_outline");
}

// An absent value becomes an invalid QVariant and not an empty string, so the reader can tell "no
// value" from "empty value" and mudanca can later show the dash.
QVariantMap RotulosAuditoria::mapa(const EventoAuditoriaDetalhado& e) {
    const auto texto = [](const std::optional<QString>& t) { return t ? QVariant(*t) : QVariant(); };
    return {{QStringLiteral("entidade"), e.evento.entidade},
            {QStringLiteral("campo"), e.evento.campo},
            {QStringLiteral("valorAnterior"), texto(e.evento.valorAnterior)},
            {QStringLiteral("valorNovo"), texto(e.evento.valorNovo)},
            {QStringLiteral("autorNome"), e.nome},
            {QStringLiteral("ocorridoEm"), Formatadores::dataHora(e.evento.ocorridoEm)}};
}

} // namespace vallora
