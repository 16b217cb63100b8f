#pragma once

// The channel that protects every local-network exchange between two devices
// of a lot: keys derived from a 32-byte shared secret, an authentication token
// sent in a request header, and message bodies sealed as
//   nonce (12) ‖ AES-256-GCM(gzip(payload)) ‖ tag (16)
// with a direction text (request or response) as additional data.

#include <QByteArray>
#include <QByteArrayView>
#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>
#include <istream>
#include <memory>
#include <optional>

namespace vallora {

// The fixed texts of the channel. Every device of the system must use exactly
// these bytes: changing any of them breaks every exchange with older devices.
namespace constantesCanal {
// Prefix of the HKDF info, followed by a key's label.
inline constexpr char prefixoInfo[] = "vallora-v1:";
inline constexpr char rotuloAutenticacao[] = "auth";
inline constexpr char rotuloCifra[] = "enc";
// Additional data of a body sent by the client and of the server's answer.
inline constexpr char direcaoPedido[] = "pedido";
inline constexpr char direcaoResposta[] = "resposta";
// Text authenticated under the secret to give the team tag of announcements.
inline constexpr char textoEtiqueta[] = "vallora-equipes";
} // namespace constantesCanal

class CanalSync {
public:
    static constexpr qsizetype tamanhoSegredo = 32;
    static constexpr qsizetype tamanhoNonce = 12;
    static constexpr qsizetype tamanhoTag = 16;
    // The most a receiver reads of a sealed body (64 MiB, inclusive).
    static constexpr qint64 limiteCorpo = 67108864;
    // What an opened body may inflate to, relative to its sealed size. A
    // lot's package compresses some ten times (60 MB of varied movements
    // seal to about 6.5 MB; 30 000 closed movements of one vehicle on one
    // spot, 17.5 times), so a real package stays below `fatorDescompressao`
    // times its body; any body may inflate to `pisoDescomprimido` (small
    // payloads of repeated bytes compress far more), and none beyond
    // `tetoDescomprimido`. A gzip bomb is cut off as soon as it passes its
    // limit instead of exhausting memory.
    static constexpr qint64 fatorDescompressao = 32;
    static constexpr qint64 pisoDescomprimido = qint64{1} << 20;
    static constexpr qint64 tetoDescomprimido = qint64{256} << 20;
    static constexpr qint64 limiteDescomprimidoPara(qint64 tamanhoCorpo) {
        const qint64 relativo = tamanhoCorpo > tetoDescomprimido / fatorDescompressao
                                    ? tetoDescomprimido
                                    : fatorDescompressao * tamanhoCorpo;
        return relativo < pisoDescomprimido ? pisoDescomprimido : relativo;
    }

    // The two direction texts as QString, for `cifrar` and `decifrar`.
    static const QString direcaoPedido;
    static const QString direcaoResposta;

    static const QString mensagemFalhaAbertura;
    static const QString mensagemCorpoGrande;

    // `segredo` must have exactly 32 bytes (std::invalid_argument otherwise).
    explicit CanalSync(QByteArray segredo);

    const QByteArray& segredo() const noexcept { return _segredo; }

    // The 44-character token (URL-safe Base64 with padding of the
    // authentication key) that a client sends and a server compares.
    QFuture<QString> idAutenticacao() const;
    // Gzip then seal under a fresh random nonce; runs on a worker.
    QFuture<QByteArray> cifrar(QByteArray payload, QString direcao) const;
    // Open and inflate; fails with RegraNegocioException
    // `mensagemFalhaAbertura` for every cause. Runs on a worker.
    QFuture<QByteArray> decifrar(QByteArray corpo, QString direcao) const;

    // The same operations, synchronous, for code that already runs on a
    // worker (or tests).
    QString idAutenticacaoAgora() const;
    QByteArray cifrarAgora(QByteArrayView payload, QStringView direcao) const;
    // `limiteAberto` bounds what the body may inflate to; negative: the
    // limit for a body of its size (`limiteDescomprimidoPara`).
    QByteArray decifrarAgora(QByteArrayView corpo, QStringView direcao,
                             qint64 limiteAberto = -1) const;
    // Sealing with a given nonce (12 bytes): fixed vectors and tests only.
    QByteArray cifrarComNonce(QByteArrayView payload, QStringView direcao,
                              QByteArrayView nonce) const;

    // Sealing of a payload already in its gzip form (`gzip::comprimir` at
    // level 6, or a `gzip::Compressor` at that level): the body `cifrar`
    // makes of the payload. A gzip form can so be made once and sealed for
    // several exchanges, each under its own nonce.
    QByteArray selarComprimidoAgora(QByteArrayView comprimido, QStringView direcao) const;
    QFuture<QByteArray> selarComprimido(QByteArray comprimido, QString direcao) const;
    QByteArray selarComprimidoComNonce(QByteArrayView comprimido, QStringView direcao,
                                       QByteArrayView nonce) const;
    // The sealed bytes of a body as they were sealed, not inflated: nothing
    // when the body is too short or its tag does not verify.
    std::optional<QByteArray> abrirSeladoAgora(QByteArrayView corpo, QStringView direcao) const;

    // Constant-time comparison of the UTF-8 bytes of two texts. The loop
    // always runs over the shorter length; lengths take part through their
    // exclusive-or.
    static bool iguais(QStringView a, QStringView b);

    // The team tag of announcements: HMAC-SHA256 under the secret of the
    // fixed tag text, first 16 bytes as 32 lowercase hexadecimal digits.
    static QString etiquetaEquipe(QByteArrayView segredo);

    // The nonce of a sealed body (its first 12 bytes), or empty when the body
    // is too short to be one. Servers keep the nonces they accepted so that a
    // replayed body can be refused.
    static QByteArray nonceDe(QByteArrayView corpo);

private:
    friend class CorpoAberto;
    QByteArray _chave(QByteArrayView rotulo) const;

    QByteArray _segredo;
};

// A sealed body opened as a stream: its tag checked at opening (a pass of
// the cipher alone), its payload then inflated anew by every `ler`, a piece
// at a time, so that neither the gzip form nor the payload is ever held
// whole (only the body's own bytes).
class CorpoAberto {
public:
    // Fails as `CanalSync::decifrarAgora` fails for a body that is too short
    // or whose tag does not verify (RegraNegocioException
    // `CanalSync::mensagemFalhaAbertura`). `limiteAberto` as there.
    static CorpoAberto abrir(const CanalSync& canal, QByteArray corpo, QStringView direcao,
                             qint64 limiteAberto = -1);

    // Runs `ler` over the payload, inflates what it left to the end, and
    // answers whether the payload opens as `decifrarAgora` opens it (a sound
    // gzip stream within the limit); when not, what `ler` saw is not the
    // payload.
    bool ler(const std::function<void(std::istream&)>& ler) const;
    // The payload's first `n` bytes at most (fewer when it is shorter or
    // does not inflate).
    QByteArray inicio(qsizetype n) const;

private:
    struct Estado;
    std::shared_ptr<const Estado> _estado;
};

// Reads a sealed body from the network, chunk by chunk: fails with
// RegraNegocioException `CanalSync::mensagemCorpoGrande` as soon as the
// collected length exceeds the limit (a body of exactly the limit is
// accepted). A failed collector stays failed and holds nothing.
class ColetorCorpo {
public:
    explicit ColetorCorpo(qint64 limite = CanalSync::limiteCorpo)
        : _limite(limite) {}

    void adicionar(QByteArrayView pedaco);
    // Whether a chunk already went over the limit.
    bool excedeu() const noexcept { return _excedeu; }
    qint64 tamanho() const noexcept { return _bytes.size(); }
    // The collected bytes (moves them out).
    QByteArray tomar();

private:
    qint64 _limite;
    bool _excedeu = false;
    QByteArray _bytes;
};

// A bounded memory of the nonces of accepted request bodies. `registrar`
// answers false when the nonce was already seen (a replay). When full, the
// oldest nonce is forgotten.
class RegistroNonces {
public:
    explicit RegistroNonces(qsizetype capacidade = 4096)
        : _capacidade(capacidade) {}

    bool registrar(const QByteArray& nonce);
    qsizetype tamanho() const noexcept { return _ordem.size(); }

private:
    qsizetype _capacidade;
    QList<QByteArray> _ordem;
    QSet<QByteArray> _vistos;
};

} // namespace vallora
