/*
 * Gives each mascot state a row with its name and integer code, the one place where codigoDe gets
 * its answer.
 */
#pragma once

// The mascot's expressions, each with its integer code.

#include "domain/enums/enum_nomeado.h"

#include <array>
#include <string_view>

namespace vallora {

enum class MascoteEstado { neutro, feliz, atento, preocupado, dormindo };

struct LinhaMascoteEstado {
    MascoteEstado valor;
    std::string_view nome;
    int codigo;
};

template <> struct TabelaEnum<MascoteEstado> {
    static constexpr std::string_view nome = "MascoteEstado";
    static constexpr std::array linhas{
        LinhaMascoteEstado{MascoteEstado::neutro, "neutro", 0},
        LinhaMascoteEstado{MascoteEstado::feliz, "feliz", 1},
        LinhaMascoteEstado{MascoteEstado::atento, "atento", 2},
        LinhaMascoteEstado{MascoteEstado::preocupado, "preocupado", 3},
        LinhaMascoteEstado{MascoteEstado::dormindo, "dormindo", 4},
    };
};

// The code is the one written in the state's row, so preocupado gives 3. FilaMensagens::mascote
// passes it on and uses -1 for no mascot, so codes must stay non-negative.
constexpr int codigoDe(MascoteEstado estado) {
    return linhaDe(estado).codigo;
}

} // namespace vallora
