/*
 * Writes a database file with a made-up parking history of a chosen size, for benchmarks to run
 * on, and also reads the sizes to run and the peak memory. criarLoteGrande works in two phases:
 * the app's own database creates the schema and writes the small tables in one transaction, then a
 * plain SQLite connection writes movements and audit events in large batches. The second phase
 * needs the first to be finished, since it opens the existing file and refers to the ids kept in
 * the returned lot and in local lists. Row contents come from the row index by modular arithmetic,
 * not from random numbers. Ids come from a time plus one shared counter.
 */
#include "lote_grande.h"

#include "database/app_database.h"
#include "database/escrita.h"
#include "domain/placa/placa.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

namespace vallora::bancada {

namespace {

// Gap between two consecutive entries. Positions in the history are computed as index times this
// step, so price tables, shifts and months stretch along with the number of movements.
constexpr qint64 passoEntradaMs = 87'600; // five years over 1 800 000 entries
constexpr int totalVagas = 60;
constexpr int totalMensalistas = 300;

// An id shaped like the app's (UUID version 7: the milliseconds first), made
// from a time and a counter so that two runs write the same file.
QString idEm(qint64 ms, quint64 n) {
    // The time fills the first 12 hex digits, so ids sort by time first. While the counter is
    // below 2^36 the middle groups stay 7000 and 8000, and ids of the same millisecond are ordered
    // by the last group: counter 1 ends in 000000000001.
    return QString::asprintf("%08llx-%04llx-7%03llx-8%03llx-%012llx",
                             static_cast<unsigned long long>((ms >> 16) & 0xffffffff),
                             static_cast<unsigned long long>(ms & 0xffff),
                             static_cast<unsigned long long>((n >> 48) & 0xfff),
                             static_cast<unsigned long long>((n >> 36) & 0xfff),
                             static_cast<unsigned long long>(n & 0xffffffffffffULL));
}

// Dates bound by hand in the movement and event rows pass through here, so both tables get the
// same text format.
QByteArray texto(const Instante& i) {
    return textoDeData(i).toUtf8();
}

// One prepared INSERT, bound by position with UTF-8 texts.
class Insercao {
public:
    // If preparing fails the constructor throws and the destructor does not run. With bare VALUES
    // in the SQL, a table whose column count differs from the number of parameters already fails
    // here, before a row is written.
    Insercao(sqlite3* db, const char* sql)
        : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Insercao() { sqlite3_finalize(_s); }
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes during the call, which
    // is needed because callers pass temporaries such as `x.toUtf8()` that are gone by the time
    // executar() runs.
    Insercao& texto(int i, const QByteArray& t) {
        sqlite3_bind_text(_s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insercao& nulo(int i) {
        sqlite3_bind_null(_s, i);
        return *this;
    }
    Insercao& inteiro(int i, qint64 v) {
        sqlite3_bind_int64(_s, i, v);
        return *this;
    }
    // Runs the insert and makes the statement ready for the next row. The reset keeps the bound
    // values, so each row has to bind every column again, with nulo() where there is no value; a
    // skipped column would repeat the previous row's.
    void executar() {
        if (sqlite3_step(_s) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(_db));
        sqlite3_reset(_s);
    }

private:
    // Not owned; kept to read the error message when a step fails.
    sqlite3* _db;
    sqlite3_stmt* _s = nullptr;
};

void exec(sqlite3* db, const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // The message is copied before SQLite's buffer is freed, so the exception does not depend
        // on it.
        const std::string m = erro ? erro : "?";
        sqlite3_free(erro);
        throw std::runtime_error(m);
    }
}

// The last four digits of `v` give the number and the rest gives the three letters in base 26, so
// 10000 becomes AAB0000. Plates repeat only after 26 x 26 x 26 x 10000 values.
QString placaDe(int v) {
    // Old and Mercosul plates, all different: AAA0000 … and AAA0A00 …
    const int letras = v / 10000;
    const int numero = v % 10000;
    const QString prefixo = QString(QChar(u'A' + letras / 676 % 26)) +
                            QChar(u'A' + letras / 26 % 26) + QChar(u'A' + letras % 26);
    // Even values give the old format and odd ones the Mercosul format, whose second digit becomes
    // a letter: 1234 gives AAA1234 and 1235 gives AAA1C35. The code that stores or formats a plate
    // derives its format from the same parity, so the rule has to change in all those places
    // together.
    if (v % 2 == 0)
        return prefixo + QStringLiteral("%1").arg(numero, 4, 10, QChar(u'0'));
    return prefixo + QChar(u'0' + numero / 1000 % 10) + QChar(u'A' + numero / 100 % 10) +
           QStringLiteral("%1").arg(numero % 100, 2, 10, QChar(u'0'));
}

} // namespace

// Sizes come from a comma-separated environment variable, in the order given. Text that is not a
// number converts to 0 and is dropped along with negatives, so "5000, x, -1" gives only 5000; if
// nothing is left, the defaults apply.
QList<int> tamanhosDeBancada() {
    const QString lista = qEnvironmentVariable("VALLORA_BENCH_MOVIMENTOS");
    QList<int> r;
    for (const QString& t : lista.split(u',', Qt::SkipEmptyParts))
        if (const int n = t.trimmed().toInt(); n > 0)
            r << n;
    return r.isEmpty() ? QList<int>{10'000, 100'000} : r;
}

// The peak covers the whole life of the process and never goes down, so a small run after a big
// one still reports the big one's peak.
double picoMemoriaMiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0; // KiB on Linux
}

LoteGrande criarLoteGrande(const QString& caminho, int movimentacoes) {
    QElapsedTimer relogio;
    relogio.start();
    // The WAL and shared-memory files go too, so that leftovers of an earlier database are not
    // picked up with the new one. No connection may have this path open at this point.
    for (const char* sufixo : {"", "-wal", "-shm"})
        QFile::remove(caminho + QString::fromLatin1(sufixo));

    LoteGrande lote;
    lote.caminho = caminho;
    lote.movimentacoes = movimentacoes;
    const qint64 agoraMs = Instante::agoraSistema().milissegundos();
    // The last entry an hour ago; the history ends there.
    const qint64 inicioMs = agoraMs - 3'600'000 - qint64(movimentacoes) * passoEntradaMs;
    const Instante t0 = Instante::deMilissegundos(inicioMs);
    quint64 contador = 0;
    // Every id takes a new counter value, which keeps ids distinct even when many rows share
    // `inicioMs`. The order of the calls decides the ids, so an extra call shifts the counter in
    // all later ones.
    auto novo = [&](qint64 ms) {
        return idEm(ms, ++contador);
    };

    lote.estacionamentoId = novo(inicioMs);
    // Has to match the list of names below. Index 0 is the owner; movements are signed by users 1
    // to 5 and shifts by users 1 to 4, so a smaller number would index past the list.
    const int totalUsuarios = 6;
    for (int u = 0; u < totalUsuarios; ++u)
        lote.usuarios << novo(inicioMs);
    lote.donoId = lote.usuarios.front();
    // About 36 movements per vehicle, with a floor of 100: 10,000 movements give 277 vehicles and
    // 100,000 give 2,777.
    const int totalVeiculos = std::max(100, movimentacoes / 36);
    // Length of the history in average months of about 30.4 days, at least one: 10,000 movements
    // cover some ten days and give 1, while 100,000 give 3. Each monthly customer gets this many
    // payments.
    const int meses = std::max(1, int(qint64(movimentacoes) * passoEntradaMs / 2'629'800'000LL));
    const int totalTurnos = std::max(10, movimentacoes / 480);
    QStringList veiculos, tabelas, mensalistas;

    // The schema, as the app makes it, and the small tables through the
    // app's own writes.
    {
        // The inner block closes the app's database before SQLite alone opens the file. The job
        // fills local lists by reference, so the wait at its end is required before they are read
        // or go out of scope.
        AppDatabase banco(AppDatabase::abrirConexao(caminho));
        banco
            .transacao([&](Sqlite& db) {
                const QString& E = lote.estacionamentoId;
                const QString& U = lote.donoId;
                inserir(db, Estacionamento{.id = E,
                                           .criadoEm = t0,
                                           .alteradoEm = t0,
                                           .autorId = U,
                                           .nome = QStringLiteral("Estacionamento Central"),
                                           .endereco = QStringLiteral("Rua das Flores, 120"),
                                           .segredoSync = QStringLiteral(
                                               "q83vEjRWeJq83vEjRWeJq83vEjRWeJq83vEjRWeJq80=")});
                const char* nomes[] = {"Ana", "Bruno", "Carla", "Davi", "Elisa", "Fábio"};
                for (int u = 0; u < totalUsuarios; ++u)
                    inserir(db, Usuario{.id = lote.usuarios[u],
                                        .criadoEm = t0,
                                        .alteradoEm = t0,
                                        .autorId = U,
                                        .nome = QString::fromUtf8(nomes[u]),
                                        .papel =
                                            u == 0 ? PapelUsuario::dono : PapelUsuario::funcionario,
                                        .estacionamentoId = E,
                                        .ativo = u != 5,
                                        .pinHash = std::nullopt,
                                        .pinSal = std::nullopt});
                for (int g = 0; g <= totalVagas; ++g) {
                    // The loop runs once past the 60 real spots to add the loose one. Its id stays
                    // out of `lote.vagas`, so no generated movement uses it.
                    const bool avulsa = g == totalVagas;
                    const QString id = novo(inicioMs);
                    if (!avulsa)
                        lote.vagas << id;
                    // Ten spots per letter: index 0 is A1, 9 is A10 and 59 is F10. The event texts
                    // rebuild the identifier with the same formula, so both must change together.
                    inserir(db, Vaga{.id = id,
                                     .criadoEm = t0,
                                     .alteradoEm = t0,
                                     .autorId = U,
                                     .estacionamentoId = E,
                                     .identificador = avulsa ? QStringLiteral("AVULSO")
                                                             : QStringLiteral("%1%2")
                                                                   .arg(QChar(u'A' + g / 10))
                                                                   .arg(g % 10 + 1),
                                     .tipo = g % 7 == 0 ? TipoVeiculo::moto : TipoVeiculo::carro,
                                     .x = 20.0 + 70 * (g % 10),
                                     .y = 40.5 + 130 * (g / 10),
                                     .largura = 60,
                                     .altura = 120,
                                     .rotacao = g % 3 == 0 ? 90.0 : 0.0,
                                     .bloqueada = false,
                                     .categoria =
                                         g % 11 == 0 ? CategoriaVaga::idoso : CategoriaVaga::comum,
                                     .removida = false,
                                     .avulsa = avulsa});
                }
                // `veiculos` and `lote.placas` are filled side by side; the same index means the
                // same vehicle in both, which the movement loop relies on.
                for (int v = 0; v < totalVeiculos; ++v) {
                    const QString placa = placaDe(v);
                    lote.placas << placa;
                    veiculos << novo(inicioMs);
                    inserir(db, Veiculo{.id = veiculos.back(),
                                        .criadoEm = t0,
                                        .alteradoEm = t0,
                                        .autorId = U,
                                        .placa = placa,
                                        .tipo = v % 9 == 0 ? TipoVeiculo::moto : TipoVeiculo::carro,
                                        .formatoPlaca = v % 2 == 0 ? FormatoPlaca::antigo
                                                                   : FormatoPlaca::mercosul});
                }
                for (int t = 0; t < 10; ++t) {
                    // Each table starts at a tenth of the history. Dividing by 10 before
                    // multiplying by the step puts the start exactly on an entry's time: with
                    // 10,000 movements, table 3 starts at entry 3000.
                    const Instante desde =
                        t0 +
                        std::chrono::milliseconds(qint64(t) * movimentacoes / 10 * passoEntradaMs);
                    tabelas << novo(desde.milissegundos());
                    inserir(db, TabelaPreco{.id = tabelas.back(),
                                            .criadoEm = desde,
                                            .alteradoEm = desde,
                                            .autorId = U,
                                            .estacionamentoId = E,
                                            .versao = t + 1,
                                            .toleranciaMinutos = 10,
                                            .vigenteDesde = desde});
                    // Two fixed bands, 0 to 60 and 60 to 120 minutes, then an open-ended one
                    // charged per 60 minutes. The first table has 800, 1200 and 1600, and each
                    // later version adds 50 to all three.
                    for (int f = 0; f < 3; ++f)
                        inserir(db,
                                FaixaPreco{
                                    .id = novo(desde.milissegundos()),
                                    .criadoEm = desde,
                                    .alteradoEm = desde,
                                    .autorId = U,
                                    .tabelaPrecoId = tabelas.back(),
                                    .ordem = f,
                                    .tipo = f == 2 ? TipoFaixaPreco::fracao : TipoFaixaPreco::faixa,
                                    .minutoInicial = f * 60,
                                    .minutoFinal =
                                        f == 2 ? std::nullopt : std::optional<qint64>((f + 1) * 60),
                                    .intervaloMinutos =
                                        f == 2 ? std::optional<qint64>(60) : std::nullopt,
                                    .valor = 800 + 400 * f + 50 * t});
                }
                // Customers take the plate of every seventh vehicle index, up to 2093. In a small
                // lot many of those have no vehicle row: with 277 vehicles only the first 40
                // customers match one.
                for (int m = 0; m < totalMensalistas; ++m) {
                    mensalistas << novo(inicioMs);
                    inserir(db, Mensalista{.id = mensalistas.back(),
                                           .criadoEm = t0,
                                           .alteradoEm = t0,
                                           .autorId = U,
                                           .estacionamentoId = E,
                                           .nome = QStringLiteral("Cliente %1").arg(m + 1),
                                           .telefone =
                                               QStringLiteral("1199%1").arg(m, 7, 10, QChar(u'0')),
                                           .placa = placaDe(m * 7),
                                           .vagaId = std::nullopt,
                                           .valorMensal = 25000,
                                           .diaVencimento = 1 + m % 28,
                                           .ativo = m % 10 != 0});
                    const QDate primeiro = t0.paraQDateTime().date();
                    for (int k = 0; k < meses; ++k) {
                        // Counted from the first date rather than from the previous month, so a
                        // start on the 31st is shortened only in the shorter months and returns to
                        // the 31st afterwards.
                        const QDate mes = primeiro.addMonths(k);
                        const Instante pago = Instante::utc(mes, QTime(12, 0));
                        // The voided payment is the 50th of a customer, so it appears only in lots
                        // of about 1.5 million movements or more.
                        inserir(db, PagamentoMensalidade{
                                        .id = novo(pago.milissegundos()),
                                        .criadoEm = pago,
                                        .alteradoEm = pago,
                                        .autorId = U,
                                        .mensalistaId = mensalistas.back(),
                                        .competencia = mes.toString(QStringLiteral("yyyy-MM")),
                                        .valor = 25000,
                                        .pagoEm = pago,
                                        .anulado = k % 50 == 49});
                    }
                }
                // Shifts follow one another without gaps: 10,000 movements give 20 shifts of 12 h
                // 10 min. The minimum of 1 keeps the duration positive for an empty lot.
                const qint64 duracaoTurnoMs =
                    std::max<qint64>(1, qint64(movimentacoes) * passoEntradaMs / totalTurnos);
                for (int t = 0; t < totalTurnos; ++t) {
                    const Instante aberto =
                        t0 + std::chrono::milliseconds(qint64(t) * duracaoTurnoMs);
                    // The last shift stays open, so its closing fields and totals are null. The
                    // totals of the closed ones are fixed values, not sums of the movements.
                    const bool ultimo = t == totalTurnos - 1;
                    const Instante fechado = aberto + std::chrono::milliseconds(duracaoTurnoMs);
                    inserir(
                        db,
                        Turno{.id = novo(aberto.milissegundos()),
                              .criadoEm = aberto,
                              .alteradoEm = ultimo ? aberto : fechado,
                              .autorId = lote.usuarios[1 + t % 4],
                              .estacionamentoId = E,
                              .usuarioId = lote.usuarios[1 + t % 4],
                              .abertoEm = aberto,
                              .fechadoEm = ultimo ? std::nullopt : std::optional(fechado),
                              .fechadoPorId =
                                  ultimo ? std::nullopt : std::optional(lote.usuarios[1 + t % 4]),
                              .totalEntradas = ultimo ? std::nullopt : std::optional<qint64>(90),
                              .totalSaidas = ultimo ? std::nullopt : std::optional<qint64>(88),
                              .totalCobrado = ultimo ? std::nullopt : std::optional<qint64>(132000),
                              .valorInformado = std::nullopt,
                              .observacao = std::nullopt});
                }
            })
            .waitForFinished();
    }

    // The movements and their audit events, with SQLite alone.
    sqlite3* db = nullptr;
    // Opened without the create flag: the file and its tables must already exist from the app's
    // phase.
    sqlite3_open_v2(caminho.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, "PRAGMA journal_mode = WAL");
    exec(db, "BEGIN");
    // Values go in by position, so the numbers bound in the loop follow the column order of the
    // app's schema. Reordering columns there means renumbering the binds here.
    Insercao mov(db, "INSERT INTO movimentacoes VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Insercao evt(db, "INSERT INTO eventos_auditoria VALUES (?,?,?,?,?,?,?,?)");
    const QByteArray E = lote.estacionamentoId.toUtf8();
    const char* cores[] = {"branco", "preto", "prata", "cinza", "vermelho", "azul"};
    // The last movement of each of the first 40 spots is still open.
    const int primeiraAberta = movimentacoes - std::min(movimentacoes, totalVagas);
    QSet<int> noPatio;
    for (int i = 0; i < movimentacoes; ++i) {
        const qint64 ms = inicioMs + qint64(i) * passoEntradaMs;
        const Instante entrada = Instante::deMilissegundos(ms);
        const int vaga = i % totalVagas;
        const bool aberta = i >= primeiraAberta && vaga < 40;
        // Strides through the vehicles instead of taking them in order: with 277 vehicles,
        // movements 0, 1 and 2 take 0, 163 and 49. Since 7919 is prime, every vehicle comes up
        // before one repeats, unless the total is a multiple of 7919. The product needs 64 bits
        // from about 271,000 movements on.
        const int veiculo = int((qint64(i) * 7919) % totalVeiculos);
        const QByteArray autorEntrada = lote.usuarios[1 + i % 5].toUtf8();
        const QByteArray autorSaida = lote.usuarios[1 + (i / 3) % 5].toUtf8();
        // Stays last from 30 to 299 minutes; movement 10 stays 130. The exit is recorded up to 999
        // ms after it happened, so the two times are stored separately.
        const Instante saida = entrada + std::chrono::minutes(30 + (i * 37) % 270);
        const Instante registrada = saida + std::chrono::milliseconds(i % 1000);
        const QByteArray id = novo(ms).toUtf8();
        if (i == 0)
            lote.primeiraMovimentacao = QString::fromUtf8(id);
        const QByteArray tEntrada = texto(entrada);
        const QByteArray tSaida = texto(saida);
        const QByteArray tRegistrada = texto(registrada);
        // An open movement was last changed by its own entry, a closed one by the recording of its
        // exit; the change time and its author follow that.
        mov.texto(1, id).texto(2, tEntrada).texto(3, aberta ? tEntrada : tRegistrada);
        mov.texto(4, aberta ? autorEntrada : autorSaida).texto(5, E);
        mov.texto(6, lote.vagas[vaga].toUtf8()).texto(7, veiculos[veiculo].toUtf8());
        mov.texto(8, tEntrada).texto(9, tEntrada);
        // The nulls must be bound explicitly, because the statement still holds the exit of the
        // previous row. The amount cycles from 800 to 3750 in steps of 50 and is not computed from
        // the price table.
        if (aberta)
            mov.nulo(10).nulo(11).nulo(12);
        else
            mov.texto(10, tSaida).texto(11, tRegistrada).inteiro(12, 800 + (i * 50) % 3000);
        // Picks the table in force at the entry: with 10,000 movements, entry 2999 uses table 2
        // and entry 3000 uses table 3.
        mov.texto(13, tabelas[std::min(9, int(qint64(i) * 10 / movimentacoes))].toUtf8());
        mov.texto(14, i % 4 == 0 ? "foto" : "manual").texto(15, autorEntrada);
        if (aberta)
            mov.nulo(16);
        else
            mov.texto(16, autorSaida);
        if (i % 3 == 0)
            mov.nulo(17);
        else
            mov.texto(17, cores[i % 6]);
        mov.executar();
        const QString placa = Placa::formatar(
            lote.placas[veiculo], veiculo % 2 == 0 ? FormatoPlaca::antigo : FormatoPlaca::mercosul);
        const QString identificador =
            QStringLiteral("%1%2").arg(QChar(u'A' + vaga / 10)).arg(vaga % 10 + 1);
        // Every movement has an entry event, and a closed one also an exit event, so 10,000
        // movements with 40 open give 19,960 events.
        evt.texto(1, novo(ms).toUtf8()).texto(2, "movimentacao").texto(3, id);
        evt.texto(4, "registro").nulo(5);
        evt.texto(6, QStringLiteral("Entrada de %1 na vaga %2 (%3)")
                         .arg(placa, identificador, i % 4 == 0 ? "foto" : "manual")
                         .toUtf8());
        evt.texto(7, autorEntrada).texto(8, tEntrada).executar();
        if (!aberta) {
            // The id carries the time the exit was recorded, so it sorts after entries made during
            // the stay although it is written before them.
            evt.texto(1, novo(registrada.milissegundos()).toUtf8()).texto(2, "movimentacao");
            evt.texto(3, id).texto(4, "saida").nulo(5);
            evt.texto(6, QStringLiteral("Saída de %1 da vaga %2, R$ %3,00")
                             .arg(placa, identificador)
                             .arg((800 + (i * 50) % 3000) / 100)
                             .toUtf8());
            evt.texto(7, autorSaida).texto(8, tRegistrada).executar();
        }
        // Commits every 200,000 movements so that a big lot is not one huge transaction. A new one
        // begins at once, so the final COMMIT has a transaction to end even when the size is an
        // exact multiple.
        if (i % 200'000 == 199'999) {
            exec(db, "COMMIT");
            exec(db, "BEGIN");
        }
        if (aberta) {
            ++lote.abertas;
            noPatio.insert(veiculo);
        }
        lote.ultimaEntrada = entrada;
    }
    exec(db, "COMMIT");
    // Moves the WAL's contents into the main file and empties it, so the benchmarks do not start
    // with a large WAL. It has to come after the COMMIT, as a checkpoint cannot run inside the
    // write transaction.
    exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    // Collects the plates with no open movement, in index order; with 10,000 movements, 237 of the
    // 277 vehicles.
    for (int v = 0; v < totalVeiculos; ++v)
        if (!noPatio.contains(v))
            lote.livres << lote.placas[v];
    // `mov` and `evt` are finalized only when the function returns, after this line.
    // sqlite3_close_v2 accepts that and releases the connection with the last statement, whereas
    // sqlite3_close would refuse with SQLITE_BUSY.
    sqlite3_close_v2(db);
    std::fprintf(stderr, "lote de %d movimentações escrito em %.1f s (%s)\n", movimentacoes,
                 double(relogio.elapsed()) / 1000.0, qPrintable(caminho));
    return lote;
}

} // namespace vallora::bancada
