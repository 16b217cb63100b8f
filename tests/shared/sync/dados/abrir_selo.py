#!/usr/bin/env python3
"""Opens a sealed body of the sync channel with Python's cryptography package,
independently of the C++ code: argv = secret (hex), direction text, path of
the body. Prints the payload in hex, or exits with 1 when it cannot be opened.
"""
import sys
import zlib

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.hkdf import HKDF

segredo = bytes.fromhex(sys.argv[1])
direcao = sys.argv[2].encode("utf-8")
corpo = open(sys.argv[3], "rb").read()
chave = HKDF(algorithm=hashes.SHA256(), length=32, salt=None,
             info=b"vallora-v1:enc").derive(segredo)
try:
    gz = AESGCM(chave).decrypt(corpo[:12], corpo[12:], direcao)
except Exception:
    sys.exit(1)
if gz[:2] != b"\x1f\x8b":
    sys.exit(2)
sys.stdout.write(zlib.decompress(gz, 31).hex())
