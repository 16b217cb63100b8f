#pragma once

// The device's local network: which of its addresses count as local-network
// addresses, which one goes into a QR code, and the sentence that tells the
// user why a connection to another device failed.

#include <QFuture>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace vallora {

// One address of a listed interface.
struct EnderecoInterface {
    QHostAddress endereco;

    bool ehLoopback() const { return endereco.isLoopback(); }
    bool ehLinkLocal() const { return endereco.isLinkLocal(); }
};

// One network interface as the system lists it.
struct InterfaceRede {
    QString nome;
    QList<EnderecoInterface> enderecos;
};

class RedeLocal {
public:
    // Lower-case texts whose presence in an interface's (or a network
    // profile's) name marks a virtual adapter rather than the user's network.
    static const QStringList marcadoresVirtuais;

    // Whether `nome`, in lower case, contains a virtual-adapter marker.
    static bool virtual_(QStringView nome);

    // This device's private IPv4 addresses on real interfaces, in the order
    // the system lists interfaces and addresses. Runs on a worker.
    static QFuture<QStringList> enderecosLocais();
    // The address to publish in a QR code: the first local address, else the
    // first other IPv4 address (public or otherwise) of a real interface that
    // is neither loopback nor link-local, else nothing. Runs on a worker.
    static QFuture<std::optional<QString>> enderecoWifi();

    // The same rules over a given listing (tests, and the forms above).
    static QStringList enderecosLocais(const QList<InterfaceRede>& interfaces);
    static std::optional<QString> enderecoWifi(const QList<InterfaceRede>& interfaces);
    // The system's listing of interfaces (QNetworkInterface).
    static QList<InterfaceRede> interfacesDoSistema();

    // Four dot-separated integer parts starting 10; 192.168; or 172.16 to
    // 172.31. The parts are not checked further.
    static bool privado(QStringView endereco);
};

// The kind of a socket-level failure to reach another device.
enum class FalhaConexao {
    recusada,    // nothing listens on that port any more
    semResposta, // timed out or dropped, or no code at all
    semRota,     // network or host unreachable from here
};

// A connection that failed at the socket level, as the client saw it. The
// code is the operating system's (errno, Windows sockets or Windows error),
// read from the socket itself, never mapped from a toolkit's coarse enum;
// nothing when the failure carried no code (a time-out of our own).
//
// A client that owns its socket reads the code with `codigoErroSocket`
// before closing it. A client that does not (QNetworkAccessManager keeps its
// sockets and reports only a coarse error) asks `sondar` for the system's
// answer to the same host and port once its connection failed, or gives a
// failure without code for its own connect time-out.
struct FalhaSocket {
    std::optional<int> codigoSistema;
};

class DiagnosticoConexao {
public:
    static FalhaConexao classificar(std::optional<int> codigoSistema);
    static FalhaConexao classificar(const FalhaSocket& falha) {
        return classificar(falha.codigoSistema);
    }

    // The one sentence for the user, given the other device's address and
    // this device's private addresses.
    static QString mensagem(FalhaConexao falha, const QString& host,
                            const QStringList& enderecosLocais);

    // Both are four-part addresses whose first three parts are equal as text.
    static bool mesmaRede(QStringView a, QStringView b);

    // The pending error of a socket (getsockopt SO_ERROR on the descriptor):
    // nothing when there is none or it cannot be read.
    static std::optional<int> codigoErroSocket(qintptr descritor);

    // Opens a TCP connection of our own to `host`:`porta` and closes it at
    // once, to learn the operating system's answer when a client library hid
    // it: nothing when the connection succeeded, else the failure (with no
    // code when the time limit ran out). Runs on a worker.
    static QFuture<std::optional<FalhaSocket>> sondar(QHostAddress host, quint16 porta,
                                                      int prazoMs = 5000);

private:
    static QString _rede(const QString& endereco);
};

} // namespace vallora
