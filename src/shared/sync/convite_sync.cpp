/*
 * Writes an invitation as a QR link and reads one back, refusing what does not fit. paraQr escapes
 * each value before joining the query, and interpretar undoes this key by key with its own UTF-8
 * check, so the two must agree on keys, Base64 variant and version. Reading does not look at the
 * clock: an expired invitation still parses, and expirado answers that question.
 */
#include "shared/sync/convite_sync.h"

#include "shared/cripto/cripto.h"
#include "shared/sync/canal_sync.h"

#include <QList>
#include <QStringDecoder>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <limits>
#include <utility>

namespace vallora {

namespace {

// The URL alphabet uses - and _ for + and /. Padding stays: 32 bytes give 44 characters, the last
// an =, which componente writes as %3D.
constexpr auto opcoesBase64 = QByteArray::Base64UrlEncoding;

QString componente(const QString& valor) {
    // Everything but the unreserved characters is escaped, so "=" and "&"
    // inside a value can never split the query.
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

// A query value as written (percent escapes kept) decoded as UTF-8; nothing
// when its bytes are not UTF-8 (an escape such as "%C3" alone), where the
// URL parser would put U+FFFD in their place.
std::optional<QString> decodificado(const QString& codificado) {
    const QByteArray bytes = QByteArray::fromPercentEncoding(codificado.toUtf8());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return texto;
}

} // namespace

QByteArray ConviteSync::novoSegredo() {
    return cripto::bytesAleatorios(CanalSync::tamanhoSegredo);
}

bool ConviteSync::ipv4Valido(const QString& texto) {
    const QStringList partes = texto.split(u'.');
    if (partes.size() != 4) {
        return false;
    }
    for (const QString& parte : partes) {
        // At most three characters keeps toInt below in range, and 010 is refused because some
        // parsers read a leading zero as octal.
        if (parte.isEmpty() || parte.size() > 3 || (parte.size() > 1 && parte.front() == u'0')) {
            return false;
        }
        for (const QChar c : parte) {
            // toInt alone would let a sign through, as in +5.
            if (c < u'0' || c > u'9') {
                return false;
            }
        }
        if (parte.toInt() > 255) {
            return false;
        }
    }
    return true;
}

QString ConviteSync::paraQr() const {
    const QList<std::pair<QString, QString>> parametros = {
        {QStringLiteral("v"), QStringLiteral("1")},
        {QStringLiteral("h"), host},
        {QStringLiteral("p"), QString::number(porta)},
        {QStringLiteral("s"), QString::fromLatin1(segredo.toBase64(opcoesBase64))},
        {QStringLiteral("e"), estacionamentoId},
        {QStringLiteral("x"), QString::number(expiraEm.milissegundos())},
    };
    QStringList consulta;
    for (const auto& [chave, valor] : parametros) {
        consulta << chave + u'=' + componente(valor);
    }
    QUrl url;
    url.setScheme(QStringLiteral("estbk"));
    url.setHost(QStringLiteral("sync"));
    // The values are already escaped, so the query is taken as written.
    url.setQuery(consulta.join(u'&'), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

std::optional<ConviteSync> ConviteSync::interpretar(const QString& texto) {
    const QUrl url(texto.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(u"estbk", Qt::CaseInsensitive) != 0 ||
        url.host().compare(u"sync", Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    const QUrlQuery consulta(url);
    const auto valor = [&](const QString& chave) -> std::optional<QString> {
        // queryItemValue gives an empty string for a missing key, so presence is asked first. For
        // a repeated key the first value counts.
        if (!consulta.hasQueryItem(chave)) {
            return std::nullopt;
        }
        return decodificado(consulta.queryItemValue(chave, QUrl::FullyEncoded));
    };

    const auto versao = valor(QStringLiteral("v"));
    if (!versao || *versao != u"1") {
        return std::nullopt;
    }
    const auto s = valor(QStringLiteral("s"));
    if (!s) {
        return std::nullopt;
    }
    // Without the abort flag Qt skips characters outside the alphabet, so a damaged secret could
    // still decode.
    const auto segredo = QByteArray::fromBase64Encoding(
        s->toLatin1(), opcoesBase64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!segredo || segredo.decoded.size() != CanalSync::tamanhoSegredo) {
        return std::nullopt;
    }
    const auto p = valor(QStringLiteral("p"));
    // ok starts false so that a missing p, for which toInt is not called, fails the same test as
    // p=abc or p=70000.
    bool ok = false;
    const int porta = p ? p->toInt(&ok) : 0;
    if (!ok || porta < 1 || porta > 65535) {
        return std::nullopt;
    }
    const auto h = valor(QStringLiteral("h"));
    if (!h || !ipv4Valido(*h)) {
        return std::nullopt;
    }
    const auto e = valor(QStringLiteral("e"));
    const auto x = valor(QStringLiteral("x"));
    if (!e || !x) {
        return std::nullopt;
    }
    const qint64 ms = x->toLongLong(&ok);
    // Beyond this the milliseconds would not fit as microseconds.
    constexpr qint64 limiteMs = std::numeric_limits<qint64>::max() / 1000;
    // The limit is 9223372036854775 ms, checked on both sides since a negative expiry parses as
    // well.
    if (!ok || ms > limiteMs || ms < -limiteMs) {
        return std::nullopt;
    }
    return ConviteSync{*h, porta, segredo.decoded, *e, Instante::deMilissegundos(ms)};
}

} // namespace vallora
