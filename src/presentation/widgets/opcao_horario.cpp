/*
 * Turns the chosen time option into an instant, a hash, the opening state of the date and time
 * pickers and the plain values QML reads. The option stays a variant: resolver and qHash visit it
 * with one lambda per alternative, while the others test for the alternative they need and return
 * a neutral value otherwise. The current time is a parameter wherever it matters, so one option
 * gives a later instant when resolved later.
 */
#include "presentation/widgets/opcao_horario.h"

#include <QHash>

namespace vallora {

namespace {

// Joins the lambdas into one overload set, so std::visit picks by alternative; an alternative that
// no lambda accepts fails to compile.
template <class... F> struct Visitante : F... { using F::operator()...; };

} // namespace

Instante resolver(const OpcaoHorario& opcao, Instante agora) {
    return std::visit(
        Visitante{
            [&](const HorarioAgora&) { return agora; },
            [&](const HorarioMinutosAtras& m) { return agora - std::chrono::minutes(m.minutos); },
            [&](const HorarioPersonalizado& p) {
                // Rebuilding the time from hour and minute drops seconds: 14:35:40 resolves as
                // 14:35:00.
                return Instante::local(p.data, QTime(p.hora.hour(), p.hora.minute()));
            },
        },
        opcao);
}

size_t qHash(const OpcaoHorario& opcao, size_t seed) noexcept {
    return std::visit(
        Visitante{
            [&](const HorarioAgora&) -> size_t { return seed; },
            [&](const HorarioMinutosAtras& m) -> size_t { return ::qHash(m.minutos, seed); },
            [&](const HorarioPersonalizado& p) -> size_t {
                // Hashes the two fields that equality compares, so equal options hash alike.
                return ::qHash(QDateTime(p.data, p.hora), seed);
            },
        },
        opcao);
}

FaixaOutroHorario faixaOutroHorario(const OpcaoHorario& presente, const QDateTime& agora,
                                    const std::optional<QDateTime>& minimo) {
    // With now at 10 May 00:20 and "30 minutes ago", atual becomes 9 May 23:50, so the picker
    // opens on the previous day.
    QDateTime atual = agora;
    if (const auto* p = std::get_if<HorarioPersonalizado>(&presente))
        atual = QDateTime(p->data, p->hora, agora.timeZone());
    else if (const auto* m = std::get_if<HorarioMinutosAtras>(&presente))
        atual = agora.addSecs(-60LL * m->minutos);
    const QDateTime maisCedo = minimo.value_or(agora.addDays(-7));

    FaixaOutroHorario f;
    f.primeiroDia = maisCedo.date();
    f.diaInicial = atual < maisCedo ? maisCedo.date() : atual.date();
    f.ultimoDia = agora.date();
    f.horaInicial = QTime(atual.time().hour(), atual.time().minute());
    return f;
}

int OpcaoHorarioValor::minutos() const {
    if (const auto* m = std::get_if<HorarioMinutosAtras>(&_opcao))
        return m->minutos;
    return 0;
}

QDateTime OpcaoHorarioValor::dataHora() const {
    if (const auto* p = std::get_if<HorarioPersonalizado>(&_opcao))
        return QDateTime(p->data, p->hora);
    return {};
}

QString OpcaoHorarioValor::textoDataHora() const {
    if (const auto* p = std::get_if<HorarioPersonalizado>(&_opcao))
        return p->data.toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
               p->hora.toString(QStringLiteral("HH:mm"));
    return {};
}

} // namespace vallora
