/*
 * Turns integer cents, instants and durations into pt_BR text, and typed money back into cents.
 * Both money writers take the amount without its sign, share one digit-grouping routine and put
 * the sign in front themselves. The date and time methods differ only in the pattern they give to
 * a helper that first moves the instant to local time. Nothing is kept between calls.
 */
#include "shared/formatters/formatadores.h"

#include <QDateTime>
#include <limits>

namespace vallora {

namespace {

// The pt_BR number with two decimals: "." groups thousands, "," separates the
// cents. Written from the integer so that no amount goes through a double.
QString numeroComCentavos(quint64 centavos) {
    const quint64 inteiro = centavos / 100;
    const int decimos = static_cast<int>(centavos % 100);
    const QString digitos = QString::number(inteiro);
    QString saida;
    saida.reserve(digitos.size() + digitos.size() / 3 + 3);
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes before a digit when the digits from it to the end are a multiple of three.
        // For 1234567 (n = 7) that is at i = 1 and i = 4, giving 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            saida += u'.';
        saida += digitos[i];
    }
    saida += u',';
    // Each digit is written apart so that 5 cents comes out as "05".
    saida += QChar(u'0' + decimos / 10);
    saida += QChar(u'0' + decimos % 10);
    return saida;
}

quint64 absoluto(qint64 v) {
    // Also right for the smallest qint64, whose negation does not fit.
    return v < 0 ? quint64(0) - static_cast<quint64>(v) : static_cast<quint64>(v);
}

QString formatar(const Instante& instante, const QString& padrao) {
    return instante.emFusoLocal().toString(padrao);
}

QString doisDigitos(qint64 n) {
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

QString Formatadores::moeda(qint64 centavos) {
    QString texto = centavos < 0 ? QStringLiteral("-R$\u00A0") : QStringLiteral("R$\u00A0");
    return texto + numeroComCentavos(absoluto(centavos));
}

QString Formatadores::moedaSemSimbolo(qint64 centavos) {
    const QString numero = numeroComCentavos(absoluto(centavos));
    return centavos < 0 ? u'-' + numero : numero;
}

// The minus sign is dropped with the other ignored characters, so a result is zero or positive:
// "-R$ 1.234,5" is reduced to "1234,5" and gives 123450.
std::optional<qint64> Formatadores::centavos(QStringView texto) {
    QString limpo;
    for (const QChar c : texto) {
        if ((c >= u'0' && c <= u'9') || c == u',')
            limpo += c;
    }
    if (limpo.isEmpty())
        return std::nullopt;
    const QStringList partes = limpo.split(u',');
    if (partes.size() > 2)
        return std::nullopt;

    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    qint64 inteiro = 0;
    for (const QChar c : partes[0]) {
        const int d = c.unicode() - u'0';
        // Tested before the multiplication, because a signed overflow would already be undefined
        // behaviour.
        if (inteiro > (maximo - d) / 10)
            return std::nullopt;
        inteiro = inteiro * 10 + d;
    }
    QString decimal = partes.size() == 2 ? partes[1] : QStringLiteral("0");
    if (decimal.size() > 2)
        return std::nullopt;
    // A single decimal counts as tenths: "5" becomes "50", so "12,5" gives 1250.
    decimal = decimal.leftJustified(2, u'0');
    const int cents = decimal.toInt();
    // The same test for the step to cents: "92233720368547758,07" is the largest amount accepted,
    // and ",08" is refused.
    if (inteiro > (maximo - cents) / 100)
        return std::nullopt;
    return inteiro * 100 + cents;
}

QString Formatadores::data(const Instante& instante) {
    return formatar(instante, QStringLiteral("dd/MM/yyyy"));
}

QString Formatadores::dataCurta(const Instante& instante) {
    return formatar(instante, QStringLiteral("dd/MM"));
}

QString Formatadores::hora(const Instante& instante) {
    return formatar(instante, QStringLiteral("HH:mm"));
}

QString Formatadores::dataHora(const Instante& instante) {
    return formatar(instante, QStringLiteral("dd/MM/yyyy HH:mm"));
}

// Seconds are dropped, not rounded. 1623 minutes are 27 hours, so one day, 27 % 24 = 3 hours and 3
// minutes: "1d 3h 03min".
QString Formatadores::duracao(Duracao duracao) {
    if (duracao.count() < 0)
        return QStringLiteral("0min");
    const qint64 minutos = std::chrono::duration_cast<std::chrono::minutes>(duracao).count();
    const qint64 horas = minutos / 60;
    const qint64 dias = horas / 24;
    if (dias > 0) {
        return QStringLiteral("%1d %2h %3min")
            .arg(QString::number(dias), QString::number(horas % 24), doisDigitos(minutos % 60));
    }
    if (horas == 0)
        return QString::number(minutos) + QStringLiteral("min");
    return QStringLiteral("%1h %2min").arg(QString::number(horas), doisDigitos(minutos % 60));
}

} // namespace vallora
