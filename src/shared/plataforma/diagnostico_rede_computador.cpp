/*
 * Checks through PowerShell whether the Windows network category or firewall stands in the way of
 * incoming connections to this program, and can change both. A check runs a script that prints
 * "perfil|" and "regra|" lines, which are parsed and then judged against the category of the
 * active network. The change runs a second script through the elevated executor. Both executors
 * are passed in as functions, and a failure in either becomes a plain answer rather than an
 * exception.
 */
#include "shared/plataforma/diagnostico_rede_computador.h"

#include "shared/plataforma/executor_powershell.h"
#include "shared/plataforma/rede_local.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace vallora {

// Rules are found again by these display names before a new one is made, so a renamed rule needs
// its former name kept for removal.
const QString DiagnosticoRedeComputador::nomeRegra = QStringLiteral("Vallora (rede local)");
const QString DiagnosticoRedeComputador::nomeRegraAntiga =
    QStringLiteral("Estacionamento (rede local)");

DiagnosticoRedeComputador::DiagnosticoRedeComputador(QString caminhoPrograma,
                                                     ExecutorSimples simples,
                                                     ExecutorElevado elevado)
    : _caminhoPrograma(std::move(caminhoPrograma))
    , _simples(std::move(simples))
    , _elevado(std::move(elevado)) {}

// Needs a running QCoreApplication for the program's path. The path takes backslashes, the form in
// which firewall rules name programs.
DiagnosticoRedeComputador DiagnosticoRedeComputador::doSistema() {
    return DiagnosticoRedeComputador(
        QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
        [](const QString& s) { return ExecutorPowerShell::executar(s); },
        [](const QString& s) { return ExecutorPowerShell::executarElevado(s); });
}

// PowerShell also takes the curly quotes U+2018 to U+201B as single quotes, so each of them is
// doubled like the plain one: D'Or becomes D''Or. The enclosing quotes are left to the caller.
QString DiagnosticoRedeComputador::entreAspasSimples(QStringView texto) {
    QString saida;
    saida.reserve(texto.size() + 2);
    for (QChar c : texto) {
        saida.append(c);
        const char16_t u = c.unicode();
        if (u == u'\'' || (u >= 0x2018 && u <= 0x201B))
            saida.append(c);
    }
    return saida;
}

// Each output line has three fields parted by bars, which `avaliarSaida` relies on. Errors are
// silenced because a program without rules is a normal case: it just prints no "regra" line.
QString DiagnosticoRedeComputador::scriptVerificar(const QString& caminhoPrograma) {
    const QStringList linhas = {
        QStringLiteral("$ErrorActionPreference = 'SilentlyContinue'"),
        QStringLiteral("Get-NetConnectionProfile | ForEach-Object { "
                       "\"perfil|$($_.InterfaceAlias)|$($_.NetworkCategory)\" }"),
        QStringLiteral("Get-NetFirewallApplicationFilter -Program '") +
            entreAspasSimples(caminhoPrograma) +
            QStringLiteral("' | Get-NetFirewallRule | Where-Object { $_.Direction -eq 'Inbound' "
                           "-and $_.Enabled -eq 'True' } | ForEach-Object { "
                           "\"regra|$($_.Action)|$($_.Profile)\" }"),
    };
    return linhas.join(u'\n') + u'\n';
}

// The order matters. Public networks become private first, since the new rule covers only private
// and domain ones; virtual adapters are left alone. Inbound block rules for the program go next,
// because a block wins over an allow in the Windows firewall. Rules with either display name are
// removed before the new one is created, as creating it again would add a second rule of the same
// name. Any stopping error ends in exit code 1.
QString DiagnosticoRedeComputador::scriptLiberar(const QString& caminhoPrograma) {
    const QString regra = entreAspasSimples(nomeRegra);
    const QString antiga = entreAspasSimples(nomeRegraAntiga);
    const QStringList linhas = {
        QStringLiteral("$ErrorActionPreference = 'Stop'"),
        QStringLiteral("try {"),
        QStringLiteral("  $exe = '") + entreAspasSimples(caminhoPrograma) + u'\'',
        QStringLiteral("  Get-NetConnectionProfile | Where-Object { $_.NetworkCategory -eq "
                       "'Public' -and $_.InterfaceAlias -notmatch "
                       "'vethernet|hyper-v|wsl|virtualbox|vmware|docker|loopback' } | "
                       "Set-NetConnectionProfile -NetworkCategory Private"),
        QStringLiteral("  Get-NetFirewallApplicationFilter -Program $exe -ErrorAction "
                       "SilentlyContinue | Get-NetFirewallRule -ErrorAction SilentlyContinue | "
                       "Where-Object { $_.Direction -eq 'Inbound' -and $_.Action -eq 'Block' } | "
                       "Remove-NetFirewallRule"),
        QStringLiteral("  Get-NetFirewallRule -DisplayName '") + regra + QStringLiteral("', '") +
            antiga + QStringLiteral("' -ErrorAction SilentlyContinue | Remove-NetFirewallRule"),
        QStringLiteral("  New-NetFirewallRule -DisplayName '") + regra +
            QStringLiteral("' -Direction Inbound -Action Allow -Program $exe -Profile "
                           "Private,Domain | Out-Null"),
        QStringLiteral("  exit 0"),
        QStringLiteral("} catch { exit 1 }"),
    };
    return linhas.join(u'\n') + u'\n';
}

std::optional<ProblemaRedeComputador>
DiagnosticoRedeComputador::avaliar(const QString& categoria, const QList<RegraFirewall>& regras) {
    QString perfil;
    // Categories and rule profiles use different words for a domain network, so the category is
    // translated first. Any other value counts as private.
    if (categoria == QStringLiteral("Public"))
        perfil = QStringLiteral("Public");
    else if (categoria == QStringLiteral("DomainAuthenticated"))
        perfil = QStringLiteral("Domain");
    else
        perfil = QStringLiteral("Private");

    // A rule for several profiles prints them as one list, such as "Domain, Private".
    static const QRegularExpression separador(QStringLiteral(",\\s*"));
    bool algumaPermite = false;
    for (const RegraFirewall& r : regras) {
        const bool aplica =
            r.perfis == QStringLiteral("Any") || r.perfis.split(separador).contains(perfil);
        if (!aplica)
            continue;
        // One applicable block settles the matter wherever it stands in the list, so an allow is
        // only noted and the loop goes on.
        if (!r.permite)
            return ProblemaRedeComputador::firewallBloqueia;
        algumaPermite = true;
    }
    if (algumaPermite)
        return std::nullopt;
    // Reached when no rule applies to the profile. A public network is then reported as the
    // problem itself, any other as lacking a rule.
    return perfil == QStringLiteral("Public") ? ProblemaRedeComputador::redePublica
                                              : ProblemaRedeComputador::firewallSemRegra;
}

std::optional<ProblemaRedeComputador> DiagnosticoRedeComputador::avaliarSaida(QStringView saida) {
    QStringList categorias;
    QList<RegraFirewall> regras;
    for (QStringView linha : saida.split(u'\n')) {
        // A carriage return before the line feed goes with the trimming.
        const auto campos = linha.trimmed().split(u'|');
        // Blank lines and other stray output are skipped here.
        if (campos.size() != 3)
            continue;
        if (campos[0] == u"perfil") {
            if (!RedeLocal::virtual_(campos[1]))
                categorias.append(campos[2].toString());
        } else if (campos[0] == u"regra") {
            // Any action other than "Allow" counts as a block.
            regras.append({campos[2].toString(), campos[1] == u"Allow"});
        }
    }
    // With no network left besides virtual ones, there is nothing to judge and no problem is
    // reported.
    if (categorias.isEmpty())
        return std::nullopt;
    // With several networks the public one decides: "Private" and "Public" together are judged as
    // "Public".
    const QString categoria = categorias.contains(QStringLiteral("Public"))
                                  ? QStringLiteral("Public")
                                  : categorias.first();
    return avaliar(categoria, regras);
}

// No executor, an exception while starting and a failed future all give an empty answer, the same
// as finding no problem. The continuations capture nothing of this object, so it need not outlive
// the check.
QFuture<std::optional<ProblemaRedeComputador>> DiagnosticoRedeComputador::verificar() const {
    using Resposta = std::optional<ProblemaRedeComputador>;
    QFuture<QString> saida;
    // Covers only what is thrown while the script is being started; later failures arrive through
    // the future and are met by `onFailed`.
    try {
        if (!_simples)
            return QtFuture::makeReadyFuture(Resposta{});
        saida = _simples(scriptVerificar(_caminhoPrograma));
    } catch (...) {
        return QtFuture::makeReadyFuture(Resposta{});
    }
    return saida.then([](const QString& texto) { return avaliarSaida(texto); }).onFailed([] {
        return Resposta{};
    });
}

// Failures are folded into false in the same two places as in `verificar`, so the caller has no
// exception to handle.
QFuture<bool> DiagnosticoRedeComputador::liberar() const {
    QFuture<bool> resultado;
    try {
        if (!_elevado)
            return QtFuture::makeReadyFuture(false);
        resultado = _elevado(scriptLiberar(_caminhoPrograma));
    } catch (...) {
        return QtFuture::makeReadyFuture(false);
    }
    return resultado.onFailed([] { return false; });
}

} // namespace vallora
