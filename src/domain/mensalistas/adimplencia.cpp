/*
 * Works out monthly fee status by walking month codes from the start month to the current one and
 * looking each up in the set of paid codes. The codes come from competenciaDe, so paid entries
 * must use the same zero-padded form to match.
 */
#include "domain/mensalistas/adimplencia.h"

#include <array>

namespace vallora {

QStringList ResultadoAdimplencia::pagaveis() const {
    QStringList lista = pendentes;
    // Once past the due day an unpaid current month is already in `pendentes`; the check avoids
    // listing it twice.
    if (!atualPaga && !pendentes.contains(atual))
        lista << atual;
    return lista;
}

QString Adimplencia::competenciaDe(QDate data) {
    return QStringLiteral("%1-%2")
        .arg(data.year(), 4, 10, QChar(u'0'))
        .arg(data.month(), 2, 10, QChar(u'0'));
}

QString Adimplencia::competenciaDe(const Instante& instante) {
    return competenciaDe(instante.paraQDateTime().date());
}

QString Adimplencia::rotulo(const QString& competencia) {
    static const std::array<QString, 12> meses{
        QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
        QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
        QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez"),
    };
    const qsizetype hifen = competencia.indexOf(u'-');
    if (hifen < 0)
        return competencia;
    const QString mes = competencia.mid(hifen + 1);
    bool ok = false;
    const int numero = mes.toInt(&ok);
    if (!ok || mes.size() != 2 || numero < 1 || numero > 12)
        return competencia;
    // "2026-03" becomes "mar/2026".
    return meses[numero - 1] + u'/' + competencia.left(hifen);
}

ResultadoAdimplencia Adimplencia::calcular(QDate inicio, const QSet<QString>& pagas,
                                           qint64 diaVencimento, QDate hoje) {
    ResultadoAdimplencia r;
    r.atual = competenciaDe(hoje);
    const bool atualVencida = hoje.day() > diaVencimento;
    const QDate ultimo(hoje.year(), hoje.month(), 1);
    // Starting on day 1 makes the current month inclusive and keeps addMonths from clamping the
    // day. An invalid or future start yields no months.
    for (QDate mes(inicio.year(), inicio.month(), 1); mes.isValid() && mes <= ultimo;
         mes = mes.addMonths(1)) {
        const QString k = competenciaDe(mes);
        // With due day 10, the current month is still not overdue on the 10th, but is on the 11th.
        if ((k != r.atual || atualVencida) && !pagas.contains(k))
            r.pendentes << k;
    }
    r.atualPaga = pagas.contains(r.atual);
    if (!r.pendentes.isEmpty())
        r.situacao = SituacaoMensal::atrasada;
    else
        r.situacao = r.atualPaga ? SituacaoMensal::emDia : SituacaoMensal::aVencer;
    return r;
}

} // namespace vallora
