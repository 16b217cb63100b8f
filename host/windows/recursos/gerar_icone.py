#!/usr/bin/env python3
"""Writes Vallora's application icon: a rounded blue square with a white "P"
(the parking sign), at 16, 32 and 48 pixels, as a .ico of 32-bit images."""
import struct
import sys

AZUL = (0x1F, 0x5F, 0xBF)
BRANCO = (0xFF, 0xFF, 0xFF)

# The letter in units of the icon's side: (left, top, right, bottom).
HASTE = (0.30, 0.20, 0.43, 0.82)
BOJO = (0.30, 0.20, 0.70, 0.58)
FURO = (0.43, 0.32, 0.58, 0.46)


def dentro(retangulo, u, v):
    esquerda, topo, direita, base = retangulo
    return esquerda <= u < direita and topo <= v < base


def pixel(lado, x, y):
    """(r, g, b, a) of the pixel at column x, row y from the top."""
    raio = lado * 0.22
    cx = min(max(x + 0.5, raio), lado - raio)
    cy = min(max(y + 0.5, raio), lado - raio)
    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 > raio * raio:
        return (0, 0, 0, 0)
    u = (x + 0.5) / lado
    v = (y + 0.5) / lado
    if dentro(HASTE, u, v) or (dentro(BOJO, u, v) and not dentro(FURO, u, v)):
        return BRANCO + (0xFF,)
    return AZUL + (0xFF,)


def imagem(lado):
    cabecalho = struct.pack("<IiiHHIIiiII", 40, lado, lado * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    cores = bytearray()
    for y in reversed(range(lado)):  # bottom-up rows
        for x in range(lado):
            r, g, b, a = pixel(lado, x, y)
            cores += bytes((b, g, r, a))
    linha_mascara = ((lado + 31) // 32) * 4
    mascara = bytes(linha_mascara * lado)  # the alpha channel decides
    return cabecalho + bytes(cores) + mascara


def main(destino):
    lados = (16, 32, 48)
    imagens = [imagem(l) for l in lados]
    saida = struct.pack("<HHH", 0, 1, len(lados))
    deslocamento = 6 + 16 * len(lados)
    for lado, dados in zip(lados, imagens):
        saida += struct.pack("<BBBBHHII", lado, lado, 0, 0, 1, 32, len(dados), deslocamento)
        deslocamento += len(dados)
    for dados in imagens:
        saida += dados
    with open(destino, "wb") as arquivo:
        arquivo.write(saida)


if __name__ == "__main__":
    main(sys.argv[1])
