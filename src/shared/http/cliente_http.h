#pragma once

// The HTTP client of the exchanges between devices, on QNetworkAccessManager:
// one manager per request, no proxy, no redirects, a connection time-out, an
// optional deadline for the answer's headers and for the whole exchange, and
// the answer's body capped while it streams. The manager is deleted when the
// request ends, cutting its connection.

#include "shared/http/erros_http.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QUrl>
#include <chrono>
#include <optional>
#include <utility>

namespace vallora {

struct OpcoesClienteHttp {
    // Until the connection is made; its failure is a FalhaConexaoHttp
    // without a system code.
    std::chrono::milliseconds prazoConexao{10000};
    // Until the answer's status and headers, counted from the moment the
    // whole request was sent.
    std::optional<std::chrono::milliseconds> prazoCabecalhos;
    // The whole exchange.
    std::optional<std::chrono::milliseconds> prazoTotal;
    // Longest time without any byte sent or received; the request is then
    // dropped (a FalhaConexaoHttp without a system code).
    std::chrono::milliseconds prazoOcioso{60000};
    qint64 limiteCorpo = limiteCorpoHttp;
    // How long the error-code probe may take after a failed connection.
    std::chrono::milliseconds prazoSonda{3000};
};

struct RespostaHttp {
    int status = 0;
    QByteArray corpo;
    QList<std::pair<QByteArray, QByteArray>> cabecalhos;
};

class ClienteHttp {
public:
    using Cabecalhos = QList<std::pair<QByteArray, QByteArray>>;

    // Any status is an answer. Fails with FalhaConexaoHttp (no connection or
    // lost before the answer, with the system's error code when there is one),
    // PrazoHttpEsgotado, FalhaProtocoloHttp, or RegraNegocioException
    // "Dados grandes demais para sincronizar." when the answer's body goes
    // over the limit.
    static QFuture<RespostaHttp> post(const QUrl& url, const QByteArray& corpo,
                                      const Cabecalhos& cabecalhos,
                                      const OpcoesClienteHttp& opcoes = {});
};

} // namespace vallora
