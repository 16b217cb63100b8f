#pragma once

// What every fuzz target shares: the input as Qt bytes, and a check that
// stops the run with a message (libFuzzer keeps the input that caused it).

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vallora::fuzz {

inline QByteArray bytesDe(const std::uint8_t* dados, std::size_t tamanho) {
    return QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
}

[[noreturn]] inline void falhar(const char* mensagem) {
    std::fprintf(stderr, "fuzz check failed: %s\n", mensagem);
    std::abort();
}

inline void verificar(bool condicao, const char* mensagem) {
    if (!condicao)
        falhar(mensagem);
}

} // namespace vallora::fuzz
