#pragma once

// One device of a lot for the synchronisation suites: its own data folder
// with its database file and preferences, the backup service over it, a
// session and the synchronisation service.

#include "database/app_database.h"
#include "database/daos/backup_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/usuario_dao.h"
#include "domain/placa/placa.h"
#include "shared/backup/backup_service.h"
#include "shared/backup/esperar_futuro.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"
#include "shared/sync/automatica/repositorio_backup_dao.h"
#include "shared/sync/automatica/sincronizacao_automatica.h"

#include <QHostAddress>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUdpSocket>
#include <memory>

namespace vallora::teste {

// Short timers, so that a suite runs in seconds; the announcement address is
// the loopback broadcast.
inline OpcoesSincronizacao opcoesRapidas(quint16 portaAnuncio = SincronizacaoAutomatica::portaUdp) {
    OpcoesSincronizacao o;
    o.portaAnuncio = portaAnuncio;
    o.enderecoAnuncio = QHostAddress(QStringLiteral("127.255.255.255"));
    o.periodoAnuncio = std::chrono::milliseconds(200);
    o.intervaloTroca = std::chrono::milliseconds(400);
    o.intervaloPing = std::chrono::milliseconds(500);
    o.prazoConexao = std::chrono::milliseconds(2000);
    o.prazoCabecalhos = std::chrono::milliseconds(5000);
    o.prazoTroca = std::chrono::milliseconds(10000);
    o.prazoAberturaHub = std::chrono::milliseconds(2000);
    return o;
}

// A free UDP port for a suite's own announcements.
inline quint16 portaLivre() {
    QUdpSocket s;
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}

// Runs the event loop for a while.
inline void rodarPor(int ms) {
    rodarAte([] { return false; }, ms);
}

// Lets the exchanges still under way after their services ended run to
// their end (each returns at its next step), so that no coroutine is left
// suspended when the suite exits.
inline void drenar() {
    for (int i = 0; i < 4; ++i) {
        rodarAte([] { return false; }, 100);
        QThreadPool::globalInstance()->waitForDone();
    }
}

class Aparelho {
public:
    Aparelho()
        : banco(AppDatabase::abrirConexao(pasta.path() + QStringLiteral("/db.sqlite"))) {}
    ~Aparelho() {
        sync.reset();
        drenar();
        banco.conexao().aguardarOcioso();
        drenar();
    }

    // A new lot with its owner, in session.
    void criarLote() {
        const auto r = esperar(banco.estacionamentoDao().criarComDono("", "Dono", "Pátio"));
        lote = r.estacionamento;
        dono = r.dono;
        esperar(sessao.iniciar(dono, lote));
    }
    // Receives `outro`'s lot as a package and works in it.
    void entrarNoLote(Aparelho& outro) {
        lote = outro.lote;
        dono = outro.dono;
        const QByteArray pacote = esperar(outro.backup.empacotar(lote.id));
        BackupPreparado preparado = esperar(backup.desempacotar(pacote));
        esperar(backup.mesclar(preparado, dono.id, lote.id, OrigemImportacao::wifi, false));
        esperar(sessao.iniciar(dono, lote));
    }

    void criarSync(bool ehHub, OpcoesSincronizacao opcoes) {
        sync = std::make_unique<SincronizacaoAutomatica>(backup, ehHub, banco.estacionamentoDao(),
                                                         mudancasDe(banco), sessao, opcoes);
        QObject::connect(sync.get(), &SincronizacaoAutomatica::trocaConcluida,
                         [this] { ++trocas; });
        QObject::connect(sync.get(), &SincronizacaoAutomatica::trocaAtendida,
                         [this] { ++atendidas; });
    }

    // A walk-in entry of a plate made from `n`.
    void entrar(int n) { esperar(entrarAssincrono(n)); }
    QFuture<Movimentacao> entrarAssincrono(int n) {
        const QString texto = QStringLiteral("ABC%1").arg(n, 4, 10, QLatin1Char('0'));
        return banco.movimentacaoDao().registrarEntradaAvulsa(
            NovaEntrada{.autorId = dono.id,
                        .entradaInformadaEm = Instante::agoraSistema(),
                        .estacionamentoId = lote.id,
                        .placa = *Placa::validar(texto)});
    }

    qint64 movimentacoes() {
        return esperar(banco.executar([](Sqlite& db) {
            return db.consultarUm(QStringLiteral("SELECT COUNT(*) AS n FROM movimentacoes"))
                ->inteiro(QStringLiteral("n"))
                .value_or(-1);
        }));
    }
    // The plates of the movements held, in order, one for each movement.
    QStringList placas() {
        return esperar(banco.executar([](Sqlite& db) {
            QStringList r;
            for (const auto& linha :
                 db.consultar(QStringLiteral("SELECT v.placa AS placa FROM movimentacoes m "
                                             "JOIN veiculos v ON v.id = m.veiculo_id "
                                             "ORDER BY v.placa")))
                r << linha.texto(QStringLiteral("placa")).value_or(QString());
            return r;
        }));
    }
    QString integridade() {
        return esperar(banco.executar([](Sqlite& db) {
            return db.consultarUm(QStringLiteral("PRAGMA integrity_check"))
                ->texto(QStringLiteral("integrity_check"))
                .value_or(QString());
        }));
    }

    QTemporaryDir pasta;
    AppDatabase banco;
    RepositorioBackupDao repositorio{banco.backupDao(), &banco};
    BackupService backup{repositorio};
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    Sessao sessao{banco.usuarioDao(), banco.estacionamentoDao(), prefs.userId};
    std::unique_ptr<SincronizacaoAutomatica> sync;
    Estacionamento lote;
    Usuario dono;
    int trocas = 0;
    int atendidas = 0;
};

} // namespace vallora::teste
