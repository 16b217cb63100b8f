#pragma once

// Reading the plate in a photo of a vehicle.

#include "domain/placa/placa.h"
#include "shared/ocr/area_leitura.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace vallora {

class LeitorPlaca {
public:
    virtual ~LeitorPlaca() = default;

    // The plate in the photo at `caminho`, looked for in the framed `area`
    // when one is given; nothing when no plate was found. Fails only when the
    // text recognition fails.
    virtual QCoro::Task<std::optional<ResultadoPlaca>>
    ler(QString caminho, std::optional<AreaLeitura> area = std::nullopt) = 0;
};

} // namespace vallora
