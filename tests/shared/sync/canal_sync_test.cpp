/*
 * Pins the sealed format of sync bodies and the rules for opening them. A 32-byte secret yields
 * keys through HKDF; a payload is gzipped, encrypted with AES-256-GCM and laid out as a 12-byte
 * nonce, the ciphertext and a 16-byte tag, with the direction bound in as authenticated data.
 * Opening runs the other way, either whole through `decifrarAgora` or as a stream through
 * `CorpoAberto`, and both ways are held to the same results, limits and failure message. Fixed
 * vectors and a Python reader check the format from outside, while the last groups cover token
 * comparison, the collecting of body chunks and the refusal of repeated nonces.
 */
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/sync/canal_sync.h"
#include "shared/sync/gzip.h"
#include "shared/cripto/cripto.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vallora;

namespace {

// Gives an empty object when the file can't be opened, so callers check the number of entries
// before looping over them.
QJsonObject vetores() {
    QFile f(QStringLiteral(VALLORA_DADOS_SYNC "/vetores_canal.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// A missing field reads as an empty string and so becomes empty bytes, with no error of its own.
QByteArray hex(const QJsonValue& v) {
    return QByteArray::fromHex(v.toString().toLatin1());
}

QByteArray segredoA() {
    // The buffer starts with undefined contents; the loop has to write all 32 positions, giving
    // 00, 01, ... 1f.
    QByteArray s(32, Qt::Uninitialized);
    for (int i = 0; i < 32; ++i)
        s[i] = static_cast<char>(i);
    return s;
}

QByteArray segredoB() {
    return QByteArray(32, '\x5a');
}

// The message of the rule failure that `f` raises, or "" when it raises none.
QString mensagemDe(const std::function<void()>& f) {
    // Other exception types pass through and fail the test, so a failure of the wrong kind isn't
    // mistaken for a rule failure.
    try {
        f();
    } catch (const RegraNegocioException& e) {
        return e.mensagem();
    }
    return {};
}

// Literals kept apart from the class; the first test compares them with `CanalSync`, so a changed
// direction text shows up there.
const QString pedido = QStringLiteral("pedido");
const QString resposta = QStringLiteral("resposta");

// The payload of a body opened as a stream, read in pieces of `pedaco`
// bytes, failing as `decifrarAgora` fails.
QByteArray abrirEmFluxo(const CanalSync& canal, const QByteArray& corpo, const QString& direcao,
                        qint64 limite = -1, qsizetype pedaco = 1000) {
    // Opening can already throw here, while other failures only show in the result of `ler`. A
    // `limite` of -1 leaves the default limit in force; it doesn't mean unlimited.
    const CorpoAberto aberto = CorpoAberto::abrir(canal, corpo, direcao, limite);
    QByteArray payload;
    const bool inteiro = aberto.ler([&](std::istream& entrada) {
        std::string bloco(static_cast<size_t>(pedaco), '\0');
        // The last short read sets the stream's fail state but still delivers bytes, hence the
        // `gcount` check. With 2500 bytes and pieces of 1000, the reads give 1000, 1000 and 500
        // (failed, yet appended), then 0, which ends the loop.
        while (entrada.read(bloco.data(), pedaco) || entrada.gcount() > 0)
            payload.append(bloco.data(), static_cast<qsizetype>(entrada.gcount()));
    });
    // The reader may have received bytes before the failure was known, so what was gathered counts
    // only once `ler` returns true.
    if (!inteiro)
        throw RegraNegocioException(CanalSync::mensagemFalhaAbertura);
    return payload;
}

} // namespace

TEST(CanalSyncConstantes, TextosFixosTemOsTamanhosCombinados) {
    // These texts go into key derivation or into the sealed data, so one stray byte would stop two
    // ends from understanding each other.
    EXPECT_EQ(qstrlen(constantesCanal::prefixoInfo), 11u);
    EXPECT_EQ(qstrlen(constantesCanal::rotuloAutenticacao), 4u);
    EXPECT_EQ(qstrlen(constantesCanal::rotuloCifra), 3u);
    // The label is all that differs between the two derivations; equal labels would give the same
    // key for authentication and encryption.
    EXPECT_STRNE(constantesCanal::rotuloAutenticacao, constantesCanal::rotuloCifra);
    EXPECT_EQ(qstrlen(constantesCanal::direcaoPedido), 6u);
    EXPECT_EQ(qstrlen(constantesCanal::direcaoResposta), 8u);
    EXPECT_EQ(qstrlen(constantesCanal::textoEtiqueta), 15u);
    EXPECT_EQ(CanalSync::direcaoPedido, pedido);
    EXPECT_EQ(CanalSync::direcaoResposta, resposta);
}

TEST(CanalSyncVetores, HkdfDaRfc5869) {
    const QJsonArray casos = vetores().value(QStringLiteral("hkdf")).toArray();
    // Without this check an unreadable vector file would give zero cases and the loop would pass
    // without testing anything.
    ASSERT_EQ(casos.size(), 2);
    for (const auto& c : casos) {
        const QJsonObject o = c.toObject();
        // Compared as hex so that a failure prints readable text instead of raw bytes.
        EXPECT_EQ(
            cripto::hkdfSha256(hex(o["ikm"]), hex(o["sal"]), hex(o["info"]), o["tamanho"].toInt())
                .toHex(),
            hex(o["okm"]).toHex());
    }
    // RFC 5869 A.1, written out from the RFC itself.
    EXPECT_EQ(cripto::hkdfSha256(QByteArray(22, '\x0b'),
                                 QByteArray::fromHex("000102030405060708090a0b0c"),
                                 QByteArray::fromHex("f0f1f2f3f4f5f6f7f8f9"), 42)
                  .toHex(),
              "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b88718"
              "5865");
}

TEST(CanalSyncVetores, ChavesTokenEEtiquetaFixos) {
    const QJsonArray canais = vetores().value(QStringLiteral("canais")).toArray();
    ASSERT_EQ(canais.size(), 2);
    for (const auto& c : canais) {
        const QJsonObject o = c.toObject();
        const QByteArray segredo = hex(o["segredo"]);
        const CanalSync canal(segredo);
        const QByteArray prefixo(constantesCanal::prefixoInfo);
        // Both keys come from the same secret with an empty salt; the info is the 11-byte prefix
        // followed by the label, 15 bytes here and 14 for the cipher key.
        EXPECT_EQ(cripto::hkdfSha256(segredo, {}, prefixo + constantesCanal::rotuloAutenticacao, 32)
                      .toHex(),
                  hex(o["chaveAutenticacao"]).toHex());
        EXPECT_EQ(
            cripto::hkdfSha256(segredo, {}, prefixo + constantesCanal::rotuloCifra, 32).toHex(),
            hex(o["chaveCifra"]).toHex());
        const QString token = canal.idAutenticacaoAgora();
        EXPECT_EQ(token, o["token"].toString());
        // 32 bytes in Base64 take 44 characters ending in a single '='. The length alone wouldn't
        // settle it: 31 bytes also give 44 characters but end in "==", and 33 give 44 with no
        // padding.
        EXPECT_EQ(token.size(), 44);
        EXPECT_TRUE(token.endsWith(u'=') && !token.endsWith(u"=="));
        // The asynchronous form must agree with the direct one; `result()` blocks until the value
        // is there.
        EXPECT_EQ(canal.idAutenticacao().result(), token);
        EXPECT_EQ(CanalSync::etiquetaEquipe(segredo), o["etiqueta"].toString());
    }
    // Frozen literally as well, so that a change of the data file shows too.
    EXPECT_EQ(CanalSync(segredoA()).idAutenticacaoAgora(),
              QStringLiteral("K0IsOov9B6B2n8WUlk40SvelMXH00wUtZMMUkfLm1Ps="));
    EXPECT_EQ(CanalSync::etiquetaEquipe(segredoA()),
              QStringLiteral("906b58823a52dbb1c87590b7962415a9"));
}

TEST(CanalSyncVetores, SelosFixosAbremESaoReproduzidos) {
    const QJsonArray selos = vetores().value(QStringLiteral("selos")).toArray();
    const QJsonArray canais = vetores().value(QStringLiteral("canais")).toArray();
    ASSERT_EQ(selos.size(), 4);
    for (int i = 0; i < selos.size(); ++i) {
        const QJsonObject s = selos[i].toObject();
        // The first three seals belong to the first channel and the fourth to the second, so a
        // seal added to the data file has to respect this order.
        const QByteArray segredo = hex(canais[i < 3 ? 0 : 1].toObject()["segredo"]);
        const CanalSync canal(segredo);
        const QString direcao = s["direcao"].toString();
        EXPECT_EQ(canal.decifrarAgora(hex(s["corpo"]), direcao), hex(s["payload"])) << i;
        // Our gzip is zlib's, as Python's is: on this system (zlib writes the
        // system's code into the gzip header) the whole body is the same.
        EXPECT_EQ(gzip::comprimir(hex(s["payload"])).toHex(), hex(s["gzip"]).toHex()) << i;
        // Sealing is repeatable only because the nonce is given. GCM must not see the same nonce
        // twice under one key, so a chosen nonce is for fixed vectors like these, and
        // `cifrarAgora` picks its own.
        EXPECT_EQ(canal.cifrarComNonce(hex(s["payload"]), direcao, hex(s["nonce"])).toHex(),
                  hex(s["corpo"]).toHex())
            << i;
    }
}

TEST(CanalSync, SegredoPrecisaDe32Bytes) {
    EXPECT_THROW(CanalSync(QByteArray(31, 'a')), std::invalid_argument);
    EXPECT_THROW(CanalSync(QByteArray(33, 'a')), std::invalid_argument);
    // Braces are needed: `CanalSync(QByteArray());` would be parsed as the declaration of a
    // function named QByteArray, and nothing would be constructed or thrown.
    EXPECT_THROW(CanalSync{QByteArray()}, std::invalid_argument);
    EXPECT_NO_THROW(CanalSync(QByteArray(32, 'a')));
}

TEST(CanalSync, MesmoPayloadSelaDiferenteEAmbosAbrem) {
    const CanalSync canal(segredoA());
    const QByteArray payload = QByteArray("{\"hash\":\"x\",\"dados\":{}}").repeated(100);
    const QByteArray a = canal.cifrarAgora(payload, pedido);
    const QByteArray b = canal.cifrarAgora(payload, pedido);
    EXPECT_NE(a, b);
    // The first 12 bytes are the nonce. Payload, key and direction are equal in both calls, so a
    // new nonce is what makes the two bodies differ.
    EXPECT_NE(a.first(12), b.first(12));
    EXPECT_EQ(canal.decifrarAgora(a, pedido), payload);
    EXPECT_EQ(canal.decifrarAgora(b, pedido), payload);
}

TEST(CanalSync, PayloadVazio) {
    const CanalSync canal(segredoA());
    const QByteArray corpo = canal.cifrarAgora({}, resposta);
    // Nonce and tag add 28 bytes to the gzip form. An empty payload still has a gzip header and
    // trailer, so even this body is longer than 28 bytes.
    EXPECT_EQ(corpo.size(), 12 + 16 + gzip::comprimir({}).size());
    EXPECT_EQ(canal.decifrarAgora(corpo, resposta), QByteArray());
}

TEST(CanalSync, CorposAdulteradosFalhamComAMesmaMensagem) {
    const CanalSync canal(segredoA());
    const CanalSync outro(segredoB());
    const QByteArray payload = QByteArray("movimentacoes ").repeated(40);
    const QByteArray corpo = canal.cifrarAgora(payload, pedido);
    const qsizetype n = corpo.size();
    // Flips the lowest bit of one byte in a copy; `i` must be below `n`. The original stays intact
    // for the check at the end of the test.
    auto virado = [&](qsizetype i) {
        QByteArray c = corpo;
        c[i] = static_cast<char>(c[i] ^ 0x01);
        return c;
    };
    // A valid seal of bytes that are not gzip.
    const QByteArray chave =
        cripto::hkdfSha256(segredoA(), {}, QByteArray(constantesCanal::prefixoInfo) + "enc", 32);
    const QByteArray nonce(12, '\x11');
    // The tag of this body is valid, so it gets past decryption and fails only when inflated. The
    // next one goes further still: it loses 3 bytes of the gzip trailer, so the fault lies at the
    // very end of the stream.
    const QByteArray naoGzip = nonce + cripto::aes256GcmCifrar(chave, nonce, "abc", "pedido");
    const QByteArray gzQuebrado =
        nonce +
        cripto::aes256GcmCifrar(chave, nonce, gzip::comprimir(payload).chopped(3), "pedido");

    // `canal` is the channel that tries to open the body, not the one that sealed it; the pointer
    // refers to a local of this test and owns nothing.
    struct Caso {
        const char* nome;
        QByteArray corpo;
        QString direcao;
        const CanalSync* canal;
    };
    // Offsets follow the layout: 0 to 11 nonce, 12 to n-17 ciphertext, n-16 to n-1 tag. 27 bytes
    // can't hold nonce and tag, while 28 can, with an empty ciphertext, and must then fail on the
    // tag.
    const Caso casos[] = {
        {"nonce alterado", virado(0), pedido, &canal},
        {"ultimo byte do nonce", virado(11), pedido, &canal},
        {"cifrado alterado", virado(12), pedido, &canal},
        {"meio do cifrado", virado(n / 2), pedido, &canal},
        {"tag alterada", virado(n - 1), pedido, &canal},
        {"primeiro byte da tag", virado(n - 16), pedido, &canal},
        {"27 bytes", corpo.first(27), pedido, &canal},
        {"28 bytes", corpo.first(28), pedido, &canal},
        {"vazio", QByteArray(), pedido, &canal},
        {"sem o ultimo byte", corpo.chopped(1), pedido, &canal},
        {"byte a mais", corpo + "x", pedido, &canal},
        {"direcao trocada", corpo, resposta, &canal},
        {"direcao vazia", corpo, QString(), &canal},
        {"outro segredo", corpo, pedido, &outro},
        {"nao e gzip", naoGzip, pedido, &canal},
        {"gzip truncado", gzQuebrado, pedido, &canal},
    };
    for (const Caso& c : casos) {
        // One message for every cause means that the caller can't tell a wrong key from a damaged
        // body or bad gzip.
        EXPECT_EQ(mensagemDe([&] { c.canal->decifrarAgora(c.corpo, c.direcao); }),
                  CanalSync::mensagemFalhaAbertura)
            << c.nome;
        EXPECT_EQ(mensagemDe([&] { abrirEmFluxo(*c.canal, c.corpo, c.direcao); }),
                  CanalSync::mensagemFalhaAbertura)
            << c.nome << " (as a stream)";
    }
    // The untouched body opens both ways, which shows that the failures above come from the
    // alterations.
    EXPECT_EQ(canal.decifrarAgora(corpo, pedido), payload);
    EXPECT_EQ(abrirEmFluxo(canal, corpo, pedido), payload);
}

TEST(CanalSync, CorpoAbertoEmFluxoDaOMesmoPayload) {
    const CanalSync canal(segredoA());
    // Gives a sequence that repeats only every 251 bytes: 0, 138, 25 and so on. The product peaks
    // at 199999 * 7919 = 1583792081, which fits a 32-bit int; a count beyond about 271000 would
    // overflow it.
    QByteArray variado;
    for (int i = 0; i < 200000; ++i)
        variado.append(static_cast<char>((i * 7919) % 251));
    struct Caso {
        const char* nome;
        QByteArray payload;
    };
    const Caso casos[] = {
        {"vazio", {}},
        {"curto", "{\"hash\":\"x\"}"},
        {"repetido, infla muito", QByteArray(3 << 20, 'a')},
        {"variado, varios blocos", variado},
        {"dois membros", {}},
    };
    for (const Caso& c : casos) {
        const QByteArray nonce(12, '\x42');
        QByteArray gz = gzip::comprimir(c.payload, 6);
        QByteArray esperado = c.payload;
        // The case is picked by its name, so renaming it in the table would turn it into a second
        // empty payload. Its body holds two gzip members in a row, which must open as one joined
        // payload.
        if (QByteArrayView(c.nome) == "dois membros") {
            gz = gzip::comprimir("abc") + gzip::comprimir("def");
            esperado = "abcdef";
        } else {
            // Sealing the gzip form gives the body `cifrar` gives.
            EXPECT_EQ(canal.selarComprimidoComNonce(gz, pedido, nonce),
                      canal.cifrarComNonce(c.payload, pedido, nonce))
                << c.nome;
        }
        const QByteArray corpo = canal.selarComprimidoComNonce(gz, pedido, nonce);
        // The explicit 8 MiB limit is needed: 3 MiB of 'a' seal to so little that the default
        // limit would be its 1 MiB floor. A piece of 1 MiB divides that payload evenly, whereas
        // 4093 leaves a short last read of 2304 bytes.
        for (const qsizetype pedaco : {qsizetype{1}, qsizetype{4093}, qsizetype{1} << 20})
            EXPECT_EQ(abrirEmFluxo(canal, corpo, pedido, 8 << 20, pedaco), esperado)
                << c.nome << " in pieces of " << pedaco;
        const CorpoAberto aberto = CorpoAberto::abrir(canal, corpo, pedido, 8 << 20);
        // `inicio` gives at most the bytes there are: the 12-byte payload comes back whole. The
        // `min` is for `first`, which must not be asked for more than the array holds.
        EXPECT_EQ(aberto.inicio(80), esperado.first(std::min<qsizetype>(80, esperado.size())))
            << c.nome;
        // A reader that stops early: the rest is still inflated and checked.
        EXPECT_TRUE(aberto.ler([](std::istream& e) { e.get(); })) << c.nome;
    }
}

TEST(CanalSync, CorpoQueInflaAlemDoLimiteNaoAbre) {
    const CanalSync canal(segredoA());
    const QByteArray payload(4 << 20, '\0'); // a few KiB once sealed
    const QByteArray corpo = canal.cifrarAgora(payload, pedido);
    ASSERT_LT(corpo.size(), 64 * 1024);
    // The limit is inclusive: a payload of exactly that size opens, and one byte less of room
    // refuses it.
    EXPECT_EQ(canal.decifrarAgora(corpo, pedido, payload.size()), payload);
    EXPECT_EQ(mensagemDe([&] { canal.decifrarAgora(corpo, pedido, payload.size() - 1); }),
              CanalSync::mensagemFalhaAbertura);
    EXPECT_EQ(abrirEmFluxo(canal, corpo, pedido, payload.size()), payload);
    EXPECT_EQ(mensagemDe([&] { abrirEmFluxo(canal, corpo, pedido, payload.size() - 1); }),
              CanalSync::mensagemFalhaAbertura);
    // A reader that stops at once does not make the body pass.
    const CorpoAberto aberto = CorpoAberto::abrir(canal, corpo, pedido, payload.size() - 1);
    // `abrir` returns normally even though the payload is one byte too large; the excess is found
    // in `ler`, so its result has to be checked even by a reader that needs nothing more.
    EXPECT_FALSE(aberto.ler([](std::istream&) {}));
}

// Worked out at compile time: 28 bytes would give 896 and are raised to 1 MiB, 8 MiB reach the 256
// MiB ceiling exactly, and one byte less stays 32 below it.
TEST(CanalSync, LimiteDeInflarSegueOTamanhoDoCorpo) {
    // 32 times the body, at least 1 MiB, never above 256 MiB.
    static_assert(CanalSync::limiteDescomprimidoPara(28) == 1 << 20);
    static_assert(CanalSync::limiteDescomprimidoPara(1 << 20) == 32 << 20);
    static_assert(CanalSync::limiteDescomprimidoPara(CanalSync::limiteCorpo) == 256 << 20);
    static_assert(CanalSync::limiteDescomprimidoPara(8 << 20) == 256 << 20);
    static_assert(CanalSync::limiteDescomprimidoPara((8 << 20) - 1) == (256 << 20) - 32);

    // A body that inflates a thousandfold is refused by default, one that
    // inflates within its limit opens.
    const CanalSync canal(segredoA());
    const QByteArray bomba = canal.cifrarAgora(QByteArray(64 << 20, 'a'), pedido);
    // A body under 1 MiB has a limit under 32 MiB, so the 64 MiB inside can't fit whatever the
    // exact compressed size.
    ASSERT_LT(bomba.size(), 1 << 20);
    EXPECT_EQ(mensagemDe([&] { canal.decifrarAgora(bomba, pedido); }),
              CanalSync::mensagemFalhaAbertura);
    EXPECT_EQ(mensagemDe([&] { abrirEmFluxo(canal, bomba, pedido); }),
              CanalSync::mensagemFalhaAbertura);
    // Sits right on the floor: the sealed body is tiny, so its limit is 1 MiB, just the size of
    // this payload.
    const QByteArray justo(1 << 20, 'b');
    EXPECT_EQ(canal.decifrarAgora(canal.cifrarAgora(justo, pedido), pedido), justo);
}

TEST(CanalSync, RespostaSeladaNaoAbreComoPedido) {
    const CanalSync canal(segredoA());
    // Both directions use the same secret, so only the authenticated direction keeps a reply from
    // being accepted as a request.
    const QByteArray corpo = canal.cifrarAgora("oi", resposta);
    EXPECT_EQ(mensagemDe([&] { canal.decifrarAgora(corpo, pedido); }),
              CanalSync::mensagemFalhaAbertura);
    EXPECT_EQ(canal.decifrarAgora(corpo, resposta), "oi");
}

TEST(CanalSync, SegredosDiferentesDaoTokensDiferentes) {
    EXPECT_NE(CanalSync(segredoA()).idAutenticacaoAgora(),
              CanalSync(segredoB()).idAutenticacaoAgora());
    // Two separately built channels must agree, because both ends derive the token on their own
    // from the shared secret.
    EXPECT_EQ(CanalSync(segredoA()).idAutenticacaoAgora(),
              CanalSync(segredoA()).idAutenticacaoAgora());
    EXPECT_NE(CanalSync::etiquetaEquipe(segredoA()), CanalSync::etiquetaEquipe(segredoB()));
}

TEST(CanalSync, OperacoesAssincronasLevamAFalhaPeloFuturo) {
    const CanalSync canal(segredoA());
    const QByteArray payload = QByteArray(200000, 'p');
    QFuture<QByteArray> selado = canal.cifrar(payload, pedido);
    const QByteArray corpo = selado.result();
    EXPECT_EQ(canal.decifrar(corpo, pedido).result(), payload);

    // Started outside the `try`: an exception thrown by the call itself, rather than carried by
    // the future, would escape and fail the test.
    QFuture<QByteArray> falho = canal.decifrar(corpo, resposta);
    try {
        // Waiting rethrows what the task threw, and it must arrive as `RegraNegocioException` for
        // the handler below to catch it.
        falho.waitForFinished();
        ADD_FAILURE() << "opening with the other direction succeeded";
    } catch (const RegraNegocioException& e) {
        EXPECT_EQ(e.mensagem(), CanalSync::mensagemFalhaAbertura);
    }
}

TEST(CanalSyncIguais, ComparaBytesUtf8) {
    struct Caso {
        QString a, b;
        bool iguais;
    };
    // Null and empty count as equal. "é" and "è" are both two bytes in UTF-8 and differ only in
    // the last, so the comparison has to reach the end; "aé" takes three bytes against two for
    // "ab".
    const Caso casos[] = {
        {QString(), QString(), true},
        {QStringLiteral(""), QString(), true},
        {QStringLiteral("abc"), QStringLiteral("abc"), true},
        {QStringLiteral("abc"), QStringLiteral("abcd"), false},
        {QStringLiteral("abcd"), QStringLiteral("abc"), false},
        {QStringLiteral("abc"), QStringLiteral("abd"), false},
        {QStringLiteral("abc"), QString(), false},
        {QStringLiteral("ação"), QStringLiteral("ação"), true},
        {QStringLiteral("ação"), QStringLiteral("acão"), false},
        {QStringLiteral("é"), QStringLiteral("è"), false},
        // Same UTF-16 length, different UTF-8 lengths.
        {QStringLiteral("aé"), QStringLiteral("ab"), false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CanalSync::iguais(c.a, c.b), c.iguais)
            << c.a.toStdString() << " / " << c.b.toStdString();
    const QString token = CanalSync(segredoA()).idAutenticacaoAgora();
    EXPECT_TRUE(CanalSync::iguais(token, CanalSync(segredoA()).idAutenticacaoAgora()));
    EXPECT_FALSE(CanalSync::iguais(token, token.chopped(1)));
}

TEST(ColetorCorpo, LimiteExatoAceitoEUmByteAMaisRecusado) {
    ColetorCorpo exato;
    const QByteArray mega(1 << 20, 'x');
    for (int i = 0; i < 64; ++i)
        exato.adicionar(mega);
    // 64 chunks of 1 MiB fill the collector to the limit itself, which is still accepted.
    EXPECT_EQ(exato.tamanho(), CanalSync::limiteCorpo);
    EXPECT_FALSE(exato.excedeu());
    EXPECT_EQ(mensagemDe([&] { exato.adicionar("y"); }), CanalSync::mensagemCorpoGrande);
    EXPECT_TRUE(exato.excedeu());
    // After a refusal the size reads 0, so `excedeu` and not `tamanho` tells a refused body from
    // an empty one.
    EXPECT_EQ(exato.tamanho(), 0);
    // Once failed, it stays failed, even for an empty chunk.
    EXPECT_EQ(mensagemDe([&] { exato.adicionar(""); }), CanalSync::mensagemCorpoGrande);
}

TEST(ColetorCorpo, JuntaOsPedacosEmOrdem) {
    ColetorCorpo c(10);
    c.adicionar("abc");
    c.adicionar("");
    c.adicionar("defghij");
    EXPECT_EQ(c.tamanho(), 10);
    EXPECT_EQ(c.tomar(), "abcdefghij");
    ColetorCorpo d(10);
    d.adicionar("abcdef");
    // The limit applies to the running total: 6 + 5 = 11 is refused although each chunk alone
    // would fit in 10.
    EXPECT_EQ(mensagemDe([&] { d.adicionar("ghijk"); }), CanalSync::mensagemCorpoGrande);
}

TEST(RegistroNonces, RecusaRepeticaoEEsqueceOsMaisAntigos) {
    const CanalSync canal(segredoA());
    const QByteArray corpo = canal.cifrarAgora("x", pedido);
    EXPECT_EQ(CanalSync::nonceDe(corpo), corpo.first(12));
    // A body shorter than nonce plus tag, 28 bytes, has no nonce to give, and the empty result
    // says so.
    EXPECT_TRUE(CanalSync::nonceDe(corpo.first(27)).isEmpty());

    // With room for two, the body's nonce and "b" fill the record and "c" pushes out the oldest.
    // That is why the body's nonce is accepted again at the end, while "c", still held, is
    // refused: the capacity sets how far back a repeat is recognised.
    RegistroNonces r(2);
    EXPECT_TRUE(r.registrar(CanalSync::nonceDe(corpo)));
    EXPECT_FALSE(r.registrar(CanalSync::nonceDe(corpo)));
    EXPECT_TRUE(r.registrar("b"));
    EXPECT_TRUE(r.registrar("c"));
    EXPECT_EQ(r.tamanho(), 2);
    EXPECT_FALSE(r.registrar("c"));
    EXPECT_TRUE(r.registrar(CanalSync::nonceDe(corpo))); // forgotten when full
}

TEST(CanalSyncPython, LeituraIndependenteDoNossoSelo) {
    // scripts/setup.sh installs both; a missing tool fails the check rather
    // than letting it vanish from the run.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    ASSERT_FALSE(python.isEmpty()) << "python3 is missing: run scripts/setup.sh";
    QProcess sonda;
    sonda.start(python, {QStringLiteral("-c"), QStringLiteral("import cryptography")});
    // Both conditions count: `waitForFinished` is false when the process can't start or runs too
    // long, and the exit code tells whether the import worked.
    ASSERT_TRUE(sonda.waitForFinished(20000) && sonda.exitCode() == 0)
        << "python3-cryptography is missing: run scripts/setup.sh";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CanalSync canal(segredoB());
    const QByteArray payload =
        QStringLiteral("{\"hash\":\"h\",\"dados\":{\"nome\":\"Pátio\"}}").toUtf8().repeated(300);
    // Passes a body to the script through a file and returns its exit code with the payload, which
    // the script prints as hex so that arbitrary bytes survive standard output.
    auto abrir = [&](const QByteArray& corpo, const QString& direcao) {
        QFile f(dir.filePath(QStringLiteral("corpo.bin")));
        // Both calls reuse the same path; truncating keeps the tail of an earlier body from being
        // read as part of this one.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(corpo);
        // Closing flushes the bytes to disk before the other process reads them.
        f.close();
        QProcess p;
        p.start(python, {QStringLiteral(VALLORA_DADOS_SYNC "/abrir_selo.py"),
                         QString::fromLatin1(segredoB().toHex()), direcao, f.fileName()});
        p.waitForFinished(30000);
        return std::make_pair(p.exitCode(), QByteArray::fromHex(p.readAllStandardOutput()));
    };
    const auto [codigo, aberto] = abrir(canal.cifrarAgora(payload, resposta), resposta);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(aberto, payload);
    // The independent reader must also reject a body under the wrong direction, which shows that
    // the direction is part of the format and not just a check made by `CanalSync`.
    EXPECT_EQ(abrir(canal.cifrarAgora(payload, resposta), pedido).first, 1);
}
