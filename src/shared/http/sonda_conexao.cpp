/*
 * Probes one TCP address with a throwaway non-blocking socket and reports why the connection
 * failed. The first half hides the differences between Windows sockets and POSIX behind the same
 * few helpers, so the probe itself is written once. It fills in a socket address, starts the
 * connect, waits for the socket to become writable and then reads its pending error. The
 * asynchronous variant runs that same blocking probe on a pool thread.
 */
#include "shared/http/sonda_conexao.h"

#include <QtConcurrent/QtConcurrentRun>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cstring>

namespace vallora {

namespace {

#ifdef Q_OS_WIN
using Descritor = SOCKET;
constexpr Descritor invalido = INVALID_SOCKET;
int ultimoErro() {
    return WSAGetLastError();
}
void fechar(Descritor d) {
    closesocket(d);
}
bool emAndamento(int e) {
    return e == WSAEWOULDBLOCK || e == WSAEINPROGRESS;
}
bool naoBloquear(Descritor d) {
    u_long sim = 1;
    return ioctlsocket(d, FIONBIO, &sim) == 0;
}
int esperar(Descritor d, int ms) {
    WSAPOLLFD p{};
    p.fd = d;
    p.events = POLLWRNORM;
    return WSAPoll(&p, 1, ms);
}
#else
using Descritor = int;
constexpr Descritor invalido = -1;
int ultimoErro() {
    return errno;
}
void fechar(Descritor d) {
    ::close(d);
}
bool emAndamento(int e) {
    // An interrupted connect() goes on in the background, so EINTR is waited for like EINPROGRESS.
    return e == EINPROGRESS || e == EINTR;
}
bool naoBloquear(Descritor d) {
    const int f = fcntl(d, F_GETFL, 0);
    return f != -1 && fcntl(d, F_SETFL, f | O_NONBLOCK) == 0;
}
int esperar(Descritor d, int ms) {
    pollfd p{};
    p.fd = d;
    p.events = POLLOUT;
    int r;
    do {
        r = ::poll(&p, 1, ms);
    } while (r < 0 && errno == EINTR);
    return r;
}
#endif

} // namespace

std::optional<int> codigoErroConexao(const QHostAddress& endereco, quint16 porta,
                                     std::chrono::milliseconds prazo) {
    sockaddr_storage alvo{};
    socklen_t tamanho = 0;
    bool ok = false;
    if (endereco.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* a = reinterpret_cast<sockaddr_in*>(&alvo);
        a->sin_family = AF_INET;
        a->sin_port = htons(porta);
        a->sin_addr.s_addr = htonl(endereco.toIPv4Address(&ok));
        tamanho = sizeof(sockaddr_in);
    } else if (endereco.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&alvo);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(porta);
        const Q_IPV6ADDR ip = endereco.toIPv6Address();
        std::memcpy(&a->sin6_addr, &ip, sizeof ip);
        tamanho = sizeof(sockaddr_in6);
        ok = true;
    }
    if (!ok) {
        // An empty result also covers a probe that could not be made, so it does not prove that
        // the host was reached.
        return std::nullopt;
    }
    const Descritor d = ::socket(alvo.ss_family, SOCK_STREAM, 0);
    if (d == invalido) {
        return std::nullopt;
    }
    std::optional<int> codigo;
    if (naoBloquear(d)) {
        if (::connect(d, reinterpret_cast<sockaddr*>(&alvo), tamanho) != 0) {
            const int e = ultimoErro();
            if (!emAndamento(e)) {
                codigo = e;
            } else if (esperar(d, static_cast<int>(prazo.count())) > 0) {
                // Writable means only that the attempt ended, well or badly. SO_ERROR tells which:
                // 0 leaves `codigo` empty, while a refusal puts ECONNREFUSED in it.
                int pendente = 0;
                socklen_t t = sizeof pendente;
                if (::getsockopt(d, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&pendente), &t) ==
                        0 &&
                    pendente != 0) {
                    codigo = pendente;
                }
            }
        }
    }
    fechar(d);
    return codigo;
}

QFuture<std::optional<int>> sondarErroConexao(QHostAddress endereco, quint16 porta,
                                              std::chrono::milliseconds prazo) {
    // The lambda owns copies of its arguments, because the caller may have returned before it
    // runs. It occupies a pool thread for the length of the probe.
    return QtConcurrent::run([endereco = std::move(endereco), porta, prazo]() {
        return codigoErroConexao(endereco, porta, prazo);
    });
}

} // namespace vallora
