/*
 * Turns the length of a stay into an amount in cents. `calcular` rounds the stay up to minutes,
 * waives it within the tolerance, then has `Pernoite::aplicar` take out the minutes that fall in
 * counted nights. What remains goes to `_porTempo`, which splits it into 24-hour blocks under the
 * daily rate, and from there to `_parcial`, which picks the fixed amount, a band or the fraction.
 */
#include "domain/precos/calculadora_preco.h"

#include <algorithm>
#include <limits>

namespace vallora {

namespace {

constexpr qint64 minutosDoDia = 1440;
constexpr qint64 usPorMinuto = 60'000'000;

// Amounts come from configurations that may hold any value; they saturate
// rather than wrap.
qint64 somar(qint64 a, qint64 b) {
    qint64 r;
    // A sum overflows only when both terms have the same sign, so the sign of `b` alone tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &r))
        return (b > 0) ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return r;
}

qint64 multiplicar(qint64 a, qint64 b) {
    qint64 r;
    if (__builtin_mul_overflow(a, b, &r)) {
        return ((a < 0) == (b < 0)) ? std::numeric_limits<qint64>::max()
                                    : std::numeric_limits<qint64>::min();
    }
    return r;
}

// The fraction that can be charged: one shorter than a minute has no finite
// number of intervals and counts as absent.
const FracaoAdicional* fracaoUtil(const ConfiguracaoPreco& c) {
    // The pointer refers into `c`, so it must not outlive the configuration.
    return c.fracao && c.fracao->minutos >= 1 ? &*c.fracao : nullptr;
}

} // namespace

std::pair<qint64, qint64> Pernoite::aplicar(const Instante& entradaLocal, qint64 minutos) const {
    if (!horariosValidos() || minutos <= 0)
        return {0, 0};
    const QTimeZone fuso = FusoHorario::atual();
    // The end comes from the charged minutes, already rounded up, so it can lie up to a minute
    // after the real exit.
    const Instante fimEstadia = entradaLocal + Duracao(multiplicar(minutos, usPorMinuto));
    const qint64 janela = duracaoJanela();
    const QTime horaInicio(inicio / 60, inicio % 60);

    qint64 minutosNoite = 0;
    qint64 noites = 0;
    // From the day before the entry, so that a window begun the evening
    // before is seen; one calendar day at a time, so the scan always moves on
    // whatever the length of the local day.
    QDate dia = entradaLocal.emFusoLocal().date().addDays(-1);
    while (Instante::local(dia, QTime(0, 0), fuso) < fimEstadia) {
        const Instante abre = Instante::local(dia, horaInicio, fuso);
        const Instante fecha = abre + Duracao(janela * usPorMinuto);
        const Instante ate = std::min(fecha, fimEstadia);
        const Instante de = std::max(abre, entradaLocal);
        // Negative when the stay misses this window. The `> 0` test below keeps such a night out
        // even if an unvalidated `minimo` is zero or negative. Entering at 20:00 for 780 minutes
        // with a 22:00 to 06:00 window gives 480 minutes and one night.
        const qint64 sobreposicao = (ate - de).count() / usPorMinuto;
        if (sobreposicao >= minimo && sobreposicao > 0) {
            minutosNoite += sobreposicao;
            ++noites;
        }
        dia = dia.addDays(1);
    }
    return {minutosNoite, noites};
}

qint64 CalculadoraPreco::minutosCobrados(Duracao permanencia) {
    if (permanencia.count() < 0)
        return 0;
    const qint64 segundos = segundosInteiros(permanencia);
    return segundos / 60 + (segundos % 60 != 0 ? 1 : 0);
}

qint64 CalculadoraPreco::calcular(const ConfiguracaoPreco& configuracao, Duracao permanencia,
                                  const Instante& entrada) {
    const qint64 m = minutosCobrados(permanencia);
    // The tolerance is a threshold, not a deduction: with 10, a stay of 10 minutes is free and one
    // of 11 is charged for all 11.
    if (m == 0 || m <= configuracao.tolerancia)
        return 0;
    if (configuracao.pernoite) {
        const auto [minutosNoite, noites] = configuracao.pernoite->aplicar(entrada.paraLocal(), m);
        if (noites > 0) {
            qint64 valor = multiplicar(noites, configuracao.pernoite->valor);
            // Minutes before and after the nights are priced together as one stay starting at the
            // first band; in a 780-minute stay with 480 night minutes, 300 go to `_porTempo`. A
            // night below the minimum stays in this remainder.
            if (m - minutosNoite > 0)
                valor = somar(valor, _porTempo(configuracao, m - minutosNoite));
            return valor;
        }
    }
    return _porTempo(configuracao, m);
}

qint64 CalculadoraPreco::_porTempo(const ConfiguracaoPreco& configuracao, qint64 minutos) {
    if (!configuracao.diaria)
        return _parcial(configuracao, minutos);
    const qint64 diaria = *configuracao.diaria;
    const qint64 dias = minutos / minutosDoDia;
    const qint64 resto = minutos % minutosDoDia;
    const qint64 diasInteiros = multiplicar(dias, diaria);
    // Without this return, an exact multiple of 1440 would still be charged a fixed amount or
    // first band for zero minutes.
    if (resto == 0)
        return diasInteiros;
    // Passing `diaria` as the fallback makes a configuration with only a daily rate charge a
    // started day in full: 1500 minutes cost two days.
    return somar(diasInteiros, std::min(diaria, _parcial(configuracao, resto, diaria)));
}

qint64 CalculadoraPreco::_parcial(const ConfiguracaoPreco& configuracao, qint64 minutos,
                                  qint64 semRegraCobra) {
    if (configuracao.valorFixo)
        return *configuracao.valorFixo;
    const FracaoAdicional* fracao = fracaoUtil(configuracao);
    if (configuracao.faixas.isEmpty() && !fracao)
        return semRegraCobra;
    // The first band that reaches `minutos` wins, which relies on the limits ascending, as
    // `validar` demands.
    for (const FaixaTempo& faixa : configuracao.faixas) {
        if (faixa.ate >= minutos)
            return faixa.valor;
    }
    const qint64 limite = configuracao.faixas.isEmpty() ? 0 : configuracao.faixas.last().ate;
    const qint64 valor = configuracao.faixas.isEmpty() ? 0 : configuracao.faixas.last().valor;
    // Without a fraction, the last band's amount holds for any longer time.
    if (!fracao)
        return valor;
    const qint64 excesso = minutos - limite;
    // Started intervals count whole. With a last band of 60 minutes at 1000 and a fraction of 30
    // minutes at 300, 100 minutes leave 40 over, so 2 intervals and 1600 in total.
    const qint64 intervalos = excesso / fracao->minutos + (excesso % fracao->minutos != 0 ? 1 : 0);
    return somar(valor, multiplicar(fracao->valor, intervalos));
}

} // namespace vallora
