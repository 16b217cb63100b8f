#include "shared/plataforma/rede_local.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using namespace vallora;

namespace {

InterfaceRede interface_(const char* nome, std::initializer_list<const char*> enderecos) {
    InterfaceRede i;
    i.nome = QString::fromUtf8(nome);
    for (const char* e : enderecos)
        i.enderecos.append({QHostAddress(QString::fromLatin1(e))});
    return i;
}

} // namespace

TEST(RedeLocal, MarcadoresVirtuaisPorContencaoEmMinusculas) {
    EXPECT_EQ(RedeLocal::marcadoresVirtuais.size(), 13);
    struct Caso {
        const char* nome;
        bool virtual_;
    };
    const Caso casos[] = {
        {"vEthernet (WSL)", true},
        {"vEthernet (Default Switch)", true},
        {"Wi-Fi", false},
        {"Ethernet", false},
        {"wlan0", false},
        {"eth0", false},
        {"docker0", true},
        {"veth1a2b3c", true},
        {"virbr0", true},
        {"br-5f3e2a", true},
        {"VirtualBox Host-Only Network", true},
        {"VMware Network Adapter VMnet8", true},
        {"Loopback Pseudo-Interface 1", true},
        {"rmnet_data0", true},
        {"ccmni0", true},
        {"pdp_ip0", true},
        {"Hyper-V Virtual Ethernet Adapter", true},
        {"lo", false}, // not a marker: loopback addresses are skipped by address
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RedeLocal::virtual_(QString::fromUtf8(c.nome)), c.virtual_) << c.nome;
}

TEST(RedeLocal, EnderecosPrivados) {
    struct Caso {
        const char* endereco;
        bool privado;
    };
    const Caso casos[] = {
        {"10.0.0.5", true},
        {"172.16.0.1", true},
        {"172.31.255.255", true},
        {"192.168.1.20", true},
        {"172.15.0.1", false},
        {"172.32.0.1", false},
        {"192.169.0.1", false},
        {"100.64.0.1", false},
        {"10.300.0.1", true},
        {"10.0.0", false},
        {"10.0.0.1.5", false},
        {"10.a.0.1", false},
        {"", false},
        {"10..0.1", false},
        {"fe80::1", false},
        {"8.8.8.8", false},
        {"127.0.0.1", false},
        {"192.168.x.1", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RedeLocal::privado(QString::fromLatin1(c.endereco)), c.privado) << c.endereco;
}

TEST(RedeLocal, EnderecosLocaisPulamVirtuaisLoopbackELinkLocal) {
    const QList<InterfaceRede> lista = {
        interface_("lo", {"127.0.0.1", "::1"}),
        interface_("vEthernet (WSL)", {"172.20.16.1"}),
        interface_("Wi-Fi",
                   {"fe80::1c2d:3e4f:5a6b:7c8d", "169.254.10.3", "192.168.1.20", "10.0.0.7"}),
        interface_("docker0", {"172.17.0.1"}),
        interface_("Ethernet", {"8.8.4.4", "172.16.5.5"}),
    };
    EXPECT_EQ(RedeLocal::enderecosLocais(lista),
              (QStringList{"192.168.1.20", "10.0.0.7", "172.16.5.5"}));
    EXPECT_EQ(RedeLocal::enderecoWifi(lista), QStringLiteral("192.168.1.20"));
}

TEST(RedeLocal, SoEnderecoPublicoNoWifi) {
    const QList<InterfaceRede> lista = {
        interface_("lo", {"127.0.0.1"}),
        interface_("vEthernet (WSL)", {"172.20.16.1"}),
        interface_("Wi-Fi", {"fe80::1", "200.150.10.20"}),
    };
    EXPECT_TRUE(RedeLocal::enderecosLocais(lista).isEmpty());
    EXPECT_EQ(RedeLocal::enderecoWifi(lista), QStringLiteral("200.150.10.20"));
}

TEST(RedeLocal, ReservaNuncaEhIpv6NemDeAdaptadorVirtual) {
    // An IPv6 global address cannot go into the QR's host; the servers bind
    // IPv4 only.
    const QList<InterfaceRede> soIpv6 = {
        interface_("Wi-Fi", {"2804:14c:5b:8000::10", "fe80::1"}),
        interface_("docker0", {"200.1.1.1"}),
        interface_("lo", {"127.0.0.1"}),
    };
    EXPECT_FALSE(RedeLocal::enderecoWifi(soIpv6).has_value());
    EXPECT_FALSE(RedeLocal::enderecoWifi({}).has_value());
}

TEST(RedeLocal, ListagemDoSistemaSoDaPrivadosIpv4) {
    const QStringList locais = RedeLocal::enderecosLocais().result();
    for (const QString& e : locais)
        EXPECT_TRUE(RedeLocal::privado(e)) << e.toStdString();
    const auto wifi = RedeLocal::enderecoWifi().result();
    if (!locais.isEmpty()) {
        EXPECT_EQ(wifi, locais.first());
    }
    if (wifi) {
        EXPECT_EQ(QHostAddress(*wifi).protocol(), QAbstractSocket::IPv4Protocol);
    }
}

TEST(DiagnosticoConexao, ClassificaPeloCodigoDoSistema) {
    struct Caso {
        std::optional<int> codigo;
        FalhaConexao falha;
    };
    const Caso casos[] = {
        {111, FalhaConexao::recusada},
        {10061, FalhaConexao::recusada},
        {1225, FalhaConexao::recusada},
        {61, FalhaConexao::recusada},
        {101, FalhaConexao::semRota},
        {113, FalhaConexao::semRota},
        {10051, FalhaConexao::semRota},
        {10065, FalhaConexao::semRota},
        {51, FalhaConexao::semRota},
        {65, FalhaConexao::semRota},
        {110, FalhaConexao::semResposta},
        {10060, FalhaConexao::semResposta},
        {104, FalhaConexao::semResposta},
        {0, FalhaConexao::semResposta},
        {std::nullopt, FalhaConexao::semResposta},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(DiagnosticoConexao::classificar(c.codigo), c.falha) << c.codigo.value_or(-1);
        EXPECT_EQ(DiagnosticoConexao::classificar(FalhaSocket{c.codigo}), c.falha);
    }
}

TEST(DiagnosticoConexao, MesmaRedeCompararTresPrimeirasPartes) {
    EXPECT_TRUE(DiagnosticoConexao::mesmaRede(u"192.168.0.10", u"192.168.0.7"));
    EXPECT_FALSE(DiagnosticoConexao::mesmaRede(u"192.168.0.10", u"192.168.1.5"));
    EXPECT_FALSE(DiagnosticoConexao::mesmaRede(u"192.168.0", u"192.168.0.7"));
    EXPECT_FALSE(DiagnosticoConexao::mesmaRede(u"localhost", u"localhost"));
    // Compared as text, not as numbers.
    EXPECT_FALSE(DiagnosticoConexao::mesmaRede(u"192.168.00.1", u"192.168.0.1"));
}

TEST(DiagnosticoConexao, Mensagens) {
    const QString recusada = QStringLiteral(
        "O outro aparelho não está mais esperando: o QR já foi usado, venceu ou a tela foi "
        "fechada. Gere um QR novo e leia de novo.");
    const QString semResposta = QStringLiteral(
        "O outro aparelho não respondeu (vocês estão na mesma rede). Se ele é o computador da "
        "recepção, o Firewall do Windows deve estar bloqueando: o Início do computador mostra "
        "como liberar. Se for um celular, confira se não é uma rede de visitantes.");
    const QString semRota = QStringLiteral(
        "Não achei o outro aparelho na rede. Confira se ele continua ligado no mesmo Wi-Fi; "
        "redes de visitantes isolam os aparelhos.");
    struct Caso {
        FalhaConexao falha;
        const char* host;
        QStringList locais;
        QString esperado;
    };
    const Caso casos[] = {
        {FalhaConexao::recusada,
         "192.168.0.10",
         {"192.168.1.5"},
         QStringLiteral("Os dois aparelhos estão em redes diferentes: este está em 192.168.1.x "
                        "e o outro em 192.168.0.x. Conecte os dois no mesmo Wi-Fi (do mesmo "
                        "roteador). Redes de visitantes não servem: elas isolam os aparelhos.")},
        {FalhaConexao::recusada, "192.168.0.10", {"192.168.0.7"}, recusada},
        {FalhaConexao::semResposta, "192.168.0.10", {"10.0.0.2", "192.168.0.7"}, semResposta},
        {FalhaConexao::semRota, "192.168.0.10", {"192.168.0.7"}, semRota},
        {FalhaConexao::semRota,
         "192.168.0.10",
         {},
         QStringLiteral("Este aparelho não está em nenhuma rede Wi-Fi. Ligue o Wi-Fi e conecte "
                        "na mesma rede do outro aparelho (192.168.0.x).")},
        {FalhaConexao::semResposta, "127.0.0.1", {}, semResposta},
        {FalhaConexao::recusada, "127.0.0.1", {"192.168.0.7"}, recusada},
        {FalhaConexao::semRota, "localhost", {}, semRota},
        // A host that is not four parts is shown unchanged.
        {FalhaConexao::recusada,
         "servidor",
         {},
         QStringLiteral("Este aparelho não está em nenhuma rede Wi-Fi. Ligue o Wi-Fi e conecte "
                        "na mesma rede do outro aparelho (servidor).")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DiagnosticoConexao::mensagem(c.falha, QString::fromLatin1(c.host), c.locais),
                  c.esperado)
            << c.host;
}

TEST(DiagnosticoConexao, SondaNoLoopbackDaOCodigoDoSistema) {
    // A port nobody listens on: the system refuses, with its own code.
    quint16 portaLivre = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
        portaLivre = s.serverPort();
    }
    const auto recusada = DiagnosticoConexao::sondar(QHostAddress::LocalHost, portaLivre).result();
    ASSERT_TRUE(recusada.has_value());
    ASSERT_TRUE(recusada->codigoSistema.has_value());
    EXPECT_EQ(DiagnosticoConexao::classificar(*recusada), FalhaConexao::recusada)
        << *recusada->codigoSistema;

    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    EXPECT_FALSE(
        DiagnosticoConexao::sondar(QHostAddress::LocalHost, servidor.serverPort()).result());

    EXPECT_FALSE(DiagnosticoConexao::codigoErroSocket(-1).has_value());
}
