#!/usr/bin/env python3
"""Reads a ".estbk" file on its own, with the cryptography package: checks the
envelope, derives the key, opens the package with the header as additional
data and checks the package hash. Prints the header and the package hash as
JSON; exits with 1 when anything does not hold."""
import base64
import hashlib
import json
import sys

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC


def compacto(obj):
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False).encode("utf-8")


def main(caminho, senha):
    bruto = open(caminho, "rb").read()
    env = json.loads(bruto.decode("utf-8"))
    assert list(env) == ["formato", "versao", "cabecalho", "kdf", "cifra"], list(env)
    assert env["formato"] == "estacionamento-backup" and env["versao"] == 1
    assert compacto(env) == bruto, "envelope is not compact JSON in member order"
    kdf, cifra = env["kdf"], env["cifra"]
    assert list(kdf) == ["algoritmo", "iteracoes", "sal"], list(kdf)
    assert list(cifra) == ["algoritmo", "nonce", "dados", "mac"], list(cifra)
    assert kdf["algoritmo"] == "pbkdf2-hmac-sha256" and cifra["algoritmo"] == "aes-256-gcm"
    assert list(env["cabecalho"]) == ["estacionamentoId", "estacionamentoNome", "exportadoEm",
                                      "autorId", "autorNome"], list(env["cabecalho"])
    sal = base64.b64decode(kdf["sal"], validate=True)
    nonce = base64.b64decode(cifra["nonce"], validate=True)
    tag = base64.b64decode(cifra["mac"], validate=True)
    assert len(sal) == 12 and len(nonce) == 12 and len(tag) == 16
    chave = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=sal,
                       iterations=kdf["iteracoes"]).derive(senha.encode("utf-8"))
    claro = AESGCM(chave).decrypt(
        nonce, base64.b64decode(cifra["dados"], validate=True) + tag, compacto(env["cabecalho"]))
    pacote = json.loads(claro.decode("utf-8"))
    assert list(pacote) == ["hash", "dados"]
    assert hashlib.sha256(compacto(pacote["dados"])).hexdigest() == pacote["hash"]
    assert compacto(pacote) == claro
    print(json.dumps({"cabecalho": env["cabecalho"], "hash": pacote["hash"],
                      "iteracoes": kdf["iteracoes"]}, ensure_ascii=False))


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except Exception as e:  # noqa: BLE001 - any failure is a refusal
        print(repr(e), file=sys.stderr)
        sys.exit(1)
