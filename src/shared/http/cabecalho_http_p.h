#pragma once

// Reading the head of an HTTP/1.1 request (request line and header fields)
// with Boost.Beast's parser under our limit, from the bytes received so far.

#include "shared/http/corpo_limitado_p.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <optional>
#include <utility>

namespace vallora::detalhe_http {

struct CabecalhoHttp {
    QByteArray metodo;
    QByteArray alvo;
    QList<std::pair<QByteArray, QByteArray>> campos;
    // GET with "Connection: upgrade" and "Upgrade: websocket".
    bool upgrade = false;
    // No body follows (no Content-Length and no chunked transfer).
    bool semCorpo = false;

    const QByteArray* campo(QByteArrayView nome) const;
};

// Whether a comma-separated header value holds `token` (without case).
bool contemToken(const QByteArray* valor, QByteArrayView token);

class LeitorCabecalhoHttp {
public:
    enum class Estado { incompleto, pronto, erro };

    explicit LeitorCabecalhoHttp(std::size_t limite);

    // `visto` holds every byte received so far, from the first; the reader
    // keeps its place between calls. After `pronto`, `cabecalho()` and
    // `consumido()` tell what was read; after `erro`, `statusErro()` is the
    // answer to give (400 or 431).
    Estado ler(QByteArrayView visto);
    const CabecalhoHttp& cabecalho() const { return _cabecalho; }
    std::size_t consumido() const { return _lido; }
    int statusErro() const { return _statusErro; }

    // The parser, to go on with the body (only after `pronto`).
    boost::beast::http::request_parser<boost::beast::http::empty_body>& parser() {
        return _parser;
    }

private:
    boost::beast::http::request_parser<boost::beast::http::empty_body> _parser;
    std::size_t _limite;
    std::size_t _lido = 0;
    int _statusErro = 0;
    CabecalhoHttp _cabecalho;
};

} // namespace vallora::detalhe_http
