#pragma once

// Thin wrappers over OpenSSL's libcrypto for the primitives of the
// local-network channel, the backup file and the profile PIN. Every function is
// pure and thread-safe, so it can run on a worker. They throw
// std::runtime_error when the library itself fails (never for bad input of an
// authenticated decryption, which answers nothing).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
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

inline constexpr qsizetype tamanhoChaveAes = 32;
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

// The same AES-256-GCM with the tag kept apart from the ciphertext, as the
// backup file stores them.
struct SeladoGcm {
    QByteArray cifrado;
    QByteArray tag;
};
SeladoGcm aes256GcmCifrarSeparado(QByteArrayView chave, QByteArrayView nonce, QByteArrayView dados,
                                  QByteArrayView aad);
// Nothing when the tag does not verify or is not exactly 16 bytes.
std::optional<QByteArray> aes256GcmDecifrarSeparado(QByteArrayView chave, QByteArrayView nonce,
                                                    QByteArrayView cifrado, QByteArrayView tag,
                                                    QByteArrayView aad);

// The same AES-256-GCM over data that comes in pieces: the pieces' output
// (as long as each piece) is that of the whole at once. `Cifrador` gives the
// tag at the end; `Decifrador` says at the end whether the tag verifies
// (what it gave before is not to be trusted until then).
class GcmEmPartes {
public:
    enum class Sentido { cifrar, decifrar };
    GcmEmPartes(Sentido sentido, QByteArrayView chave, QByteArrayView nonce, QByteArrayView aad);
    ~GcmEmPartes();
    GcmEmPartes(const GcmEmPartes&) = delete;
    GcmEmPartes& operator=(const GcmEmPartes&) = delete;

    // Writes `entrada.size()` bytes at `saida` (which may be `entrada`).
    void atualizar(QByteArrayView entrada, char* saida);
    // Sealing: the 16-byte tag.
    QByteArray tag();
    // Opening: true when `tag` (exactly 16 bytes) verifies.
    bool verificar(QByteArrayView tag);

private:
    void* _ctx;
    Sentido _sentido;
};

QByteArray sha256(QByteArrayView dados);

// The same digest of data that comes in pieces.
class Sha256EmPartes {
public:
    Sha256EmPartes();
    ~Sha256EmPartes();
    Sha256EmPartes(const Sha256EmPartes&) = delete;
    Sha256EmPartes& operator=(const Sha256EmPartes&) = delete;

    void atualizar(QByteArrayView dados);
    // The 32 bytes of the digest of everything given; nothing more may be
    // given.
    QByteArray resultado();

private:
    void* _ctx;
};
// The digest as 64 lowercase hexadecimal digits.
QString sha256Hex(QByteArrayView dados);

// PBKDF2 with HMAC-SHA256; `tamanho` bytes of key.
QByteArray pbkdf2Sha256(QByteArrayView senha, QByteArrayView sal, int iteracoes,
                        int tamanho = tamanhoChaveAes);

// Held for the length of a job on a pool worker that calls into OpenSSL:
// releases the state OpenSSL keeps per thread (random generators, error
// queue), which it would otherwise free only when the worker thread exits.
class EstadoDaThreadOpenSsl {
public:
    EstadoDaThreadOpenSsl() = default;
    ~EstadoDaThreadOpenSsl();
    EstadoDaThreadOpenSsl(const EstadoDaThreadOpenSsl&) = delete;
    EstadoDaThreadOpenSsl& operator=(const EstadoDaThreadOpenSsl&) = delete;
};

} // namespace vallora::cripto
