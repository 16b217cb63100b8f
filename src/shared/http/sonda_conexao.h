#pragma once

// Reads the operating system's error code of a failed TCP connection. Qt's
// sockets and replies only give a coarse enum (refused, "network error",
// time-out) that cannot tell an unreachable network from other failures, so
// the code comes from a socket of our own: a non-blocking connect() whose
// pending error is read with getsockopt(SO_ERROR).

#include <QFuture>
#include <QHostAddress>
#include <chrono>
#include <optional>

namespace vallora {

// Tries to connect to endereco:porta for at most `prazo`. Gives the error
// code when the attempt fails with one (ECONNREFUSED, EHOSTUNREACH,
// ENETUNREACH... or their Windows sockets values), nothing when it connects
// or times out. Blocking: run it off the UI thread.
std::optional<int> codigoErroConexao(const QHostAddress& endereco, quint16 porta,
                                     std::chrono::milliseconds prazo);

// The same on a worker.
QFuture<std::optional<int>> sondarErroConexao(QHostAddress endereco, quint16 porta,
                                              std::chrono::milliseconds prazo);

} // namespace vallora
