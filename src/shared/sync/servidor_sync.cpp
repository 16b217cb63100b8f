/*
 * Serves one sealed exchange over HTTP and then takes itself down. `iniciar` draws the secret,
 * listens and arms the expiry timer; `_atender` checks each request and, for the one it accepts,
 * runs a coroutine that opens the body, calls the handler and seals the answer. `_usado`,
 * `_parado` and `_emCurso` together decide when `_talvezEncerrar` may finish the future of
 * `encerrado`, and `_vida` keeps the object alive until the connections have drained. These
 * members have no lock, so calls and callbacks must run on the one thread that owns the object.
 */
#include "shared/sync/servidor_sync.h"

#include "database/utils/db_utils.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/http/servidor_http.h"

#include <QHostAddress>
#include <atomic>
#include <qcoro/qcorofuture.h>
#include <stdexcept>
#include <utility>

namespace vallora {

// (Every awaited future below is held in a named local first: g++ 12
// destroys temporaries of a co_await expression twice.)

namespace {

const QByteArray cabecalhoToken = QByteArrayLiteral("x-sync-auth");
const QByteArray tipoSelado = QByteArrayLiteral("application/octet-stream");

// Constructions minus destructions; atomic, so `instanciasVivas` can be read from another thread.
std::atomic<int> vivos{0};

// Gives a future that has already failed, so `iniciar` reports its failures through the returned
// future instead of throwing at the caller.
template <typename T> QFuture<T> futuroFalho(std::exception_ptr erro) {
    QPromise<T> promessa;
    promessa.start();
    promessa.setException(std::move(erro));
    promessa.finish();
    return promessa.future();
}

} // namespace

// The constructor is private, so `std::make_shared` cannot reach it. The object must belong to a
// shared_ptr from the start, because `shared_from_this` throws otherwise.
std::shared_ptr<ServidorSync> ServidorSync::criar(Opcoes opcoes) {
    return std::shared_ptr<ServidorSync>(new ServidorSync(opcoes));
}

ServidorSync::ServidorSync(Opcoes opcoes)
    : _opcoes(opcoes)
    , _encerrado(std::make_shared<QPromise<void>>()) {
    _encerrado->start();
    ++vivos;
}

int ServidorSync::instanciasVivas() {
    return vivos.load();
}

ServidorSync::~ServidorSync() {
    --vivos;
    // A server destroyed without ever stopping still finishes the future here; a QPromise
    // destroyed unfinished would cancel it instead.
    if (!_encerrado->future().isFinished()) {
        _encerrado->finish();
    }
}

bool ServidorSync::ouvindo() const {
    return _servidor && _servidor->ouvindo();
}

QFuture<ConviteSync> ServidorSync::iniciar(Tratador tratador, QString host,
                                           QString estacionamentoId) {
    try {
        if (_iniciado) {
            throw std::logic_error("servidor de sincronização já iniciado");
        }
        if (!ConviteSync::ipv4Valido(host)) {
            throw std::invalid_argument("o endereço do convite deve ser IPv4");
        }
        // Set only after the checks above, so a bad address leaves the server startable; from here
        // on a failure to listen is final.
        _iniciado = true;
        _tratador = std::move(tratador);
        _canal.emplace(ConviteSync::novoSegredo());
        _token = _canal->idAutenticacaoAgora();

        _servidor = std::make_unique<ServidorHttp>(
            [this](const RequisicaoHttp& requisicao) { _atender(requisicao); });
        if (!_servidor->ouvir(QHostAddress::AnyIPv4, 0)) {
            // Finishes `encerrado` for whoever already waits on it. `_vida` is still empty at this
            // point, so the object stays in its caller's hands alone.
            _parado = true;
            _talvezEncerrar();
            throw RegraNegocioException(
                QStringLiteral("Não foi possível aguardar a conexão neste aparelho."));
        }
        // The object now owns itself; this cycle ends only when `_soltarQuandoOcioso` empties
        // `_vida`.
        _vida = shared_from_this();

        // In whole milliseconds, as the QR text carries it: the invitation
        // shown and the one read back are the same.
        const Instante expiraEm =
            Instante::deMilissegundos(agoraUtc().milissegundos()) + _opcoes.validade;
        _timer = std::make_unique<QTimer>();
        _timer->setSingleShot(true);
        _timer->setTimerType(Qt::PreciseTimer);
        connect(_timer.get(), &QTimer::timeout, this, [this] { parar(); });
        _timer->start(std::chrono::duration_cast<std::chrono::milliseconds>(_opcoes.validade));

        return QtFuture::makeReadyFuture(
            ConviteSync{host, _servidor->porta(), _canal->segredo(), estacionamentoId, expiraEm});
    } catch (const QException& e) {
        QPromise<ConviteSync> promessa;
        promessa.start();
        promessa.setException(e);
        promessa.finish();
        return promessa.future();
    } catch (...) {
        return futuroFalho<ConviteSync>(std::current_exception());
    }
}

// Reports the limit through `pararDepois` instead of stopping at once, because the coroutine must
// lower `_emCurso` before it stops the server. With a limit of 5, the fifth counted refusal sets
// it.
void ServidorSync::_contarTentativa(bool& pararDepois) {
    ++_tentativas;
    if (_tentativas >= _opcoes.maxTentativas) {
        pararDepois = true;
    }
}

void ServidorSync::_atender(const RequisicaoHttp& requisicao) {
    if (requisicao.metodo() != "POST" || requisicao.caminho() != "/sync") {
        requisicao.responder(404);
        return;
    }
    const QString token = QString::fromUtf8(requisicao.cabecalho(cabecalhoToken));
    if (_usado || _parado || !CanalSync::iguais(token, _token)) {
        requisicao.responder(401);
        bool pararDepois = false;
        // Only refusals of an unused invitation count as attempts.
        if (!_usado) {
            _contarTentativa(pararDepois);
        }
        // A late request may stop the server while the accepted exchange still runs; `_emCurso`
        // then holds back the end until that exchange has answered.
        if (_usado || pararDepois) {
            parar();
        }
        return;
    }

    // Taken before anything is awaited: a request that arrives meanwhile
    // finds the invitation used.
    _usado = true;
    ++_emCurso;
    // The coroutine outlives this call, so it holds the server through `self` and its own copy of
    // the request.
    auto self = shared_from_this();
    (void)futuroDeCorrotina<void>([self, requisicao]() -> QCoro::Task<void> {
        enum class Desfecho { ok, recusa, falha };
        // The catch blocks only record the outcome. Answering and counting come afterwards on one
        // path, so `_emCurso` is lowered in a single place for all three outcomes.
        Desfecho desfecho = Desfecho::falha;
        QString recusa;
        QByteArray resposta;
        try {
            QFuture<QByteArray> leitura = requisicao.lerCorpo();
            QByteArray corpo = co_await leitura;
            QFuture<QByteArray> abertura = self->_canal->decifrar(corpo, CanalSync::direcaoPedido);
            QByteArray payload = co_await abertura;
            // A body already accepted once is a replay, refused as a body
            // that cannot be opened.
            if (!self->_nonces.registrar(CanalSync::nonceDe(corpo))) {
                throw RegraNegocioException(CanalSync::mensagemFalhaAbertura);
            }
            QFuture<QByteArray> tratamento = self->_tratador(std::move(payload));
            QByteArray saida = co_await tratamento;
            QFuture<QByteArray> selagem =
                self->_canal->cifrar(std::move(saida), CanalSync::direcaoResposta);
            resposta = co_await selagem;
            desfecho = Desfecho::ok;
        } catch (const RegraNegocioException& e) {
            desfecho = Desfecho::recusa;
            recusa = e.mensagem();
        } catch (...) {
            desfecho = Desfecho::falha;
        }

        bool pararDepois = false;
        switch (desfecho) {
        case Desfecho::ok:
            requisicao.responder(200, resposta, tipoSelado);
            break;
        case Desfecho::recusa:
            requisicao.responder(422, recusa.toUtf8());
            if (!self->_opcoes.recusaGastaConvite) {
                // Opens the invitation again for another request, at the price of one attempt.
                self->_usado = false;
                self->_contarTentativa(pararDepois);
            }
            break;
        case Desfecho::falha:
            requisicao.responder(500);
            break;
        }
        // Must come before `parar` or `_talvezEncerrar`: both leave the end unsignalled while an
        // exchange is counted as running.
        --self->_emCurso;
        if (self->_usado || pararDepois) {
            self->parar();
        } else {
            // Stopped meanwhile (timer or cancel) while this refusal ran.
            self->_talvezEncerrar();
        }
        co_return;
    });
}

// Also works on a server that was never started: both pointers are null and the end is signalled
// at once.
QFuture<void> ServidorSync::parar() {
    if (_timer) {
        _timer->stop();
    }
    if (_servidor) {
        _servidor->fechar(false);
    }
    _parado = true;
    _talvezEncerrar();
    return encerrado();
}

void ServidorSync::_talvezEncerrar() {
    if (!_parado || _emCurso > 0 || _encerrado->future().isFinished()) {
        return;
    }
    // Waiters are released here, although bytes of the last answer may still be on their way out.
    _encerrado->finish();
    _soltarQuandoOcioso();
}

void ServidorSync::_soltarQuandoOcioso() {
    // The last answers may still be draining: the HTTP server lives until
    // its connections closed, then the server lets go of itself.
    if (!_vida) {
        return;
    }
    if (!_servidor || _servidor->conexoesAbertas() == 0) {
        // Moving the pointer out leaves `_vida` empty, so a further call returns early. The
        // timer's lambda keeps a copy, which becomes the last one this object holds on itself.
        auto vida = std::move(_vida);
        // Let go from the event loop, outside any of this object's own calls.
        QTimer::singleShot(0, [vida] {});
        return;
    }
    // Looks again every 50 ms. Passing `this` as context drops the call if the object is gone by
    // then.
    QTimer::singleShot(50, this, [this] { _soltarQuandoOcioso(); });
}

} // namespace vallora
