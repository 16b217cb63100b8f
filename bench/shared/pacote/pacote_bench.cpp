// The data package and the backup file of a lot at the scale of years: the
// collect, the package, the export and the import into an empty file, each
// as the app runs it now (streams: nothing of the package held) and as it
// ran before (the whole package as records, as a JSON tree and as text), in
// the same run, with bare SQLite stepping the collect's own statements (and,
// up to 100 000 movements, replaying the merge's own statements on an empty
// file) as the floor.
//
// Rates: "registros_s" is records per second of the app's collect (each
// record serialised into the hash) or of the import into an empty file
// (the file opened, checked and merged); "piso_registros_s" the same
// records over the floor's time, the statements of the same run replayed
// on bare SQLite; "razao" the app's time over the floor's.
//
// Files as bench/support/lote_grande.h makes them (sizes in
// VALLORA_BENCH_MOVIMENTOS, default 10 000 and 100 000), never analysed.
// Memory: the peak resident memory of the operation above what the process
// held before it ("pico_MiB", "pico_antes_MiB"), the peak reset before each
// one. VALLORA_BENCH_ANTES=0 leaves out the ways of before (several GB at a
// million movements) except the collect's.

#include "database/app_database.h"
#include "database/daos/backup_dao.h"
#include "database/escrita_json.h"
#include "arquivo_lote.h"
#include "shared/backup/backup_service.h"
#include "shared/backup/cifra_backup.h"
#include "shared/backup/pacote_dados.h"
#include "shared/cripto/cripto.h"
#include "shared/sync/automatica/repositorio_backup_dao.h"

#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>

namespace vallora::bancada {
namespace {

using Relogio = std::chrono::steady_clock;

double ms(Relogio::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A line of /proc/self/status, in MiB.
double statusMiB(const char* campo) {
    std::ifstream f("/proc/self/status");
    std::string linha;
    const std::string chave = std::string(campo) + ":";
    while (std::getline(f, linha))
        if (linha.rfind(chave, 0) == 0)
            return std::stod(linha.substr(chave.size())) / 1024.0;
    return 0;
}

// Measures the peak resident memory of what runs between its making and
// `pico()`, above the memory held before.
class Pico {
public:
    Pico() {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        _antes = statusMiB("VmRSS");
    }
    double pico() const { return statusMiB("VmHWM") - _antes; }

private:
    double _antes = 0;
};

template <typename T> T esperar(QFuture<T> f) {
    if (!f.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> w;
        QObject::connect(&w, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
        w.setFuture(f);
        if (!f.isFinished())
            loop.exec();
    }
    if constexpr (std::is_void_v<T>)
        f.waitForFinished();
    else
        return f.result();
}

struct Arquivo : ArquivoLote {
    std::unique_ptr<RepositorioBackupDao> repositorio;
    std::unique_ptr<BackupService> servico;
};

UmArquivoPorVez<Arquivo> arquivos;

Arquivo& arquivo(int n) {
    return arquivos.de(n, [](Arquivo& a, int m) {
        a.criar(m);
        a.repositorio = std::make_unique<RepositorioBackupDao>(a.banco->backupDao(), a.banco.get());
        a.servico = std::make_unique<BackupService>(*a.repositorio);
    });
}

const QString senha = QStringLiteral("senha-forte");

Usuario autor(const LoteGrande& l) {
    return Usuario{.id = l.donoId,
                   .criadoEm = Instante::agoraSistema(),
                   .alteradoEm = Instante::agoraSistema(),
                   .autorId = l.donoId,
                   .nome = QStringLiteral("Dono"),
                   .papel = PapelUsuario::dono,
                   .estacionamentoId = l.estacionamentoId,
                   .ativo = true};
}

Estacionamento loteDe(const LoteGrande& l) {
    return Estacionamento{.id = l.estacionamentoId,
                          .criadoEm = Instante::agoraSistema(),
                          .alteradoEm = Instante::agoraSistema(),
                          .autorId = l.donoId,
                          .nome = QStringLiteral("Pátio"),
                          .endereco = std::nullopt,
                          .segredoSync = std::nullopt};
}

JsonOrdenado cabecalhoDe(const LoteGrande& l) {
    JsonOrdenado c = JsonOrdenado::object();
    c["estacionamentoId"] = l.estacionamentoId.toStdString();
    c["estacionamentoNome"] = "Pátio";
    c["exportadoEm"] = "2026-01-01T00:00:00.000Z";
    c["autorId"] = l.donoId.toStdString();
    c["autorNome"] = "Dono";
    return c;
}

// Replays captured statements on bare SQLite, the transaction's own BEGIN
// and COMMIT left to the caller unless `comTransacao`: then every statement
// runs as it ran, the transaction and the pragmas around it included. With
// VALLORA_BENCH_DECLARACOES=1 prints the time of each statement text,
// summed over its runs.
void repetir(Bruto& b, const std::vector<std::pair<QString, Parametros>>& comandos,
             bool comTransacao = false) {
    const bool detalhar = qEnvironmentVariable("VALLORA_BENCH_DECLARACOES") == QStringLiteral("1");
    std::map<QString, std::pair<int, double>> porTexto;
    for (const auto& [sql, p] : comandos) {
        if (!comTransacao &&
            (sql.startsWith(QStringLiteral("BEGIN")) || sql.startsWith(QStringLiteral("COMMIT"))))
            continue;
        const auto t0 = Relogio::now();
        b.consultar(sql, p);
        if (detalhar) {
            auto& [vezes, total] = porTexto[sql.left(90)];
            ++vezes;
            total += ms(Relogio::now() - t0);
        }
    }
    for (const auto& [texto, v] : porTexto)
        std::fprintf(stderr, "%8d %9.1f ms  %s\n", v.first, v.second, qPrintable(texto));
}

// ---- the ways of before -----------------------------------------------------------

QByteArray pacoteComoAntes(Arquivo& a) {
    const DadosBackup d = a.banco->backupDao().coletar(a.lote.estacionamentoId).result();
    return pacote_dados::empacotar(d.toJson());
}

// The sealing as it was: the ciphertext, its Base64 and the file, each whole.
QByteArray arquivoComoAntes(Arquivo& a) {
    const QByteArray pacote = pacoteComoAntes(a);
    const QByteArray sal = cripto::bytesAleatorios(CifraBackup::tamanhoSal);
    const QByteArray nonce = cripto::bytesAleatorios(cripto::tamanhoNonceGcm);
    const QByteArray chave = cripto::pbkdf2Sha256(senha.toUtf8(), sal, CifraBackup::iteracoes);
    const QByteArray aad = QByteArray::fromStdString(cabecalhoDe(a.lote).dump());
    const auto selado = cripto::aes256GcmCifrarSeparado(chave, nonce, pacote, aad);
    const QByteArray dados64 = selado.cifrado.toBase64();
    QByteArray arquivo;
    arquivo.reserve(dados64.size() + aad.size() + 256);
    arquivo.append("{\"formato\":\"estacionamento-backup\",\"versao\":1,\"cabecalho\":")
        .append(aad)
        .append(",\"kdf\":{\"algoritmo\":\"pbkdf2-hmac-sha256\",\"iteracoes\":")
        .append(QByteArray::number(CifraBackup::iteracoes))
        .append(",\"sal\":\"")
        .append(sal.toBase64())
        .append("\"},\"cifra\":{\"algoritmo\":\"aes-256-gcm\",\"nonce\":\"")
        .append(nonce.toBase64())
        .append("\",\"dados\":\"")
        .append(dados64)
        .append("\",\"mac\":\"")
        .append(selado.tag.toBase64())
        .append("\"}}");
    return arquivo;
}

ResumoImportacao importarComoAntes(AppDatabase& destino, const QByteArray& arquivo,
                                   const LoteGrande& l) {
    const BackupDecifrado d = CifraBackup::decifrarAgora(arquivo, senha);
    pacote_dados::Aberto aberto = pacote_dados::abrir(d.dados);
    const DadosBackup dados = DadosBackup::fromJson(aberto.dados);
    return destino.backupDao()
        .mesclar(dados, l.donoId, l.estacionamentoId, aberto.hash, OrigemImportacao::arquivo, true)
        .result();
}

// ---- the benchmarks -----------------------------------------------------------------

bool comAntes() {
    return qEnvironmentVariable("VALLORA_BENCH_ANTES") != QStringLiteral("0");
}

void relatarMemoria(benchmark::State& state, double agora, double antes) {
    state.counters["pico_MiB"] = agora;
    state.counters["pico_antes_MiB"] = antes;
}

// Takes the records and keeps none.
class Descarte : public DestinoPacote {
public:
    qint64 registros = 0;
    void inicio(const QString&) override {}
    void abrir(ListaPacote) override {}
    void fechar(ListaPacote) override {}
    void fim() override {}
    void registro(const Estacionamento&) override { ++registros; }
    void registro(const Usuario&) override { ++registros; }
    void registro(const Vaga&) override { ++registros; }
    void registro(const Veiculo&) override { ++registros; }
    void registro(const TabelaPreco&) override { ++registros; }
    void registro(const FaixaPreco&) override { ++registros; }
    void registro(const Movimentacao&) override { ++registros; }
    void registro(const EventoAuditoria&) override { ++registros; }
    void registro(const Mensalista&) override { ++registros; }
    void registro(const PagamentoMensalidade&) override { ++registros; }
    void registro(const Turno&) override { ++registros; }
    void registro(const Contagem&) override { ++registros; }
    void registro(const ReservaVaga&) override { ++registros; }
};

// The collect as the sync and the export run it (every record serialised,
// into a hash here: "app_ms"), the records alone ("registros_ms", the row
// handling the floor measures), against the whole package of records of
// before and against SQLite alone on the collect's statements.
void BM_Coleta(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    const QString& id = a.lote.estacionamentoId;
    std::vector<std::pair<QString, Parametros>> comandos;
    qint64 registros = 0;
    const auto coletarEmHash = [&](Sqlite& db) {
        a.banco->backupDao().coletar(db, id, [&](const BackupDao::Coleta& coleta) {
            SaidaSha256 hash;
            EscritorJson json(hash);
            EscritorDados escritor(json);
            coleta(escritor);
            json.descarregar();
            benchmark::DoNotOptimize(hash.hex());
        });
    };
    a.banco
        ->executar([&](Sqlite& db) {
            db.definirObservador(
                [&](const QString& sql, const Parametros& p) { comandos.emplace_back(sql, p); });
            coletarEmHash(db);
            db.definirObservador({});
        })
        .waitForFinished();
    double app = 0, antes = 0, bruto = 0, soRegistros = 0, picoAgora = 0, picoAntes = 0;
    for (auto _ : state) {
        {
            const auto t0 = Relogio::now();
            a.banco
                ->executar([&](Sqlite& db) {
                    a.banco->backupDao().coletar(db, id, [&](const BackupDao::Coleta& coleta) {
                        Descarte d;
                        coleta(d);
                        benchmark::DoNotOptimize(d.registros);
                    });
                })
                .waitForFinished();
            soRegistros += ms(Relogio::now() - t0);
        }
        {
            const Pico p;
            const auto t0 = Relogio::now();
            a.banco->executar(coletarEmHash).waitForFinished();
            app += ms(Relogio::now() - t0);
            picoAgora = p.pico();
        }
        {
            const Pico p;
            const auto t0 = Relogio::now();
            const DadosBackup d = a.banco->backupDao().coletar(id).result();
            antes += ms(Relogio::now() - t0);
            picoAntes = p.pico();
            registros = d.estacionamentos.size() + d.usuarios.size() + d.vagas.size() +
                        d.veiculos.size() + d.tabelasPreco.size() + d.faixasPreco.size() +
                        d.movimentacoes.size() + d.eventosAuditoria.size() + d.mensalistas.size() +
                        d.pagamentosMensalidade.size() + d.turnos.size() + d.contagens.size() +
                        d.reservas.size();
        }
        const auto t0 = Relogio::now();
        a.bruto->executar("BEGIN");
        repetir(*a.bruto, comandos);
        a.bruto->executar("COMMIT");
        bruto += ms(Relogio::now() - t0);
        state.SetIterationTime(app / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["app_ms"] = app / n;
    state.counters["antes_ms"] = antes / n;
    state.counters["sqlite_ms"] = bruto / n;
    state.counters["registros_ms"] = soRegistros / n;
    state.counters["razao"] = app / bruto;
    state.counters["razao_registros"] = soRegistros / bruto;
    state.counters["registros"] = double(registros);
    state.counters["registros_s"] = double(registros) / (app / n / 1000.0);
    state.counters["so_registros_s"] = double(registros) / (soRegistros / n / 1000.0);
    state.counters["piso_registros_s"] = double(registros) / (bruto / n / 1000.0);
    relatarMemoria(state, picoAgora, picoAntes);
}

// The package's bytes (what the sync sends).
void BM_Pacote(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    double app = 0, antes = 0, picoAgora = 0, picoAntes = 0, tamanho = 0;
    bool iguais = true;
    for (auto _ : state) {
        QByteArray agora, velho;
        {
            const Pico p;
            const auto t0 = Relogio::now();
            agora = esperar(a.servico->empacotar(a.lote.estacionamentoId));
            app += ms(Relogio::now() - t0);
            picoAgora = p.pico();
        }
        tamanho = double(agora.size()) / (1024.0 * 1024.0);
        const QByteArray hash = agora.mid(9, 64);
        agora.clear();
        {
            const Pico p;
            const auto t0 = Relogio::now();
            if (comAntes())
                velho = pacoteComoAntes(a);
            antes += ms(Relogio::now() - t0);
            picoAntes = p.pico();
        }
        if (velho.isEmpty())
            velho = hash; // not run
        else
            velho = velho.mid(9, 64);
        iguais = iguais && velho == hash;
        state.SetIterationTime(app / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["app_ms"] = app / n;
    state.counters["antes_ms"] = antes / n;
    state.counters["razao_antes"] = app / antes;
    state.counters["pacote_MiB"] = tamanho;
    state.counters["mesmo_hash"] = iguais ? 1 : 0;
    relatarMemoria(state, picoAgora, picoAntes);
}

// The backup file.
void BM_Exportar(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    double app = 0, antes = 0, picoAgora = 0, picoAntes = 0, tamanho = 0;
    for (auto _ : state) {
        {
            const Pico p;
            const auto t0 = Relogio::now();
            QByteArray f = esperar(a.servico->exportar(Instante::agoraSistema(), autor(a.lote),
                                                       loteDe(a.lote), senha));
            app += ms(Relogio::now() - t0);
            picoAgora = p.pico();
            tamanho = double(f.size()) / (1024.0 * 1024.0);
        }
        {
            const Pico p;
            const auto t0 = Relogio::now();
            QByteArray f = comAntes() ? arquivoComoAntes(a) : QByteArray();
            antes += ms(Relogio::now() - t0);
            picoAntes = p.pico();
        }
        state.SetIterationTime(app / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["app_ms"] = app / n;
    state.counters["antes_ms"] = antes / n;
    state.counters["razao_antes"] = app / antes;
    state.counters["arquivo_MiB"] = tamanho;
    relatarMemoria(state, picoAgora, picoAntes);
}

struct Vazio {
    QTemporaryDir pasta;
    std::unique_ptr<AppDatabase> banco;
    std::unique_ptr<RepositorioBackupDao> repositorio;
    std::unique_ptr<BackupService> servico;
    explicit Vazio(const QString& nome) {
        banco = std::make_unique<AppDatabase>(AppDatabase::abrirConexao(pasta.filePath(nome)));
        banco->executar([](Sqlite&) {}).waitForFinished();
        repositorio = std::make_unique<RepositorioBackupDao>(banco->backupDao(), banco.get());
        servico = std::make_unique<BackupService>(*repositorio);
    }
};

// The backup file imported into an empty file (a new device set up from a
// backup); the floor, up to 100 000 movements, is SQLite alone replaying
// the merge's own statements, as they ran (its pragmas and its transaction
// too), on another empty file.
void BM_Importar(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    const QByteArray f = esperar(
        a.servico->exportar(Instante::agoraSistema(), autor(a.lote), loteDe(a.lote), senha));
    double app = 0, antes = 0, bruto = 0, picoAgora = 0, picoAntes = 0;
    qint64 registros = 0;
    const bool comPiso = a.lote.movimentacoes <= 100'000;
    for (auto _ : state) {
        {
            Vazio v(QStringLiteral("agora.sqlite"));
            const Pico p;
            const auto t0 = Relogio::now();
            const ResumoImportacao r =
                esperar(v.servico->importar(f, a.lote.donoId, a.lote.estacionamentoId, senha));
            app += ms(Relogio::now() - t0);
            picoAgora = p.pico();
            registros = 0;
            for (const auto& par : r.inseridos)
                registros += par.second;
        }
        // The merge's statements, captured in a run of their own (they take
        // more memory than the merge).
        std::vector<std::pair<QString, Parametros>> comandos;
        if (comPiso) {
            Vazio v(QStringLiteral("captura.sqlite"));
            v.banco
                ->executar([&](Sqlite& db) {
                    db.definirObservador([&](const QString& sql, const Parametros& p) {
                        comandos.emplace_back(sql, p);
                    });
                })
                .waitForFinished();
            esperar(v.servico->importar(f, a.lote.donoId, a.lote.estacionamentoId, senha));
            v.banco->executar([](Sqlite& db) { db.definirObservador({}); }).waitForFinished();
        }
        {
            Vazio v(QStringLiteral("antes.sqlite"));
            const Pico p;
            const auto t0 = Relogio::now();
            if (comAntes())
                importarComoAntes(*v.banco, f, a.lote);
            antes += ms(Relogio::now() - t0);
            picoAntes = p.pico();
        }
        if (comPiso) {
            Vazio v(QStringLiteral("bruto.sqlite"));
            v.banco.reset();
            Bruto b(v.pasta.filePath(QStringLiteral("bruto.sqlite")));
            const auto t0 = Relogio::now();
            repetir(b, comandos, true);
            bruto += ms(Relogio::now() - t0);
        }
        state.SetIterationTime(app / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["app_ms"] = app / n;
    state.counters["antes_ms"] = antes / n;
    state.counters["razao_antes"] = app / antes;
    if (comPiso) {
        state.counters["sqlite_ms"] = bruto / n;
        state.counters["razao"] = app / bruto;
        state.counters["piso_registros_s"] = double(registros) / (bruto / n / 1000.0);
    }
    state.counters["registros"] = double(registros);
    state.counters["registros_s"] = double(registros) / (app / n / 1000.0);
    state.counters["arquivo_MiB"] = double(f.size()) / (1024.0 * 1024.0);
    relatarMemoria(state, picoAgora, picoAntes);
}

// The import's steps one after the other, each timed on its own: the key
// derivation alone, the file opened (its envelope scanned and the key
// derived), the text deciphered with nothing read of it (the tag checked),
// the check pass (deciphered, its hash and records checked), and the rest
// of the import (the merge).
void BM_ImportarEtapas(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    const QByteArray f = esperar(
        a.servico->exportar(Instante::agoraSistema(), autor(a.lote), loteDe(a.lote), senha));
    double chave = 0, abrir = 0, decifrar = 0, verificar = 0, importar = 0;
    for (auto _ : state) {
        auto t0 = Relogio::now();
        benchmark::DoNotOptimize(
            cripto::pbkdf2Sha256(senha.toUtf8(), cripto::bytesAleatorios(CifraBackup::tamanhoSal),
                                 CifraBackup::iteracoes));
        chave += ms(Relogio::now() - t0);
        t0 = Relogio::now();
        const BackupCifrado cifrado = BackupCifrado::abrir(f, senha);
        abrir += ms(Relogio::now() - t0);
        t0 = Relogio::now();
        bool inteiro = cifrado.ler([](std::istream&) {});
        decifrar += ms(Relogio::now() - t0);
        t0 = Relogio::now();
        pacote_dados::InicioMesclagem inicio;
        inteiro = cifrado.ler([&](std::istream& texto) {
            benchmark::DoNotOptimize(pacote_dados::verificar(texto, &inicio));
        }) && inteiro;
        verificar += ms(Relogio::now() - t0);
        if (!inteiro)
            state.SkipWithError("tag");
        Vazio v(QStringLiteral("etapas.sqlite"));
        t0 = Relogio::now();
        esperar(v.servico->importar(f, a.lote.donoId, a.lote.estacionamentoId, senha));
        importar += ms(Relogio::now() - t0);
        state.SetIterationTime(importar / 1000.0);
    }
    const double n = double(state.iterations());
    state.counters["chave_ms"] = chave / n;
    state.counters["abrir_ms"] = abrir / n;
    state.counters["decifrar_ms"] = decifrar / n;
    state.counters["verificar_ms"] = verificar / n;
    state.counters["importar_ms"] = importar / n;
    state.counters["mesclar_ms"] = (importar - abrir - verificar) / n;
}

const bool registrados = [] {
    const std::pair<const char*, void (*)(benchmark::State&)> lista[] = {
        {"Coleta", BM_Coleta},
        {"Pacote", BM_Pacote},
        {"Exportar", BM_Exportar},
        {"Importar", BM_Importar},
        {"ImportarEtapas", BM_ImportarEtapas},
    };
    for (const int n : tamanhosDeBancada())
        for (const auto& [nome, f] : lista)
            benchmark::RegisterBenchmark(nome, f)
                ->Arg(n)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    return true;
}();

} // namespace
} // namespace vallora::bancada
