/*
 * Turns text into RouteUri values in one normal form, and back into text. Reading rejects
 * malformed percent escapes first, then cuts scheme, authority, fragment and query off in turn,
 * normalises fragment, query and path, and finally splits and decodes segments and parameters.
 * parseRouteUri adds the demands of a local, absolute location on top of analisarUriRota, while
 * semValidar uses the same reader but keeps text it cannot read. Equality compares toString(), so
 * the normal form decides which locations count as the same.
 */
#include "path_charter/routing/route_uri.h"

#include "path_charter/routing/erros.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace vallora {

namespace {

bool ehHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Expects a character that ehHex accepted; anything else falls into the upper-case branch and
// gives a meaningless number.
int valorHex(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return c.unicode() - u'A' + 10;
}

bool ehAlfanumericoAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool ehNaoReservado(char16_t c) {
    return ehAlfanumericoAscii(c) || c == u'-' || c == u'.' || c == u'_' || c == u'~';
}

bool cabeNoPath(char16_t c) {
    static const QString outros = QStringLiteral("!$&'()*+,;=:@/");
    return ehNaoReservado(c) || outros.contains(QChar(c));
}

bool cabeNaConsulta(char16_t c) {
    return cabeNoPath(c) || c == u'?';
}

void escapar(QString& saida, uchar byte) {
    static const char* hex = "0123456789ABCDEF";
    saida += u'%';
    saida += QChar(hex[byte >> 4]);
    saida += QChar(hex[byte & 0xF]);
}

// The normal form of one component: escapes of unreserved characters are
// decoded, other escapes upper-cased, characters the component cannot hold
// escaped as UTF-8.
QString normalizar(const QString& texto, bool (*cabe)(char16_t)) {
    QString saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'%' && i + 2 < texto.size() && ehHex(texto.at(i + 1)) && ehHex(texto.at(i + 2))) {
            // "%7e" gives 7 * 16 + 14 = 126 and becomes "~", while "%2f" stays escaped as "%2F",
            // because a decoded slash would split the segment.
            const int byte = valorHex(texto.at(i + 1)) * 16 + valorHex(texto.at(i + 2));
            if (byte < 0x80 && ehNaoReservado(char16_t(byte)))
                saida += QChar(byte);
            else
                escapar(saida, uchar(byte));
            i += 2;
        } else if (cabe(c.unicode())) {
            saida += c;
        } else {
            qsizetype n = 1;
            // A surrogate pair is encoded as one character, since neither half has a UTF-8 form of
            // its own.
            if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
                n = 2;
            for (const char byte : texto.mid(i, n).toUtf8())
                escapar(saida, uchar(byte));
            i += n - 1;
        }
    }
    return saida;
}

// Decodes percent escapes (and "+" as a blank when asked) and requires the
// bytes to be valid UTF-8.
QString decodificar(const QString& componente, bool maisEhEspaco, const QString& fonte) {
    QByteArray bytes;
    bytes.reserve(componente.size());
    for (qsizetype i = 0; i < componente.size(); ++i) {
        const QChar c = componente.at(i);
        if (c == u'%' && i + 2 < componente.size() && ehHex(componente.at(i + 1)) &&
            ehHex(componente.at(i + 2))) {
            bytes += char(valorHex(componente.at(i + 1)) * 16 + valorHex(componente.at(i + 2)));
            i += 2;
        } else if (c == u'+' && maisEhEspaco) {
            bytes += ' ';
        } else {
            // Converting one character at a time is enough because callers pass normalised text,
            // where everything outside ASCII is already escaped.
            bytes += QString(c).toUtf8();
        }
    }
    // Stateless makes a sequence cut off at the end, such as a lone "%C3", count as an error
    // instead of waiting for more bytes.
    QStringDecoder decodificador(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString texto = decodificador.decode(bytes);
    // Read only after the assignment to texto, because decode() is lazy and does its work on
    // conversion to QString.
    if (decodificador.hasError())
        throw RouteFormatException(QStringLiteral("Invalid UTF-8 in route"), fonte);
    return texto;
}

bool temEscapeInvalido(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != u'%')
            continue;
        // Also catches an escape cut short by the end of the text, such as "100%" or "/a%4".
        if (i + 2 >= texto.size() || !ehHex(texto.at(i + 1)) || !ehHex(texto.at(i + 2)))
            return true;
    }
    return false;
}

QString codificar(const QString& texto, bool (*mantem)(char16_t), bool espacoComoMais) {
    QString saida;
    // Works on UTF-8 bytes, so "é" becomes "%C3%A9". A blank becomes "+" or "%20" depending on
    // espacoComoMais.
    for (const char byte : texto.toUtf8()) {
        const auto b = uchar(byte);
        if (b < 0x80 && mantem(char16_t(b)))
            saida += QChar(b);
        else if (b == ' ' && espacoComoMais)
            saida += u'+';
        else
            escapar(saida, b);
    }
    return saida;
}

bool mantemNoComponente(char16_t c) {
    static const QString outros = QStringLiteral("-_.!~*'()");
    return ehAlfanumericoAscii(c) || outros.contains(QChar(c));
}

bool mantemNaConsulta(char16_t c) {
    return ehNaoReservado(c);
}

} // namespace

RouteUri::RouteUri() = default;

RouteUri RouteUri::semValidar(const QString& texto) {
    try {
        return analisarUriRota(texto);
    } catch (const RouteFormatException&) {
        // Segments and parameters stay empty here, and _textoBruto makes toString() return the
        // text unchanged.
        RouteUri uri;
        uri._path = texto;
        uri._textoBruto = texto;
        return uri;
    }
}

RouteUri RouteUri::comPath(const QString& pathCodificado) const {
    // Parsing the new path computes segments that match it. The query and its decoded parameters
    // are then copied together so that they keep agreeing.
    RouteUri copia = analisarUriRota(pathCodificado);
    copia._scheme = _scheme;
    copia._authority = _authority;
    copia._query = _query;
    copia._fragment = _fragment;
    copia._parametros = _parametros;
    return copia;
}

QString RouteUri::toString() const {
    if (_textoBruto)
        return *_textoBruto;
    QString texto;
    if (!_scheme.isEmpty())
        texto += _scheme + u':';
    if (_authority)
        texto += QStringLiteral("//") + *_authority;
    texto += _path;
    // Tests presence, not emptiness: "/a?" keeps its question mark and is therefore not equal to
    // "/a".
    if (_query)
        texto += u'?' + *_query;
    if (_fragment)
        texto += u'#' + *_fragment;
    return texto;
}

RouteUri analisarUriRota(const QString& texto) {
    // Must come before normalizar, which would escape a stray "%" as "%25" and so hide the error.
    if (temEscapeInvalido(texto))
        throw RouteFormatException(QStringLiteral("Invalid percent escape in route"), texto);

    RouteUri uri;
    QString resto = texto;

    static const QRegularExpression esquema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):"));
    const auto achado = esquema.match(resto);
    // The scheme goes first, because the "//" of an authority is only looked for at the start of
    // what remains.
    if (achado.hasMatch()) {
        uri._scheme = achado.captured(1).toLower();
        resto = resto.mid(achado.capturedLength());
    }
    if (resto.startsWith(QStringLiteral("//"))) {
        qsizetype fim = 2;
        while (fim < resto.size() && resto.at(fim) != u'/' && resto.at(fim) != u'?' &&
               resto.at(fim) != u'#')
            ++fim;
        uri._authority = resto.mid(2, fim - 2);
        resto = resto.mid(fim);
    }
    // The fragment is cut before the query since it may contain "?": "/a#x?y" has the fragment
    // "x?y" and no query.
    const qsizetype cerquilha = resto.indexOf(u'#');
    if (cerquilha >= 0) {
        uri._fragment = normalizar(resto.mid(cerquilha + 1), cabeNaConsulta);
        resto.truncate(cerquilha);
    }
    const qsizetype interrogacao = resto.indexOf(u'?');
    if (interrogacao >= 0) {
        uri._query = normalizar(resto.mid(interrogacao + 1), cabeNaConsulta);
        resto.truncate(interrogacao);
    }
    uri._path = normalizar(resto, cabeNoPath);

    // Segments and parameters are decoded here, so that a bad encoding fails
    // when the location is read and not later.
    uri._segments.clear();
    // Drops the leading slash so that the split does not begin with an empty segment.
    QString paraDividir = uri._path.startsWith(u'/') ? uri._path.mid(1) : uri._path;
    if (!paraDividir.isEmpty()) {
        // Splits before decoding, so an escaped slash stays data: "/a%2Fb/c" gives "a/b" and "c".
        for (const QString& segmento : paraDividir.split(u'/'))
            uri._segments.append(decodificar(segmento, false, texto));
    }
    if (uri._query) {
        // Splitting before decoding keeps "%26" inside its value. Empty pieces, as in "a&&b", and
        // pieces without a name, as in "=x", are skipped.
        for (const QString& par : uri._query->split(u'&')) {
            const qsizetype igual = par.indexOf(u'=');
            if (igual < 0) {
                if (!par.isEmpty())
                    uri._parametros.insert(decodificar(par, true, texto), QString());
            } else if (igual > 0) {
                // Only the first "=" separates: "a=1=2" maps "a" to "1=2".
                uri._parametros.insert(decodificar(par.left(igual), true, texto),
                                       decodificar(par.mid(igual + 1), true, texto));
            }
        }
    }
    return uri;
}

RouteUri parseRouteUri(const QString& texto) {
    RouteUri uri = analisarUriRota(texto);
    // An empty path passes here so that "?a=1" can become "/?a=1" below; "inicio" is refused.
    if (!uri.path().isEmpty() && !uri.path().startsWith(u'/'))
        throw RouteFormatException(QStringLiteral("Expected an absolute route path"), texto);
    // A location names a page of this app: "https://x/inicio" must not open
    // "/inicio".
    if (!uri.scheme().isEmpty() || uri.hasAuthority())
        throw RouteFormatException(QStringLiteral("Route locations must be local"), texto);
    if (uri.path().isEmpty())
        return uri.comPath(QStringLiteral("/"));
    return uri;
}

// Escapes "/" too, so a value placed in a path stays one segment.
QString codificarComponenteUri(const QString& texto) {
    return codificar(texto, mantemNoComponente, false);
}

// A literal "+" is written as "%2B", which keeps it apart from the "+" that stands for a blank
// when the query is read.
QString codificarComponenteConsulta(const QString& texto) {
    return codificar(texto, mantemNaConsulta, true);
}

} // namespace vallora
