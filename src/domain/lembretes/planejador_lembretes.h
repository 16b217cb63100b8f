#pragma once

// Which local notifications the device should have scheduled: long stays in
// the yard, the user's open shift and overdue monthly fees. The reminders
// service replaces the scheduled set with the plan, matching by `id`.

#include "domain/models/instante.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vallora {

struct ConfigLembretes {
    int horasPermanencia = 0; // 0 or less: off
    int horasTurno = 0;       // 0 or less: off
    bool mensalidades = false;

    friend bool operator==(const ConfigLembretes&, const ConfigLembretes&) = default;
};

struct VeiculoNoPatio {
    QString movimentacaoId;
    QString placa;    // display form
    QString vaga;     // the spot's identifier
    Instante entrada; // informed entry time, local

    friend bool operator==(const VeiculoNoPatio&, const VeiculoNoPatio&) = default;
};

struct LembretePlanejado {
    QString id;
    Instante quando;
    QString titulo;
    QString texto;

    // LembretePlanejado(<id>, <quando>)
    QString paraTexto() const;

    friend bool operator==(const LembretePlanejado&, const LembretePlanejado&) = default;
};

class PlanejadorLembretes {
public:
    // Every reminder still to come after `agora`, earliest first.
    static QList<LembretePlanejado> planejar(const Instante& agora, const ConfigLembretes& config,
                                             const QStringList& atrasados,
                                             const std::optional<Instante>& turnoAbertoEm,
                                             const QList<VeiculoNoPatio>& veiculos);
};

} // namespace vallora
