// The hand synchronisation between two processes on 127.0.0.1, each with its
// database in a file: both end with the same members, and the package the
// guest recorded is the host's final package, byte for byte.

#include "aparelho_teste.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

// Reads the process's lines until one starts with `prefixo`.
QString linha(QProcess& p, const QString& prefixo, int limiteMs = 30000) {
    // The deadline covers the whole call, not each wait.
    QDeadlineTimer prazo(limiteMs);
    while (!prazo.hasExpired()) {
        // Lines that do not match are discarded, so callers must ask for prefixes in the order the
        // process prints them: HASH before NOMES.
        while (p.canReadLine()) {
            const QString l = QString::fromUtf8(p.readLine()).trimmed();
            if (l.startsWith(prefixo + u' ')) {
                return l.mid(prefixo.size() + 1);
            }
            // The helper reports its own failure this way; returning at once shows its message
            // instead of a timeout.
            if (l.startsWith(u"FALHA")) {
                ADD_FAILURE() << l.toStdString();
                return {};
            }
        }
        // A process that has exited may still have buffered lines, so the search ends only when
        // none is left.
        if (p.state() == QProcess::NotRunning && !p.canReadLine()) {
            break;
        }
        // Short waits let the loop look again at the process state and the deadline.
        p.waitForReadyRead(100);
    }
    ADD_FAILURE() << "no line " << prefixo.toStdString()
                  << "; stderr: " << p.readAllStandardError().toStdString();
    return {};
}

TEST(DoisProcessosTest, TrocaPeloQrEntreProcessos) {
    // Declared before the processes, so the folder is removed after their QProcess objects are
    // gone.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivoHost = pasta.filePath("host.sqlite");
    const QString arquivoConvidado = pasta.filePath("convidado.sqlite");
    // The ids outlive the block below, whose end destroys both AppDatabase objects before the
    // child processes open the same files.
    QString lote;
    QString donoId;
    {
        // The two devices of one lot, each with something of its own.
        AppDatabase host{AppDatabase::abrirConexao(arquivoHost)};
        AppDatabase convidado{AppDatabase::abrirConexao(arquivoConvidado)};
        const auto r = esperar(EstacionamentoDao(host).criarComDono("", "Dono", "Pátio"));
        lote = r.estacionamento.id;
        donoId = r.dono.id;
        RepositorioDao repoHost(host.backupDao());
        RepositorioDao repoConvidado(convidado.backupDao());
        BackupService bHost(repoHost);
        BackupService bConvidado(repoConvidado);
        // The guest first receives the host's lot, so both sides share the lot and owner ids. Ana
        // and Bia are added afterwards, which leaves each database with one member the other
        // lacks.
        esperar(bConvidado.mesclar(esperar(bHost.desempacotar(esperar(bHost.empacotar(lote)))),
                                   donoId, lote));
        esperar(UsuarioDao(host).criarFuncionario(donoId, lote, std::nullopt, "Ana"));
        esperar(UsuarioDao(convidado).criarFuncionario(donoId, lote, std::nullopt, "Bia"));
    }

    QProcess host;
    host.start(QStringLiteral(VALLORA_PAR_CONVITE), {"host", arquivoHost, lote, donoId});
    ASSERT_TRUE(host.waitForStarted());
    // The guest needs this text as an argument, so the host has to be serving before the guest
    // starts.
    const QString qr = linha(host, "QR");
    ASSERT_FALSE(qr.isEmpty());

    QProcess convidado;
    convidado.start(QStringLiteral(VALLORA_PAR_CONVITE),
                    {"convidado", arquivoConvidado, lote, donoId, qr});
    ASSERT_TRUE(convidado.waitForStarted());

    const QString hashConvidado = linha(convidado, "HASH");
    const QString nomesConvidado = linha(convidado, "NOMES");
    const QString hashHost = linha(host, "HASH");
    const QString nomesHost = linha(host, "NOMES");
    EXPECT_TRUE(host.waitForFinished(10000));
    EXPECT_TRUE(convidado.waitForFinished(10000));
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_EQ(convidado.exitCode(), 0);

    // The length check also keeps two empty strings from passing as equal hashes.
    EXPECT_EQ(hashConvidado.size(), 64);
    EXPECT_EQ(hashConvidado, hashHost);
    EXPECT_EQ(nomesHost, "Ana,Bia,Dono");
    EXPECT_EQ(nomesConvidado, nomesHost);
}

} // namespace
} // namespace vallora
