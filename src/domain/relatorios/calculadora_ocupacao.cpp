#include "domain/relatorios/calculadora_ocupacao.h"

#include <QDateTime>
#include <algorithm>

namespace vallora {

namespace {

constexpr qint64 usPorSegundo = 1'000'000;
constexpr qint64 usPorHora = 3'600 * usPorSegundo;

// One clock hour of the period: `inicio` and `fim` are the part of the hour
// that lies inside the period. The occupied time is summed in whole seconds
// of each stay's part, so the result does not depend on the stays' order.
struct Hora {
    Instante hora;
    Instante inicio;
    Instante fim;
    qint64 segundosOcupados = 0;
};

double minutos(Duracao d) {
    return static_cast<double>(segundosInteiros(d)) / 60.0;
}

// The start of the local clock hour that holds `t`.
Instante inicioDaHora(const Instante& t, const QTimeZone& fuso) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(t.milissegundos(), fuso);
    const QTime h = local.time();
    const qint64 passado = (qint64(h.minute()) * 60 + h.second()) * usPorSegundo +
                           qint64(h.msec()) * 1000 + t.microssegundosDoSegundo() % 1000;
    return t - Duracao(passado);
}

// The clock hours from the one holding `inicio` up to `fim`. Each hour starts
// one real hour after the previous one, then cut down to its clock hour; so
// across a change of the clocks the buckets keep moving forward: the repeated
// hour of an autumn night is a bucket of its own, the skipped hour of a
// spring night has none.
QList<Hora> horasDoPeriodo(const Instante& inicio, const Instante& fim, const QTimeZone& fuso) {
    QList<Hora> horas;
    if (!(fim > inicio))
        return horas;
    Instante h = inicioDaHora(inicio, fuso);
    while (h < fim) {
        Instante proxima = inicioDaHora(h + Duracao(usPorHora), fuso);
        if (!(proxima > h))
            proxima = h + Duracao(usPorHora);
        horas.append({h, std::max(h, inicio), std::min(proxima, fim), 0});
        h = proxima;
    }
    return horas;
}

std::optional<int> pico(const double* valores, int n) {
    double melhor = 0;
    std::optional<int> indice;
    for (int i = 0; i < n; ++i) {
        if (valores[i] > melhor) {
            melhor = valores[i];
            indice = i;
        }
    }
    return indice;
}

} // namespace

std::optional<int> RelatorioOcupacao::diaDePico() const {
    return pico(mediaPorDiaSemana.data(), int(mediaPorDiaSemana.size()));
}

std::optional<int> RelatorioOcupacao::horaDePico() const {
    return pico(mediaPorHora.data(), int(mediaPorHora.size()));
}

RelatorioOcupacao CalculadoraOcupacao::calcular(const Instante& agora, const Instante& fim,
                                                const Instante& inicio,
                                                const QList<RegistroOcupacao>& registros,
                                                int vagas) {
    RelatorioOcupacao r;
    r.inicio = inicio;
    r.fim = fim;
    r.vagas = vagas;

    const QTimeZone fuso = FusoHorario::atual();
    const Instante fimEfetivo = fim > agora ? agora : fim;
    QList<Hora> horas = horasDoPeriodo(inicio, fimEfetivo, fuso);

    for (const RegistroOcupacao& e : registros) {
        const Instante sai = e.saida.value_or(agora);
        if (!(sai > e.entrada))
            continue;
        // The buckets' ends ascend: start at the first that ends after the
        // entry, and stop at the first that starts at or after the exit.
        auto it = std::upper_bound(horas.begin(), horas.end(), e.entrada,
                                   [](const Instante& t, const Hora& h) { return t < h.fim; });
        for (; it != horas.end(); ++it) {
            if (!(it->inicio < sai))
                break;
            const Instante de = std::max(e.entrada, it->inicio);
            const Instante ate = std::min(sai, it->fim);
            if (ate > de)
                it->segundosOcupados += segundosInteiros(ate - de);
        }
    }

    std::array<double, 24> somaHora{};
    std::array<int, 24> contaHora{};
    std::array<double, 7> somaDia{};
    std::array<int, 7> contaDia{};
    double ocupadosTotal = 0;
    double capacidadeTotal = 0;
    for (const Hora& h : horas) {
        const double duracao = minutos(h.fim - h.inicio);
        if (duracao <= 0)
            continue;
        const double capacidade = duracao * vagas;
        const double ocupados = static_cast<double>(h.segundosOcupados) / 60.0;
        const double taxa = capacidade > 0 ? std::clamp(ocupados / capacidade, 0.0, 1.0) : 0.0;
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(h.hora.milissegundos(), fuso);
        const int hora = local.time().hour();
        const int dia = local.date().dayOfWeek() - 1;
        somaHora[hora] += taxa;
        ++contaHora[hora];
        somaDia[dia] += taxa;
        ++contaDia[dia];
        capacidadeTotal += capacidade;
        ocupadosTotal += ocupados;
    }
    for (int i = 0; i < 24; ++i)
        r.mediaPorHora[i] = contaHora[i] > 0 ? somaHora[i] / contaHora[i] : 0.0;
    for (int i = 0; i < 7; ++i)
        r.mediaPorDiaSemana[i] = contaDia[i] > 0 ? somaDia[i] / contaDia[i] : 0.0;
    r.taxa = capacidadeTotal > 0 ? std::clamp(ocupadosTotal / capacidadeTotal, 0.0, 1.0) : 0.0;

    qint64 saidas = 0;
    qint64 segundosTotal = 0;
    for (const RegistroOcupacao& e : registros) {
        if (noPeriodo(e.entrada, inicio, fim))
            ++r.entradas;
        if (e.saida && noPeriodo(*e.saida, inicio, fim)) {
            ++saidas;
            r.receita += e.valor.value_or(0);
            segundosTotal += segundosInteiros(*e.saida - e.entrada);
        }
    }
    if (saidas > 0)
        r.permanenciaMedia = std::chrono::seconds(segundosTotal / saidas);
    return r;
}

} // namespace vallora
