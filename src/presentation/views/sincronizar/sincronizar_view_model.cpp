/*
 * Runs one Wi-Fi exchange as a small state machine: start, QR on screen, summary. mostrarQr finds
 * the address, asks for a host and publishes its invitation; the host's result future then leads
 * to _concluir or _falhar, while a timer counts the validity down. Work that finishes late is told
 * apart by _geracao, which is captured when a start begins and compared again before its result is
 * applied. _soltarHost is the common way out for failure, cancel and disposal: it raises that
 * number and empties _host.
 */
#include "presentation/views/sincronizar/sincronizar_view_model.h"

#include "database/daos/estacionamento_dao.h"
#include "database/utils/db_utils.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/my_preferences/futuros.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QCoreApplication>
#include <QPointer>
#include <chrono>

namespace vallora {

QString textoValidade(int segundos) {
    // A negative count is shown as 0:00. With 247 seconds, 247 / 60 gives 4 and 247 % 60 gives 7,
    // padded to two digits: 4:07.
    const int s = std::max(0, segundos);
    return QStringLiteral("Válido por %1:%2 · uso único")
        .arg(s / 60)
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

SincronizarViewModel::SincronizarViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(std::move(dependencias)) {
    // Ticks for as long as the view model lives; without an expiry in _expira a tick changes
    // nothing.
    periodico(std::chrono::seconds(1), [this] { _atualizarRelogio(); });
}

SincronizarViewModel::~SincronizarViewModel() {
    // The page normally disposes first, and then the host is already released and a second
    // disposal is skipped.
    if (!descartado())
        SincronizarViewModel::dispose();
}

QString SincronizarViewModel::passo() {
    switch (estado().valor()) {
    case EstadoSincronia::inicio:
        return QStringLiteral("inicio");
    case EstadoSincronia::mostrandoQr:
        return QStringLiteral("mostrandoQr");
    case EstadoSincronia::concluido:
        return QStringLiteral("concluido");
    }
    return {};
}

LinhasResumo SincronizarViewModel::linhasResumo() {
    const std::optional<ResumoImportacao>& r = resumo().valor();
    return r ? linhasResumoWifi(*r) : LinhasResumo{};
}

QString SincronizarViewModel::resumoRever() {
    return _d.sessao.ehDono() ? linhasResumo().rever : QString();
}

QFuture<Desfecho> SincronizarViewModel::mostrarQr() {
    // While a host is being prepared the state is still inicio, so this test alone does not stop a
    // second tap; the _mostrar action does.
    if (estado().valor() != EstadoSincronia::inicio)
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    return _mostrar.executar([this](Execucao execucao) -> QCoro::Task<void> {
        resumo().definir(std::nullopt);
        // If this start takes 1 and the user cancels, _soltarHost moves the number to 2, and a
        // host that arrives carrying 1 is stopped instead of shown.
        const int geracao = ++_geracao;
        QFuture<std::optional<QString>> procura = _d.enderecoWifi();
        const std::optional<QString> endereco = co_await execucao.aguardar(procura);
        // Nothing has to be undone here: no host exists yet and the state has not left inicio.
        if (!endereco)
            throw RegraNegocioException(fraseSemRede());

        const QString usuarioId = _d.sessao.usuario() ? _d.sessao.usuario()->id : QString();
        const QString loteId =
            _d.sessao.estacionamento() ? _d.sessao.estacionamento()->id : QString();
        // The host is taken as soon as it is ready, whatever became of this
        // screen meanwhile: one that is no longer wanted (the screen left,
        // the start cancelled) is stopped right there, never left serving.
        QPointer<SincronizarViewModel> vivo(this);
        // The context object is the application and not this view model: Qt drops a continuation
        // whose context is destroyed, and then nobody would stop the host that arrives.
        QFuture<bool> pronto =
            terminadoAqui(_d.hospedar(usuarioId, *endereco, loteId))
                .then(QCoreApplication::instance(), [vivo, geracao](SessaoHost host) {
                    // vivo is tested first because the other two tests dereference it.
                    if (!vivo || vivo->descartado() || vivo->_geracao != geracao) {
                        if (host.cancelar)
                            host.cancelar();
                        return false;
                    }
                    // Stored here, before the coroutine resumes, so a cancel that falls in between
                    // finds the host and can stop it.
                    vivo->_host = std::move(host);
                    return true;
                });
        const bool atual = co_await execucao.aguardar(pronto);
        // _host may have been emptied between the continuation and this line, so it is tested
        // before being dereferenced.
        if (!atual || !_host)
            co_return;

        // The expiry goes in first and the clock is updated by hand, so the QR appears with its
        // real time left instead of the old count until the next tick. The state changes last,
        // when all that the page shows is ready.
        _expira = _host->convite.expiraEm;
        qr().definir(_host->convite.paraQr());
        _atualizarRelogio();
        estado().definir(EstadoSincronia::mostrandoQr);

        // The typed handler must come before the general one, which would otherwise take the
        // business failures too and replace their own message with the generic sentence.
        QFuture<ResumoImportacao> resultado = terminadoAqui(_host->resultado);
        resultado
            .then(this,
                  [this, geracao](const ResumoImportacao& r) {
                      rodar([this, r, geracao] { return _concluir(r, geracao); });
                  })
            .onFailed(this, [this, geracao](
                                const RegraNegocioException& e) { _falhar(e.mensagem(), geracao); })
            .onFailed(this, [this, geracao] { _falhar(fraseNaoConcluida(), geracao); });
    });
}

void SincronizarViewModel::_atualizarRelogio() {
    if (!_expira)
        return;
    // The cast drops fractions, so 59.9 seconds left count as 59. Past the expiry the count stays
    // at 0; the state changes only through the host's result or a cancel.
    const auto resta =
        std::chrono::duration_cast<std::chrono::seconds>(*_expira - agoraUtc()).count();
    segundosRestantes().definir(int(std::max<qint64>(0, resta)));
}

// The summary is taken by value because it is read after a suspension, when the caller's object
// may be gone.
QCoro::Task<void> SincronizarViewModel::_concluir(ResumoImportacao r, int geracao) {
    if (geracao != _geracao)
        co_return;
    // The merge may have changed the lot's name or address.
    if (_d.sessao.estacionamento()) {
        QFuture<std::optional<Estacionamento>> leitura =
            _d.estacionamentoDao.obter(_d.sessao.estacionamento()->id);
        const std::optional<Estacionamento> lote = co_await aguardar(leitura);
        if (lote)
            _d.sessao.atualizarEstacionamento(*lote);
    }
    // Tested again because a cancel or a disposal can happen while the lot is being read.
    if (geracao != _geracao)
        co_return;
    // The summary is in place before the state changes, so the page finds it when it switches. The
    // host is only forgotten, not cancelled, since it has already delivered its result.
    resumo().definir(r);
    qr().definir(QString());
    _expira.reset();
    _host.reset();
    estado().definir(EstadoSincronia::concluido);
}

void SincronizarViewModel::_falhar(const QString& mensagem, int geracao) {
    // Since _soltarHost raises the number below, a second failure report from the same host stops
    // here.
    if (descartado() || geracao != _geracao)
        return;
    _expira.reset();
    erro().definir(mensagem);
    qr().definir(QString());
    // The host stopped by itself.
    _soltarHost();
    estado().definir(EstadoSincronia::inicio);
}

std::optional<SessaoHost> SincronizarViewModel::_soltarHost() {
    ++_geracao;
    std::optional<SessaoHost> host = std::move(_host);
    // Moving from an optional leaves it engaged, so without this reset _host would still look like
    // an open host.
    _host.reset();
    return host;
}

QFuture<void> SincronizarViewModel::cancelar() {
    std::optional<SessaoHost> host = _soltarHost();
    // A start still being prepared is let go: its host, when it comes, is
    // stopped, and the button is free again.
    _mostrar.esquecer();
    _expira.reset();
    qr().definir(QString());
    erro().definir(QString());
    estado().definir(EstadoSincronia::inicio);
    // The caller gets the host's own stop to wait on; with no host to stop, the returned future is
    // already finished.
    if (host && host->cancelar)
        return host->cancelar();
    return QtFuture::makeReadyFuture();
}

// Relies on _concluir having already released the host, the QR text and the expiry, and so clears
// only what is left.
void SincronizarViewModel::recomecar() {
    resumo().definir(std::nullopt);
    erro().definir(QString());
    estado().definir(EstadoSincronia::inicio);
}

void SincronizarViewModel::abrirConflitos() {
    if (_d.sessao.ehDono())
        _d.navigator.abrir(QStringLiteral("/conflitos"));
}

void SincronizarViewModel::voltar() {
    _d.navigator.voltar();
}

void SincronizarViewModel::dispose() {
    // The stop is requested but not awaited. Raising the generation also covers a host still being
    // prepared, which is stopped when it arrives.
    if (std::optional<SessaoHost> host = _soltarHost(); host && host->cancelar)
        host->cancelar();
    ViewModel::dispose();
}

} // namespace vallora
