#pragma once

// The host's one-shot server of an exchange: it shows an invitation, accepts
// exactly one request that carries the invitation's token, hands the opened
// payload to a handler and answers with the handler's payload sealed. It
// stops after that exchange, when the validity runs out, when it is stopped,
// or after a number of refused attempts. A server is started once and never
// restarted.
//
// Answers: 200 (sealed answer), 401 (token absent or wrong, or the invitation
// already taken), 404 (another method or path), 422 (the text of the rule
// that refused the request), 500 (any other failure).

#include "domain/models/instante.h"
#include "shared/sync/canal_sync.h"
#include "shared/sync/convite_sync.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vallora {

class RequisicaoHttp;
class ServidorHttp;

class ServidorSync : public QObject, public std::enable_shared_from_this<ServidorSync> {
    Q_OBJECT
public:
    struct Opcoes {
        Duracao validade = std::chrono::seconds(300);
        int maxTentativas = 5;
        // Whether a request refused by a rule failure spends the invitation
        // (when not, it counts as a failed attempt and the invitation stays).
        bool recusaGastaConvite = true;
    };

    // Request payload to answer payload. Its rule failures reach the guest
    // as 422 with their text, any other failure as 500.
    using Tratador = std::function<QFuture<QByteArray>(QByteArray)>;

    static std::shared_ptr<ServidorSync> criar(Opcoes opcoes);
    static std::shared_ptr<ServidorSync> criar() { return criar(Opcoes{}); }
    ~ServidorSync() override;

    // Draws a new secret, listens on all IPv4 interfaces on a port the system
    // chooses and gives the invitation to show. `host` must be an IPv4
    // address. The server keeps itself alive until it stops.
    QFuture<ConviteSync> iniciar(Tratador tratador, QString host, QString estacionamentoId);

    // Stops listening (connections being served go on to their end); safe to
    // call more than once. Finishes with `encerrado`.
    QFuture<void> parar();

    // Finishes once, when the server stopped and the exchange it accepted,
    // if any, came to its end.
    QFuture<void> encerrado() const { return _encerrado->future(); }

    // Servers not yet destroyed in this process (a stopped server goes once
    // its last answer drained); tests wait for none to be left.
    static int instanciasVivas();

    const Opcoes& opcoes() const { return _opcoes; }
    bool ouvindo() const;
    bool usado() const { return _usado; }
    int tentativas() const { return _tentativas; }

private:
    explicit ServidorSync(Opcoes opcoes);

    void _atender(const RequisicaoHttp& requisicao);
    void _contarTentativa(bool& pararDepois);
    void _talvezEncerrar();
    void _soltarQuandoOcioso();

    Opcoes _opcoes;
    std::unique_ptr<ServidorHttp> _servidor;
    std::unique_ptr<QTimer> _timer;
    std::optional<CanalSync> _canal;
    QString _token;
    Tratador _tratador;
    RegistroNonces _nonces;
    bool _iniciado = false;
    bool _parado = false;
    bool _usado = false;
    int _tentativas = 0;
    // Accepted exchanges still running (at most one).
    int _emCurso = 0;
    std::shared_ptr<QPromise<void>> _encerrado;
    // Holds the server while it serves, whoever else holds it.
    std::shared_ptr<ServidorSync> _vida;
};

} // namespace vallora
