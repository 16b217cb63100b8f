// One side of the hand synchronisation in a process of its own, for the
// suite that runs two of them against each other.
//
//   par_convite host <database> <lot id> <user id>
//       prints "QR <text>", serves one exchange, then prints "HASH <hash of
//       the lot's package>" and "NOMES <members>".
//   par_convite convidado <database> <lot id> <user id> <QR text>
//       exchanges, then prints "HASH <hash of the package received>" and
//       "NOMES <members>".
// Failures print "FALHA <message>" and end with status 1.

#include "aparelho_teste.h"
#include "shared/sync/sincronizacao_service.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTextStream>
#include <cstdio>

namespace vallora {
namespace {

template <typename T> T aguardar(QFuture<T> f) {
    QDeadlineTimer prazo(60000);
    while (!f.isFinished() && !prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if constexpr (std::is_void_v<T>) {
        f.waitForFinished();
    } else {
        return f.result();
    }
}

void dizer(const QString& linha) {
    std::fputs((linha + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int rodar(const QStringList& args) {
    if (args.size() < 5) {
        return 2;
    }
    const QString& modo = args[1];
    AppDatabase banco{AppDatabase::abrirConexao(args[2])};
    const QString lote = args[3];
    const QString usuario = args[4];
    teste::RepositorioDao repositorio{banco.backupDao()};
    BackupService backup{repositorio};
    UsuarioDao usuarios{banco};
    EquipeService equipe{usuarios};
    SincronizacaoService servico{backup};

    const auto nomes = [&] {
        QStringList r;
        for (const Usuario& u : aguardar(equipe.listar(lote))) {
            r << u.nome;
        }
        return r.join(u',');
    };

    if (modo == u"host") {
        const SessaoHost sessao = aguardar(servico.hospedar(usuario, "127.0.0.1", lote));
        dizer(QStringLiteral("QR ") + sessao.convite.paraQr());
        aguardar(sessao.resultado);
        const QByteArray pacote = aguardar(backup.empacotar(lote));
        dizer(QStringLiteral("HASH ") + aguardar(backup.desempacotar(pacote)).hash);
    } else if (modo == u"convidado" && args.size() > 5) {
        const auto convite = ConviteSync::interpretar(args[5]);
        if (!convite) {
            dizer(QStringLiteral("FALHA QR"));
            return 1;
        }
        aguardar(servico.conectar(*convite, usuario, lote));
        const BackupDao& dao = banco.backupDao();
        const auto historico =
            aguardar(banco.executar([&dao](Sqlite& db) { return dao.historico(db); }));
        for (const auto& h : historico) {
            if (h.origem == OrigemImportacao::wifi) {
                dizer(QStringLiteral("HASH ") + h.hashArquivo);
            }
        }
    } else {
        return 2;
    }
    dizer(QStringLiteral("NOMES ") + nomes());
    // The host's server lets go of itself once its last answer drained.
    QDeadlineTimer prazo(10000);
    while (ServidorSync::instanciasVivas() > 0 && !prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return 0;
}

} // namespace
} // namespace vallora

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return vallora::rodar(app.arguments());
    } catch (const vallora::RegraNegocioException& e) {
        vallora::dizer(QStringLiteral("FALHA ") + e.mensagem());
    } catch (const std::exception& e) {
        vallora::dizer(QStringLiteral("FALHA ") + QString::fromUtf8(e.what()));
    }
    return 1;
}
