#include "database/utils/db_utils.h"

#include "database/erros.h"

#include <QRandomGenerator>
#include <array>
#include <mutex>

namespace vallora {

namespace {

std::mutex& mutexRelogio() {
    static std::mutex m;
    return m;
}

std::function<Instante()>& relogio() {
    static std::function<Instante()> r;
    return r;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
constexpr qint64 diasDeCivil(qint64 a, unsigned m, unsigned d) {
    a -= m <= 2;
    const qint64 era = (a >= 0 ? a : a - 399) / 400;
    const unsigned aDaEra = static_cast<unsigned>(a - era * 400);
    const unsigned dDoAno = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned dDaEra = aDaEra * 365 + aDaEra / 4 - aDaEra / 100 + dDoAno;
    return era * 146097 + static_cast<qint64>(dDaEra) - 719468;
}

struct Civil {
    qint64 ano;
    unsigned mes;
    unsigned dia;
};

constexpr Civil civilDeDias(qint64 z) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned dDaEra = static_cast<unsigned>(z - era * 146097);
    const unsigned aDaEra = (dDaEra - dDaEra / 1460 + dDaEra / 36524 - dDaEra / 146096) / 365;
    const unsigned dDoAno = dDaEra - (365 * aDaEra + aDaEra / 4 - aDaEra / 100);
    const unsigned mp = (5 * dDoAno + 2) / 153;
    const unsigned d = dDoAno - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<qint64>(aDaEra) + era * 400 + (m <= 2), m, d};
}

constexpr qint64 usPorDia = 86'400'000'000LL;

qint64 divPiso(qint64 a, qint64 b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

void digitos(QString& s, qint64 v, int n) {
    std::array<char16_t, 20> buf{};
    for (int i = n - 1; i >= 0; --i) {
        buf[static_cast<size_t>(i)] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    }
    s.append(QStringView(buf.data(), n));
}

// The instants a date text can hold: years 0000 to 9999 of the wall clock.
constexpr qint64 menorUs = diasDeCivil(0, 1, 1) * usPorDia;
constexpr qint64 maiorUs = diasDeCivil(10000, 1, 1) * usPorDia - 1;
static_assert(menorUs == -62'167'219'200'000'000LL);
static_assert(maiorUs == 253'402'300'799'999'999LL);

bool paredeRepresentavel(qint64 us) {
    return us >= menorUs && us <= maiorUs;
}

// The wall-clock text of `us` microseconds since the epoch, without zone.
// `us` must be representable.
QString textoParede(qint64 us) {
    const qint64 dias = divPiso(us, usPorDia);
    const qint64 noDia = us - dias * usPorDia;
    const Civil c = civilDeDias(dias);
    QString s;
    s.reserve(32);
    digitos(s, c.ano, 4);
    s += u'-';
    digitos(s, c.mes, 2);
    s += u'-';
    digitos(s, c.dia, 2);
    s += u'T';
    const qint64 seg = noDia / 1'000'000;
    digitos(s, seg / 3600, 2);
    s += u':';
    digitos(s, seg / 60 % 60, 2);
    s += u':';
    digitos(s, seg % 60, 2);
    s += u'.';
    const qint64 micro = noDia % 1'000'000;
    digitos(s, micro / 1000, 3);
    if (micro % 1000 != 0)
        digitos(s, micro % 1000, 3);
    return s;
}

int offsetLocal(qint64 us) {
    const QDateTime dt = QDateTime::fromMSecsSinceEpoch(divPiso(us, 1000), Qt::UTC);
    return FusoHorario::atual().offsetFromUtc(dt);
}

// The wall-clock microseconds of an instant as it is written: UTC, or the
// device zone's wall time for a local one (`offset` gets that zone's offset);
// nothing when the instant or that wall time lies outside the years 0000 to
// 9999.
std::optional<qint64> paredeEscrita(const Instante& instante, int& offset) {
    const qint64 us = instante.microssegundos();
    if (!paredeRepresentavel(us))
        return std::nullopt;
    offset = instante.ehUtc() ? 0 : offsetLocal(us);
    const qint64 parede = us + qint64(offset) * 1'000'000;
    if (!paredeRepresentavel(parede))
        return std::nullopt;
    return parede;
}

[[noreturn]] void falharForaDoAlcance(const Instante& instante) {
    throw ErroBancoDados(
        QStringLiteral("Não é possível gravar um instante fora dos anos 0000 a 9999 (%1 µs).")
            .arg(instante.microssegundos()));
}

// A cursor over a date text that takes ASCII digits and fixed characters.
struct Leitor {
    QStringView t;
    qsizetype i = 0;

    static bool digito(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

    bool numero(int n, qint64& v) {
        if (i + n > t.size())
            return false;
        v = 0;
        for (int k = 0; k < n; ++k) {
            if (!digito(t[i + k]))
                return false;
            v = v * 10 + (t[i + k].unicode() - u'0');
        }
        i += n;
        return true;
    }
    bool ha(char16_t c) const { return i < t.size() && t[i] == c; }
    bool pular(char16_t c) {
        if (!ha(c))
            return false;
        ++i;
        return true;
    }
    bool fim() const { return i == t.size(); }
};

// Reads the ISO-8601 extended date and time "YYYY-MM-DDThh:mm[:ss[.f+]]" from
// the start of `l` (a comma may stand for the point; digits past the
// microseconds are dropped); gives the wall-clock microseconds.
bool lerParede(Leitor& l, qint64& us) {
    qint64 a, m, d, h, mi, s = 0, frac = 0;
    if (!l.numero(4, a) || !l.pular(u'-') || !l.numero(2, m) || !l.pular(u'-') || !l.numero(2, d) ||
        !l.pular(u'T') || !l.numero(2, h) || !l.pular(u':') || !l.numero(2, mi))
        return false;
    if (l.pular(u':')) {
        if (!l.numero(2, s))
            return false;
        if (l.pular(u'.') || l.pular(u',')) {
            int n = 0;
            for (; !l.fim() && Leitor::digito(l.t[l.i]); ++l.i, ++n) {
                if (n < 6)
                    frac = frac * 10 + (l.t[l.i].unicode() - u'0');
            }
            if (n == 0)
                return false;
            for (; n < 6; ++n)
                frac *= 10;
        }
    }
    if (m < 1 || m > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        return false;
    const qint64 dias = diasDeCivil(a, static_cast<unsigned>(m), static_cast<unsigned>(d));
    if (civilDeDias(dias).dia != static_cast<unsigned>(d))
        return false; // e.g. 2026-02-30
    us = dias * usPorDia + ((h * 60 + mi) * 60 + s) * 1'000'000 + frac;
    return true;
}

// The offset in seconds of the rest of the text when it is exactly an offset:
// an optional blank, a sign, two digits of hours and optionally ":" and two
// digits of minutes (" -03:00", "+03").
bool lerOffset(Leitor& l, int& segundos) {
    l.pular(u' ');
    int sinal = 1;
    if (l.pular(u'-'))
        sinal = -1;
    else if (!l.pular(u'+'))
        return false;
    qint64 h = 0, m = 0;
    if (!l.numero(2, h))
        return false;
    if (l.pular(u':') && !l.numero(2, m))
        return false;
    if (!l.fim() || h > 23 || m > 59)
        return false;
    segundos = sinal * int(h * 3600 + m * 60);
    return true;
}

std::optional<Instante> lerData(QStringView texto, bool semZonaEhLocal) {
    Leitor l{texto};
    qint64 us = 0;
    if (!lerParede(l, us))
        return std::nullopt;
    std::optional<Instante> lido;
    if (l.fim() && semZonaEhLocal) {
        // A wall time of the device's zone (one inside a gap of a clock
        // change moves past the gap, as `Instante::local` does).
        const qint64 ms = divPiso(us, 1000);
        const QDateTime parede = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        const Instante local = Instante::local(parede.date(), parede.time(), FusoHorario::atual());
        lido = local + Duracao(us - ms * 1000);
    } else if (l.fim() || (l.pular(u'Z') && l.fim())) {
        lido = Instante::deMicrossegundos(us, true);
    } else {
        int offset = 0;
        if (!lerOffset(l, offset))
            return std::nullopt;
        lido = Instante::deMicrossegundos(us - qint64(offset) * 1'000'000, false);
    }
    // What cannot be written back is refused here rather than stored cut.
    if (!dataRepresentavel(*lido))
        return std::nullopt;
    return lido;
}

// The form every UTC instant is stored in, "YYYY-MM-DDThh:mm:ss.fffZ" or
// with six digits of fraction, read straight from its bytes with the same
// checks as `lerParede`. False for any other text, which the general reader
// then takes (and may refuse).
bool lerUtcGravado(QByteArrayView b, qint64& us) {
    const qsizetype n = b.size();
    if ((n != 24 && n != 27) || b[4] != '-' || b[7] != '-' || b[10] != 'T' || b[13] != ':' ||
        b[16] != ':' || b[19] != '.' || b[n - 1] != 'Z')
        return false;
    bool ok = true;
    const auto num = [&](qsizetype de, qsizetype ate) {
        qint64 v = 0;
        for (qsizetype k = de; k < ate; ++k) {
            const unsigned d = static_cast<unsigned char>(b[k]) - unsigned('0');
            ok = ok && d < 10;
            v = v * 10 + d;
        }
        return v;
    };
    const qint64 a = num(0, 4), m = num(5, 7), d = num(8, 10), h = num(11, 13),
                 mi = num(14, 16), s = num(17, 19);
    qint64 frac = num(20, n - 1);
    if (n == 24)
        frac *= 1000;
    if (!ok || m < 1 || m > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        return false;
    const bool bissexto = a % 4 == 0 && (a % 100 != 0 || a % 400 == 0);
    constexpr qint64 diasDoMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d > diasDoMes[m - 1] + (m == 2 && bissexto))
        return false;
    const qint64 dias = diasDeCivil(a, static_cast<unsigned>(m), static_cast<unsigned>(d));
    us = dias * usPorDia + ((h * 60 + mi) * 60 + s) * 1'000'000 + frac;
    return true;
}

} // namespace

Instante agoraUtc() {
    std::function<Instante()> r;
    {
        std::lock_guard lock(mutexRelogio());
        r = relogio();
    }
    return (r ? r() : Instante::agoraSistema()).paraUtc();
}

void definirRelogio(std::function<Instante()> r) {
    std::lock_guard lock(mutexRelogio());
    relogio() = std::move(r);
}

RelogioFixo::RelogioFixo(std::function<Instante()> r) {
    {
        std::lock_guard lock(mutexRelogio());
        _anterior = relogio();
    }
    definirRelogio(std::move(r));
}

RelogioFixo::RelogioFixo(Instante fixo)
    : RelogioFixo([fixo] { return fixo; }) {}

RelogioFixo::~RelogioFixo() {
    definirRelogio(std::move(_anterior));
}

size_t sequenciaUtf8(const unsigned char* p, size_t n) {
    const unsigned c = p[0];
    size_t tamanho;
    unsigned char min = 0x80, max = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        tamanho = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        tamanho = 3;
        if (c == 0xE0)
            min = 0xA0;
        else if (c == 0xED)
            max = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        tamanho = 4;
        if (c == 0xF0)
            min = 0x90;
        else if (c == 0xF4)
            max = 0x8F;
    } else {
        return 0;
    }
    if (n < tamanho || p[1] < min || p[1] > max)
        return 0;
    for (size_t k = 2; k < tamanho; ++k)
        if (p[k] < 0x80 || p[k] > 0xBF)
            return 0;
    return tamanho;
}

QString novoId() {
    // The 12 bits after the version count within one millisecond, from a
    // random start below half their range; a millisecond already used, or
    // one before it when the system clock steps back, carries on from the
    // last id. So ids made in this process sort in the order they were made
    // even when two records are written in the same millisecond (the trail
    // breaks ties of time by id). Past 4 095 in one millisecond the count
    // borrows the next one.
    static std::mutex trava;
    static quint64 ultimoMs = 0;
    static quint32 contador = 0;
    auto* gerador = QRandomGenerator::system();
    quint64 ms = static_cast<quint64>(Instante::agoraSistema().milissegundos());
    quint32 sequencia = 0;
    {
        const std::lock_guard<std::mutex> guarda(trava);
        if (ms > ultimoMs) {
            ultimoMs = ms;
            contador = gerador->bounded(0x800u);
        } else if (++contador > 0xFFFu) {
            ++ultimoMs;
            contador = 0;
        }
        ms = ultimoMs;
        sequencia = contador;
    }
    std::array<quint8, 16> b{};
    for (int i = 0; i < 6; ++i)
        b[static_cast<size_t>(i)] = static_cast<quint8>(ms >> (8 * (5 - i)));
    b[6] = static_cast<quint8>(0x70 | (sequencia >> 8));
    b[7] = static_cast<quint8>(sequencia & 0xFF);
    const quint64 r = gerador->generate64();
    for (int i = 8; i < 16; ++i)
        b[static_cast<size_t>(i)] = static_cast<quint8>(r >> (8 * (i - 8)));
    b[8] = static_cast<quint8>(0x80 | (b[8] & 0x3F));
    static constexpr char hex[] = "0123456789abcdef";
    QString s;
    s.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            s += u'-';
        s += QLatin1Char(hex[b[static_cast<size_t>(i)] >> 4]);
        s += QLatin1Char(hex[b[static_cast<size_t>(i)] & 0xF]);
    }
    return s;
}

std::optional<QString> textoOuNulo(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

QString textoDeData(const Instante& instante) {
    int offset = 0;
    const auto parede = paredeEscrita(instante, offset);
    if (!parede)
        falharForaDoAlcance(instante);
    if (instante.ehUtc())
        return textoParede(*parede) + u'Z';
    if (offset % 60 != 0)
        throw ErroBancoDados(
            QStringLiteral("Não é possível gravar uma hora local cujo fuso tem segundos (%1 s).")
                .arg(offset));
    QString s = textoParede(*parede);
    const int abs = offset < 0 ? -offset : offset;
    s += offset < 0 ? QStringLiteral(" -") : QStringLiteral(" +");
    digitos(s, abs / 3600, 2);
    s += u':';
    digitos(s, abs / 60 % 60, 2);
    return s;
}

QString textoDeDataJson(const Instante& instante) {
    int offset = 0;
    const auto parede = paredeEscrita(instante, offset);
    if (!parede)
        falharForaDoAlcance(instante);
    return instante.ehUtc() ? textoParede(*parede) + u'Z' : textoParede(*parede);
}

bool dataRepresentavel(const Instante& instante) {
    int offset = 0;
    return paredeEscrita(instante, offset).has_value();
}

std::optional<Instante> dataDeMilissegundos(qint64 ms) {
    if (ms < divPiso(menorUs, 1000) || ms > divPiso(maiorUs, 1000))
        return std::nullopt;
    return Instante::deMilissegundos(ms);
}

std::optional<Instante> dataDeTexto(QStringView texto) {
    return lerData(texto, false);
}

std::optional<Instante> dataDeUtf8(QByteArrayView texto) {
    // A UTC year of four digits is always representable.
    if (qint64 us = 0; lerUtcGravado(texto, us))
        return Instante::deMicrossegundos(us, true);
    if (auto d = comAsciiLargo(std::string_view(texto.data(), size_t(texto.size())),
                               [](QStringView t) { return dataDeTexto(t); }))
        return *d;
    return dataDeTexto(QString::fromUtf8(texto));
}

std::optional<Instante> dataDeTextoJson(QStringView texto) {
    return lerData(texto, true);
}

} // namespace vallora
