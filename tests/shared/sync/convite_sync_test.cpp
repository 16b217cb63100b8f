/*
 * Checks the QR invitation text in both directions: paraQr writes it, and interpretar reads it
 * back or returns an empty optional. conviteFixo supplies one known invitation, which the tests
 * compare as literal text, as a round trip and as the base for damaged variants. The com lambda
 * replaces or drops a single parameter, so a refusal can be pinned to that parameter. The last two
 * tests cover the expiry boundary and the cleaning of refusal text received from the other device.
 */
#include "domain/impressao.h"
#include "shared/sync/cliente_sync.h"
#include "shared/sync/convite_sync.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace vallora {
namespace {

QByteArray segredoFixo() {
    QByteArray s(32, Qt::Uninitialized);
    // From i = 16 on the sum passes 0xFF and the cast keeps the low byte, so the secret is F0..FF
    // followed by 00..0F.
    for (int i = 0; i < 32; ++i) {
        s[i] = static_cast<char>(0xF0 + i); // bytes that give "-" and "_" in Base64url
    }
    return s;
}

ConviteSync conviteFixo() {
    return ConviteSync{QStringLiteral("192.168.0.10"), 51234, segredoFixo(),
                       QStringLiteral("0194f0a2-7c3e-7b21-9d4e-3a5b6c7d8e9f"),
                       Instante::deMilissegundos(1767139200123)};
}

TEST(ConviteSyncTest, TextoDoQrNaOrdemECodificado) {
    const QString texto = conviteFixo().paraQr();
    // The 32-byte secret encodes to 44 characters ending in one "=", which has to appear as %3D
    // inside the query.
    EXPECT_EQ(texto, QStringLiteral("estbk://sync?v=1&h=192.168.0.10&p=51234"
                                    "&s=8PHy8_T19vf4-fr7_P3-_wABAgMEBQYHCAkKCwwNDg8%3D"
                                    "&e=0194f0a2-7c3e-7b21-9d4e-3a5b6c7d8e9f&x=1767139200123"));
    EXPECT_TRUE(texto.startsWith(u"estbk://sync?v=1&h=192.168.0.10&p=51234&s="));

    // A value with the query's own delimiters cannot split it.
    ConviteSync estranho = conviteFixo();
    estranho.estacionamentoId = QStringLiteral("a&x=1 b=ç");
    const QString t2 = estranho.paraQr();
    EXPECT_TRUE(t2.contains(QStringLiteral("&e=a%26x%3D1%20b%3D%C3%A7&x=1767139200123")))
        << t2.toStdString();
    // An empty optional compares unequal to a value, so this also fails when the text is refused.
    EXPECT_EQ(ConviteSync::interpretar(t2), estranho);
}

TEST(ConviteSyncTest, IdaEVolta) {
    // arg looks for %1 in the wrapper, not in the inserted text, so the %3D of the invitation
    // survives.
    for (const QString& envoltorio : {QStringLiteral("%1"), QStringLiteral("  \n%1\r\n\t ")}) {
        const ConviteSync c = conviteFixo();
        const auto lido = ConviteSync::interpretar(envoltorio.arg(c.paraQr()));
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(*lido, c);
    }
    // Scheme and host in capitals are the same invitation.
    QString maiusculo = conviteFixo().paraQr();
    // Just these two parts change case; the Base64url secret is case-sensitive.
    maiusculo.replace(QStringLiteral("estbk://sync"), QStringLiteral("ESTBK://SyNc"));
    EXPECT_EQ(ConviteSync::interpretar(maiusculo), conviteFixo());
    // A fresh secret has 32 bytes and differs each time.
    const QByteArray a = ConviteSync::novoSegredo();
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, ConviteSync::novoSegredo());
}

TEST(ConviteSyncTest, TextosQueNaoSaoConvite) {
    const QString base = conviteFixo().paraQr();
    const QUrl url(base);
    const QUrlQuery original(url);
    // Rebuilds the text with one parameter replaced (nullopt: removed).
    const auto com = [&](const QString& chave, std::optional<QString> valor) {
        QStringList partes;
        // FullyEncoded keeps the escapes as written and valor is inserted raw, so callers pass
        // text that is already encoded, such as "%C3".
        for (const auto& [k, v] : original.queryItems(QUrl::FullyEncoded)) {
            if (k != chave) {
                partes << k + u'=' + v;
            } else if (valor) {
                partes << k + u'=' + *valor;
            }
        }
        // Joining strings instead of going through QUrl lets malformed escapes reach interpretar
        // unchanged.
        return QStringLiteral("estbk://sync?") + partes.join(u'&');
    };
    // With padding, 31, 32 and 33 bytes all give 44 Base64 characters, so the length of the text
    // cannot tell them apart; the decoded size has to be checked.
    const QString s31 =
        QString::fromLatin1(QByteArray(31, 'a').toBase64(QByteArray::Base64UrlEncoding));
    const QString s33 =
        QString::fromLatin1(QByteArray(33, 'a').toBase64(QByteArray::Base64UrlEncoding));
    struct Caso {
        const char* nome;
        QString texto;
    };
    // In the last x case, 9223372036854776 ms times 1000 is 9223372036854776000, just above the
    // signed 64-bit maximum of 9223372036854775807.
    const QList<Caso> casos = {
        {"other scheme", QString(base).replace(QStringLiteral("estbk:"), QStringLiteral("http:"))},
        {"other host", QString(base).replace(QStringLiteral("//sync"), QStringLiteral("//sinc"))},
        {"v=2", com("v", "2")},
        {"v missing", com("v", std::nullopt)},
        {"secret of 31 bytes", com("s", s31)},
        {"secret of 33 bytes", com("s", s33)},
        {"secret not Base64", com("s", "%%%")},
        {"secret missing", com("s", std::nullopt)},
        {"port 0", com("p", "0")},
        {"port 65536", com("p", "65536")},
        {"port not a number", com("p", "12a")},
        {"port missing", com("p", std::nullopt)},
        {"empty h", com("h", "")},
        {"h missing", com("h", std::nullopt)},
        {"h a name", com("h", "example.com")},
        {"h IPv6", com("h", "%3A%3A1")},
        {"h with a part over 255", com("h", "192.168.0.256")},
        {"h short form", com("h", "127.1")},
        {"e missing", com("e", std::nullopt)},
        // Escapes that do not decode as UTF-8.
        {"e a lone lead byte", com("e", "%C3")},
        {"e a lead byte before ASCII", com("e", "%C3%28")},
        {"e an encoded surrogate", com("e", "%ED%A0%80")},
        {"e byte FF", com("e", "abc%FF")},
        {"e an overlong slash", com("e", "%C0%AF")},
        {"h a lone lead byte", com("h", "10.0.0.1%C3")},
        {"v a lone lead byte", com("v", "1%C3")},
        {"x missing", com("x", std::nullopt)},
        {"x not an integer", com("x", "12.5")},
        {"x beyond microseconds", com("x", "9223372036854776")},
        {"empty text", ""},
        {"plain text", "ABC-1234"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(ConviteSync::interpretar(c.texto).has_value()) << c.texto.toStdString();
    }
    // The limits that are still accepted.
    EXPECT_TRUE(ConviteSync::interpretar(com("p", "1")).has_value());
    EXPECT_TRUE(ConviteSync::interpretar(com("p", "65535")).has_value());
    // An empty e is accepted although a missing e is refused above; h is refused in both cases.
    EXPECT_TRUE(ConviteSync::interpretar(com("e", "")).has_value());
    EXPECT_TRUE(ConviteSync::interpretar(com("h", "10.0.0.1")).has_value());
    const auto acentuado = ConviteSync::interpretar(com("e", "S%C3%A3o%20Jo%C3%A3o%E2%80%A6"));
    ASSERT_TRUE(acentuado.has_value());
    EXPECT_EQ(acentuado->estacionamentoId, u"São João\u2026");
}

TEST(ConviteSyncTest, ExpiraNoProprioInstante) {
    const ConviteSync c = conviteFixo();
    // The boundary is inclusive: one tick before is still valid, the expiry instant itself is not.
    EXPECT_FALSE(c.expirado(c.expiraEm - Duracao(1)));
    EXPECT_TRUE(c.expirado(c.expiraEm));
    EXPECT_TRUE(c.expirado(c.expiraEm + Duracao(1)));
}

TEST(ConviteSyncTest, TextoDeRecusaDoOutroAparelho) {
    EXPECT_EQ(ClienteSync::textoRecusa("  Nome em uso.\n"), "Nome em uso.");
    // Malformed UTF-8 is replaced, never rejected.
    EXPECT_EQ(ClienteSync::textoRecusa("a\xff"
                                       "b"),
              QStringLiteral("a\uFFFDb"));
    // Long texts are cut; a character outside the BMP is never split.
    const QString longo = QString(299, u'x') + QString::fromUtf8("\U0001F697") + QString(50, u'y');
    const QString cortado = ClienteSync::textoRecusa(longo.toUtf8());
    EXPECT_EQ(cortado, QString(299, u'x'));
    EXPECT_EQ(ClienteSync::textoRecusa(QByteArray(10'000'000, 'z')).size(),
              ClienteSync::limiteTextoRecusa);
    // Nothing to show: the generic sentence.
    EXPECT_EQ(ClienteSync::textoRecusa(" \n "),
              "O outro aparelho não conseguiu concluir a sincronização.");
}

} // namespace
} // namespace vallora
