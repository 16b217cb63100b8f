// Writes the seed corpus of every fuzz target with the project's own
// writers: a small lot with entries, an exit, a correction and their audit
// events packed as a data package, sealed, gzipped and exported as a backup
// file; QR invitations, a join request, announcements, request heads as the
// clients send them, and route locations with their saved state.
//   gerar_corpus <folder>   (one sub-folder per target)

#include "database/app_database.h"
#include "database/daos/backup_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "domain/placa/placa.h"
#include "path_charter/routing/path_charter_parser.h"
#include "shared/backup/cifra_backup.h"
#include "shared/backup/pacote_dados.h"
#include "shared/sync/automatica/anuncio.h"
#include "shared/sync/canal_sync.h"
#include "shared/sync/convite_equipe_service.h"
#include "shared/sync/convite_sync.h"
#include "shared/sync/gzip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdio>

using namespace vallora;

namespace {

// Polls instead of blocking, so that work queued to this thread can still run while the future is
// pending. If the future failed, result() throws its exception here.
template <typename T> T esperar(QFuture<T> f) {
    while (!f.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return f.result();
}

// Set once by main, before the first call of escrever.
QString raiz;

// Gives each seed the path raiz/alvo/nome, so "gzip_fuzz" and "vazio" become
// <folder>/gzip_fuzz/vazio. A file already there is replaced. A failed open or a short write ends
// the program with status 1, so a truncated seed is not taken for a good one.
void escrever(const char* alvo, const QString& nome, const QByteArray& bytes) {
    const QString pasta = raiz + u'/' + QString::fromLatin1(alvo);
    QDir().mkpath(pasta);
    QFile f(pasta + u'/' + nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

// A small lot as the app writes it.
QByteArray pacoteDeUmLote() {
    // Declared before the database, so it is destroyed after it: the folder must not be removed
    // while the file is still open.
    QTemporaryDir pasta;
    AppDatabase banco(AppDatabase::abrirConexao(pasta.filePath(QStringLiteral("db.sqlite"))));
    const auto lote = esperar(banco.estacionamentoDao().criarComDono("", "Dona Zé", "Pátio São João"));
    const Instante agora = Instante::agoraSistema();
    QList<Movimentacao> entradas;
    // The plates must be valid, since the result of validar is dereferenced unchecked. They cover
    // both layouts, with a letter or a digit in the fifth place. Only the first stay gets an exit
    // below; the other two remain open.
    for (const char* placa : {"ABC1D23", "XYZ9876", "QRS4T56"}) {
        entradas.append(esperar(banco.movimentacaoDao().registrarEntradaAvulsa(
            NovaEntrada{.autorId = lote.dono.id,
                        .cor = CorVeiculo::prata,
                        .entradaInformadaEm = agora - std::chrono::hours(2),
                        .estacionamentoId = lote.estacionamento.id,
                        .placa = *Placa::validar(QString::fromLatin1(placa))})));
    }
    esperar(banco.movimentacaoDao().registrarSaida(lote.dono.id, entradas[0].id, agora,
                                                   std::nullopt, 1250));
    // Needs the exit above to have finished: it changes the amount charged from 1250 to 900 on
    // that same stay.
    esperar(banco.movimentacaoDao().corrigir(lote.dono.id, entradas[0].id,
                                             CorrecaoMovimentacao{.valorCobrado = 900}));
    const DadosBackup dados = esperar(banco.backupDao().coletar(lote.estacionamento.id));
    banco.conexao().aguardarOcioso();
    return pacote_dados::empacotar(dados.toJson());
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before esperar is first called, because that processes the application's events.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gerar_corpus <folder>\n");
        return 2;
    }
    raiz = QString::fromLocal8Bit(argv[1]);

    // Built once and reused: the same package is written plain, compressed, sealed and inside a
    // backup file.
    const QByteArray pacote = pacoteDeUmLote();
    escrever("pacote_fuzz", QStringLiteral("lote"), pacote);
    escrever("pacote_fuzz", QStringLiteral("vazio"),
             pacote_dados::empacotar(DadosBackup{.estacionamentoId = QStringLiteral("x")}.toJson()));

    escrever("gzip_fuzz", QStringLiteral("pacote"), gzip::comprimir(pacote));
    escrever("gzip_fuzz", QStringLiteral("vazio"), gzip::comprimir({}));
    // Two gzip members back to back, which the format allows in one stream. The second holds at
    // most the first 200 bytes of the package, compressed with another level.
    escrever("gzip_fuzz", QStringLiteral("dois_membros"),
             gzip::comprimir("abc") + gzip::comprimir(pacote.left(200), 9));

    // This channel also seals the body of the POST seed below and makes its x-sync-auto value, so
    // both come from one key.
    const CanalSync canal(QByteArray(32, '\x2a'));
    escrever("selo_fuzz", QStringLiteral("pacote"),
             canal.cifrarAgora(pacote, CanalSync::direcaoPedido));
    escrever("selo_fuzz", QStringLiteral("vazio"), canal.cifrarAgora({}, CanalSync::direcaoPedido));
    escrever("selo_fuzz", QStringLiteral("resposta"),
             canal.cifrarAgora("oi", CanalSync::direcaoResposta));

    JsonOrdenado cabecalho = JsonOrdenado::object();
    cabecalho["estacionamentoId"] = "0190a1b2-0000-7000-8000-000000000001";
    cabecalho["estacionamentoNome"] = "Pátio São João";
    cabecalho["exportadoEm"] = "2026-01-05T12:30:00.000Z";
    cabecalho["autorId"] = "0190a1b2-0000-7000-8000-0000000000aa";
    cabecalho["autorNome"] = "Zé";
    // The password must stay the one envelope_fuzz tries, or no seed here would open and reach its
    // comparison of whole and block reading.
    escrever("envelope_fuzz", QStringLiteral("arquivo"),
             CifraBackup::montar(cabecalho, pacote, QStringLiteral("senha-fuzz"),
                                 QByteArray(12, '\x01'), QByteArray(12, '\x02'), 1000));
    // Written with a password the target does not use, to start it on the path of a file that
    // fails to open.
    escrever("envelope_fuzz", QStringLiteral("outra_senha"),
             CifraBackup::montar(cabecalho, "{}", QStringLiteral("outra"), QByteArray(12, '\x03'),
                                 QByteArray(12, '\x04'), 1000));

    ConviteSync convite{.host = QStringLiteral("192.168.0.10"),
                        .porta = 51234,
                        .segredo = QByteArray(32, '\x11'),
                        .estacionamentoId = QStringLiteral("0190a1b2-0000-7000-8000-000000000001"),
                        .expiraEm = Instante::agoraSistema()};
    escrever("convite_fuzz", QStringLiteral("convite"), convite.paraQr().toUtf8());
    // Edge values for the round trip: port 1 is the lowest the target accepts, and the id has a
    // space, an accent and the characters &, = and %, which have a meaning of their own in a URL.
    convite.host = QStringLiteral("10.0.0.1");
    convite.porta = 1;
    convite.estacionamentoId = QStringLiteral("lote com espaço & símbolos=%");
    escrever("convite_fuzz", QStringLiteral("escapes"), convite.paraQr().toUtf8());

    escrever("pedido_entrada_fuzz", QStringLiteral("pedido"),
             ConviteEquipeService::montarPedido(
                 PedidoEntrada{QStringLiteral("  João da Silva "), novoId()}));

    // Must equal the tag in anuncio_fuzz, which reads every input against that one.
    const QString etiqueta = QStringLiteral("0123456789abcdef0123456789abcdef");
    escrever("anuncio_fuzz", QStringLiteral("celular"),
             montarAnuncio(etiqueta, 51234, novoId(), false));
    escrever("anuncio_fuzz", QStringLiteral("hub"), montarAnuncio(etiqueta, 47000, novoId(), true));

    // Two bytes of arrival points, then a request as the clients send it.
    const QByteArray corpo = canal.cifrarAgora("{}", CanalSync::direcaoPedido);
    // Content-Length is taken from the sealed body, so the body has to be made first and the two
    // must change together.
    const QByteArray post = "POST /sincronia HTTP/1.1\r\nHost: 192.168.0.10:51234\r\n"
                            "x-sync-auto: " +
                            canal.idAutenticacaoAgora().toUtf8() +
                            "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                            QByteArray::number(corpo.size()) +
                            "\r\nConnection: Keep-Alive\r\nAccept-Encoding: gzip, deflate\r\n"
                            "Accept-Language: pt-BR,en,*\r\nUser-Agent: Mozilla/5.0\r\n\r\n" +
                            corpo;
    // The target ends the first arrival at byte 16 and the second at 16 + 8 * 4 = 48: just before
    // "HTTP/1.1", then inside the port of the Host line.
    escrever("cabecalho_http_fuzz", QStringLiteral("post"), QByteArray("\x10\x08") + post);
    // Arrivals end at 32 and 32 + 2 * 4 = 40, both inside the name Transfer-Encoding. The body is
    // one chunk of 5 bytes and the closing chunk of size 0.
    escrever("cabecalho_http_fuzz", QStringLiteral("chunked"),
             QByteArray("\x20\x02") +
                 "POST /sync HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                 "5\r\nabcde\r\n0\r\n\r\n");
    escrever("cabecalho_http_fuzz", QStringLiteral("upgrade"),
             QByteArray("\xff\x00") +
                 "GET /hub HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: "
                 "Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                 "Sec-WebSocket-Version: 13\r\nx-sync-auto: token\r\n\r\n");

    const PathCharterParser parser;
    // A string, a double and an integer, so that the saved state carries values of different
    // types.
    const QVariantMap args{{"texto", "a"}, {"numero", 60.0}, {"inteiro", 3}};
    // The second location has an escaped slash inside a path segment, a query and a fragment, and
    // is the only one with arguments.
    const RouteStack pilha(
        {RouteLocation{parseRouteUri("/inicio"), {}, QStringLiteral("route-1")},
         RouteLocation{parseRouteUri("/saida/a%2Fb?placa=ABC1D23#x"), args,
                       QStringLiteral("route-2")}});
    const RouteInformation info = parser.restoreRouteInformation(pilha);
    // The location comes first, then a newline and the state. Compact JSON adds no line breaks of
    // its own, so the state stays on one line.
    escrever("rota_fuzz", QStringLiteral("pilha"),
             info.location.toUtf8() + '\n' +
                 QJsonDocument::fromVariant(info.state).toJson(QJsonDocument::Compact));
    // A location alone, with no newline or state after it; its escapes are a space and the two
    // UTF-8 bytes of "ç".
    escrever("rota_fuzz", QStringLiteral("local"),
             QByteArray("/historico?de=2026-01-01&placa=ABC%201D23&x=%C3%A7"));
    return 0;
}
