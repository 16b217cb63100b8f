#include "domain/enums/enums.h"

#include <cstdint>

namespace vallora {

CorVeiculo corVeiculoPelaPlaca(QStringView placa) {
    // 32-bit FNV-1a over the UTF-16 code units, then a murmur-style finaliser
    // so that plates differing in one character spread over the colours.
    std::uint32_t h = 0x811C9DC5u;
    for (const QChar c : placa) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;

    auto c = static_cast<int>(h % static_cast<std::uint32_t>(somaPesosCores()));
    for (const auto& linha : TabelaEnum<CorVeiculo>::linhas) {
        if (c < linha.peso)
            return linha.valor;
        c -= linha.peso;
    }
    return CorVeiculo::branco;
}

} // namespace vallora
