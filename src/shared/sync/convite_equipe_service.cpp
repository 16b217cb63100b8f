/*
 * Lets an owner's device register a newcomer in one exchange and lets the newcomer's device take
 * in the lot. On the owner's side abrirConvite starts a server whose handler parses the request,
 * registers the employee and answers with the packed lot, while a separate coroutine watches for
 * the server's end. On the other side entrar sends the request, merges the answer, reads user and
 * lot back from the database and starts the session. montarPedido and lerPedido are the two ends
 * of the request format and have to change together.
 */
#include "shared/sync/convite_equipe_service.h"

#include "database/utils/db_utils.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/sync/mensagens_convite.h"
#include "shared/sync/resultado_unico.h"

#include <QPointer>
#include <QStringDecoder>
#include <nlohmann/json.hpp>
#include <qcoro/qcorofuture.h>
#include <utility>

namespace vallora {

// (Every awaited future below is held in a named local first: g++ 12
// destroys temporaries of a co_await expression twice.)

std::shared_ptr<ServidorSync> ConviteEquipeService::servidorPadrao() {
    return ServidorSync::criar(
        {.validade = std::chrono::seconds(300), .maxTentativas = 5, .recusaGastaConvite = false});
}

// Keeps the addresses of the four collaborators, and the coroutines below capture this, so the
// collaborators and the service must outlive any pending future and any server still running.
ConviteEquipeService::ConviteEquipeService(const BackupService& backup, const EquipeService& equipe,
                                           const UsuarioDao& usuarios,
                                           const EstacionamentoDao& estacionamentos,
                                           FabricaServidor fabrica, OpcoesClienteSync opcoesCliente)
    : _backup(&backup)
    , _equipe(&equipe)
    , _usuarios(&usuarios)
    , _estacionamentos(&estacionamentos)
    , _fabrica(std::move(fabrica))
    , _opcoesCliente(opcoesCliente) {}

QByteArray ConviteEquipeService::montarPedido(const PedidoEntrada& pedido) {
    nlohmann::ordered_json json;
    json["nome"] = pedido.nome.toStdString();
    json["usuarioId"] = pedido.usuarioId.toStdString();
    return QByteArray::fromStdString(json.dump());
}

PedidoEntrada ConviteEquipeService::lerPedido(const QByteArray& payload) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call, so a payload ending in a lone C3 byte is refused.
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = decodificador.decode(payload);
    if (decodificador.hasError()) {
        throw falhaConvite(mensagensConvite::pedidoEntradaInvalido);
    }
    try {
        const auto json = nlohmann::json::parse(texto.toStdString());
        // The order matters: operator[] on a const json needs an object that has the key, so
        // is_object and contains run first. Other keys are ignored.
        if (!json.is_object() || !json.contains("nome") || !json.contains("usuarioId") ||
            !json["nome"].is_string() || !json["usuarioId"].is_string()) {
            throw falhaConvite(mensagensConvite::pedidoEntradaInvalido);
        }
        PedidoEntrada pedido{QString::fromStdString(json["nome"].get<std::string>()),
                             QString::fromStdString(json["usuarioId"].get<std::string>())};
        // The id becomes the primary key of a user on both devices.
        if (pedido.usuarioId.trimmed().isEmpty()) {
            throw falhaConvite(mensagensConvite::pedidoEntradaInvalido);
        }
        return pedido;
    } catch (const RegraNegocioException&) {
        throw;
    } catch (...) {
        throw falhaConvite(mensagensConvite::pedidoEntradaInvalido);
    }
}

// Registers the newcomer under the id their device chose and yields the name from the user that
// EquipeService returns, not the one in the request. An id already in use stops it before anything
// is added.
QFuture<QString> ConviteEquipeService::_cadastrar(QString estacionamentoId, PedidoEntrada pedido,
                                                  QString donoId) const {
    return futuroDeCorrotina<QString>([this, estacionamentoId = std::move(estacionamentoId),
                                       pedido = std::move(pedido),
                                       donoId = std::move(donoId)]() -> QCoro::Task<QString> {
        QFuture<std::optional<Usuario>> leitura = _usuarios->obter(pedido.usuarioId);
        std::optional<Usuario> existente = co_await leitura;
        if (existente) {
            throw falhaConvite(mensagensConvite::qrJaUsadoPecaAoDono);
        }
        QFuture<Usuario> adicao =
            _equipe->adicionarFuncionario(donoId, estacionamentoId, pedido.nome, pedido.usuarioId);
        Usuario novo = co_await adicao;
        co_return novo.nome;
    });
}

QFuture<ConviteEquipeAberto> ConviteEquipeService::abrirConvite(QString donoId, QString host,
                                                                QString estacionamentoId) {
    return futuroDeCorrotina<ConviteEquipeAberto>(
        [this, donoId = std::move(donoId), host = std::move(host),
         estacionamentoId = std::move(estacionamentoId)]() -> QCoro::Task<ConviteEquipeAberto> {
            std::shared_ptr<ServidorSync> servidor = _fabrica();
            // Shared by the handler, which sets the name, and the watcher below, which fails it
            // when the server ends, so it lives until the last holder lets go.
            auto nome = std::make_shared<ResultadoUnico<QString>>();

            auto tratador = [this, nome, donoId,
                             estacionamentoId](QByteArray payload) -> QFuture<QByteArray> {
                return futuroDeCorrotina<QByteArray>(
                    [this, nome, donoId, estacionamentoId,
                     payload = std::move(payload)]() -> QCoro::Task<QByteArray> {
                        PedidoEntrada pedido = lerPedido(payload);
                        // Registration comes before packing because entrar looks up the new user
                        // after merging the package: one made earlier would lack that user.
                        QFuture<QString> cadastro = _cadastrar(estacionamentoId, pedido, donoId);
                        QString registrado = co_await cadastro;
                        nome->concluir(registrado);
                        QFuture<QByteArray> empacotamento = _backup->empacotar(estacionamentoId);
                        QByteArray pacote = co_await empacotamento;
                        co_return pacote;
                    });
            };

            QFuture<ConviteSync> inicio = servidor->iniciar(tratador, host, estacionamentoId);
            ConviteSync convite = co_await inicio;

            // The watcher runs on its own after abrirConvite returns. It calls falhar whenever the
            // server ends, even after a join, so it counts on ResultadoUnico keeping its first
            // outcome.
            QFuture<void> encerrado = servidor->encerrado();
            (void)futuroDeCorrotina<void>([nome, encerrado]() -> QCoro::Task<void> {
                QFuture<void> fim = encerrado;
                co_await fim;
                nome->falhar(falhaConvite(mensagensConvite::conviteExpirouOuCancelado));
            });

            // cancelar shares ownership of the server, so the server stays alive while the screen
            // holds this struct.
            co_return ConviteEquipeAberto{convite, nome->futuro(), [servidor] {
                                              return servidor->parar();
                                          }};
        });
}

QFuture<Usuario> ConviteEquipeService::entrar(ConviteSync convite, QString nome, Sessao& sessao) {
    // QPointer turns null if the session is destroyed during the exchange, which the check before
    // iniciar catches.
    return futuroDeCorrotina<Usuario>([this, convite = std::move(convite), nome = std::move(nome),
                                       sessao =
                                           QPointer<Sessao>(&sessao)]() -> QCoro::Task<Usuario> {
        const PedidoEntrada pedido{nome.trimmed(), novoId()};
        QFuture<QByteArray> troca =
            ClienteSync::trocar(convite, montarPedido(pedido), _opcoesCliente);
        QByteArray pacote = co_await troca;

        QFuture<PacoteMesclado> mescla =
            _backup->mesclarPacote(std::move(pacote), pedido.usuarioId, convite.estacionamentoId);
        PacoteMesclado mesclado = co_await mescla;
        (void)mesclado;

        // The session starts from the rows found in this database after the merge, so a package
        // without this user or lot ends in a failure rather than in a half-filled session.
        QFuture<std::optional<Usuario>> leituraUsuario = _usuarios->obter(pedido.usuarioId);
        std::optional<Usuario> usuario = co_await leituraUsuario;
        QFuture<std::optional<Estacionamento>> leituraLote =
            _estacionamentos->obter(convite.estacionamentoId);
        std::optional<Estacionamento> estacionamento = co_await leituraLote;
        if (!usuario || !estacionamento || !sessao) {
            throw falhaConvite(mensagensConvite::entradaNaoConcluida);
        }
        QFuture<void> inicio = sessao->iniciar(*usuario, *estacionamento);
        co_await inicio;
        co_return *usuario;
    });
}

} // namespace vallora
