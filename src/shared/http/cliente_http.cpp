/*
 * Sends one POST and turns whatever happens to it into exactly one result or one typed exception
 * on a future. A self-owned object holds the manager, the reply, the deadlines and the promise;
 * the reply's signals and the timers race, and the first to settle the outcome sets a flag that
 * the others respect. A connection that was never made takes one more step, a probe of the same
 * address for the system's error code, before the failure is delivered.
 */
#include "shared/http/cliente_http.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/my_preferences/futuros.h"
#include "shared/plataforma/rede_local.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QPromise>
#include <QTimer>

namespace vallora {

namespace {

// One request with its own manager; deletes itself (and with it the manager
// and its connection) when the request ends.
class TrocaHttp : public QObject {
public:
    TrocaHttp(const QUrl& url, const QByteArray& corpo, const ClienteHttp::Cabecalhos& cabecalhos,
              const OpcoesClienteHttp& opcoes)
        : _url(url)
        , _opcoes(opcoes) {
        // The manager is a child of this object, so deleting the object also ends the manager.
        _gerenciador = new QNetworkAccessManager(this);
        _gerenciador->setProxy(QNetworkProxy::NoProxy);
        // A redirect is not followed: its 3xx status reaches the caller like any other answer.
        _gerenciador->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        // A transfer that stalls (nothing sent or received) is given up.
        _gerenciador->setTransferTimeout(static_cast<int>(_opcoes.prazoOcioso.count()));

        QNetworkRequest pedido(url);
        pedido.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                            QNetworkRequest::AlwaysNetwork);
        pedido.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        pedido.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        pedido.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        for (const auto& [nome, valor] : cabecalhos) {
            pedido.setRawHeader(nome, valor);
        }
        // Started before the request goes out, since the handlers connected below deliver through
        // this promise.
        _promessa.start();

        _resposta = _gerenciador->post(pedido, corpo);
        // Bytes that went out prove the connection exists, so a long upload is not taken for a
        // slow connection.
        connect(_resposta, &QNetworkReply::uploadProgress, this, [this](qint64 enviados, qint64) {
            if (enviados > 0) {
                _conectou();
            }
        });
        connect(_resposta, &QNetworkReply::requestSent, this, &TrocaHttp::_conectou);
        connect(_resposta, &QNetworkReply::metaDataChanged, this, &TrocaHttp::_aoCabecalhos);
        connect(_resposta, &QNetworkReply::readyRead, this, &TrocaHttp::_aoLer);
        connect(_resposta, &QNetworkReply::finished, this, &TrocaHttp::_aoTerminar);

        iniciarPrazo(_prazoConexao, _opcoes.prazoConexao, [this] {
            if (!_conectado) {
                _falhar(FalhaConexaoHttp(std::nullopt, QNetworkReply::TimeoutError));
            }
        });
        if (_opcoes.prazoCabecalhos) {
            _prazoCabecalhos.setSingleShot(true);
            connect(&_prazoCabecalhos, &QTimer::timeout, this, [this] {
                if (!_temCabecalhos) {
                    _falhar(PrazoHttpEsgotado(PrazoHttpEsgotado::Etapa::cabecalhos));
                }
            });
            // Counted once the whole request is out, so a large upload over a
            // slow network does not eat into it.
            connect(_resposta, &QNetworkReply::requestSent, this, [this] {
                if (!_temCabecalhos && !_fim) {
                    _prazoCabecalhos.start(*_opcoes.prazoCabecalhos);
                }
            });
        }
        if (_opcoes.prazoTotal) {
            iniciarPrazo(_prazoTotal, *_opcoes.prazoTotal,
                         [this] { _falhar(PrazoHttpEsgotado(PrazoHttpEsgotado::Etapa::total)); });
        }
    }

    QFuture<RespostaHttp> futuro() { return _promessa.future(); }

private:
    // Starts a one-shot timer at once; the deadline for the headers is set up by hand because it
    // starts later, when the request has been sent.
    template <typename F> void iniciarPrazo(QTimer& t, std::chrono::milliseconds ms, F acao) {
        t.setSingleShot(true);
        connect(&t, &QTimer::timeout, this, acao);
        t.start(ms);
    }

    void _conectou() {
        _conectado = true;
        _prazoConexao.stop();
    }

    void _aoCabecalhos() {
        _conectou();
        // The signal alone is not enough: the deadline for the headers stops only once a status is
        // there.
        if (_resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            _temCabecalhos = true;
            _prazoCabecalhos.stop();
        }
        // A declared length over the limit ends the exchange before the body is collected; a body
        // without a declared length is caught while it is read.
        const QVariant declarado = _resposta->header(QNetworkRequest::ContentLengthHeader);
        if (declarado.isValid() && declarado.toLongLong() > _opcoes.limiteCorpo) {
            _falhar(RegraNegocioException(QString::fromUtf16(mensagemCorpoGrandeHttp)));
        }
    }

    void _aoLer() {
        if (_fim) {
            return;
        }
        _conectou();
        _corpo.append(_resposta->readAll());
        // Checked after each append, so the buffer may pass the limit by one read, but such a body
        // is never delivered.
        if (_corpo.size() > _opcoes.limiteCorpo) {
            _falhar(RegraNegocioException(QString::fromUtf16(mensagemCorpoGrandeHttp)));
        }
    }

    // Qt numbers its errors by layer: the range between these two holds connection and proxy
    // errors, while those from ContentAccessDenied on come from the answer's content or the
    // protocol.
    static bool ehErroDeRede(QNetworkReply::NetworkError e) {
        return e > QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied;
    }

    // The status decides before the error does, because Qt also reports an error for an answer
    // such as 404, which here is a normal result. With a status, only a network error or a
    // protocol failure makes the exchange fail.
    void _aoTerminar() {
        if (_fim) {
            return;
        }
        const QVariant status = _resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError erro = _resposta->error();
        if (status.isValid() && status.toInt() > 0) {
            if (ehErroDeRede(erro) || erro == QNetworkReply::ProtocolFailure) {
                // The answer began and was cut short.
                _falhar(FalhaProtocoloHttp());
                return;
            }
            // Takes the bytes still held by the reply. This read can itself pass the limit and
            // settle the request, hence the second look at the flag.
            _aoLer();
            if (_fim) {
                return;
            }
            RespostaHttp r;
            r.status = status.toInt();
            r.corpo = std::move(_corpo);
            for (const auto& par : _resposta->rawHeaderPairs()) {
                r.cabecalhos.append({par.first, par.second});
            }
            _concluir(std::move(r));
            return;
        }
        // Without a status and without a network error, the peer did not give a readable HTTP
        // answer.
        if (!ehErroDeRede(erro)) {
            _falhar(FalhaProtocoloHttp());
            return;
        }
        if (_conectado) {
            // Dropped after the connection was made: no code to read.
            _falhar(FalhaConexaoHttp(std::nullopt, erro));
            return;
        }
        // The connection itself failed: ask the system why, on a socket of our
        // own, since the reply keeps only Qt's coarse enum.
        _fim = true;
        _pararPrazos();
        const QHostAddress endereco(_url.host());
        // Only a literal IP address can be probed; a host name gives a null address and the
        // failure goes out without a code.
        if (endereco.isNull()) {
            _entregarFalha(FalhaConexaoHttp(std::nullopt, erro));
            return;
        }
        // The continuations are bound to this object, so they run in its thread and not after it
        // is gone. A probe that fails itself still delivers the connection failure, only without a
        // code.
        terminadoAqui(DiagnosticoConexao::sondar(endereco, static_cast<quint16>(_url.port(80)),
                                                 static_cast<int>(_opcoes.prazoSonda.count())))
            .then(this,
                  [this, erro](std::optional<FalhaSocket> falha) {
                      // Connected this time, or no answer in time: no code.
                      _entregarFalha(
                          FalhaConexaoHttp(falha ? falha->codigoSistema : std::nullopt, erro));
                  })
            .onFailed(this, [this, erro] { _entregarFalha(FalhaConexaoHttp(std::nullopt, erro)); });
    }

    void _pararPrazos() {
        _prazoConexao.stop();
        _prazoCabecalhos.stop();
        _prazoTotal.stop();
    }

    void _concluir(RespostaHttp r) {
        _fim = true;
        _pararPrazos();
        _promessa.addResult(std::move(r));
        _promessa.finish();
        // Deletion is deferred because this runs inside a signal of the reply, which belongs to
        // the object being deleted.
        deleteLater();
    }

    // Does not look at the flag: callers set it first and reach this point once per request.
    void _entregarFalha(const QException& e) {
        _promessa.setException(e);
        _promessa.finish();
        deleteLater();
    }

    // Ends the exchange from our side; a later call does nothing, so the first failure is the one
    // reported.
    void _falhar(const QException& e) {
        if (_fim) {
            return;
        }
        _fim = true;
        _pararPrazos();
        // Disconnected before the abort, because abort() emits finished and would enter the end
        // handler again.
        _resposta->disconnect(this);
        _resposta->abort();
        _entregarFalha(e);
    }

    QUrl _url;
    OpcoesClienteHttp _opcoes;
    QNetworkAccessManager* _gerenciador = nullptr;
    QNetworkReply* _resposta = nullptr;
    QPromise<RespostaHttp> _promessa;
    QTimer _prazoConexao;
    QTimer _prazoCabecalhos;
    QTimer _prazoTotal;
    QByteArray _corpo;
    bool _conectado = false;
    bool _temCabecalhos = false;
    bool _fim = false;
};

} // namespace

// The object is not kept here, since it deletes itself when the request ends. Its signals and
// timers need an event loop in the calling thread, and dropping the returned future does not stop
// the request.
QFuture<RespostaHttp> ClienteHttp::post(const QUrl& url, const QByteArray& corpo,
                                        const Cabecalhos& cabecalhos,
                                        const OpcoesClienteHttp& opcoes) {
    auto* troca = new TrocaHttp(url, corpo, cabecalhos, opcoes);
    return troca->futuro();
}

} // namespace vallora
