#include "domain/models/instante.h"

#include <QHashFunctions>
#include <mutex>
#include <optional>

namespace vallora {

namespace {

std::mutex& mutexFuso() {
    static std::mutex m;
    return m;
}

std::optional<QTimeZone>& fusoDefinido() {
    static std::optional<QTimeZone> fuso;
    return fuso;
}

} // namespace

QTimeZone FusoHorario::atual() {
    std::lock_guard lock(mutexFuso());
    if (fusoDefinido())
        return *fusoDefinido();
    return QTimeZone::systemTimeZone();
}

void FusoHorario::definir(const QTimeZone& fuso) {
    std::lock_guard lock(mutexFuso());
    if (fuso.isValid())
        fusoDefinido() = fuso;
    else
        fusoDefinido().reset();
}

FusoHorario::Escopo::Escopo(const QTimeZone& fuso) {
    {
        std::lock_guard lock(mutexFuso());
        _tinhaAnterior = fusoDefinido().has_value();
        if (_tinhaAnterior)
            _anterior = *fusoDefinido();
    }
    definir(fuso);
}

FusoHorario::Escopo::Escopo(const char* ianaId)
    : Escopo(QTimeZone(QByteArray(ianaId))) {}

FusoHorario::Escopo::~Escopo() {
    definir(_tinhaAnterior ? _anterior : QTimeZone());
}

Instante Instante::deQDateTime(const QDateTime& dt) {
    return deMilissegundos(dt.toMSecsSinceEpoch(), dt.timeSpec() == Qt::UTC);
}

Instante Instante::local(QDate data, QTime hora) {
    return local(data, hora, FusoHorario::atual());
}

Instante Instante::local(QDate data, QTime hora, const QTimeZone& fuso) {
    const QDateTime dt(data, hora, fuso);
    if (dt.isValid() || !data.isValid() || !hora.isValid())
        return deQDateTime(dt).paraLocal();
    // The wall time falls in a gap (the clocks were moved forward over it), for
    // which QDateTime gives an invalid value. Read it with the offset in force
    // before the gap: it lands as far past the gap as it was into it, which is
    // what a clock would show had it not jumped.
    const qint64 comoUtc = QDateTime(data, hora, Qt::UTC).toMSecsSinceEpoch();
    constexpr qint64 umDia = 86'400'000;
    const int antes = fuso.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(comoUtc - umDia, Qt::UTC));
    return deMilissegundos(comoUtc - qint64(antes) * 1000, false);
}

Instante Instante::utc(QDate data, QTime hora) {
    return deQDateTime(QDateTime(data, hora, Qt::UTC)).paraUtc();
}

Instante Instante::agoraSistema() {
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return deMicrossegundos(us.count(), true);
}

QDateTime Instante::paraQDateTime() const {
    if (_utc)
        return QDateTime::fromMSecsSinceEpoch(milissegundos(), Qt::UTC);
    return emFusoLocal();
}

QDateTime Instante::emFusoLocal() const {
    return QDateTime::fromMSecsSinceEpoch(milissegundos(), FusoHorario::atual());
}

int Instante::microssegundosDoSegundo() const {
    qint64 r = _us % 1'000'000;
    if (r < 0)
        r += 1'000'000;
    return static_cast<int>(r);
}

size_t qHash(const Instante& i, size_t seed) noexcept {
    return qHashMulti(seed, i.microssegundos(), i.ehUtc());
}

} // namespace vallora
