/*
 * Holds the shared cryptography functions to known PBKDF2 keys and SHA-256 digests, and to the
 * rule that AES-256-GCM opens nothing that was altered. The sealing functions used here keep
 * ciphertext and tag apart, so the test can damage either one while the other stays as it was.
 * Every refusal starts from the same good sealing, which is first shown to open.
 */
#include "shared/cripto/cripto.h"
#include "vetores.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::vetores;

TEST(Pbkdf2, ConfereComVetoresConhecidos) {
    // RFC 7914 section 11 gives the first two; the third is the backup's own
    // parameters, computed by Python's cryptography package.
    const auto& lista = vetores().at("pbkdf2");
    // Fatal on purpose: the indexes below need the entries to exist.
    ASSERT_EQ(lista.size(), 3u);
    // Sixteen hex digits are the key's first eight bytes, written here so the vector file is
    // checked too.
    EXPECT_EQ(lista[0].at("chave").get<std::string>().substr(0, 16), "55ac046e56e3089f");
    EXPECT_EQ(lista[1].at("chave").get<std::string>().substr(0, 16), "4ddcd8f60b98be21");
    for (const auto& v : lista) {
        const QByteArray senha = QByteArray::fromHex(QByteArray::fromStdString(v.at("senha")));
        const QByteArray sal = QByteArray::fromHex(QByteArray::fromStdString(v.at("sal")));
        const QByteArray esperado = QByteArray::fromHex(QByteArray::fromStdString(v.at("chave")));
        EXPECT_EQ(cripto::pbkdf2Sha256(senha, sal, v.at("iteracoes").get<int>(),
                                       static_cast<int>(esperado.size()))
                      .toHex(),
                  esperado.toHex());
    }
}

TEST(Sha256, HexMinusculoDeSessentaEQuatroDigitos) {
    EXPECT_EQ(cripto::sha256Hex(""),
              QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(cripto::sha256Hex("abc"),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

TEST(AesGcm, AbreSoComTudoIntacto) {
    const QByteArray chave(32, '\x07');
    const QByteArray nonce(12, '\x01');
    const auto s = cripto::aes256GcmCifrarSeparado(chave, nonce, "conteudo", "aad");
    ASSERT_EQ(s.tag.size(), 16);
    EXPECT_EQ(cripto::aes256GcmDecifrarSeparado(chave, nonce, s.cifrado, s.tag, "aad"),
              std::optional<QByteArray>("conteudo"));
    // Key, nonce, ciphertext and tag are right; the associated data differs in case alone.
    EXPECT_FALSE(cripto::aes256GcmDecifrarSeparado(chave, nonce, s.cifrado, s.tag, "AAD"));
    EXPECT_FALSE(
        cripto::aes256GcmDecifrarSeparado(QByteArray(32, '\x08'), nonce, s.cifrado, s.tag, "aad"));
    // A truncated tag is refused outright, not checked on fewer bytes.
    EXPECT_FALSE(cripto::aes256GcmDecifrarSeparado(chave, nonce, s.cifrado, s.tag.left(12), "aad"));
    QByteArray alterado = s.cifrado;
    // Flips one bit and leaves the length alone, so the tag has to catch it.
    alterado[0] = static_cast<char>(alterado[0] ^ 1);
    EXPECT_FALSE(cripto::aes256GcmDecifrarSeparado(chave, nonce, alterado, s.tag, "aad"));
    // Eight bytes in place of twelve: an argument error, reported by exception and not by an empty
    // optional.
    EXPECT_THROW(cripto::aes256GcmCifrarSeparado(chave, nonce.left(8), "x", {}),
                 std::invalid_argument);
}

} // namespace
} // namespace vallora
