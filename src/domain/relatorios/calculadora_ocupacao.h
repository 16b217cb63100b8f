#pragma once

// The occupancy report of a period: the average occupancy rate by hour of day
// and by weekday, the overall rate, the entries, the revenue and the mean
// stay. Hours and weekdays are those of the device's local time.

#include "domain/models/instante.h"

#include <QList>
#include <QtGlobal>
#include <array>
#include <optional>

namespace vallora {

// One stay as input to the report.
struct RegistroOcupacao {
    Instante entrada;
    std::optional<Instante> saida; // absent while the vehicle is in the yard
    std::optional<qint64> valor;   // amount charged, in cents

    friend bool operator==(const RegistroOcupacao&, const RegistroOcupacao&) = default;
};

struct RelatorioOcupacao {
    Instante inicio;
    Instante fim;
    int vagas = 0;
    std::array<double, 24> mediaPorHora{};     // index: hour of day
    std::array<double, 7> mediaPorDiaSemana{}; // index 0: Monday
    double taxa = 0;
    int entradas = 0;
    qint64 receita = 0;
    std::optional<Duracao> permanenciaMedia;

    // The index of the highest average, the earliest on ties; nothing when
    // no average is above 0.
    std::optional<int> diaDePico() const;
    std::optional<int> horaDePico() const;

    friend bool operator==(const RelatorioOcupacao&, const RelatorioOcupacao&) = default;
};

class CalculadoraOcupacao {
public:
    // No occupancy is counted after `agora`; entries and exits count within
    // the requested period [`inicio`, `fim`).
    static RelatorioOcupacao calcular(const Instante& agora, const Instante& fim,
                                      const Instante& inicio,
                                      const QList<RegistroOcupacao>& registros, int vagas);
};

} // namespace vallora
