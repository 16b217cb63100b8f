/*
 * Runs PowerShell as a child process and turns its signals into a future. A script is first
 * encoded into an argument list, plain or wrapped in a command that asks for elevation. rodar then
 * starts the process, gathers its output in a shared Resultado and hands that to a callback once.
 * The two public runners differ in how they read it: one gives the output or an exception, the
 * other only true or false. Both need the calling thread's event loop to keep turning until the
 * future finishes.
 */
#include "shared/plataforma/executor_powershell.h"

#include <QPointer>
#include <QProcess>
#include <QPromise>
#include <QTimer>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace vallora {

// Writes the low byte before the high one, whatever the machine's own byte order. "A" (U+0041)
// becomes the bytes 41 00 and then "QQA=". A character outside the basic plane is two code units
// and so takes four bytes.
QString ExecutorPowerShell::codificar(QStringView script) {
    QByteArray bytes;
    bytes.reserve(script.size() * 2);
    for (QChar c : script) {
        const char16_t u = c.unicode();
        bytes.append(static_cast<char>(u & 0xff));
        bytes.append(static_cast<char>(u >> 8));
    }
    return QString::fromLatin1(bytes.toBase64());
}

QStringList ExecutorPowerShell::argumentosSimples(QStringView script) {
    return {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
            QStringLiteral("-EncodedCommand"), codificar(script)};
}

// The encoded script can stand between single quotes because the Base64 alphabet has no quote
// character. -PassThru returns the process object and -Wait holds until it ends; without them
// $p.ExitCode could not be read.
QString ExecutorPowerShell::comandoElevado(QStringView script) {
    return QStringLiteral("try { $p = Start-Process powershell -Verb RunAs -Wait -PassThru "
                          "-WindowStyle Hidden -ArgumentList '-NoProfile','-NonInteractive',"
                          "'-EncodedCommand','") +
           codificar(script) + QStringLiteral("'; exit $p.ExitCode } catch { exit 1223 }");
}

// The script ends up encoded twice: once inside the outer command for the elevated PowerShell, and
// once more with that whole command for the plain one.
QStringList ExecutorPowerShell::argumentosElevado(QStringView script) {
    return argumentosSimples(comandoElevado(script));
}

namespace {

// terminou means a normal exit with any exit code, so a script that exits with 1 still has it set.
// motivo is filled when there was no normal exit.
struct Resultado {
    bool iniciou = false;
    bool terminou = false;
    int codigo = -1;
    QByteArray saida;
    QString motivo;
};

// Starts `programa` with `argumentos`, collects its standard output and
// calls `concluir` exactly once: after it exits, fails to start, crashes or
// runs out of time (then it is killed).
template <typename F>
void rodar(const QString& programa, const QStringList& argumentos, int prazoMs, F concluir) {
    auto* processo = new QProcess;
    auto* prazo = new QTimer(processo);
    prazo->setSingleShot(true);
    auto estado = std::make_shared<Resultado>();
    // Shared because encerrar is copied into several connections; a flag held by value would let
    // each copy call concluir.
    auto feito = std::make_shared<bool>(false);
    auto encerrar = [processo, estado, feito, concluir]() mutable {
        if (*feito)
            return;
        *feito = true;
        concluir(*estado);
        // Drops the handlers before the kill, so that the finished signal it causes reaches only
        // the deletion connected below.
        processo->disconnect();
        if (processo->state() != QProcess::NotRunning) {
            // Released once the killed process is reaped.
            QObject::connect(processo, &QProcess::finished, processo, &QObject::deleteLater);
            processo->kill();
        } else {
            // Deferred because this runs inside a signal of the process itself.
            processo->deleteLater();
        }
    };
    QObject::connect(processo, &QProcess::readyReadStandardOutput, processo,
                     [processo, estado] { estado->saida += processo->readAllStandardOutput(); });
    QObject::connect(processo, &QProcess::finished, processo,
                     [processo, estado, encerrar](int codigo, QProcess::ExitStatus status) mutable {
                         // Takes what arrived after the last readyRead, before the result is
                         // handed over.
                         estado->saida += processo->readAllStandardOutput();
                         if (status == QProcess::NormalExit) {
                             estado->terminou = true;
                             estado->codigo = codigo;
                         } else {
                             estado->motivo = QStringLiteral("PowerShell terminou com falha");
                         }
                         encerrar();
                     });
    QObject::connect(processo, &QProcess::errorOccurred, processo,
                     [estado, encerrar](QProcess::ProcessError erro) mutable {
                         // A crash also arrives here, but finished follows it and reports it; a
                         // failed start has no finished signal, so it must end the run here.
                         if (erro == QProcess::FailedToStart) {
                             estado->motivo = QStringLiteral("PowerShell não iniciou");
                             encerrar();
                         }
                     });
    QObject::connect(prazo, &QTimer::timeout, processo, [estado, encerrar]() mutable {
        estado->terminou = false;
        estado->motivo = QStringLiteral("PowerShell passou do tempo");
        encerrar();
    });
#ifdef Q_OS_WIN
    // The app is a windowed program: without this, every check (once a
    // minute on the home screen) would flash a console window.
    processo->setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* a) { a->flags |= CREATE_NO_WINDOW; });
#endif
    processo->setProcessChannelMode(QProcess::SeparateChannels);
    // A script that tries to read input meets end of file instead of waiting until the time limit.
    processo->setStandardInputFile(QProcess::nullDevice());
    prazo->start(prazoMs);
    processo->start(programa, argumentos);
}

} // namespace

QFuture<QString> ExecutorPowerShell::executar(const QString& script, int prazoMs,
                                              const QString& programa) {
    // QPromise can only be moved, while the callback is copied into several handlers, so the
    // promise is held through a shared pointer.
    auto promessa = std::make_shared<QPromise<QString>>();
    QFuture<QString> futuro = promessa->future();
    promessa->start();
    rodar(programa, argumentosSimples(script), prazoMs, [promessa](const Resultado& r) {
        // The exit code is not looked at: output of a script that exited with an error is still
        // delivered.
        if (r.terminou)
            promessa->addResult(QString::fromLocal8Bit(r.saida));
        else
            promessa->setException(FalhaPowerShell(r.motivo));
        promessa->finish();
    });
    return futuro;
}

QFuture<bool> ExecutorPowerShell::executarElevado(const QString& script, int prazoMs,
                                                  const QString& programa) {
    auto promessa = std::make_shared<QPromise<bool>>();
    QFuture<bool> futuro = promessa->future();
    promessa->start();
    rodar(programa, argumentosElevado(script), prazoMs, [promessa](const Resultado& r) {
        // A refused prompt exits with 1223 and a run without a normal exit keeps -1, so both give
        // false.
        promessa->addResult(r.terminou && r.codigo == 0);
        promessa->finish();
    });
    return futuro;
}

} // namespace vallora
