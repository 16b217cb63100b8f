#pragma once

// Running PowerShell scripts. Scripts always travel as -EncodedCommand
// (UTF-16LE in Base64), so that no quoting of the command line, by us or by
// the Windows argument parser, can change what the script says.

#include <QException>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vallora {

// A PowerShell run that did not give an answer: it could not start, crashed
// or ran out of time.
class FalhaPowerShell : public QException {
public:
    explicit FalhaPowerShell(QString motivo)
        : _motivo(std::move(motivo)) {}
    const QString& motivo() const noexcept { return _motivo; }
    void raise() const override { throw *this; }
    FalhaPowerShell* clone() const override { return new FalhaPowerShell(*this); }

private:
    QString _motivo;
};

class ExecutorPowerShell {
public:
    static constexpr int prazoSimplesMs = 20000;
    // The user has to answer the elevation prompt.
    static constexpr int prazoElevadoMs = 180000;
    // The exit code of the outer command when the elevation was refused.
    static constexpr int codigoElevacaoRecusada = 1223;

    // UTF-16 little-endian, two bytes per code unit and no byte-order mark,
    // in standard Base64: what -EncodedCommand takes.
    static QString codificar(QStringView script);

    // The arguments of a plain run of `script`.
    static QStringList argumentosSimples(QStringView script);
    // The outer command of an elevated run: starts a hidden PowerShell with
    // administrator rights on the encoded script and passes its exit code
    // through, or exits with 1223 when Start-Process fails (prompt refused).
    static QString comandoElevado(QStringView script);
    static QStringList argumentosElevado(QStringView script);

    // Runs `script` and gives its standard output, decoded in the system's
    // 8-bit encoding (only its ASCII matters to the check's judgement); fails
    // with FalhaPowerShell when it cannot start, crashes or exceeds `prazoMs`
    // (the process is then killed). Must be called on a thread with an event
    // loop; the future completes on that thread.
    static QFuture<QString> executar(const QString& script, int prazoMs = prazoSimplesMs,
                                     const QString& programa = QStringLiteral("powershell"));
    // Runs `script` elevated: true when it ran and exited with 0; false on a
    // refused prompt, a failing script, a missing PowerShell or a time-out.
    static QFuture<bool> executarElevado(const QString& script, int prazoMs = prazoElevadoMs,
                                         const QString& programa = QStringLiteral("powershell"));
};

} // namespace vallora
