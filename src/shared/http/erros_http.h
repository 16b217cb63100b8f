#pragma once

// Failures of the HTTP layer. All derive from QException so they keep their
// type through a QFuture.

#include <QException>
#include <QNetworkReply>
#include <optional>

namespace vallora {

// The body limit of every exchange between devices, and its refusal.
inline constexpr qint64 limiteCorpoHttp = 67108864; // 64 MiB
inline constexpr char16_t mensagemCorpoGrandeHttp[] = u"Dados grandes demais para sincronizar.";

// Server side: the connection ended (client gone, read deadline, server shut)
// before the body could be read.
class ConexaoHttpEncerrada : public QException {
public:
    const char* what() const noexcept override { return "conexão HTTP encerrada"; }
    void raise() const override { throw *this; }
    ConexaoHttpEncerrada* clone() const override { return new ConexaoHttpEncerrada(*this); }
};

// The peer broke HTTP/1.1: a malformed request or answer.
class FalhaProtocoloHttp : public QException {
public:
    const char* what() const noexcept override { return "falha no protocolo HTTP"; }
    void raise() const override { throw *this; }
    FalhaProtocoloHttp* clone() const override { return new FalhaProtocoloHttp(*this); }
};

// Client side: the connection could not be made or was lost before an answer
// (refused, unreachable, dropped, connection time-out). `codigoSistema` is the
// operating system's error code read from a socket, nothing when the failure
// carried none (our own connection time-out, for one); `erroRede` is what
// Qt's reply said, kept for the record.
class FalhaConexaoHttp : public QException {
public:
    FalhaConexaoHttp(std::optional<int> codigoSistema, QNetworkReply::NetworkError erroRede)
        : _codigo(codigoSistema)
        , _erro(erroRede) {}

    std::optional<int> codigoSistema() const noexcept { return _codigo; }
    QNetworkReply::NetworkError erroRede() const noexcept { return _erro; }

    const char* what() const noexcept override { return "falha de conexão HTTP"; }
    void raise() const override { throw *this; }
    FalhaConexaoHttp* clone() const override { return new FalhaConexaoHttp(*this); }

private:
    std::optional<int> _codigo;
    QNetworkReply::NetworkError _erro;
};

// Client side: the answer's headers or the whole exchange took longer than
// allowed.
class PrazoHttpEsgotado : public QException {
public:
    enum class Etapa { cabecalhos, total };
    explicit PrazoHttpEsgotado(Etapa etapa)
        : _etapa(etapa) {}

    Etapa etapa() const noexcept { return _etapa; }

    const char* what() const noexcept override { return "prazo HTTP esgotado"; }
    void raise() const override { throw *this; }
    PrazoHttpEsgotado* clone() const override { return new PrazoHttpEsgotado(*this); }

private:
    Etapa _etapa;
};

} // namespace vallora
