/*
 * Wraps OpenSSL's libcrypto for random bytes, SHA-256, PBKDF2 and AES-256-GCM over QByteArray. A
 * typical path derives a key with PBKDF2, seals a text into ciphertext plus tag, and later opens
 * it with the same key, nonce and additional data. The functions share no state: each GCM call
 * builds and frees its own context. Library failures and bad sizes of key or nonce come out as
 * exceptions, while a tag that does not match is an ordinary empty result.
 */
#include "shared/backup/cripto_arquivo.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace vallora::cripto_arquivo {

namespace {

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The unique_ptr owns the context, so it is freed on each way out, including when `exigir` throws
// halfway through a sealing.
Contexto novoContexto() {
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) {
        throw std::runtime_error("EVP_CIPHER_CTX_new falhou");
    }
    return ctx;
}

const unsigned char* u(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.constData());
}
// The mutable overload goes through data(), which detaches a shared QByteArray, so writing through
// the pointer cannot change another copy of it.
unsigned char* u(QByteArray& b) {
    return reinterpret_cast<unsigned char*>(b.data());
}

// The OpenSSL calls checked here return 1 on success, so callers compare with 1 rather than test
// for non-zero, and a negative error code counts as a failure too.
void exigir(bool ok, const char* oQue) {
    if (!ok) {
        throw std::runtime_error(oQue);
    }
}

// OpenSSL receives bare pointers for the key and the nonce and would read 32 and 12 bytes whatever
// the arrays hold, so the sizes are checked before a context is created.
void conferirChaveENonce(const QByteArray& chave, const QByteArray& nonce) {
    if (chave.size() != tamanhoChave || nonce.size() != tamanhoNonce) {
        throw std::invalid_argument("chave ou nonce de tamanho errado");
    }
}

} // namespace

EstadoDaThreadOpenSsl::~EstadoDaThreadOpenSsl() {
    // The call acts on the thread that runs this destructor, so the object has to be destroyed on
    // the worker that used OpenSSL.
    OPENSSL_thread_stop();
}

QByteArray bytesAleatorios(int n) {
    QByteArray saida(n, Qt::Uninitialized);
    // With n equal to 0 the empty array is returned without asking the generator.
    if (n > 0) {
        exigir(RAND_bytes(u(saida), n) == 1, "RAND_bytes falhou");
    }
    return saida;
}

QByteArray sha256(const QByteArray& dados) {
    QByteArray saida(32, Qt::Uninitialized);
    unsigned int tamanho = 0;
    exigir(EVP_Digest(dados.constData(), static_cast<size_t>(dados.size()), u(saida), &tamanho,
                      EVP_sha256(), nullptr) == 1,
           "EVP_Digest falhou");
    return saida;
}

QString sha256Hex(const QByteArray& dados) {
    return QString::fromLatin1(sha256(dados).toHex());
}

QByteArray pbkdf2Sha256(const QByteArray& senha, const QByteArray& sal, int iteracoes,
                        int tamanho) {
    // Wrong arguments are told apart from a failure inside OpenSSL: invalid_argument here,
    // runtime_error from `exigir` below.
    if (iteracoes < 1 || tamanho < 1) {
        throw std::invalid_argument("parâmetros de PBKDF2 inválidos");
    }
    QByteArray chave(tamanho, Qt::Uninitialized);
    exigir(PKCS5_PBKDF2_HMAC(senha.constData(), static_cast<int>(senha.size()), u(sal),
                             static_cast<int>(sal.size()), iteracoes, EVP_sha256(), tamanho,
                             u(chave)) == 1,
           "PKCS5_PBKDF2_HMAC falhou");
    return chave;
}

Selado aesGcmCifrar(const QByteArray& chave, const QByteArray& nonce, const QByteArray& texto,
                    const QByteArray& aad) {
    conferirChaveENonce(chave, nonce);
    auto ctx = novoContexto();
    exigir(EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1,
           "EncryptInit");
    // The nonce length has to be set after the cipher is chosen and before the nonce is given,
    // hence the initialisation in two steps.
    exigir(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, tamanhoNonce, nullptr) == 1,
           "SET_IVLEN");
    exigir(EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, u(chave), u(nonce)) == 1,
           "EncryptInit chave");
    int n = 0;
    if (!aad.isEmpty()) {
        // A null output pointer is what marks these bytes as additional data: they enter the tag
        // but produce no ciphertext. They must go in before the text.
        exigir(EVP_EncryptUpdate(ctx.get(), nullptr, &n, u(aad), static_cast<int>(aad.size())) == 1,
               "EncryptUpdate aad");
    }
    Selado s;
    s.cifrado = QByteArray(texto.size(), Qt::Uninitialized);
    qsizetype escrito = 0;
    // EVP takes int lengths: feed large inputs in slices.
    constexpr qsizetype fatia = 1 << 30;
    // A text of 2.5 GiB takes three turns: 1 GiB, 1 GiB and 0.5 GiB. An empty text takes none, and
    // the tag then covers the additional data alone.
    for (qsizetype pos = 0; pos < texto.size(); pos += fatia) {
        const int len = static_cast<int>(std::min(fatia, texto.size() - pos));
        exigir(EVP_EncryptUpdate(ctx.get(), u(s.cifrado) + escrito, &n, u(texto) + pos, len) == 1,
               "EncryptUpdate");
        escrito += n;
    }
    exigir(EVP_EncryptFinal_ex(ctx.get(), u(s.cifrado) + escrito, &n) == 1, "EncryptFinal");
    escrito += n;
    s.cifrado.resize(escrito);
    s.tag = QByteArray(tamanhoTag, Qt::Uninitialized);
    // The tag exists only once EncryptFinal has run, so it is read last.
    exigir(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tamanhoTag, s.tag.data()) == 1,
           "GET_TAG");
    return s;
}

std::optional<QByteArray> aesGcmDecifrar(const QByteArray& chave, const QByteArray& nonce,
                                         const QByteArray& cifrado, const QByteArray& tag,
                                         const QByteArray& aad) {
    conferirChaveENonce(chave, nonce);
    // A tag of another length gives the same empty result as one that does not match, whereas a
    // key or nonce of the wrong size throws.
    if (tag.size() != tamanhoTag) {
        return std::nullopt;
    }
    auto ctx = novoContexto();
    exigir(EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1,
           "DecryptInit");
    exigir(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, tamanhoNonce, nullptr) == 1,
           "SET_IVLEN");
    exigir(EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, u(chave), u(nonce)) == 1,
           "DecryptInit chave");
    int n = 0;
    if (!aad.isEmpty()) {
        exigir(EVP_DecryptUpdate(ctx.get(), nullptr, &n, u(aad), static_cast<int>(aad.size())) == 1,
               "DecryptUpdate aad");
    }
    QByteArray texto(cifrado.size(), Qt::Uninitialized);
    qsizetype escrito = 0;
    constexpr qsizetype fatia = 1 << 30;
    for (qsizetype pos = 0; pos < cifrado.size(); pos += fatia) {
        const int len = static_cast<int>(std::min(fatia, cifrado.size() - pos));
        exigir(EVP_DecryptUpdate(ctx.get(), u(texto) + escrito, &n, u(cifrado) + pos, len) == 1,
               "DecryptUpdate");
        escrito += n;
    }
    // The control call takes a non-const pointer, so it is given a copy and the caller's tag stays
    // untouched.
    QByteArray tagCopia = tag;
    exigir(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tamanhoTag, tagCopia.data()) == 1,
           "SET_TAG");
    // This is where the tag is checked. Until it passes, `texto` holds unauthenticated bytes, so a
    // failure drops the buffer instead of returning any of it.
    if (EVP_DecryptFinal_ex(ctx.get(), u(texto) + escrito, &n) != 1) {
        return std::nullopt;
    }
    escrito += n;
    texto.resize(escrito);
    return texto;
}

} // namespace vallora::cripto_arquivo
