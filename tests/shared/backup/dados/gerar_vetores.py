#!/usr/bin/env python3
"""Writes vetores.json: expected bytes of the backup formats, computed with
Python's own json, hashlib and the cryptography package, apart from the
C++ code they check. Run it again only when a format changes on purpose."""
import base64
import hashlib
import json

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC


def compacto(obj):
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False).encode("utf-8")


def pbkdf2(senha, sal, iteracoes, tamanho=32):
    return PBKDF2HMAC(algorithm=hashes.SHA256(), length=tamanho, salt=sal,
                      iterations=iteracoes).derive(senha)


dados = {
    "estacionamentoId": "0190a1b2-0000-7000-8000-000000000001",
    "estacionamentos": [{
        "id": "0190a1b2-0000-7000-8000-000000000001",
        "nome": "Estacionamento São João",
        "valorHora": 60.0,
        "vagas": 12,
        "obs": "linha\n\"aspas\" \\ tab\t",
    }],
    "usuarios": [],
}
texto_dados = compacto(dados)
hash_dados = hashlib.sha256(texto_dados).hexdigest()
pacote = compacto({"hash": hash_dados, "dados": dados})

cabecalho = {
    "estacionamentoId": dados["estacionamentoId"],
    "estacionamentoNome": "Estacionamento São João",
    "exportadoEm": "2026-01-05T12:30:00.000Z",
    "autorId": "0190a1b2-0000-7000-8000-0000000000aa",
    "autorNome": "Zé",
}
senha = "senha-secreta-ção"
sal = bytes(range(1, 13))
nonce = bytes(range(101, 113))


def arquivo(iteracoes):
    chave = pbkdf2(senha.encode("utf-8"), sal, iteracoes)
    selado = AESGCM(chave).encrypt(nonce, pacote, compacto(cabecalho))
    cifrado, tag = selado[:-16], selado[-16:]
    return compacto({
        "formato": "estacionamento-backup",
        "versao": 1,
        "cabecalho": cabecalho,
        "kdf": {"algoritmo": "pbkdf2-hmac-sha256", "iteracoes": iteracoes,
                "sal": base64.b64encode(sal).decode()},
        "cifra": {"algoritmo": "aes-256-gcm", "nonce": base64.b64encode(nonce).decode(),
                  "dados": base64.b64encode(cifrado).decode(),
                  "mac": base64.b64encode(tag).decode()},
    })


vetores = {
    "dados": texto_dados.decode("utf-8"),
    "hashDados": hash_dados,
    "pacote": pacote.decode("utf-8"),
    "cabecalho": compacto(cabecalho).decode("utf-8"),
    "senha": senha,
    "sal": sal.hex(),
    "nonce": nonce.hex(),
    "arquivo1000": arquivo(1000).decode("utf-8"),
    "arquivo150000": arquivo(150000).decode("utf-8"),
    "pbkdf2": [
        {"senha": s.hex(), "sal": t.hex(), "iteracoes": c, "chave": pbkdf2(s, t, c, n).hex()}
        for (s, t, c, n) in [(b"passwd", b"salt", 1, 64), (b"Password", b"NaCl", 80000, 64),
                             (senha.encode("utf-8"), sal, 150000, 32)]
    ],
}
with open(__file__.rsplit("/", 1)[0] + "/vetores.json", "w", encoding="utf-8") as f:
    json.dump(vetores, f, ensure_ascii=False, indent=1)
    f.write("\n")
