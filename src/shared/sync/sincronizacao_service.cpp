/*
 * Runs both ends of an exchange on top of the backup packages. On the host, a server's handler
 * merges the guest's package and answers with the host's own; the guest packs, sends and merges
 * what comes back. Both ends merge through `_mesclar`. The host's caller learns the outcome from a
 * `ResultadoUnico`, settled by the handler or by the server's end, whichever comes first. The
 * coroutines capture `this`, so the service and the backup service it points to must outlive every
 * exchange.
 */
#include "shared/sync/sincronizacao_service.h"

#include "database/utils/db_utils.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/sync/mensagens_convite.h"
#include "shared/sync/resultado_unico.h"

#include <qcoro/qcorofuture.h>
#include <utility>

namespace vallora {

// (Every awaited future below is held in a named local first: g++ 12
// destroys temporaries of a co_await expression twice.)

std::shared_ptr<ServidorSync> SincronizacaoService::servidorPadrao() {
    return ServidorSync::criar(
        {.validade = std::chrono::seconds(300), .maxTentativas = 5, .recusaGastaConvite = true});
}

SincronizacaoService::SincronizacaoService(const BackupService& backup, FabricaServidor fabrica,
                                           OpcoesClienteSync opcoesCliente)
    : _backup(&backup)
    , _fabrica(std::move(fabrica))
    , _opcoesCliente(opcoesCliente) {}

QFuture<ResumoImportacao> SincronizacaoService::_mesclar(QByteArray pacote, QString autorId,
                                                         QString estacionamentoId) const {
    return futuroDeCorrotina<ResumoImportacao>(
        [this, pacote = std::move(pacote), autorId = std::move(autorId),
         estacionamentoId = std::move(estacionamentoId)]() -> QCoro::Task<ResumoImportacao> {
            bool jaImportado = false;
            ResumoImportacao resumo;
            try {
                QFuture<PacoteMesclado> mescla = _backup->mesclarPacote(
                    pacote, autorId, estacionamentoId, OrigemImportacao::wifi, true);
                PacoteMesclado mesclado = co_await mescla;
                resumo = std::move(mesclado.resumo);
            } catch (const BackupJaImportadoException&) {
                // Only this exception is absorbed; any other failure of the merge goes on to the
                // caller's future.
                jaImportado = true;
            }
            if (jaImportado) {
                co_return ResumoImportacao{};
            }
            co_return resumo;
        });
}

QFuture<SessaoHost> SincronizacaoService::hospedar(QString usuarioId, QString host,
                                                   QString estacionamentoId) {
    return futuroDeCorrotina<SessaoHost>(
        [this, usuarioId = std::move(usuarioId), host = std::move(host),
         estacionamentoId = std::move(estacionamentoId)]() -> QCoro::Task<SessaoHost> {
            // Each session needs a server of its own, since one server can be started only once.
            std::shared_ptr<ServidorSync> servidor = _fabrica();
            // Shared because the handler and the watcher below both outlive this coroutine and
            // either may settle it.
            auto resultado = std::make_shared<ResultadoUnico<ResumoImportacao>>();

            auto tratador = [this, resultado, usuarioId,
                             estacionamentoId](QByteArray pacote) -> QFuture<QByteArray> {
                return futuroDeCorrotina<QByteArray>(
                    [this, resultado, usuarioId, estacionamentoId,
                     pacote = std::move(pacote)]() -> QCoro::Task<QByteArray> {
                        QFuture<ResumoImportacao> mescla =
                            _mesclar(pacote, usuarioId, estacionamentoId);
                        ResumoImportacao resumo = co_await mescla;
                        // Packed after the merge, so the answer already holds
                        // what the guest just sent.
                        QFuture<QByteArray> empacotamento = _backup->empacotar(estacionamentoId);
                        QByteArray resposta = co_await empacotamento;
                        // Settled before the handler returns, and so before the server can signal
                        // its end: the `falhar` below then finds the result taken and does
                        // nothing. It reports the host's own merge, not the delivery of the
                        // answer.
                        resultado->concluir(resumo);
                        co_return resposta;
                    });
            };

            QFuture<ConviteSync> inicio = servidor->iniciar(tratador, host, estacionamentoId);
            // If the server cannot start, the exception leaves here, before the watcher exists,
            // and the caller gets no session.
            ConviteSync convite = co_await inicio;

            // The watcher takes the future and not the server, so waiting for the end does not
            // prolong the server's life.
            QFuture<void> encerrado = servidor->encerrado();
            (void)futuroDeCorrotina<void>([resultado, encerrado]() -> QCoro::Task<void> {
                QFuture<void> fim = encerrado;
                co_await fim;
                // Runs at the end of every started session, but takes effect only when no merge
                // completed: the validity ran out, the host cancelled, or the exchange failed.
                resultado->falhar(falhaConvite(mensagensConvite::qrExpirouOuCancelado));
            });

            // The cancel function holds the server, so the object exists at least as long as the
            // caller keeps the session.
            co_return SessaoHost{convite, resultado->futuro(), [servidor] {
                                     return servidor->parar();
                                 }};
        });
}

QFuture<ResumoImportacao> SincronizacaoService::conectar(ConviteSync convite, QString usuarioId,
                                                         QString estacionamentoId) {
    return futuroDeCorrotina<ResumoImportacao>(
        [this, convite = std::move(convite), usuarioId = std::move(usuarioId),
         estacionamentoId = std::move(estacionamentoId)]() -> QCoro::Task<ResumoImportacao> {
            // Both checks come before anything is packed or sent, so a QR of another lot or an
            // expired one costs no network traffic. Expiry is judged by this device's clock.
            if (convite.estacionamentoId != estacionamentoId) {
                throw falhaConvite(mensagensConvite::qrOutroEstacionamento);
            }
            if (convite.expirado(agoraUtc())) {
                throw falhaConvite(mensagensConvite::qrExpirou);
            }
            // Packed before the exchange, so the host receives this device's data as it was before
            // the host's data is merged here.
            QFuture<QByteArray> empacotamento = _backup->empacotar(estacionamentoId);
            QByteArray pacote = co_await empacotamento;
            QFuture<QByteArray> troca = ClienteSync::trocar(convite, pacote, _opcoesCliente);
            QByteArray resposta = co_await troca;
            QFuture<ResumoImportacao> mescla = _mesclar(resposta, usuarioId, estacionamentoId);
            ResumoImportacao resumo = co_await mescla;
            co_return resumo;
        });
}

} // namespace vallora
