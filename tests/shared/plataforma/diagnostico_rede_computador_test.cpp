#include "shared/plataforma/diagnostico_rede_computador.h"
#include "shared/plataforma/executor_powershell.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vallora;
using P = ProblemaRedeComputador;

namespace {

std::optional<P> saida(const char* texto) {
    return DiagnosticoRedeComputador::avaliarSaida(QString::fromUtf8(texto));
}

} // namespace

TEST(DiagnosticoRedeComputador, AvaliaASaidaDaVerificacao) {
    struct Caso {
        const char* nome;
        const char* saida;
        std::optional<P> esperado;
    };
    const Caso casos[] = {
        {"switch virtual publico ignorado",
         "perfil|Wi-Fi|Private\r\nperfil|vEthernet (Default Switch)|Public\r\n",
         P::firewallSemRegra},
        {"publico sem regra", "perfil|Wi-Fi|Public\n", P::redePublica},
        {"privado sem regra", "perfil|Ethernet|Private\n", P::firewallSemRegra},
        {"bloqueio vence permissao",
         "perfil|Wi-Fi|Private\nregra|Allow|Private\nregra|Block|Private, Public\n",
         P::firewallBloqueia},
        {"permite Any em rede publica", "perfil|Wi-Fi|Public\nregra|Allow|Any\n", std::nullopt},
        {"permite Any em rede privada", "perfil|Wi-Fi|Private\nregra|Allow|Any\n", std::nullopt},
        {"permite Any em dominio", "perfil|Rede|DomainAuthenticated\nregra|Allow|Any\n",
         std::nullopt},
        {"dominio julgado contra Domain",
         "perfil|Rede|DomainAuthenticated\nregra|Allow|Domain, Private\n", std::nullopt},
        {"dominio sem regra de Domain", "perfil|Rede|DomainAuthenticated\nregra|Allow|Private\n",
         P::firewallSemRegra},
        {"sem perfil", "regra|Allow|Any\n", std::nullopt},
        {"vazia", "", std::nullopt},
        {"so perfil virtual", "perfil|vEthernet (WSL)|Public\n", std::nullopt},
        {"qualquer publico decide", "perfil|Ethernet|Private\nperfil|Wi-Fi|Public\n",
         P::redePublica},
        {"regra so de outro perfil", "perfil|Wi-Fi|Public\nregra|Allow|Private\n", P::redePublica},
        {"bloqueio de outro perfil nao conta",
         "perfil|Wi-Fi|Private\nregra|Block|Public\nregra|Allow|Private\n", std::nullopt},
        {"linhas com espacos e campos a mais",
         "  perfil|Wi-Fi|Private  \r\nregra|Allow|Private|x\nlixo\nperfil|Wi-Fi\n",
         P::firewallSemRegra},
        {"acao que nao e Allow nao permite", "perfil|Wi-Fi|Private\nregra|allow|Private\n",
         P::firewallBloqueia},
        {"categoria desconhecida como Private", "perfil|Wi-Fi|Outra\nregra|Allow|Private\n",
         std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(saida(c.saida), c.esperado) << c.nome;
}

TEST(DiagnosticoRedeComputador, PerfisSeparadosPorVirgulaEEspacosOpcionais) {
    const QList<RegraFirewall> regras = {{QStringLiteral("Domain,Public"), true}};
    EXPECT_EQ(DiagnosticoRedeComputador::avaliar(QStringLiteral("Public"), regras), std::nullopt);
    EXPECT_EQ(DiagnosticoRedeComputador::avaliar(QStringLiteral("Private"), regras),
              P::firewallSemRegra);
    // Containment of the whole profile name, not of a piece of text.
    EXPECT_EQ(DiagnosticoRedeComputador::avaliar(QStringLiteral("Private"),
                                                 {{QStringLiteral("PrivateX"), true}}),
              P::firewallSemRegra);
}

TEST(DiagnosticoRedeComputador, ScriptDeVerificacao) {
    EXPECT_EQ(
        DiagnosticoRedeComputador::scriptVerificar(QStringLiteral("C:\\Apps\\Vallora\\app.exe")),
        QStringLiteral(
            "$ErrorActionPreference = 'SilentlyContinue'\n"
            "Get-NetConnectionProfile | ForEach-Object { "
            "\"perfil|$($_.InterfaceAlias)|$($_.NetworkCategory)\" }\n"
            "Get-NetFirewallApplicationFilter -Program 'C:\\Apps\\Vallora\\app.exe' | "
            "Get-NetFirewallRule | Where-Object { $_.Direction -eq 'Inbound' -and $_.Enabled "
            "-eq 'True' } | ForEach-Object { \"regra|$($_.Action)|$($_.Profile)\" }\n"));
}

TEST(DiagnosticoRedeComputador, ScriptDeLiberacao) {
    EXPECT_EQ(
        DiagnosticoRedeComputador::scriptLiberar(QStringLiteral("C:\\Apps\\Vallora\\app.exe")),
        QStringLiteral(
            "$ErrorActionPreference = 'Stop'\n"
            "try {\n"
            "  $exe = 'C:\\Apps\\Vallora\\app.exe'\n"
            "  Get-NetConnectionProfile | Where-Object { $_.NetworkCategory -eq 'Public' -and "
            "$_.InterfaceAlias -notmatch "
            "'vethernet|hyper-v|wsl|virtualbox|vmware|docker|loopback' } | "
            "Set-NetConnectionProfile -NetworkCategory Private\n"
            "  Get-NetFirewallApplicationFilter -Program $exe -ErrorAction SilentlyContinue | "
            "Get-NetFirewallRule -ErrorAction SilentlyContinue | Where-Object { $_.Direction "
            "-eq 'Inbound' -and $_.Action -eq 'Block' } | Remove-NetFirewallRule\n"
            "  Get-NetFirewallRule -DisplayName 'Vallora (rede local)', 'Estacionamento (rede "
            "local)' -ErrorAction SilentlyContinue | Remove-NetFirewallRule\n"
            "  New-NetFirewallRule -DisplayName 'Vallora (rede local)' -Direction Inbound "
            "-Action Allow -Program $exe -Profile Private,Domain | Out-Null\n"
            "  exit 0\n"
            "} catch { exit 1 }\n"));
}

TEST(DiagnosticoRedeComputador, AspasDoCaminhoDobradasNosDoisScripts) {
    const QString caminho = QStringLiteral("C:\\Users\\D'Ávila\\João’s ‘x‚‛\\app.exe");
    const QString esperado = QStringLiteral("C:\\Users\\D''Ávila\\João’’s ‘‘x‚‚‛‛\\app.exe");
    EXPECT_EQ(DiagnosticoRedeComputador::entreAspasSimples(caminho), esperado);
    EXPECT_TRUE(DiagnosticoRedeComputador::scriptVerificar(caminho).contains(
        QStringLiteral("-Program '") + esperado + QStringLiteral("' | ")));
    EXPECT_TRUE(DiagnosticoRedeComputador::scriptLiberar(caminho).contains(
        QStringLiteral("  $exe = '") + esperado + QStringLiteral("'\n")));
    // Double quotes and $ cannot end a single-quoted string: left as they are.
    EXPECT_EQ(DiagnosticoRedeComputador::entreAspasSimples(u"a\"$b`c"), QStringLiteral("a\"$b`c"));
}

TEST(DiagnosticoRedeComputador, VerificarELiberarNuncaFalham) {
    QStringList scripts;
    auto comSaida = [&](QString texto) {
        return [&scripts, texto](const QString& s) {
            scripts.append(s);
            return QtFuture::makeReadyFuture(texto);
        };
    };
    auto falhaFutura = [](const QString&) {
        return QtFuture::makeExceptionalFuture<QString>(
            FalhaPowerShell(QStringLiteral("passou do tempo")));
    };
    auto falhaImediata = [](const QString&) -> QFuture<QString> {
        throw std::runtime_error("powershell ausente");
    };
    auto elevado = [&](bool ok) {
        return [&scripts, ok](const QString& s) {
            scripts.append(s);
            return QtFuture::makeReadyFuture(ok);
        };
    };
    const QString exe = QStringLiteral("C:\\V\\app.exe");

    DiagnosticoRedeComputador d(exe, comSaida(QStringLiteral("perfil|Wi-Fi|Public\n")),
                                elevado(true));
    EXPECT_EQ(d.verificar().result(), P::redePublica);
    EXPECT_EQ(scripts.takeLast(), DiagnosticoRedeComputador::scriptVerificar(exe));
    EXPECT_TRUE(d.liberar().result());
    EXPECT_EQ(scripts.takeLast(), DiagnosticoRedeComputador::scriptLiberar(exe));

    d.definirExecutorSimples(falhaFutura);
    EXPECT_EQ(d.verificar().result(), std::nullopt);
    d.definirExecutorSimples(falhaImediata);
    EXPECT_EQ(d.verificar().result(), std::nullopt);
    d.definirExecutorSimples(nullptr);
    EXPECT_EQ(d.verificar().result(), std::nullopt);

    d.definirExecutorElevado(elevado(false));
    EXPECT_FALSE(d.liberar().result());
    d.definirExecutorElevado([](const QString&) -> QFuture<bool> {
        return QtFuture::makeExceptionalFuture<bool>(FalhaPowerShell(QStringLiteral("x")));
    });
    EXPECT_FALSE(d.liberar().result());
    d.definirExecutorElevado([](const QString&) -> QFuture<bool> { throw 42; });
    EXPECT_FALSE(d.liberar().result());
}
