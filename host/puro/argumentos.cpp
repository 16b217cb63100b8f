/*
 * Turns the host's UTF-16 command line into the UTF-8 arguments the app gets. argumentosDoApp
 * drops the program's name and passes each remaining text to utf16ParaUtf8, which trims it, joins
 * surrogate pairs into code points and has anexar write the bytes. Malformed text costs the whole
 * argument, not just the bad unit, yet an empty entry keeps its place in the list.
 */
#include "argumentos.h"

#include <cstdint>

namespace vallora::host {

namespace {

bool ehAlto(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool ehBaixo(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Picks one to four bytes by the size of the code point: 0xE9 takes the second branch, where 0xC0
// | 3 and 0x80 | 0x29 give C3 A9.
void anexar(std::string& saida, std::uint32_t ponto) {
    if (ponto < 0x80) {
        saida.push_back(static_cast<char>(ponto));
    } else if (ponto < 0x800) {
        saida.push_back(static_cast<char>(0xC0 | (ponto >> 6)));
        saida.push_back(static_cast<char>(0x80 | (ponto & 0x3F)));
    } else if (ponto < 0x10000) {
        saida.push_back(static_cast<char>(0xE0 | (ponto >> 12)));
        saida.push_back(static_cast<char>(0x80 | ((ponto >> 6) & 0x3F)));
        saida.push_back(static_cast<char>(0x80 | (ponto & 0x3F)));
    } else {
        saida.push_back(static_cast<char>(0xF0 | (ponto >> 18)));
        saida.push_back(static_cast<char>(0x80 | ((ponto >> 12) & 0x3F)));
        saida.push_back(static_cast<char>(0x80 | ((ponto >> 6) & 0x3F)));
        saida.push_back(static_cast<char>(0x80 | (ponto & 0x3F)));
    }
}

} // namespace

std::string utf16ParaUtf8(std::u16string_view texto) {
    const auto fim = texto.find(u'\0');
    if (fim != std::u16string_view::npos) {
        texto = texto.substr(0, fim);
    }
    texto = texto.substr(0, maximoUnidadesArgumento);

    std::string saida;
    // Three bytes per unit is the worst case, as a surrogate pair spends two units on four bytes.
    saida.reserve(texto.size() * 3);
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i];
        if (ehAlto(u)) {
            if (i + 1 >= texto.size() || !ehBaixo(texto[i + 1])) {
                return {};
            }
            const char16_t baixo = texto[++i];
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            anexar(saida, 0x10000u + ((std::uint32_t(u) - 0xD800u) << 10) +
                              (std::uint32_t(baixo) - 0xDC00u));
        } else if (ehBaixo(u)) {
            return {};
        } else {
            anexar(saida, u);
        }
    }
    return saida;
}

std::vector<std::string> argumentosDoApp(std::span<const std::u16string_view> linhaDeComando) {
    std::vector<std::string> argumentos;
    // An empty span must not get further: size() - 1 would wrap and subspan(1) would start past
    // the end.
    if (linhaDeComando.size() > 1) {
        argumentos.reserve(linhaDeComando.size() - 1);
        for (const auto argumento : linhaDeComando.subspan(1)) {
            argumentos.push_back(utf16ParaUtf8(argumento));
        }
    }
    return argumentos;
}

} // namespace vallora::host
