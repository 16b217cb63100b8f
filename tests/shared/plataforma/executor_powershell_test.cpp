#include "shared/plataforma/diagnostico_rede_computador.h"
#include "shared/plataforma/executor_powershell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vallora;

namespace {

QString decodificar(const QString& base64) {
    const QByteArray b = QByteArray::fromBase64(base64.toLatin1());
    QString s;
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        s.append(QChar(static_cast<char16_t>(static_cast<quint8>(b[i]) |
                                             (static_cast<quint8>(b[i + 1]) << 8))));
    return s;
}

template <typename T> bool esperar(const QFuture<T>& f, int ms = 20000) {
    QDeadlineTimer prazo(ms);
    while (!f.isFinished() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return f.isFinished();
}

// A fake `powershell` first on PATH: it writes its arguments, one a line, to
// args.txt, then plays saida.txt on its standard output and exits with the
// code in codigo.txt; with dormir.txt present it sleeps instead.
class PowerShellFalso : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        QFile f(_dir.filePath(QStringLiteral("powershell")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n"
                "d=\"$(dirname \"$0\")\"\n"
                "printf '%s\\n' \"$@\" > \"$d/args.txt\"\n"
                "[ -f \"$d/dormir.txt\" ] && exec sleep 30\n"
                "[ -f \"$d/saida.txt\" ] && cat \"$d/saida.txt\"\n"
                "exit \"$(cat \"$d/codigo.txt\" 2>/dev/null || echo 0)\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        _path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(_dir.path()) + ':' + _path);
    }
    void TearDown() override {
        qputenv("PATH", _path);
        // Let killed processes be reaped and their runners released.
        QDeadlineTimer prazo(1000);
        while (!prazo.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void gravar(const char* nome, const QByteArray& conteudo) {
        QFile f(_dir.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    QStringList argumentos() {
        QFile f(_dir.filePath(QStringLiteral("args.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir _dir;
    QByteArray _path;
};

} // namespace

TEST(ExecutorPowerShell, CodificaUtf16LeEmBase64) {
    EXPECT_EQ(ExecutorPowerShell::codificar(u"abc"), QStringLiteral("YQBiAGMA"));
    EXPECT_EQ(ExecutorPowerShell::codificar(u""), QString());
    // Two bytes per code unit, low byte first, no byte-order mark; a
    // character outside the BMP is its two surrogates.
    EXPECT_EQ(QByteArray::fromBase64(ExecutorPowerShell::codificar(u"é€😀").toLatin1()).toHex(),
              "e900ac203dd800de");
    const QString script = DiagnosticoRedeComputador::scriptLiberar(u"C:\\D'Á\\a.exe"_qs);
    EXPECT_EQ(decodificar(ExecutorPowerShell::codificar(script)), script);
}

TEST(ExecutorPowerShell, ComandoElevadoLevaOScriptCodificado) {
    const QString script = QStringLiteral("exit 0\n");
    EXPECT_EQ(ExecutorPowerShell::comandoElevado(script),
              QStringLiteral("try { $p = Start-Process powershell -Verb RunAs -Wait -PassThru "
                             "-WindowStyle Hidden -ArgumentList '-NoProfile','-NonInteractive',"
                             "'-EncodedCommand','") +
                  ExecutorPowerShell::codificar(script) +
                  QStringLiteral("'; exit $p.ExitCode } catch { exit 1223 }"));
}

TEST_F(PowerShellFalso, ExecucaoSimplesPassaOScriptCodificadoEDevolveASaida) {
    gravar("saida.txt", "perfil|Wi-Fi|Private\r\nregra|Allow|Any\r\n");
    const QString script = DiagnosticoRedeComputador::scriptVerificar(u"C:\\V\\app.exe"_qs);
    auto f = ExecutorPowerShell::executar(script);
    ASSERT_TRUE(esperar(f));
    EXPECT_EQ(f.result(), QStringLiteral("perfil|Wi-Fi|Private\r\nregra|Allow|Any\r\n"));
    const QStringList args = argumentos();
    ASSERT_EQ(args.size(), 4);
    EXPECT_EQ(args.mid(0, 3), (QStringList{"-NoProfile", "-NonInteractive", "-EncodedCommand"}));
    EXPECT_EQ(decodificar(args[3]), script);
}

TEST_F(PowerShellFalso, ExecucaoSimplesFalhaNoTempoOuSemPowerShell) {
    gravar("dormir.txt", "");
    auto lento = ExecutorPowerShell::executar(QStringLiteral("x"), 300);
    ASSERT_TRUE(esperar(lento, 10000));
    EXPECT_THROW(lento.result(), FalhaPowerShell);

    auto ausente =
        ExecutorPowerShell::executar(QStringLiteral("x"), 5000, QStringLiteral("nao-existe-ps"));
    ASSERT_TRUE(esperar(ausente));
    EXPECT_THROW(ausente.result(), FalhaPowerShell);
}

TEST_F(PowerShellFalso, ExecucaoElevadaPeloCodigoDeSaida) {
    const QString script = DiagnosticoRedeComputador::scriptLiberar(u"C:\\V\\app.exe"_qs);
    struct Caso {
        const char* codigo;
        bool ok;
    };
    for (const Caso& c : {Caso{"0", true}, Caso{"1", false}, Caso{"1223", false}}) {
        gravar("codigo.txt", c.codigo);
        auto f = ExecutorPowerShell::executarElevado(script);
        ASSERT_TRUE(esperar(f));
        EXPECT_EQ(f.result(), c.ok) << c.codigo;
    }
    // The outer command is itself encoded and carries the fix script, encoded.
    const QStringList args = argumentos();
    ASSERT_EQ(args.size(), 4);
    EXPECT_EQ(args.mid(0, 3), (QStringList{"-NoProfile", "-NonInteractive", "-EncodedCommand"}));
    const QString externo = decodificar(args[3]);
    EXPECT_EQ(externo, ExecutorPowerShell::comandoElevado(script));
    const auto m =
        QRegularExpression(QStringLiteral("'-EncodedCommand','([A-Za-z0-9+/=]+)'")).match(externo);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(decodificar(m.captured(1)), script);

    gravar("dormir.txt", "");
    auto lento = ExecutorPowerShell::executarElevado(script, 300);
    ASSERT_TRUE(esperar(lento, 10000));
    EXPECT_FALSE(lento.result());
    auto ausente = ExecutorPowerShell::executarElevado(script, 5000, u"nao-existe-ps"_qs);
    ASSERT_TRUE(esperar(ausente));
    EXPECT_FALSE(ausente.result());
}

TEST_F(PowerShellFalso, DiagnosticoDeVerdadeSobreOPowerShellFalso) {
    const QString exe = QStringLiteral("C:\\Program Files\\Vallora\\gestor_patio.exe");
    DiagnosticoRedeComputador d(
        exe, [](const QString& s) { return ExecutorPowerShell::executar(s); },
        [](const QString& s) { return ExecutorPowerShell::executarElevado(s); });

    gravar("saida.txt", "perfil|Wi-Fi|Public\r\n");
    auto problema = d.verificar();
    ASSERT_TRUE(esperar(problema));
    EXPECT_EQ(problema.result(), ProblemaRedeComputador::redePublica);
    EXPECT_EQ(decodificar(argumentos().value(3)), DiagnosticoRedeComputador::scriptVerificar(exe));

    gravar("codigo.txt", "1223");
    auto recusado = d.liberar();
    ASSERT_TRUE(esperar(recusado));
    EXPECT_FALSE(recusado.result());

    gravar("dormir.txt", "");
    d.definirExecutorSimples([](const QString& s) { return ExecutorPowerShell::executar(s, 300); });
    auto semResposta = d.verificar();
    ASSERT_TRUE(esperar(semResposta, 10000));
    EXPECT_EQ(semResposta.result(), std::nullopt);
}

TEST_F(PowerShellFalso, SaidasGravadasPassamPeloExecutorEPeloJulgamento) {
    struct Caso {
        const char* arquivo;
        std::optional<ProblemaRedeComputador> esperado;
    };
    const Caso casos[] = {
        {"wifi_publico_com_wsl.txt", ProblemaRedeComputador::redePublica},
        {"depois_de_liberar.txt", std::nullopt},
        {"bloqueado_cp1252.txt", ProblemaRedeComputador::firewallBloqueia},
        {"dominio_sem_regra.txt", ProblemaRedeComputador::firewallSemRegra},
        {"sem_rede.txt", std::nullopt},
    };
    DiagnosticoRedeComputador d(
        QStringLiteral("C:\\V\\app.exe"),
        [](const QString& s) { return ExecutorPowerShell::executar(s); }, nullptr);
    for (const Caso& c : casos) {
        QFile gravada(QStringLiteral(VALLORA_DADOS_PLATAFORMA "/") +
                      QString::fromLatin1(c.arquivo));
        ASSERT_TRUE(gravada.open(QIODevice::ReadOnly)) << c.arquivo;
        gravar("saida.txt", gravada.readAll());
        auto f = d.verificar();
        ASSERT_TRUE(esperar(f)) << c.arquivo;
        EXPECT_EQ(f.result(), c.esperado) << c.arquivo;
    }
}
