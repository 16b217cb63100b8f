#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <QtGlobal>
#include <chrono>
#include <compare>
#include <cstddef>

namespace vallora {

// A span of time with microsecond resolution (signed).
using Duracao = std::chrono::microseconds;

// The time zone of the device. Every calendar rule (overnight windows, report
// buckets, fee months, reminder times) and every text shown to the user goes
// through it, so tests can pin a zone.
class FusoHorario {
public:
    // The zone in use: the one given to `definir`, else the system's.
    static QTimeZone atual();
    // Replaces the zone in use (tests); an invalid zone restores the system's.
    static void definir(const QTimeZone& fuso);

    // Sets a zone for the life of the object and restores the previous one.
    class Escopo {
    public:
        explicit Escopo(const QTimeZone& fuso);
        explicit Escopo(const char* ianaId);
        ~Escopo();
        Escopo(const Escopo&) = delete;
        Escopo& operator=(const Escopo&) = delete;

    private:
        QTimeZone _anterior;
        bool _tinhaAnterior;
    };
};

// One point in time, held as microseconds since 1970-01-01T00:00:00Z, plus
// whether it is handed out in UTC or in the device's local time. The flag only
// changes how the calendar fields are read; ordering compares the points in
// time alone, while equality also requires the same flag (a stored UTC time
// and the same time read back as local are different values).
class Instante {
public:
    constexpr Instante() = default;

    static constexpr Instante deMicrossegundos(qint64 us, bool utc = true) {
        Instante i;
        i._us = us;
        i._utc = utc;
        return i;
    }
    static constexpr Instante deMilissegundos(qint64 ms, bool utc = true) {
        return deMicrossegundos(ms * 1000, utc);
    }
    // From a QDateTime: UTC when its spec is UTC, else local.
    static Instante deQDateTime(const QDateTime& dt);
    // A local calendar date and time in the device's zone (see `FusoHorario`).
    static Instante local(QDate data, QTime hora = QTime(0, 0));
    // The same in a given zone (for loops that read the device's zone once).
    // A wall time inside a gap, where the clocks jumped forward, moves past
    // the gap by as much as it lay inside it.
    static Instante local(QDate data, QTime hora, const QTimeZone& fuso);
    // A calendar date and time in UTC.
    static Instante utc(QDate data, QTime hora = QTime(0, 0));

    // The system clock, as UTC.
    static Instante agoraSistema();

    constexpr qint64 microssegundos() const { return _us; }
    constexpr qint64 milissegundos() const {
        // Rounds toward negative infinity, as the epoch arithmetic expects.
        return _us >= 0 ? _us / 1000 : -((-_us + 999) / 1000);
    }
    constexpr bool ehUtc() const { return _utc; }

    constexpr Instante paraUtc() const { return deMicrossegundos(_us, true); }
    constexpr Instante paraLocal() const { return deMicrossegundos(_us, false); }

    // The calendar view: a UTC QDateTime, or one in the device's zone.
    // QDateTime keeps milliseconds only; `microssegundosDoSegundo` gives the rest.
    QDateTime paraQDateTime() const;
    // Always in the device's zone, whatever the flag.
    QDateTime emFusoLocal() const;
    int microssegundosDoSegundo() const;

    constexpr bool mesmoMomento(const Instante& o) const { return _us == o._us; }
    constexpr bool antesDe(const Instante& o) const { return _us < o._us; }
    constexpr bool depoisDe(const Instante& o) const { return _us > o._us; }

    friend constexpr bool operator==(const Instante& a, const Instante& b) {
        return a._us == b._us && a._utc == b._utc;
    }
    friend constexpr bool operator<(const Instante& a, const Instante& b) { return a._us < b._us; }
    friend constexpr bool operator>(const Instante& a, const Instante& b) { return a._us > b._us; }
    friend constexpr bool operator<=(const Instante& a, const Instante& b) {
        return a._us <= b._us;
    }
    friend constexpr bool operator>=(const Instante& a, const Instante& b) {
        return a._us >= b._us;
    }

    friend constexpr Instante operator+(const Instante& a, Duracao d) {
        return deMicrossegundos(a._us + d.count(), a._utc);
    }
    friend constexpr Instante operator-(const Instante& a, Duracao d) {
        return deMicrossegundos(a._us - d.count(), a._utc);
    }
    friend constexpr Duracao operator-(const Instante& a, const Instante& b) {
        return Duracao(a._us - b._us);
    }
    Instante& operator+=(Duracao d) {
        _us += d.count();
        return *this;
    }

private:
    qint64 _us = 0;
    bool _utc = true;
};

size_t qHash(const Instante& i, size_t seed = 0) noexcept;

// Whole seconds of a span, rounded toward zero (the rules count stays and
// overlaps in whole seconds).
constexpr qint64 segundosInteiros(Duracao d) {
    return d.count() / 1'000'000;
}

// Whether `t` lies in the window [inicio, fim): windows include their start
// and exclude their end.
constexpr bool noPeriodo(const Instante& t, const Instante& inicio, const Instante& fim) {
    return !(t < inicio) && t < fim;
}

} // namespace vallora
