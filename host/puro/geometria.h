#pragma once

// Where the main window opens: logical units scaled by the monitor's DPI.

#include <cstdint>

namespace vallora::host {

struct Ponto {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Ponto&) const = default;
};

struct Tamanho {
    std::int32_t largura = 0;
    std::int32_t altura = 0;
    bool operator==(const Tamanho&) const = default;
};

struct Retangulo {
    Ponto origem;
    Tamanho tamanho;
    bool operator==(const Retangulo&) const = default;
};

// The DPI at which one logical unit is one pixel.
inline constexpr std::uint32_t dpiPadrao = 96;

// DPI / 96; a DPI of 0 (a monitor that cannot be told) counts as 96.
double escalaDoDpi(std::uint32_t dpi);

// The window rectangle in pixels for a rectangle in logical units, every
// coordinate multiplied by the scale and truncated to whole pixels.
Retangulo escalar(Ponto origem, Tamanho tamanho, std::uint32_t dpi);

} // namespace vallora::host
