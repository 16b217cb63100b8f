#include "database/daos/dao_comum.h"

namespace vallora {

ErroLinhaAusente::ErroLinhaAusente(const QString& tabela, const QString& id)
    : ErroBancoDados(QStringLiteral("Nenhuma linha de %1 com o id %2").arg(tabela, id)) {}

void ErroLinhaAusente::raise() const {
    throw *this;
}

ErroLinhaAusente* ErroLinhaAusente::clone() const {
    return new ErroLinhaAusente(*this);
}

namespace {

QString semZ(const Instante& i) {
    QString texto = textoDeData(i.paraUtc());
    if (texto.endsWith(u'Z'))
        texto.chop(1);
    return texto;
}

// "2026-01-05T13:45:07.120": the instant's millisecond.
QString milissegundo(const Instante& i) {
    return textoDeData(i.paraUtc()).left(23);
}

} // namespace

QString condicaoInstante(const QString& coluna, Comparacao op, const Instante& instante,
                         Parametros& parametros) {
    const bool abaixo = op == Comparacao::menor || op == Comparacao::menorOuIgual;
    const QString deste = milissegundo(instante);
    const QString doSeguinte = milissegundo(instante + std::chrono::milliseconds(1));
    // Every text of an instant at or after `instante` is at least its
    // millisecond; every text of one at or before it is below the next one.
    // Only a text within the instant's own millisecond needs the exact
    // comparison; one past it is decided by the plain bound.
    parametros.push_back(abaixo ? doSeguinte : deste);
    parametros.push_back(abaixo ? deste : doSeguinte);
    parametros.push_back(semZ(instante));
    const char* exato = op == Comparacao::menor          ? "<"
                        : op == Comparacao::menorOuIgual ? "<="
                        : op == Comparacao::maior        ? ">"
                                                         : ">=";
    const QString limite = abaixo ? QStringLiteral("<") : QStringLiteral(">=");
    return QStringLiteral("(%1 %2 ? AND (%1 %2 ? OR rtrim(%1, 'Z') %3 ?))")
        .arg(coluna, limite, QString::fromLatin1(exato));
}

CondicaoEmDuasPartes condicaoInstanteEmDuasPartes(const QString& coluna, Comparacao op,
                                                  const Instante& instante) {
    Q_ASSERT(op == Comparacao::maior || op == Comparacao::maiorOuIgual);
    CondicaoEmDuasPartes c;
    const QString doSeguinte = milissegundo(instante + std::chrono::milliseconds(1));
    c.parametrosNoMilissegundo = {milissegundo(instante), doSeguinte, semZ(instante)};
    c.noMilissegundo = QStringLiteral("(%1 >= ? AND %1 < ? AND rtrim(%1, 'Z') %2 ?)")
                           .arg(coluna, op == Comparacao::maior ? QStringLiteral(">")
                                                                : QStringLiteral(">="));
    c.parametrosDepois = {doSeguinte};
    c.depois = QStringLiteral("%1 >= ?").arg(coluna);
    return c;
}

} // namespace vallora
