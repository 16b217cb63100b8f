#pragma once

// The cryptographic primitives of the backup file (PBKDF2, AES-256-GCM,
// SHA-256), over OpenSSL's libcrypto. Every function is pure and thread-safe,
// so it can run on a worker.

#include <QByteArray>
#include <QString>
#include <optional>

namespace vallora::cripto_arquivo {

// Sizes fixed by the formats that use AES-256-GCM.
inline constexpr int tamanhoChave = 32;
inline constexpr int tamanhoNonce = 12;
inline constexpr int tamanhoTag = 16;

// `n` bytes from the operating system's secure random source.
QByteArray bytesAleatorios(int n);

QByteArray sha256(const QByteArray& dados);
// The digest as 64 lowercase hexadecimal digits.
QString sha256Hex(const QByteArray& dados);

// PBKDF2 with HMAC-SHA256.
QByteArray pbkdf2Sha256(const QByteArray& senha, const QByteArray& sal, int iteracoes,
                        int tamanho = tamanhoChave);

struct Selado {
    QByteArray cifrado;
    QByteArray tag;
};

// AES-256-GCM with a 12-byte nonce and a 16-byte tag.
Selado aesGcmCifrar(const QByteArray& chave, const QByteArray& nonce, const QByteArray& texto,
                    const QByteArray& aad);
// The plaintext, or nothing when the tag does not authenticate. The nonce must
// have 12 bytes and the tag 16 (a shorter tag would weaken the check).
std::optional<QByteArray> aesGcmDecifrar(const QByteArray& chave, const QByteArray& nonce,
                                         const QByteArray& cifrado, const QByteArray& tag,
                                         const QByteArray& aad);

// Held for the length of a job on a pool worker that called into OpenSSL:
// releases the state OpenSSL keeps per thread (random generators, error
// queue), which it would otherwise free only when the worker thread exits.
class EstadoDaThreadOpenSsl {
public:
    EstadoDaThreadOpenSsl() = default;
    ~EstadoDaThreadOpenSsl();
    EstadoDaThreadOpenSsl(const EstadoDaThreadOpenSsl&) = delete;
    EstadoDaThreadOpenSsl& operator=(const EstadoDaThreadOpenSsl&) = delete;
};

} // namespace vallora::cripto_arquivo
