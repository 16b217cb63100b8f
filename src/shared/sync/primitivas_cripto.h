#pragma once

// Thin wrappers over OpenSSL's libcrypto for the primitives the local-network
// channel needs. They throw std::runtime_error when the library itself fails
// (never for bad input of an authenticated decryption, which answers nothing).

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace vallora::cripto {

// HKDF with HMAC-SHA256 (RFC 5869): extract with `sal` (empty allowed), then
// expand to `tamanho` bytes with `info`.
QByteArray hkdfSha256(QByteArrayView ikm, QByteArrayView sal, QByteArrayView info,
                      qsizetype tamanho);

// HMAC-SHA256 of `dados` under `chave`.
QByteArray hmacSha256(QByteArrayView chave, QByteArrayView dados);

// `tamanho` bytes from the system's secure random source.
QByteArray bytesAleatorios(qsizetype tamanho);

inline constexpr qsizetype tamanhoNonceGcm = 12;
inline constexpr qsizetype tamanhoTagGcm = 16;

// AES-256-GCM. `chave` must have 32 bytes and `nonce` 12; the result is the
// ciphertext followed by the 16-byte tag.
QByteArray aes256GcmCifrar(QByteArrayView chave, QByteArrayView nonce, QByteArrayView dados,
                           QByteArrayView aad);

// The plaintext, or nothing when the tag does not verify. `cifradoComTag` is
// the ciphertext followed by exactly 16 tag bytes; anything shorter answers
// nothing.
std::optional<QByteArray> aes256GcmDecifrar(QByteArrayView chave, QByteArrayView nonce,
                                            QByteArrayView cifradoComTag, QByteArrayView aad);

} // namespace vallora::cripto
