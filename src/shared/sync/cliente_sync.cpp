/*
 * Runs one HTTP POST to the host in an invitation and turns what comes of it into the decrypted
 * answer or an exception. trocar checks the invitation, takes the token and the sealed body from
 * one channel built on its secret, and sorts the outcome in two steps: transport failures first,
 * then the HTTP status. textoRecusa prepares the body of a 422 for display.
 */
#include "shared/sync/cliente_sync.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/http/cliente_http.h"
#include "shared/plataforma/rede_local.h"
#include "shared/sync/canal_sync.h"
#include "shared/sync/mensagens_convite.h"

#include <QUrl>
#include <optional>
#include <qcoro/qcorofuture.h>
#include <utility>

namespace vallora {

// (Every awaited future below is held in a named local first: g++ 12
// destroys temporaries of a co_await expression twice.)

namespace {

RegraNegocioException falha(const char16_t* mensagem) {
    return RegraNegocioException(QString::fromUtf16(mensagem));
}

} // namespace

// The limit counts UTF-16 units and a UTF-8 character takes at most 4 bytes, so 300 * 4 = 1200
// bytes are decoded however long the body is.
QString ClienteSync::textoRecusa(const QByteArray& corpo) {
    // Only the start of a long body is decoded at all.
    QString texto = QString::fromUtf8(corpo.left(limiteTextoRecusa * 4)).trimmed();
    if (texto.size() > limiteTextoRecusa) {
        qsizetype corte = limiteTextoRecusa;
        // Never leave half of a surrogate pair at the end.
        if (texto.at(corte - 1).isHighSurrogate()) {
            // If the last of the 300 units kept opens a pair, the cut falls at 299 instead.
            --corte;
        }
        texto = texto.left(corte).trimmed();
    }
    if (texto.isEmpty()) {
        return QString::fromUtf16(mensagensConvite::outroNaoConcluiu);
    }
    return texto;
}

QFuture<QByteArray> ClienteSync::trocar(ConviteSync convite, QByteArray payload,
                                        OpcoesClienteSync opcoes) {
    // The lambda owns the invitation and the payload because trocar may return while the exchange
    // is still pending.
    return futuroDeCorrotina<QByteArray>([convite = std::move(convite),
                                          payload = std::move(payload),
                                          opcoes]() -> QCoro::Task<QByteArray> {
        // Refused before anything is sealed or sent: ConviteSync is a plain struct, so one that
        // did not come from interpretar may hold the default port 0 or an empty secret.
        if (!ConviteSync::ipv4Valido(convite.host) || convite.porta < 1 || convite.porta > 65535 ||
            convite.segredo.size() != CanalSync::tamanhoSegredo) {
            throw falha(mensagensConvite::qrInvalidoOuUsado);
        }
        const CanalSync canal(convite.segredo);
        const QString token = canal.idAutenticacaoAgora();
        QFuture<QByteArray> selagem = canal.cifrar(payload, CanalSync::direcaoPedido);
        QByteArray corpo = co_await selagem;

        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(convite.host);
        url.setPort(convite.porta);
        url.setPath(QStringLiteral("/sync"));

        OpcoesClienteHttp http;
        http.prazoConexao = opcoes.prazoConexao;
        http.prazoTotal = opcoes.prazoTotal;
        http.limiteCorpo = CanalSync::limiteCorpo;

        std::optional<RespostaHttp> resposta;
        // co_await is not allowed inside a catch block, and the diagnosis awaits the local
        // addresses, so the exception is copied here and dealt with after the try.
        std::optional<FalhaConexaoHttp> falhaConexao;
        try {
            QFuture<RespostaHttp> envio =
                ClienteHttp::post(url, corpo,
                                  {{QByteArrayLiteral("x-sync-auth"), token.toLatin1()},
                                   {QByteArrayLiteral("Content-Type"),
                                    QByteArrayLiteral("application/octet-stream")}},
                                  http);
            resposta = co_await envio;
        } catch (const FalhaConexaoHttp& e) {
            falhaConexao = e;
        } catch (const PrazoHttpEsgotado&) {
            throw falha(mensagensConvite::outroNaoRespondeu);
        } catch (const FalhaProtocoloHttp&) {
            throw falha(mensagensConvite::falhaConexao);
        }

        if (falhaConexao) {
            QStringList locais;
            try {
                QFuture<QStringList> listagem = RedeLocal::enderecosLocais();
                locais = co_await listagem;
            } catch (...) {
                // A failed listing gives an empty list, so the connection failure is still the one
                // reported.
                locais.clear();
            }
            throw RegraNegocioException(DiagnosticoConexao::mensagem(
                DiagnosticoConexao::classificar(falhaConexao->codigoSistema()), convite.host,
                locais));
        }

        // Each catch above ends in a throw or fills falhaConexao, so resposta holds a value from
        // here on.
        switch (resposta->status) {
        case 200: {
            QFuture<QByteArray> abertura =
                canal.decifrar(std::move(resposta->corpo), CanalSync::direcaoResposta);
            QByteArray aberto = co_await abertura;
            co_return aberto;
        }
        case 401:
            throw falha(mensagensConvite::qrInvalidoOuUsado);
        case 422:
            throw RegraNegocioException(textoRecusa(resposta->corpo));
        default:
            throw falha(mensagensConvite::outroNaoConcluiu);
        }
    });
}

} // namespace vallora
