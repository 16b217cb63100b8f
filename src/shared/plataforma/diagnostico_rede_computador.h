#pragma once

// Why the phones cannot reach this Windows computer (a Public network, a
// firewall rule that blocks the program, or none that lets it in), asked of
// PowerShell, and the one-step fix run with administrator rights.

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace vallora {

enum class ProblemaRedeComputador {
    redePublica,      // Public network and no inbound rule of the program applies
    firewallBloqueia, // an applicable enabled inbound rule of the program blocks
    firewallSemRegra, // Private or Domain network and no applicable rule
};

// An enabled inbound firewall rule bound to the program, as the check reads it.
struct RegraFirewall {
    QString perfis; // "Any" or a list such as "Private, Public"
    bool permite = false;

    bool operator==(const RegraFirewall&) const = default;
};

class DiagnosticoRedeComputador {
public:
    // Gives the script's standard output; may fail.
    using ExecutorSimples = std::function<QFuture<QString>(const QString& script)>;
    // True when the script ran as administrator and exited with 0.
    using ExecutorElevado = std::function<QFuture<bool>(const QString& script)>;

    static const QString nomeRegra;
    // An older name of the rule, which the fix only removes.
    static const QString nomeRegraAntiga;

    DiagnosticoRedeComputador(QString caminhoPrograma, ExecutorSimples simples,
                              ExecutorElevado elevado);
    // Over the running executable and the PowerShell runners.
    static DiagnosticoRedeComputador doSistema();

    const QString& caminhoPrograma() const noexcept { return _caminhoPrograma; }
    void definirExecutorSimples(ExecutorSimples e) { _simples = std::move(e); }
    void definirExecutorElevado(ExecutorElevado e) { _elevado = std::move(e); }

    // Runs the check; nothing when there is no problem or no answer. Never
    // fails.
    QFuture<std::optional<ProblemaRedeComputador>> verificar() const;
    // Runs the fix elevated; false on any failure. Never fails.
    QFuture<bool> liberar() const;

    static std::optional<ProblemaRedeComputador> avaliarSaida(QStringView saida);
    static std::optional<ProblemaRedeComputador> avaliar(const QString& categoria,
                                                         const QList<RegraFirewall>& regras);

    static QString scriptVerificar(const QString& caminhoPrograma);
    static QString scriptLiberar(const QString& caminhoPrograma);

    // `texto` fit to stand between single quotes in PowerShell: every
    // character PowerShell reads as a single quote (' and U+2018 to U+201B)
    // is doubled.
    static QString entreAspasSimples(QStringView texto);

private:
    QString _caminhoPrograma;
    ExecutorSimples _simples;
    ExecutorElevado _elevado;
};

} // namespace vallora
