/*
 * Derives separate authentication and encryption keys from one shared secret, then seals and opens
 * message bodies with them. Sealing goes from payload to gzip to AES-256-GCM with the nonce in
 * front; opening runs the same path backwards and stops at the first step that fails. The plain
 * functions do the work on the calling thread, and the QFuture ones that cipher wrap them in a
 * pool worker. A body can also be opened as a stream, which verifies the tag once over kept bytes
 * and deciphers them again for every reading. Two small helpers bound the collected body size and
 * detect repeated nonces.
 */
#include "shared/sync/canal_sync.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/cripto/cripto.h"
#include "shared/sync/gzip.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

namespace vallora {

// Built during static initialization, so the initializer of a static object in another source file
// must not rely on these strings being ready.
const QString CanalSync::direcaoPedido = QString::fromLatin1(constantesCanal::direcaoPedido);
const QString CanalSync::direcaoResposta = QString::fromLatin1(constantesCanal::direcaoResposta);
const QString CanalSync::mensagemFalhaAbertura =
    QStringLiteral("Os dados recebidos não puderam ser abertos. Gere um novo QR e tente de novo.");
const QString CanalSync::mensagemCorpoGrande =
    QStringLiteral("Dados grandes demais para sincronizar.");

CanalSync::CanalSync(QByteArray segredo)
    : _segredo(std::move(segredo)) {
    // Tests the member, because the parameter has already been moved from by the initializer list.
    if (_segredo.size() != tamanhoSegredo)
        throw std::invalid_argument("CanalSync: o segredo deve ter 32 bytes");
}

QByteArray CanalSync::_chave(QByteArrayView rotulo) const {
    // The label separates the keys: "enc" gives the info "vallora-v1:enc" and "auth" gives
    // "vallora-v1:auth", so the token that is sent does not reveal the key that ciphers.
    QByteArray info(constantesCanal::prefixoInfo);
    info.append(rotulo);
    return cripto::hkdfSha256(_segredo, {}, info, 32);
}

QString CanalSync::idAutenticacaoAgora() const {
    return QString::fromLatin1(
        _chave(constantesCanal::rotuloAutenticacao).toBase64(QByteArray::Base64UrlEncoding));
}

QFuture<QString> CanalSync::idAutenticacao() const {
    // The derivation runs here on the calling thread; the future is already finished when it is
    // returned.
    return QtFuture::makeReadyFuture(idAutenticacaoAgora());
}

QByteArray CanalSync::cifrarComNonce(QByteArrayView payload, QStringView direcao,
                                     QByteArrayView nonce) const {
    return selarComprimidoComNonce(gzip::comprimir(payload, 6), direcao, nonce);
}

QByteArray CanalSync::selarComprimidoComNonce(QByteArrayView comprimido, QStringView direcao,
                                              QByteArrayView nonce) const {
    const QByteArray chave = _chave(constantesCanal::rotuloCifra);
    const QByteArray aad = direcao.toUtf8();
    // The nonce travels in clear at the front, since the receiver needs it to decipher. With the
    // tag at the end a body is 28 bytes longer than its gzip form: 100 bytes become 128.
    QByteArray corpo(nonce.data(), nonce.size());
    corpo.append(cripto::aes256GcmCifrar(chave, nonce, comprimido, aad));
    return corpo;
}

QByteArray CanalSync::selarComprimidoAgora(QByteArrayView comprimido, QStringView direcao) const {
    return selarComprimidoComNonce(comprimido, direcao, cripto::bytesAleatorios(tamanhoNonce));
}

QFuture<QByteArray> CanalSync::selarComprimido(QByteArray comprimido, QString direcao) const {
    // The nonce is drawn here, on the caller's long-lived thread (see
    // `CifraBackup::cifrar`).
    QByteArray nonce = cripto::bytesAleatorios(tamanhoNonce);
    // The channel is captured by copy and the buffers by move, so the task does not depend on the
    // caller's objects staying alive.
    return QtConcurrent::run([canal = *this, comprimido = std::move(comprimido),
                              direcao = std::move(direcao), nonce = std::move(nonce)] {
        const cripto::EstadoDaThreadOpenSsl estado; // runs on a pool worker
        return canal.selarComprimidoComNonce(comprimido, direcao, nonce);
    });
}

std::optional<QByteArray> CanalSync::abrirSeladoAgora(QByteArrayView corpo,
                                                     QStringView direcao) const {
    // Shorter than 28 bytes there is no room for nonce and tag, and `first` and `sliced` below
    // require their ranges to lie inside the body.
    if (corpo.size() < tamanhoNonce + tamanhoTag)
        return std::nullopt;
    try {
        return cripto::aes256GcmDecifrar(_chave(constantesCanal::rotuloCifra),
                                         corpo.first(tamanhoNonce), corpo.sliced(tamanhoNonce),
                                         direcao.toUtf8());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QByteArray CanalSync::cifrarAgora(QByteArrayView payload, QStringView direcao) const {
    return cifrarComNonce(payload, direcao, cripto::bytesAleatorios(tamanhoNonce));
}

QByteArray CanalSync::decifrarAgora(QByteArrayView corpo, QStringView direcao,
                                    qint64 limiteAberto) const {
    if (corpo.size() < tamanhoNonce + tamanhoTag)
        throw RegraNegocioException(mensagemFalhaAbertura);
    // Only a negative value selects the default; zero is a limit of its own. By default a
    // 1000-byte body gets the 1 MiB floor (32 times it is just 32000), a 1 MiB body gets 32 MiB,
    // and from 8 MiB up the 256 MiB ceiling applies.
    if (limiteAberto < 0)
        limiteAberto = limiteDescomprimidoPara(corpo.size());
    std::optional<QByteArray> payload;
    try {
        const QByteArray chave = _chave(constantesCanal::rotuloCifra);
        const auto comprimido = cripto::aes256GcmDecifrar(
            chave, corpo.first(tamanhoNonce), corpo.sliced(tamanhoNonce), direcao.toUtf8());
        // Inflation starts only after the tag has verified. A refused tag leaves `payload` empty,
        // so it ends in the same exception as a bad gzip stream.
        if (comprimido)
            payload = gzip::descomprimir(*comprimido, limiteAberto);
    } catch (const std::exception&) {
        // A failure of the library or of memory while opening is still a
        // body that could not be opened, for the caller as for the user.
        payload.reset();
    }
    if (!payload)
        throw RegraNegocioException(mensagemFalhaAbertura);
    return std::move(*payload);
}

QFuture<QByteArray> CanalSync::cifrar(QByteArray payload, QString direcao) const {
    return QtConcurrent::run(
        [canal = *this, payload = std::move(payload), direcao = std::move(direcao)] {
            const cripto::EstadoDaThreadOpenSsl estado; // runs on a pool worker
            return canal.cifrarAgora(payload, direcao);
        });
}

QFuture<QByteArray> CanalSync::decifrar(QByteArray corpo, QString direcao) const {
    return QtConcurrent::run(
        [canal = *this, corpo = std::move(corpo), direcao = std::move(direcao)] {
            const cripto::EstadoDaThreadOpenSsl estado; // runs on a pool worker
            return canal.decifrarAgora(corpo, direcao);
        });
}

bool CanalSync::iguais(QStringView a, QStringView b) {
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // Lengths as unsigned so that their exclusive-or is well defined.
    auto acumulado = static_cast<quint64>(x.size()) ^ static_cast<quint64>(y.size());
    const qsizetype n = std::min(x.size(), y.size());
    // Differences are only accumulated, with no early exit, so the time does not tell where the
    // texts diverge. For "ab" and "abc" the loop adds nothing, but the lengths already left 2 xor
    // 3 = 1, so the answer is false.
    for (qsizetype i = 0; i < n; ++i)
        acumulado |= static_cast<quint64>(static_cast<quint8>(x[i]) ^ static_cast<quint8>(y[i]));
    return acumulado == 0;
}

QString CanalSync::etiquetaEquipe(QByteArrayView segredo) {
    const QByteArray mac = cripto::hmacSha256(segredo, constantesCanal::textoEtiqueta);
    return QString::fromLatin1(mac.first(16).toHex());
}

QByteArray CanalSync::nonceDe(QByteArrayView corpo) {
    if (corpo.size() < tamanhoNonce + tamanhoTag)
        return {};
    return corpo.first(tamanhoNonce).toByteArray();
}

// ---- a body opened as a stream -------------------------------------------------

struct CorpoAberto::Estado {
    // Owns the bytes that the views below point into. It is shared as const between copies of a
    // `CorpoAberto`, so it must not change after opening. A 128-byte body splits into nonce 0 to
    // 11, ciphertext 12 to 111 and tag 112 to 127.
    QByteArray corpo;
    QByteArray chave, aad;
    qint64 limite = 0;

    QByteArrayView nonce() const { return QByteArrayView(corpo).first(CanalSync::tamanhoNonce); }
    QByteArrayView cifrado() const {
        return QByteArrayView(corpo).sliced(CanalSync::tamanhoNonce,
                                            corpo.size() - CanalSync::tamanhoNonce -
                                                CanalSync::tamanhoTag);
    }
    QByteArrayView tag() const { return QByteArrayView(corpo).last(CanalSync::tamanhoTag); }
};

namespace {

// The payload of a body inflated a block at a time as it is deciphered.
class PayloadAberto : public gzip::FluxoInflado {
public:
    // Keeps only a view of the ciphertext, so the `Estado` behind it must outlive this object. The
    // base receives the compressed size and the inflation limit.
    PayloadAberto(QByteArrayView cifrado, const QByteArray& chave, QByteArrayView nonce,
                  const QByteArray& aad, qint64 limite)
        : FluxoInflado(cifrado.size(), limite)
        , _cifrado(cifrado)
        , _gcm(cripto::GcmEmPartes::Sentido::decifrar, chave, nonce, aad) {}

protected:
    // GCM deciphers as a running stream, so pieces must be taken in order and without gaps;
    // `_lido` marks the next one. `maximo` must not exceed what remains, as `sliced` requires.
    qsizetype lerComprimido(char* destino, qsizetype maximo) override {
        _gcm.atualizar(_cifrado.sliced(_lido, maximo), destino);
        _lido += maximo;
        return maximo;
    }

private:
    QByteArrayView _cifrado;
    qsizetype _lido = 0;
    cripto::GcmEmPartes _gcm;
};

} // namespace

CorpoAberto CorpoAberto::abrir(const CanalSync& canal, QByteArray corpo, QStringView direcao,
                               qint64 limiteAberto) {
    if (corpo.size() < CanalSync::tamanhoNonce + CanalSync::tamanhoTag)
        throw RegraNegocioException(CanalSync::mensagemFalhaAbertura);
    auto e = std::make_shared<Estado>();
    // The limit is computed from the size before the next line moves the body away.
    e->limite = limiteAberto < 0 ? CanalSync::limiteDescomprimidoPara(corpo.size()) : limiteAberto;
    e->corpo = std::move(corpo);
    e->chave = canal._chave(constantesCanal::rotuloCifra);
    e->aad = direcao.toUtf8();
    // The tag first, with the cipher alone: nothing of a body that does not
    // verify is ever inflated.
    bool verificado = false;
    try {
        cripto::GcmEmPartes gcm(cripto::GcmEmPartes::Sentido::decifrar, e->chave, e->nonce(),
                                e->aad);
        // Scratch space overwritten by each block: this pass deciphers only to compute the tag,
        // and its output is dropped.
        QByteArray rascunho(PayloadAberto::bloco, Qt::Uninitialized);
        const QByteArrayView cifrado = e->cifrado();
        for (qsizetype i = 0; i < cifrado.size(); i += PayloadAberto::bloco) {
            const qsizetype k = std::min(PayloadAberto::bloco, cifrado.size() - i);
            gcm.atualizar(cifrado.sliced(i, k), rascunho.data());
        }
        // The tag covers the whole ciphertext and the direction, so it can be checked only after
        // the last block. An empty ciphertext skips the loop and is still verified here.
        verificado = gcm.verificar(e->tag());
    } catch (const std::exception&) {
        verificado = false;
    }
    if (!verificado)
        throw RegraNegocioException(CanalSync::mensagemFalhaAbertura);
    CorpoAberto c;
    c._estado = std::move(e);
    return c;
}

bool CorpoAberto::ler(const std::function<void(std::istream&)>& ler) const {
    const Estado& e = *_estado;
    // A new stream starts from the first byte, so `ler` can be called repeatedly. The tag is not
    // checked again, because `abrir` verified these same bytes.
    PayloadAberto payload(e.cifrado(), e.chave, e.nonce(), e.aad, e.limite);
    std::istream entrada(&payload);
    ler(entrada);
    // Whether the gzip stream is sound is known only at its end, so the caller should act on what
    // it read only once this returns true.
    return payload.concluir();
}

QByteArray CorpoAberto::inicio(qsizetype n) const {
    const Estado& e = *_estado;
    PayloadAberto payload(e.cifrado(), e.chave, e.nonce(), e.aad, e.limite);
    QByteArray texto(n, Qt::Uninitialized);
    // Inflates no further than needed for `n` bytes and does not call `concluir`, so a returned
    // prefix does not prove that the rest inflates.
    const auto lidos = payload.sgetn(texto.data(), n);
    texto.resize(static_cast<qsizetype>(std::max<std::streamsize>(lidos, 0)));
    return texto;
}

void ColetorCorpo::adicionar(QByteArrayView pedaco) {
    // Checked before appending, so the buffer never passes the limit. With a limit of 10 and 6
    // bytes held, 4 more are accepted and 5 fail; afterwards even an empty piece throws.
    if (_excedeu || _bytes.size() + pedaco.size() > _limite) {
        _excedeu = true;
        _bytes = QByteArray();
        throw RegraNegocioException(CanalSync::mensagemCorpoGrande);
    }
    _bytes.append(pedaco);
}

QByteArray ColetorCorpo::tomar() {
    // Leaves an empty buffer behind, so counting restarts from zero, but `_excedeu` keeps its
    // value.
    return std::exchange(_bytes, QByteArray());
}

bool RegistroNonces::registrar(const QByteArray& nonce) {
    // A repeated nonce keeps its old place in the order; seeing it again does not delay its
    // removal.
    if (_vistos.contains(nonce))
        return false;
    // The list gives the age and the set the fast lookup, so both must always hold the same
    // nonces. With capacity 2 holding A and B, registering C drops A from both. A capacity of zero
    // or less means nothing is ever dropped.
    if (_capacidade > 0 && _ordem.size() >= _capacidade)
        _vistos.remove(_ordem.takeFirst());
    _ordem.append(nonce);
    _vistos.insert(nonce);
    return true;
}

} // namespace vallora
