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

// The wall-clock text of `us` microseconds since the epoch, without zone.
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

// Reads "YYYY-MM-DD[T ]HH:MM[:SS[.f+]]" from the start of `t`; gives the
// wall-clock microseconds and how many characters it took.
bool lerParede(QStringView t, qint64& us, qsizetype& usados) {
    qsizetype i = 0;
    auto num = [&](int n, qint64& v) {
        if (i + n > t.size())
            return false;
        v = 0;
        for (int k = 0; k < n; ++k) {
            const QChar ch = t[i + k];
            if (!ch.isDigit() || ch.unicode() > u'9')
                return false;
            v = v * 10 + (ch.unicode() - u'0');
        }
        i += n;
        return true;
    };
    auto sep = [&](char16_t c) {
        if (i < t.size() && t[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    qint64 a, m, d, h, mi, s = 0, frac = 0;
    if (!num(4, a) || !sep(u'-') || !num(2, m) || !sep(u'-') || !num(2, d))
        return false;
    if (!(sep(u'T') || sep(u't') || sep(u' ')))
        return false;
    if (!num(2, h) || !sep(u':') || !num(2, mi))
        return false;
    if (sep(u':')) {
        if (!num(2, s))
            return false;
        if (sep(u'.') || sep(u',')) {
            int n = 0;
            while (i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9') {
                if (n < 6) {
                    frac = frac * 10 + (t[i].unicode() - u'0');
                    ++n;
                }
                ++i;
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
    usados = i;
    return true;
}

// The offset in seconds of a suffix " -03:00", "+0300", "-03"; false when
// `resto` is not exactly such a suffix.
bool lerOffset(QStringView resto, int& segundos) {
    qsizetype i = 0;
    if (i < resto.size() && resto[i] == u' ')
        ++i;
    if (i >= resto.size() || (resto[i] != u'+' && resto[i] != u'-'))
        return false;
    const int sinal = resto[i] == u'-' ? -1 : 1;
    ++i;
    auto dois = [&](int& v) {
        if (i + 2 > resto.size())
            return false;
        const char16_t a = resto[i].unicode(), b = resto[i + 1].unicode();
        if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
            return false;
        v = (a - u'0') * 10 + (b - u'0');
        i += 2;
        return true;
    };
    int h = 0, m = 0;
    if (!dois(h))
        return false;
    if (i < resto.size()) {
        if (resto[i] == u':')
            ++i;
        if (!dois(m))
            return false;
    }
    if (i != resto.size())
        return false;
    segundos = sinal * (h * 3600 + m * 60);
    return true;
}

std::optional<Instante> lerData(QStringView texto, bool semZonaEhLocal) {
    qint64 us = 0;
    qsizetype usados = 0;
    if (!lerParede(texto, us, usados))
        return std::nullopt;
    const QStringView resto = texto.mid(usados);
    if (resto.isEmpty()) {
        if (!semZonaEhLocal)
            return Instante::deMicrossegundos(us, true);
        // A wall time of the device's zone (one inside a gap of a clock
        // change moves past the gap, as `Instante::local` does).
        const qint64 ms = divPiso(us, 1000);
        const QDateTime parede = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        const Instante local = Instante::local(parede.date(), parede.time(), FusoHorario::atual());
        return local + Duracao(us - ms * 1000);
    }
    if (resto == u"Z" || resto == u"z")
        return Instante::deMicrossegundos(us, true);
    int offset = 0;
    if (!lerOffset(resto, offset))
        return std::nullopt;
    return Instante::deMicrossegundos(us - qint64(offset) * 1'000'000, false);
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

QString novoId() {
    const quint64 ms = static_cast<quint64>(Instante::agoraSistema().milissegundos());
    std::array<quint8, 16> b{};
    for (int i = 0; i < 6; ++i)
        b[static_cast<size_t>(i)] = static_cast<quint8>(ms >> (8 * (5 - i)));
    auto* gerador = QRandomGenerator::system();
    const quint64 r1 = gerador->generate64();
    const quint64 r2 = gerador->generate64();
    for (int i = 6; i < 16; ++i)
        b[static_cast<size_t>(i)] =
            static_cast<quint8>(i < 12 ? r1 >> (8 * (i - 6)) : r2 >> (8 * (i - 12)));
    b[6] = static_cast<quint8>(0x70 | (b[6] & 0x0F));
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
    if (instante.ehUtc())
        return textoParede(instante.microssegundos()) + u'Z';
    const int offset = offsetLocal(instante.microssegundos());
    if (offset % 60 != 0)
        throw ErroBancoDados(
            QStringLiteral("Não é possível gravar uma hora local cujo fuso tem segundos (%1 s).")
                .arg(offset));
    QString s = textoParede(instante.microssegundos() + qint64(offset) * 1'000'000);
    const int abs = offset < 0 ? -offset : offset;
    s += offset < 0 ? QStringLiteral(" -") : QStringLiteral(" +");
    digitos(s, abs / 3600, 2);
    s += u':';
    digitos(s, abs / 60 % 60, 2);
    return s;
}

QString textoDeDataJson(const Instante& instante) {
    if (instante.ehUtc())
        return textoParede(instante.microssegundos()) + u'Z';
    const int offset = offsetLocal(instante.microssegundos());
    return textoParede(instante.microssegundos() + qint64(offset) * 1'000'000);
}

std::optional<Instante> dataDeTexto(QStringView texto) {
    return lerData(texto, false);
}

std::optional<Instante> dataDeTextoJson(QStringView texto) {
    return lerData(texto, true);
}

} // namespace vallora
