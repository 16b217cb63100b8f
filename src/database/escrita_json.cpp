#include "database/escrita_json.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace vallora {

EscritorJson::EscritorJson(SaidaBytes& saida, qsizetype bloco)
    : _saida(saida)
    , _bloco(std::max<qsizetype>(bloco, 256))
    , _buffer(new char[size_t(_bloco)]) {}

void EscritorJson::descarregar() {
    if (_n == 0)
        return;
    _saida.escrever(_buffer.get(), _n);
    _n = 0;
}

namespace {

// Writes the escape of `c` (see `EscritorJson::escapar`) at `o`; answers the
// byte after it.
char* escapeEm(char* o, unsigned c) {
    static constexpr char hex[] = "0123456789abcdef";
    *o++ = '\\';
    switch (c) {
    case '"':
        *o++ = '"';
        break;
    case '\\':
        *o++ = '\\';
        break;
    case 0x08:
        *o++ = 'b';
        break;
    case 0x09:
        *o++ = 't';
        break;
    case 0x0A:
        *o++ = 'n';
        break;
    case 0x0C:
        *o++ = 'f';
        break;
    case 0x0D:
        *o++ = 'r';
        break;
    default:
        *o++ = 'u';
        *o++ = '0';
        *o++ = '0';
        *o++ = hex[c >> 4];
        *o++ = hex[c & 0xF];
    }
    return o;
}

// Whether one of the eight bytes is a control character, a quote or a
// backslash (for each byte b: b < 0x20, b == '"', b == '\\').
constexpr bool precisaEscape(std::uint64_t oito) {
    constexpr std::uint64_t uns = 0x0101010101010101ULL;
    constexpr std::uint64_t altos = 0x8080808080808080ULL;
    const auto menorQue = [](std::uint64_t x, unsigned b) {
        return (x - uns * b) & ~x & altos;
    };
    return (menorQue(oito, 0x20) | menorQue(oito ^ (uns * '"'), 1) |
            menorQue(oito ^ (uns * '\\'), 1)) != 0;
}

// The most bytes a text of `n` units takes once quoted and escaped.
constexpr qsizetype maximoEscrito(qsizetype n) {
    return 6 * n + 2;
}

} // namespace

// The escape of a character JSON does not take as it stands: a quote, a
// backslash or a control character (below 0x20), as nlohmann writes it.
void EscritorJson::escapar(unsigned c) {
    char b[6];
    bruto(std::string_view(b, size_t(escapeEm(b, c) - b)));
}

void EscritorJson::texto(QStringView texto) {
    // ASCII straight from UTF-16; anything else through Qt's UTF-8 (which is
    // what `toStdString` gives nlohmann, a lone surrogate becoming '?').
    const char16_t* p = texto.utf16();
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n && p[i] < 0x80)
        ++i;
    if (i < n) {
        const QByteArray utf8 = texto.toUtf8();
        textoUtf8(utf8.constData(), utf8.size());
        return;
    }
    if (char* const inicio = lugar(maximoEscrito(n))) {
        char* o = inicio;
        *o++ = '"';
        for (i = 0; i < n; ++i) {
            const char16_t c = p[i];
            if (c >= 0x20 && c != u'"' && c != u'\\')
                *o++ = char(c);
            else
                o = escapeEm(o, c);
        }
        *o++ = '"';
        _n += o - inicio;
        return;
    }
    bruto('"');
    for (i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0x20 && c != u'"' && c != u'\\')
            bruto(char(c));
        else
            escapar(c);
    }
    bruto('"');
}

void EscritorJson::texto(std::string_view utf8) {
    textoUtf8(utf8.data(), qsizetype(utf8.size()));
}

void EscritorJson::textoUtf8(const char* p, qsizetype n) {
    if (char* const inicio = lugar(maximoEscrito(n))) {
        char* o = inicio;
        *o++ = '"';
        qsizetype i = 0;
        // Eight bytes at a time while none of them needs an escape.
        for (std::uint64_t oito; n - i >= 8; i += 8) {
            std::memcpy(&oito, p + i, sizeof oito);
            if (precisaEscape(oito))
                break;
            std::memcpy(o, p + i, sizeof oito);
            o += 8;
        }
        for (; i < n; ++i) {
            const auto c = static_cast<unsigned char>(p[i]);
            if (c >= 0x20 && c != '"' && c != '\\')
                *o++ = char(c);
            else
                o = escapeEm(o, c);
        }
        *o++ = '"';
        _n += o - inicio;
        return;
    }
    bruto('"');
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        bruto(std::string_view(p + inicio, size_t(i - inicio)));
        inicio = i + 1;
        escapar(c);
    }
    bruto(std::string_view(p + inicio, size_t(n - inicio)));
    bruto('"');
}

void EscritorJson::real(double valor) {
    // nlohmann's own shortest form; reals are few (the spots' geometry).
    bruto(Json(valor).dump());
}

namespace {

constexpr qint64 usPorDia = 86'400'000'000LL;

// "2026-01-05T13:45:07.120Z" (".120500Z" with microseconds) of a UTC instant
// between the years 1 and 9999; false outside them.
bool textoUtc(qint64 us, char* saida, qsizetype& n) {
    constexpr qint64 minimo = -62135596800LL * 1'000'000; // 0001-01-01
    constexpr qint64 maximo = 253402300800LL * 1'000'000; // 10000-01-01
    if (us < minimo || us >= maximo)
        return false;
    qint64 dias = us / usPorDia;
    qint64 noDia = us % usPorDia;
    if (noDia < 0) {
        noDia += usPorDia;
        --dias;
    }
    // Days to a civil date (proleptic Gregorian).
    qint64 z = dias + 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const qint64 a = static_cast<qint64>(yoe) + era * 400 + (m <= 2);
    const qint64 seg = noDia / 1'000'000;
    const qint64 micro = noDia % 1'000'000;
    auto dig = [&](qint64 v, int k, char* p) {
        for (int i = k - 1; i >= 0; --i) {
            p[i] = char('0' + v % 10);
            v /= 10;
        }
    };
    dig(a, 4, saida);
    saida[4] = '-';
    dig(m, 2, saida + 5);
    saida[7] = '-';
    dig(d, 2, saida + 8);
    saida[10] = 'T';
    dig(seg / 3600, 2, saida + 11);
    saida[13] = ':';
    dig(seg / 60 % 60, 2, saida + 14);
    saida[16] = ':';
    dig(seg % 60, 2, saida + 17);
    saida[19] = '.';
    dig(micro / 1000, 3, saida + 20);
    n = 23;
    if (micro % 1000 != 0) {
        dig(micro % 1000, 3, saida + 23);
        n = 26;
    }
    saida[n++] = 'Z';
    return true;
}

} // namespace

void EscritorJson::instante(const Instante& valor) {
    char b[32];
    qsizetype n = 0;
    if (valor.ehUtc() && textoUtc(valor.microssegundos(), b + 1, n)) {
        b[0] = '"';
        b[n + 1] = '"';
        bruto(std::string_view(b, size_t(n + 2)));
        return;
    }
    texto(QStringView(textoDeDataJson(valor)));
}

void EscritorDados::inicio(const QString& estacionamentoId) {
    _json.bruto(std::string_view("{\"estacionamentoId\":"));
    _json.texto(QStringView(estacionamentoId));
}

void EscritorDados::abrir(ListaPacote lista) {
    _json.bruto(std::string_view(",\""));
    _json.bruto(chaveDe(lista));
    _json.bruto(std::string_view("\":["));
    _primeiro = true;
}

void EscritorDados::fechar(ListaPacote) {
    _json.bruto(']');
}

void EscritorDados::fim() {
    _json.bruto('}');
}

namespace detalhe {

const std::vector<std::string>& chavesJson(const DescricaoTabela& tabela) {
    static std::mutex mutex;
    static std::unordered_map<const DescricaoTabela*, std::vector<std::string>> chaves;
    std::lock_guard lock(mutex);
    auto it = chaves.find(&tabela);
    if (it == chaves.end()) {
        std::vector<std::string> c;
        for (const auto& col : tabela.colunas)
            c.push_back((c.empty() ? "\"" : ",\"") + col.campo.toStdString() + "\":");
        it = chaves.emplace(&tabela, std::move(c)).first;
    }
    return it->second;
}

} // namespace detalhe

} // namespace vallora
