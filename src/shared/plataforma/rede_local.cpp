/*
 * Finds the addresses under which this device can be reached and explains failed connections to
 * another one. Interfaces listed by the system are filtered by name and then by address, giving
 * the private IPv4 list and the single address to publish. For a failure, sondar repeats the
 * connection to get a system code, classificar reduces the code to a FalhaConexao, and mensagem
 * combines that with the local list into a sentence. Listing and probing can block, so their
 * future-returning forms run on the thread pool. The remaining rules are plain functions without
 * shared mutable state.
 */
#include "shared/plataforma/rede_local.h"

#include <QNetworkInterface>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <cstring>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace vallora {

// Entries must stay in lower case: virtual_ lowers only the interface name, so an entry with a
// capital would never match. The match is by substring: "vEthernet (WSL)" is caught by "vethernet"
// before "wsl" is tried.
const QStringList RedeLocal::marcadoresVirtuais = {
    QStringLiteral("vethernet"),  QStringLiteral("hyper-v"), QStringLiteral("wsl"),
    QStringLiteral("virtualbox"), QStringLiteral("vmware"),  QStringLiteral("docker"),
    QStringLiteral("veth"),       QStringLiteral("virbr"),   QStringLiteral("br-"),
    QStringLiteral("loopback"),   QStringLiteral("rmnet"),   QStringLiteral("ccmni"),
    QStringLiteral("pdp_ip"),
};

bool RedeLocal::virtual_(QStringView nome) {
    const QString minusculo = nome.toString().toLower();
    for (const QString& m : marcadoresVirtuais) {
        if (minusculo.contains(m))
            return true;
    }
    return false;
}

namespace {

// An integer part as the rules read it: an optional sign and digits.
std::optional<qlonglong> parteInteira(QStringView parte) {
    qsizetype i = 0;
    if (parte.startsWith(u'+') || parte.startsWith(u'-'))
        i = 1;
    // Catches an empty part, as between two adjacent dots, and a sign with no digits.
    if (i == parte.size())
        return std::nullopt;
    for (qsizetype j = i; j < parte.size(); ++j) {
        if (parte[j] < u'0' || parte[j] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong v = parte.toLongLong(&ok);
    // Only digits are left at this point, so a failure means the number does not fit in 64 bits.
    if (!ok)
        return std::nullopt;
    return v;
}

bool ehIpv4(const QHostAddress& a) {
    return a.protocol() == QAbstractSocket::IPv4Protocol;
}

// The private-range test would already drop these IPv4 addresses; the check matters in the second
// pass of enderecoWifi, which accepts any range.
bool utilizavel(const EnderecoInterface& e) {
    return !e.ehLoopback() && !e.ehLinkLocal();
}

} // namespace

// All four parts must parse although only the first two decide. A second part of 20 after 172
// passes, 32 does not; after 192 only 168 does.
bool RedeLocal::privado(QStringView endereco) {
    const auto partes = endereco.split(u'.');
    if (partes.size() != 4)
        return false;
    std::optional<qlonglong> valores[4];
    for (int i = 0; i < 4; ++i) {
        valores[i] = parteInteira(partes[i]);
        if (!valores[i])
            return false;
    }
    const qlonglong a = *valores[0];
    const qlonglong b = *valores[1];
    return a == 10 || (a == 192 && b == 168) || (a == 172 && b >= 16 && b <= 31);
}

// Keeps the listing order, on which enderecoWifi and mensagem rely when they take the first entry.
QStringList RedeLocal::enderecosLocais(const QList<InterfaceRede>& interfaces) {
    QStringList saida;
    for (const InterfaceRede& i : interfaces) {
        if (virtual_(i.nome))
            continue;
        for (const EnderecoInterface& e : i.enderecos) {
            if (!utilizavel(e) || !ehIpv4(e.endereco))
                continue;
            const QString texto = e.endereco.toString();
            if (privado(texto))
                saida.append(texto);
        }
    }
    return saida;
}

// Makes two passes so that a private address on a later interface wins over a public one on an
// earlier interface.
std::optional<QString> RedeLocal::enderecoWifi(const QList<InterfaceRede>& interfaces) {
    const QStringList locais = enderecosLocais(interfaces);
    if (!locais.isEmpty())
        return locais.first();
    // Networks with public or other addresses. Only IPv4: the address goes
    // into a QR code and a URL, and the servers bind IPv4.
    for (const InterfaceRede& i : interfaces) {
        if (virtual_(i.nome))
            continue;
        for (const EnderecoInterface& e : i.enderecos) {
            if (utilizavel(e) && ehIpv4(e.endereco))
                return e.endereco.toString();
        }
    }
    return std::nullopt;
}

QList<InterfaceRede> RedeLocal::interfacesDoSistema() {
    QList<InterfaceRede> saida;
    const auto todas = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& qi : todas) {
        InterfaceRede i;
        // On Windows the readable name is the one the user sees ("Wi-Fi",
        // "vEthernet (WSL)"); elsewhere it is the system name.
        i.nome = qi.humanReadableName();
        for (const QNetworkAddressEntry& e : qi.addressEntries())
            i.enderecos.append({e.ip()});
        saida.append(std::move(i));
    }
    return saida;
}

// The listing is taken inside the task, so the system query also runs on the worker and not on the
// caller's thread.
QFuture<QStringList> RedeLocal::enderecosLocais() {
    return QtConcurrent::run([] { return enderecosLocais(interfacesDoSistema()); });
}

QFuture<std::optional<QString>> RedeLocal::enderecoWifi() {
    return QtConcurrent::run([] { return enderecoWifi(interfacesDoSistema()); });
}

// The values are literals because the system constants differ by platform: connection refused is
// 111 on Linux but 61 on Apple. All of them are recognised in any build.
FalhaConexao DiagnosticoConexao::classificar(std::optional<int> codigo) {
    if (!codigo)
        return FalhaConexao::semResposta;
    switch (*codigo) {
    // Connection refused: Linux and Android, Windows sockets, Windows, Apple.
    case 111:
    case 10061:
    case 1225:
    case 61:
        return FalhaConexao::recusada;
    // Network or host unreachable, in the same order.
    case 101:
    case 113:
    case 10051:
    case 10065:
    case 51:
    case 65:
        return FalhaConexao::semRota;
    // System time-outs, such as 110 on Linux, and codes not listed above end here.
    default:
        return FalhaConexao::semResposta;
    }
}

// Shortens an address for display: parts 192, 168, 0 and 12 give "192.168.0.x". Text without
// exactly four parts, such as a host name, comes back unchanged.
QString DiagnosticoConexao::_rede(const QString& endereco) {
    const QStringList partes = endereco.split(u'.');
    if (partes.size() != 4)
        return endereco;
    return partes[0] + u'.' + partes[1] + u'.' + partes[2] + QStringLiteral(".x");
}

// Compares as a 24-bit prefix would; the interface's real network mask is not consulted. Text that
// does not have four parts matches nothing, not even itself.
bool DiagnosticoConexao::mesmaRede(QStringView a, QStringView b) {
    const auto pa = a.split(u'.');
    const auto pb = b.split(u'.');
    if (pa.size() != 4 || pb.size() != 4)
        return false;
    return pa[0] == pb[0] && pa[1] == pb[1] && pa[2] == pb[2];
}

// The network checks come before the failure kind, so falha decides the sentence only when the
// host is this device or shares a network with it.
QString DiagnosticoConexao::mensagem(FalhaConexao falha, const QString& host,
                                     const QStringList& locais) {
    const bool esteAparelho =
        host.startsWith(QStringLiteral("127.")) || host == QStringLiteral("localhost");
    // A loopback host is never in the list of private addresses, so comparing it would wrongly
    // report two different networks.
    if (!esteAparelho) {
        if (locais.isEmpty())
            return QStringLiteral("Este aparelho não está em nenhuma rede Wi-Fi. Ligue o Wi-Fi "
                                  "e conecte na mesma rede do outro aparelho (") +
                   _rede(host) + QStringLiteral(").");
        bool alguma = false;
        // One match is enough, since a device may have several interfaces and only one of them on
        // the other device's network.
        for (const QString& l : locais) {
            if (mesmaRede(l, host)) {
                alguma = true;
                break;
            }
        }
        if (!alguma)
            return QStringLiteral("Os dois aparelhos estão em redes diferentes: este está em ") +
                   _rede(locais.first()) + QStringLiteral(" e o outro em ") + _rede(host) +
                   QStringLiteral(". Conecte os dois no mesmo Wi-Fi (do mesmo roteador). Redes "
                                  "de visitantes não servem: elas isolam os aparelhos.");
    }
    switch (falha) {
    case FalhaConexao::recusada:
        return QStringLiteral("O outro aparelho não está mais esperando: o QR já foi usado, "
                              "venceu ou a tela foi fechada. Gere um QR novo e leia de novo.");
    case FalhaConexao::semResposta:
        return QStringLiteral(
            "O outro aparelho não respondeu (vocês estão na mesma rede). Se ele é o "
            "computador da recepção, o Firewall do Windows deve estar bloqueando: o Início do "
            "computador mostra como liberar. Se for um celular, confira se não é uma rede de "
            "visitantes.");
    case FalhaConexao::semRota:
        return QStringLiteral("Não achei o outro aparelho na rede. Confira se ele continua "
                              "ligado no mesmo Wi-Fi; redes de visitantes isolam os aparelhos.");
    }
    // Reached only if falha matches no case; a new enumerator without its own case would give an
    // empty sentence.
    return {};
}

// --- The socket's own error code -------------------------------------------

#ifdef Q_OS_WIN
using Soquete = SOCKET;
constexpr Soquete soqueteInvalido = INVALID_SOCKET;
// Must be read straight after the call that failed, because a later system call may overwrite the
// value.
int ultimoErro() {
    return WSAGetLastError();
}
void fechar(Soquete s) {
    closesocket(s);
}
#else
using Soquete = int;
constexpr Soquete soqueteInvalido = -1;
int ultimoErro() {
    return errno;
}
void fechar(Soquete s) {
    ::close(s);
}
#endif

// Reading SO_ERROR also clears it, so a caller must keep the first answer: a second call on the
// same socket normally finds nothing.
std::optional<int> DiagnosticoConexao::codigoErroSocket(qintptr descritor) {
    // Qt gives -1 as the descriptor of a socket that has none.
    if (descritor < 0)
        return std::nullopt;
    int erro = 0;
#ifdef Q_OS_WIN
    int tamanho = sizeof(erro);
    if (getsockopt(static_cast<SOCKET>(descritor), SOL_SOCKET, SO_ERROR,
                   reinterpret_cast<char*>(&erro), &tamanho) != 0)
        return std::nullopt;
#else
    socklen_t tamanho = sizeof(erro);
    if (getsockopt(static_cast<int>(descritor), SOL_SOCKET, SO_ERROR, &erro, &tamanho) != 0)
        return std::nullopt;
#endif
    if (erro == 0)
        return std::nullopt;
    return erro;
}

namespace {

// Blocks the calling thread for up to about prazoMs. An empty optional means connected, while a
// FalhaSocket with no code inside is still a failure; the two must not be confused.
std::optional<FalhaSocket> sondarAgora(const QHostAddress& host, quint16 porta, int prazoMs) {
    sockaddr_storage destino{};
    socklen_t tamanhoDestino = 0;
    int familia = AF_INET;
    if (host.protocol() == QAbstractSocket::IPv6Protocol) {
        familia = AF_INET6;
        auto* a6 = reinterpret_cast<sockaddr_in6*>(&destino);
        a6->sin6_family = AF_INET6;
        a6->sin6_port = htons(porta);
        const Q_IPV6ADDR ip = host.toIPv6Address();
        // Q_IPV6ADDR already holds its 16 bytes in network order, so it is copied as it is; the
        // IPv4 value below is in host order and needs htonl.
        std::memcpy(&a6->sin6_addr, &ip, sizeof(ip));
        tamanhoDestino = sizeof(sockaddr_in6);
    } else {
        bool ok = false;
        const quint32 ip = host.toIPv4Address(&ok);
        // A null host, for example, has no IPv4 form and is reported as a failure without code.
        if (!ok)
            return FalhaSocket{};
        auto* a4 = reinterpret_cast<sockaddr_in*>(&destino);
        a4->sin_family = AF_INET;
        a4->sin_port = htons(porta);
        a4->sin_addr.s_addr = htonl(ip);
        tamanhoDestino = sizeof(sockaddr_in);
    }

#ifdef Q_OS_WIN
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return FalhaSocket{};
    // Balances WSAStartup on each return below. Its destructor runs after the return value is
    // built and after fechar, so error codes are read and the socket closed while Winsock is still
    // up.
    struct Encerra {
        ~Encerra() { WSACleanup(); }
    } encerra;
#endif
    const Soquete s = ::socket(familia, SOCK_STREAM, IPPROTO_TCP);
    if (s == soqueteInvalido)
        return FalhaSocket{ultimoErro()};
#ifdef Q_OS_WIN
    // With a blocking socket, connect would wait for the system's own time limit and prazoMs would
    // have no effect.
    u_long naoBloqueia = 1;
    ioctlsocket(s, FIONBIO, &naoBloqueia);
#else
    ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL, 0) | O_NONBLOCK);
#endif
    // Stays empty if connect succeeds at once, which is reported as success.
    std::optional<FalhaSocket> resultado;
    if (::connect(s, reinterpret_cast<sockaddr*>(&destino), tamanhoDestino) != 0) {
        const int erro = ultimoErro();
#ifdef Q_OS_WIN
        const bool emAndamento = erro == WSAEWOULDBLOCK;
#else
        const bool emAndamento = erro == EINPROGRESS;
#endif
        // Any other error is the final answer, so there is nothing to wait for.
        if (!emAndamento) {
            resultado = FalhaSocket{erro};
        } else {
#ifdef Q_OS_WIN
            // select, not WSAPoll: older Windows 10 builds never report a
            // refused connection through WSAPoll.
            fd_set escrita;
            // Windows reports a failed connect in this set and a successful one in the write set;
            // without it a refusal would look like a time-out.
            fd_set excecao;
            FD_ZERO(&escrita);
            FD_ZERO(&excecao);
            FD_SET(s, &escrita);
            FD_SET(s, &excecao);
            // Splits milliseconds into seconds and microseconds: 2500 gives 2 and 500000.
            timeval tv{prazoMs / 1000, (prazoMs % 1000) * 1000};
            const int pronto = ::select(0, nullptr, &escrita, &excecao, &tv);
#else
            pollfd p{s, POLLOUT, 0};
            int pronto = 0;
            // A fixed deadline on a clock that never jumps. If a signal interrupts poll after 1200
            // of 5000 ms, the next round waits about 3800, so interruptions do not extend the
            // limit.
            const auto limite =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(prazoMs);
            do {
                const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       limite - std::chrono::steady_clock::now())
                                       .count();
                // Clamped at zero because a negative timeout makes poll wait without limit.
                pronto = ::poll(&p, 1, static_cast<int>(std::max<qint64>(resta, 0)));
            } while (pronto < 0 && errno == EINTR);
#endif
            if (pronto <= 0) {
                resultado = FalhaSocket{}; // our own time limit: no code
            } else {
                // Being ready only means that the attempt ended. The pending error tells how: a
                // code is a failure, and none leaves resultado empty for success.
                const auto codigo = DiagnosticoConexao::codigoErroSocket(static_cast<qintptr>(s));
                if (codigo)
                    resultado = FalhaSocket{codigo};
            }
        }
    }
    // Comes last because the pending error can only be read while the socket is open.
    fechar(s);
    return resultado;
}

} // namespace

// The task owns its copy of the host, so the caller's may go away. It holds a pool thread until
// the probe ends.
QFuture<std::optional<FalhaSocket>> DiagnosticoConexao::sondar(QHostAddress host, quint16 porta,
                                                               int prazoMs) {
    return QtConcurrent::run(
        [host = std::move(host), porta, prazoMs] { return sondarAgora(host, porta, prazoMs); });
}

} // namespace vallora
