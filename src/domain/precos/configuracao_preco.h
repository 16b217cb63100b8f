#pragma once

// The content of one price version: a tolerance, time bands and four
// optional rules. Amounts are integer cents, durations whole minutes. Nothing
// is checked at construction; `validar` says what is wrong.

#include "domain/models/instante.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <utility>

namespace vallora {

// A stay that ends within `ate` minutes (inclusive) costs `valor`.
struct FaixaTempo {
    int ate = 0;
    qint64 valor = 0;

    friend bool operator==(const FaixaTempo&, const FaixaTempo&) = default;
};

// After the last band, every started interval of `minutos` costs `valor`.
struct FracaoAdicional {
    int minutos = 0;
    qint64 valor = 0;

    // The last band repeating: its length (from the previous band's limit, or
    // from 0) for its amount; nothing without bands.
    static std::optional<FracaoAdicional> repetindo(const QList<FaixaTempo>& faixas);

    friend bool operator==(const FracaoAdicional&, const FracaoAdicional&) = default;
};

// The overnight rule: a night window from `inicio` to `fim` (minutes after
// local midnight; a window whose end is not after its start crosses
// midnight) counts when at least `minimo` minutes of the stay fall in it, and
// each counted night costs `valor`.
struct Pernoite {
    int inicio = 0;
    int fim = 0;
    int minimo = 0;
    qint64 valor = 0;

    // Minutes of the window; `fim` - `inicio`, or across midnight.
    int duracaoJanela() const;
    // Whether both times lie in 0..1439 and differ: a window that can be
    // placed on the clock at all.
    bool horariosValidos() const;

    // For a stay that starts at `entradaLocal` and is charged `minutos`:
    // the minutes inside the counted night windows and the number of counted
    // nights. Windows are laid on the local calendar of `FusoHorario`.
    std::pair<qint64, qint64> aplicar(const Instante& entradaLocal, qint64 minutos) const;

    friend bool operator==(const Pernoite&, const Pernoite&) = default;
};

struct ConfiguracaoPreco {
    int tolerancia = 0;
    QList<FaixaTempo> faixas;
    std::optional<FracaoAdicional> fracao;
    std::optional<qint64> diaria;
    std::optional<qint64> valorFixo;
    std::optional<Pernoite> pernoite;

    // Whether anything is charged at all (the tolerance alone is no rule).
    bool temRegra() const;
    // What is wrong, one sentence per problem, in a fixed order; empty when
    // the configuration can be saved.
    QStringList validar() const;

    friend bool operator==(const ConfiguracaoPreco&, const ConfiguracaoPreco&) = default;
};

size_t qHash(const FaixaTempo& f, size_t seed = 0) noexcept;
size_t qHash(const FracaoAdicional& f, size_t seed = 0) noexcept;
size_t qHash(const Pernoite& p, size_t seed = 0) noexcept;
size_t qHash(const ConfiguracaoPreco& c, size_t seed = 0) noexcept;

} // namespace vallora
