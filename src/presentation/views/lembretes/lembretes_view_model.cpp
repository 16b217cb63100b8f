/*
 * Shows and changes the reminder settings without keeping copies: the getters read the shared
 * notifiers, whose change signals are forwarded as this object's own. A change runs inside an
 * `Acao`, which saves the value first and then, if it turns a reminder on, goes through
 * `_garantirPermissao`. Failures of the three actions come back through `concluida` and end as
 * error notices.
 */
#include "presentation/views/lembretes/lembretes_view_model.h"

#include "shared/alerta/alerta_permanencia.h"
#include "shared/lembretes/lembretes_service.h"
#include "shared/lembretes/preferencias_lembretes.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QVariantMap>

namespace vallora {

// Both callables hold `servico` by reference, so it must outlive every copy of the result.
PermissaoNotificacoes PermissaoNotificacoes::de(LembretesService& servico) {
    return {[&servico] { return servico.exigePermissao(); },
            [&servico] { return servico.pedirPermissao(); }};
}

LembretesViewModel::LembretesViewModel(Dependencias d, QObject* parent)
    : ViewModel(parent)
    , _alerta(d.alerta)
    , _messenger(d.messenger)
    , _navigator(d.navigator)
    , _permissao(std::move(d.permissao))
    , _preferencias(d.preferencias)
    , _sessao(d.sessao)
    , _turno(*this)
    , _mensalidades(*this)
    , _permitir(*this) {
    // The shared notifiers outlive the screen: these listeners go first in
    // `dispose`.
    _conexoes << connect(&_sessao, &Sessao::usuarioMudou, this, &LembretesViewModel::ehDonoMudou)
              << connect(&_preferencias, &PreferenciasLembretes::turnoHorasMudou, this,
                         &LembretesViewModel::turnoHorasMudou)
              << connect(&_preferencias, &PreferenciasLembretes::mensalidadesMudou, this,
                         &LembretesViewModel::mensalidadesMudou)
              << connect(&_alerta, &AlertaPermanencia::valorMudou, this,
                         &LembretesViewModel::textoPermanenciaMudou);
    // A failure shows its sentence as an error notice.
    for (Acao* acao : {&_turno, &_mensalidades, &_permitir})
        connect(acao, &Acao::concluida, this, [this](bool ok, const QString& mensagem) {
            // A failure that carries no sentence stays silent.
            if (!ok && !mensagem.isEmpty())
                _messenger.erro(mensagem);
        });
}

bool LembretesViewModel::ehDono() const {
    return _sessao.ehDono();
}

int LembretesViewModel::turnoHoras() const {
    return _preferencias.turnoHoras();
}

bool LembretesViewModel::mensalidades() const {
    return _preferencias.mensalidades();
}

QString LembretesViewModel::textoPermanenciaDe(int horas) {
    // 0 means the alert is off; 24, for example, gives "Avisa quando um veículo completar 24 h no
    // pátio."
    if (horas != 0)
        return QStringLiteral("Avisa quando um veículo completar %1 h no pátio.").arg(horas);
    return QStringLiteral(
        "Desligado. O dono define o limite em Configurações → Alerta de permanência longa.");
}

QString LembretesViewModel::textoPermanencia() const {
    return textoPermanenciaDe(_alerta.valor());
}

QVariantList LembretesViewModel::opcoesTurno() const {
    QVariantList opcoes;
    // 0 is the off choice: passed to `definirTurno` it is saved like the others but asks for no
    // permission.
    for (const int h : {0, 6, 8, 10, 12})
        opcoes << QVariantMap{{QStringLiteral("horas"), h},
                              {QStringLiteral("rotulo"),
                               h == 0 ? QStringLiteral("Desligado") : QStringLiteral("%1 h").arg(h)}};
    return opcoes;
}

QFuture<Desfecho> LembretesViewModel::definirTurno(int horas) {
    return _turno.executar([this, horas]() -> QCoro::Task<void> {
        // The save is awaited before the permission is asked, so a refusal leaves the chosen hours
        // stored.
        QFuture<void> gravacao = _preferencias.definirTurno(horas);
        co_await aguardar(gravacao);
        if (horas > 0)
            co_await _garantirPermissao(false);
    });
}

QFuture<Desfecho> LembretesViewModel::definirMensalidades(bool ligado) {
    return _mensalidades.executar([this, ligado]() -> QCoro::Task<void> {
        QFuture<void> gravacao = _preferencias.definirMensalidades(ligado);
        co_await aguardar(gravacao);
        // Turning the summary off needs no permission. The `false` keeps a granted permission from
        // being announced after each change of the switch.
        if (ligado)
            co_await _garantirPermissao(false);
    });
}

QFuture<Desfecho> LembretesViewModel::permitir() {
    return _permitir.executar([this]() -> QCoro::Task<void> { co_await _garantirPermissao(true); });
}

// A refusal is told in both modes; with `avisarSucesso` false, a grant or a system that does not
// ask passes silently. The refusal is an information notice and not a failure, so it does not make
// the calling action fail.
QCoro::Task<void> LembretesViewModel::_garantirPermissao(bool avisarSucesso) {
    // Where the system shows notifications without asking, there is nothing
    // to ask and nothing is blocked.
    if (!_permissao.exigida()) {
        if (avisarSucesso)
            _messenger.sucesso(fraseLiberadas);
        co_return;
    }
    // The future is a named local, so it lives in the coroutine frame until the answer arrives.
    QFuture<bool> pedido = _permissao.pedir();
    const bool permitido = co_await aguardar(pedido);
    if (!permitido)
        _messenger.info(fraseBloqueadas);
    else if (avisarSucesso)
        _messenger.sucesso(fraseLiberadas);
}

void LembretesViewModel::voltar() {
    if (_navigator && !descartado())
        _navigator->voltar();
}

void LembretesViewModel::dispose() {
    // Cut before the base release, so a notifier that changes later no longer signals through this
    // object. Clearing the list afterwards leaves a repeated call nothing to disconnect.
    for (const QMetaObject::Connection& c : _conexoes)
        disconnect(c);
    _conexoes.clear();
    ViewModel::dispose();
}

} // namespace vallora
