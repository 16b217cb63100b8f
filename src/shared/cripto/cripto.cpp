/*
 * Wraps OpenSSL's EVP calls for key derivation, MACs, digests and AES-256-GCM so that callers deal
 * in Qt byte views and exceptions. The one-shot GCM functions share cifrarGcm and decifrarGcm, so
 * the joined and the separate form follow the same checks and differ in layout alone. The two
 * classes for data in pieces hold one OpenSSL context from constructor to destructor: update calls
 * come first, then a single closing call, which is tag or verificar for GCM and resultado for
 * SHA-256. Such an object must not be used by two threads at once, as its context carries the
 * running state.
 */
#include "shared/cripto/cripto.h"

#include <limits>
#include <memory>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace vallora::cripto {

namespace {

// These deleters let unique_ptr free OpenSSL's handles on every way out, including the exceptions
// thrown halfway through a function.
struct LiberaKdf {
    void operator()(EVP_KDF* k) const { EVP_KDF_free(k); }
};
struct LiberaKdfCtx {
    void operator()(EVP_KDF_CTX* c) const { EVP_KDF_CTX_free(c); }
};
struct LiberaMac {
    void operator()(EVP_MAC* m) const { EVP_MAC_free(m); }
};
struct LiberaMacCtx {
    void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
};
struct LiberaCipherCtx {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Being noreturn, it ends the caller's path: code after a failed check can rely on the handle or
// result being good.
[[noreturn]] void falhaBiblioteca(const char* onde) {
    throw std::runtime_error(std::string("libcrypto: ") + onde);
}

// OpenSSL's parameter API takes non-const pointers to buffers it only reads.
void* semConst(QByteArrayView v) {
    // An empty view may hold a null pointer; OpenSSL then gets a real address with size zero
    // instead.
    static unsigned char vazio = 0;
    return v.isEmpty() ? static_cast<void*>(&vazio)
                       : const_cast<void*>(static_cast<const void*>(v.data()));
}

const unsigned char* bytes(QByteArrayView v) {
    return reinterpret_cast<const unsigned char*>(v.data());
}

int comoInt(qsizetype n) {
    // The cipher calls take int lengths. Without this check a size of 2^32 + 5 would be cut to 5
    // and most of the data silently skipped.
    if (n < 0 || n > std::numeric_limits<int>::max())
        throw std::length_error("buffer too large for libcrypto");
    return static_cast<int>(n);
}

// Feeds `dados` in pieces that fit an int.
template <typename F> void emPedacos(QByteArrayView dados, F&& f) {
    // 1 << 30 is 1 GiB, below the int limit of 2^31 - 1. With 2.5 GiB, `f` gets pieces of 1, 1 and
    // 0.5 GiB in order; with empty data it isn't called at all.
    constexpr qsizetype pedaco = 1 << 30;
    for (qsizetype i = 0; i < dados.size(); i += pedaco)
        f(dados.sliced(i, std::min(pedaco, dados.size() - i)));
}

} // namespace

QByteArray hkdfSha256(QByteArrayView ikm, QByteArrayView sal, QByteArrayView info,
                      qsizetype tamanho) {
    std::unique_ptr<EVP_KDF, LiberaKdf> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr));
    if (!kdf)
        falhaBiblioteca("HKDF indisponível");
    std::unique_ptr<EVP_KDF_CTX, LiberaKdfCtx> ctx(EVP_KDF_CTX_new(kdf.get()));
    if (!ctx)
        falhaBiblioteca("EVP_KDF_CTX_new");

    // A writable array, because the parameter constructor takes a plain char*. The length 0 passed
    // with it makes OpenSSL measure the string itself. It must live until the derivation has run,
    // since the parameter holds just its address.
    char digest[] = "SHA256";
    // Four parameters and the end marker fill the array exactly; one more parameter needs a larger
    // array.
    OSSL_PARAM params[5];
    int n = 0;
    params[n++] = OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0);
    params[n++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, semConst(ikm),
                                                    static_cast<size_t>(ikm.size()));
    // An empty salt is the RFC's "not provided": HMAC with a key of zeros.
    params[n++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, semConst(sal),
                                                    static_cast<size_t>(sal.size()));
    params[n++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, semConst(info),
                                                    static_cast<size_t>(info.size()));
    params[n] = OSSL_PARAM_construct_end();

    // The buffer's size is also the length asked of HKDF. The standard caps that at 255 blocks of
    // 32 bytes, 8160 in all; beyond it the derivation fails and this throws.
    QByteArray saida(tamanho, Qt::Uninitialized);
    if (EVP_KDF_derive(ctx.get(), reinterpret_cast<unsigned char*>(saida.data()),
                       static_cast<size_t>(saida.size()), params) != 1)
        falhaBiblioteca("EVP_KDF_derive");
    return saida;
}

QByteArray hmacSha256(QByteArrayView chave, QByteArrayView dados) {
    std::unique_ptr<EVP_MAC, LiberaMac> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    if (!mac)
        falhaBiblioteca("HMAC indisponível");
    std::unique_ptr<EVP_MAC_CTX, LiberaMacCtx> ctx(EVP_MAC_CTX_new(mac.get()));
    if (!ctx)
        falhaBiblioteca("EVP_MAC_CTX_new");
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    if (EVP_MAC_init(ctx.get(), bytes(chave), static_cast<size_t>(chave.size()), params) != 1)
        falhaBiblioteca("EVP_MAC_init");
    // No data means no update call, and the result is then the MAC of the empty message.
    emPedacos(dados, [&](QByteArrayView p) {
        if (EVP_MAC_update(ctx.get(), bytes(p), static_cast<size_t>(p.size())) != 1)
            falhaBiblioteca("EVP_MAC_update");
    });
    QByteArray saida(32, Qt::Uninitialized);
    size_t escrito = 0;
    if (EVP_MAC_final(ctx.get(), reinterpret_cast<unsigned char*>(saida.data()), &escrito,
                      static_cast<size_t>(saida.size())) != 1 ||
        escrito != 32)
        falhaBiblioteca("EVP_MAC_final");
    return saida;
}

QByteArray bytesAleatorios(qsizetype tamanho) {
    QByteArray saida(tamanho, Qt::Uninitialized);
    // A size of zero answers an empty array without calling OpenSSL. The generator's result must
    // be checked: on failure the uninitialized buffer would otherwise pass for random bytes.
    if (tamanho > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(saida.data()), comoInt(tamanho)) != 1)
        falhaBiblioteca("RAND_bytes");
    return saida;
}

namespace {

// AES-256-GCM over `dados` into `saida` (room for dados.size() bytes: GCM
// keeps the length) and the 16-byte tag into `tag`.
void cifrarGcm(QByteArrayView chave, QByteArrayView nonce, QByteArrayView dados, QByteArrayView aad,
               unsigned char* saida, unsigned char* tag) {
    // OpenSSL gets the key and nonce as bare pointers and reads 32 and 12 bytes whatever the views
    // hold, so a shorter view would be read past its end.
    if (chave.size() != tamanhoChaveAes || nonce.size() != tamanhoNonceGcm)
        throw std::invalid_argument("AES-256-GCM: chave de 32 e nonce de 12 bytes");
    std::unique_ptr<EVP_CIPHER_CTX, LiberaCipherCtx> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        falhaBiblioteca("EVP_CIPHER_CTX_new");
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(chave), bytes(nonce)) != 1)
        falhaBiblioteca("EVP_EncryptInit_ex");
    int n = 0;
    // A null output pointer marks these bytes as additional data: covered by the tag but not
    // encrypted. They must all go in before the first byte of `dados`.
    emPedacos(aad, [&](QByteArrayView p) {
        if (EVP_EncryptUpdate(ctx.get(), nullptr, &n, bytes(p), comoInt(p.size())) != 1)
            falhaBiblioteca("EVP_EncryptUpdate (aad)");
    });
    qsizetype escrito = 0;
    emPedacos(dados, [&](QByteArrayView p) {
        if (EVP_EncryptUpdate(ctx.get(), saida + escrito, &n, bytes(p), comoInt(p.size())) != 1)
            falhaBiblioteca("EVP_EncryptUpdate");
        // `n` is the count of the last call alone; the running total is a qsizetype because it can
        // pass what an int holds.
        escrito += n;
    });
    // GCM has no padding, so this adds no output, but it completes the tag, which can be read only
    // afterwards.
    if (EVP_EncryptFinal_ex(ctx.get(), saida + escrito, &n) != 1)
        falhaBiblioteca("EVP_EncryptFinal_ex");
    if (escrito + n != dados.size())
        falhaBiblioteca("EVP_EncryptFinal_ex (tamanho)");
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tamanhoTagGcm, tag) != 1)
        falhaBiblioteca("EVP_CTRL_GCM_GET_TAG");
}

// Wrong sizes answer nothing here, while sealing throws for them: when opening, they may come from
// the data received, and the caller handles them like a tag that doesn't verify.
std::optional<QByteArray> decifrarGcm(QByteArrayView chave, QByteArrayView nonce,
                                      QByteArrayView cifrado, QByteArrayView tag,
                                      QByteArrayView aad) {
    // Only full-length tags: GCM would accept a shorter one and check fewer
    // bytes.
    if (chave.size() != tamanhoChaveAes || nonce.size() != tamanhoNonceGcm ||
        tag.size() != tamanhoTagGcm)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, LiberaCipherCtx> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        falhaBiblioteca("EVP_CIPHER_CTX_new");
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(chave), bytes(nonce)) != 1)
        falhaBiblioteca("EVP_DecryptInit_ex");
    int n = 0;
    emPedacos(aad, [&](QByteArrayView p) {
        if (EVP_DecryptUpdate(ctx.get(), nullptr, &n, bytes(p), comoInt(p.size())) != 1)
            falhaBiblioteca("EVP_DecryptUpdate (aad)");
    });
    // This fills with plaintext before the tag has been checked, so it must not leave the function
    // until the final call below accepts.
    QByteArray saida(cifrado.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(saida.data());
    qsizetype escrito = 0;
    emPedacos(cifrado, [&](QByteArrayView p) {
        if (EVP_DecryptUpdate(ctx.get(), out + escrito, &n, bytes(p), comoInt(p.size())) != 1)
            falhaBiblioteca("EVP_DecryptUpdate");
        escrito += n;
    });
    // The expected tag has to be in the context before the final call, which compares it. OpenSSL
    // takes a non-const pointer but copies from it.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tamanhoTagGcm,
                            const_cast<char*>(tag.data())) != 1)
        falhaBiblioteca("EVP_CTRL_GCM_SET_TAG");
    // A failure here means that the key, nonce, ciphertext, additional data or tag doesn't match.
    // That is an expected answer, not a library error, hence no exception.
    if (EVP_DecryptFinal_ex(ctx.get(), out + escrito, &n) != 1)
        return std::nullopt;
    escrito += n;
    saida.resize(escrito);
    return saida;
}

} // namespace

// The nonce is the caller's to choose and must never repeat under the same key: GCM loses both its
// secrecy and its protection against forgery when it does.
QByteArray aes256GcmCifrar(QByteArrayView chave, QByteArrayView nonce, QByteArrayView dados,
                           QByteArrayView aad) {
    // For 100 bytes of data the result has 116: the ciphertext in bytes 0 to 99 and the tag from
    // byte 100.
    QByteArray saida(dados.size() + tamanhoTagGcm, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(saida.data());
    cifrarGcm(chave, nonce, dados, aad, out, out + dados.size());
    return saida;
}

std::optional<QByteArray> aes256GcmDecifrar(QByteArrayView chave, QByteArrayView nonce,
                                            QByteArrayView cifradoComTag, QByteArrayView aad) {
    // Keeps the split below from going negative. Exactly 16 bytes is valid input: an empty
    // ciphertext whose tag is still checked against the additional data.
    if (cifradoComTag.size() < tamanhoTagGcm)
        return std::nullopt;
    return decifrarGcm(chave, nonce, cifradoComTag.first(cifradoComTag.size() - tamanhoTagGcm),
                       cifradoComTag.last(tamanhoTagGcm), aad);
}

SeladoGcm aes256GcmCifrarSeparado(QByteArrayView chave, QByteArrayView nonce, QByteArrayView dados,
                                  QByteArrayView aad) {
    // Both arrays get their full size first, because cifrarGcm writes through raw pointers and
    // can't grow them.
    SeladoGcm selado{QByteArray(dados.size(), Qt::Uninitialized),
                     QByteArray(tamanhoTagGcm, Qt::Uninitialized)};
    cifrarGcm(chave, nonce, dados, aad, reinterpret_cast<unsigned char*>(selado.cifrado.data()),
              reinterpret_cast<unsigned char*>(selado.tag.data()));
    return selado;
}

std::optional<QByteArray> aes256GcmDecifrarSeparado(QByteArrayView chave, QByteArrayView nonce,
                                                    QByteArrayView cifrado, QByteArrayView tag,
                                                    QByteArrayView aad) {
    return decifrarGcm(chave, nonce, cifrado, tag, aad);
}

GcmEmPartes::GcmEmPartes(Sentido sentido, QByteArrayView chave, QByteArrayView nonce,
                         QByteArrayView aad)
    : _ctx(nullptr)
    , _sentido(sentido) {
    if (chave.size() != tamanhoChaveAes || nonce.size() != tamanhoNonceGcm)
        throw std::invalid_argument("AES-256-GCM: chave de 32 e nonce de 12 bytes");
    // The local pointer owns the context until the end, since the destructor doesn't run for an
    // object whose constructor throws.
    std::unique_ptr<EVP_CIPHER_CTX, LiberaCipherCtx> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        falhaBiblioteca("EVP_CIPHER_CTX_new");
    const bool cifra = sentido == Sentido::cifrar;
    if ((cifra
             ? EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(chave), bytes(nonce))
             : EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(chave),
                                  bytes(nonce))) != 1)
        falhaBiblioteca("EVP_CipherInit_ex");
    int n = 0;
    // The additional data is taken whole here because GCM accepts none once data has started;
    // atualizar has no way to add any.
    emPedacos(aad, [&](QByteArrayView p) {
        if ((cifra ? EVP_EncryptUpdate(ctx.get(), nullptr, &n, bytes(p), comoInt(p.size()))
                   : EVP_DecryptUpdate(ctx.get(), nullptr, &n, bytes(p), comoInt(p.size()))) != 1)
            falhaBiblioteca("EVP_CipherUpdate (aad)");
    });
    // Nothing can throw from here on, so ownership passes to _ctx, which the destructor frees.
    _ctx = ctx.release();
}

GcmEmPartes::~GcmEmPartes() {
    EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(_ctx));
}

// May be called any number of times, with pieces of any length cut at any point. `saida` is where
// this piece's output starts, not the whole's, so the caller moves it along between calls.
void GcmEmPartes::atualizar(QByteArrayView entrada, char* saida) {
    auto* ctx = static_cast<EVP_CIPHER_CTX*>(_ctx);
    qsizetype escrito = 0;
    emPedacos(entrada, [&](QByteArrayView p) {
        int n = 0;
        auto* out = reinterpret_cast<unsigned char*>(saida) + escrito;
        if ((_sentido == Sentido::cifrar
                 ? EVP_EncryptUpdate(ctx, out, &n, bytes(p), comoInt(p.size()))
                 : EVP_DecryptUpdate(ctx, out, &n, bytes(p), comoInt(p.size()))) != 1)
            falhaBiblioteca("EVP_CipherUpdate");
        escrito += n;
    });
    // GCM is a stream: every byte comes out as it goes in.
    if (escrito != entrada.size())
        falhaBiblioteca("EVP_CipherUpdate (tamanho)");
}

// Call it once, after the last atualizar, as the final call closes the stream. On an object made
// for opening it throws.
QByteArray GcmEmPartes::tag() {
    auto* ctx = static_cast<EVP_CIPHER_CTX*>(_ctx);
    // Room for one AES block that the final call might write; GCM writes none, and `n` other than
    // 0 counts as a failure.
    unsigned char resto[16];
    int n = 0;
    if (_sentido != Sentido::cifrar || EVP_EncryptFinal_ex(ctx, resto, &n) != 1 || n != 0)
        falhaBiblioteca("EVP_EncryptFinal_ex");
    QByteArray t(tamanhoTagGcm, Qt::Uninitialized);
    if (EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, tamanhoTagGcm, t.data()) != 1)
        falhaBiblioteca("EVP_CTRL_GCM_GET_TAG");
    return t;
}

// Call it once, after all the ciphertext has gone through atualizar. Besides a tag that doesn't
// match, an object made for sealing or a tag of another length also answers false.
bool GcmEmPartes::verificar(QByteArrayView tag) {
    auto* ctx = static_cast<EVP_CIPHER_CTX*>(_ctx);
    if (_sentido != Sentido::decifrar || tag.size() != tamanhoTagGcm)
        return false;
    if (EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, tamanhoTagGcm,
                            const_cast<char*>(tag.data())) != 1)
        falhaBiblioteca("EVP_CTRL_GCM_SET_TAG");
    unsigned char resto[16];
    int n = 0;
    return EVP_DecryptFinal_ex(ctx, resto, &n) == 1;
}

QByteArray sha256(QByteArrayView dados) {
    QByteArray saida(32, Qt::Uninitialized);
    unsigned int tamanho = 0;
    // This call takes a size_t length, so the data needs no cutting into pieces.
    if (EVP_Digest(dados.data(), static_cast<size_t>(dados.size()),
                   reinterpret_cast<unsigned char*>(saida.data()), &tamanho, EVP_sha256(),
                   nullptr) != 1 ||
        tamanho != 32)
        falhaBiblioteca("EVP_Digest");
    return saida;
}

Sha256EmPartes::Sha256EmPartes()
    : _ctx(EVP_MD_CTX_new()) {
    // The context is freed by hand before throwing, because the destructor won't run; freeing a
    // null one does nothing.
    if (!_ctx || EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(_ctx), EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(_ctx));
        falhaBiblioteca("EVP_DigestInit_ex");
    }
}

Sha256EmPartes::~Sha256EmPartes() {
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(_ctx));
}

void Sha256EmPartes::atualizar(QByteArrayView dados) {
    if (EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(_ctx), dados.data(),
                         static_cast<size_t>(dados.size())) != 1)
        falhaBiblioteca("EVP_DigestUpdate");
}

// The final call ends the digest, so this is for one use per object.
QByteArray Sha256EmPartes::resultado() {
    QByteArray saida(32, Qt::Uninitialized);
    unsigned int tamanho = 0;
    if (EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(_ctx),
                           reinterpret_cast<unsigned char*>(saida.data()), &tamanho) != 1 ||
        tamanho != 32)
        falhaBiblioteca("EVP_DigestFinal_ex");
    return saida;
}

QString sha256Hex(QByteArrayView dados) {
    return QString::fromLatin1(sha256(dados).toHex());
}

QByteArray pbkdf2Sha256(QByteArrayView senha, QByteArrayView sal, int iteracoes, int tamanho) {
    // Checked before the buffer is made, so a negative size never reaches it.
    if (iteracoes < 1 || tamanho < 1)
        throw std::invalid_argument("parâmetros de PBKDF2 inválidos");
    QByteArray chave(tamanho, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(senha.data(), comoInt(senha.size()), bytes(sal), comoInt(sal.size()),
                          iteracoes, EVP_sha256(), tamanho,
                          reinterpret_cast<unsigned char*>(chave.data())) != 1)
        falhaBiblioteca("PKCS5_PBKDF2_HMAC");
    return chave;
}

// Locals are destroyed in reverse order, so declare this one first in a job: the other OpenSSL
// objects are then gone before the thread's state is released. OpenSSL builds that state again if
// the thread uses it later.
EstadoDaThreadOpenSsl::~EstadoDaThreadOpenSsl() {
    OPENSSL_thread_stop();
}

} // namespace vallora::cripto
