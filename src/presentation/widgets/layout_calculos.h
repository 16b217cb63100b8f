#pragma once

// The width rules of the shell: where the side rail replaces the bottom bar,
// where it is extended, where two columns fold and where the reading frame
// starts; and how a card grid splits its width.

namespace vallora {

namespace PontosDeQuebra {
inline constexpr double lateral = 600;
inline constexpr double lateralEstendida = 1200;
inline constexpr double duasColunas = 980;
inline constexpr double leitura = 900;

inline bool usaLateral(double larguraTela) {
    return larguraTela >= lateral;
}
inline bool lateralEstendidaEm(double larguraTela) {
    return larguraTela >= lateralEstendida;
}
inline bool duasColunasEm(double larguraDisponivel) {
    return larguraDisponivel >= duasColunas;
}
inline bool emolduraLeitura(double larguraTela) {
    return larguraTela >= leitura;
}
} // namespace PontosDeQuebra

struct GradeCalculada {
    int colunas = 1;
    double larguraCartao = 0;
};

// Columns n = floor((W + espaco) / (m + espaco)) kept within 1..6; each card
// (W - (n - 1) * espaco) / n wide.
GradeCalculada calcularGrade(double largura, double larguraMinima, double espaco = 12);

} // namespace vallora
