#!/usr/bin/env python3
"""Writes vetores_canal.json: fixed vectors of the sync channel, computed with
Python's cryptography package and zlib, independently of the C++ code.

Run from this folder: python3 gerar_vetores.py > vetores_canal.json
"""
import hashlib
import hmac
import json
import zlib

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.hkdf import HKDF
import base64

PREFIXO = b"vallora-v1:"
ROTULO_AUT = b"auth"
ROTULO_CIFRA = b"enc"
PEDIDO = "pedido"
RESPOSTA = "resposta"
TEXTO_ETIQUETA = b"vallora-equipes"


def hkdf(ikm, salt, info, n):
    return HKDF(algorithm=hashes.SHA256(), length=n, salt=salt, info=info).derive(ikm)


def gzip6(dados):
    c = zlib.compressobj(6, zlib.DEFLATED, 31)
    return c.compress(dados) + c.flush()


def canal(segredo):
    aut = hkdf(segredo, None, PREFIXO + ROTULO_AUT, 32)
    cifra = hkdf(segredo, None, PREFIXO + ROTULO_CIFRA, 32)
    return {
        "segredo": segredo.hex(),
        "chaveAutenticacao": aut.hex(),
        "chaveCifra": cifra.hex(),
        "token": base64.urlsafe_b64encode(aut).decode("ascii"),
        "etiqueta": hmac.new(segredo, TEXTO_ETIQUETA, hashlib.sha256).digest()[:16].hex(),
    }


def selo(segredo, payload, direcao, nonce):
    cifra = hkdf(segredo, None, PREFIXO + ROTULO_CIFRA, 32)
    gz = gzip6(payload)
    corpo = nonce + AESGCM(cifra).encrypt(nonce, gz, direcao.encode("utf-8"))
    return {
        "payload": payload.hex(),
        "direcao": direcao,
        "nonce": nonce.hex(),
        "gzip": gz.hex(),
        "corpo": corpo.hex(),
    }


def main():
    s1 = bytes(range(32))
    s2 = hashlib.sha256(b"outro lote").digest()
    nonce = bytes(range(0xA0, 0xAC))
    pacote = json.dumps(
        {"hash": "9f86d081884c7d65", "dados": {"estacionamentos": [{"nome": "Pátio Central"}]}},
        ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    rfc = [
        {  # RFC 5869 A.1
            "ikm": "0b" * 22, "sal": "000102030405060708090a0b0c",
            "info": "f0f1f2f3f4f5f6f7f8f9", "tamanho": 42,
        },
        {  # RFC 5869 A.3 (empty salt and info)
            "ikm": "0b" * 22, "sal": "", "info": "", "tamanho": 42,
        },
    ]
    for v in rfc:
        v["okm"] = hkdf(bytes.fromhex(v["ikm"]), bytes.fromhex(v["sal"]) or None,
                        bytes.fromhex(v["info"]), v["tamanho"]).hex()
    out = {
        "canais": [canal(s1), canal(s2)],
        "selos": [
            selo(s1, pacote, PEDIDO, nonce),
            selo(s1, pacote, RESPOSTA, nonce),
            selo(s1, b"", PEDIDO, nonce),
            selo(s2, "ação".encode("utf-8") * 50, RESPOSTA, bytes(12)),
        ],
        "hkdf": rfc,
    }
    print(json.dumps(out, indent=2, ensure_ascii=False))


if __name__ == "__main__":
    main()
