#pragma once

// The occupancy report's periods and texts: the windows of N local calendar
// days, the figures with their comparisons against the previous period, the
// peak line and the range line.

#include "domain/models/instante.h"
#include "domain/relatorios/calculadora_ocupacao.h"

#include <QString>
#include <optional>

namespace vallora {

// The current period [inicio, fim) of `dias` local days ending at the coming
// local midnight (so it holds today), and the previous one of the same
// length [inicioAnterior, inicio). Built from calendar dates in the device's
// zone, so a day with a change of the clocks still counts as one day.
struct PeriodosRelatorio {
    Instante inicioAnterior;
    Instante inicio;
    Instante fim;
};

PeriodosRelatorio periodosRelatorio(const Instante& agora, int dias);

namespace TextosRelatorio {

// A value rounded to the nearest whole number, halves away from zero; a
// value a hair below a half (the error of 0.425 × 100 in binary) counts as
// the half.
qint64 arredondar(double valor);
// "42%" for a rate of 0.416.
QString porcentagem(double taxa);
// The change of a rate in points: "igual", "+2 pontos", "-3 pontos"; none
// without a previous period.
std::optional<QString> pontos(double atual, const std::optional<double>& anterior);
// The relative change of a figure: "igual", "+15%", "-100%", "novo" (from
// zero), none (no previous period, or zero to zero).
std::optional<QString> variacao(double atual, const std::optional<double>& anterior);
// A figure card's last line: the comparison and " vs. anterior", or a single
// space (so that every card keeps its height).
QString linhaComparacao(const std::optional<QString>& comparacao);
// "Mais cheio: 18h · Sex", "Mais cheio: 18h", or empty without a peak hour.
QString linhaPico(const RelatorioOcupacao& relatorio);
// "<first day> a <last day> · <n> vagas na planta".
QString linhaPeriodo(const RelatorioOcupacao& relatorio);
// The weekday labels, Monday first.
QString diaDaSemana(int indice);

} // namespace TextosRelatorio

} // namespace vallora
