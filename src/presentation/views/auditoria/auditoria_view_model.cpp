/*
 * Keeps one live subscription to the audit events and copies each delivered list into the
 * `eventos` state and the QML list model. Construction and every filter change go through
 * `_observar`, which replaces the subscription using the current filter. In the other direction,
 * an event id from QML is looked up in `eventos` and, for a movement, passed to the navigator.
 * Once the view model is discarded, subscribing and navigating do nothing.
 */
#include "presentation/views/auditoria/auditoria_view_model.h"

#include "packages/view_model/ao_vivo.h"
#include "presentation/widgets/rotulos_auditoria.h"
#include "routes/constants/app_route_paths.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QPointer>

namespace vallora {

AuditoriaViewModel::AuditoriaViewModel(const AuditoriaDao& auditoria,
                                       const LogAcessoDao& logAcesso,
                                       NavegadorComAnuncios& navigator, Sessao& sessao,
                                       QObject* parent)
    : AuditoriaViewModel(
          [&auditoria](const FiltroAuditoria& filtro) {
              // Runs again at each filter change, and `auditoria` is held by reference, so the
              // data access object must outlive this view model.
              return aoVivo(auditoria, &AuditoriaDao::observar, filtro);
          },
          logAcesso, navigator, sessao, parent) {}

// Does the real work for both constructors. The access is logged only when the session has a user;
// the list loads either way.
AuditoriaViewModel::AuditoriaViewModel(Observar observar, const LogAcessoDao& logAcesso,
                                       NavegadorComAnuncios& navigator, Sessao& sessao,
                                       QObject* parent)
    : ViewModel(parent)
    , _observarEventos(std::move(observar))
    , _navigator(navigator)
    , _lista([](const EventoAuditoriaDetalhado& e) { return e.evento.id; },
             {{"eventoId", [](const EventoAuditoriaDetalhado& e) { return QVariant(e.evento.id); }},
              {"evento",
               [](const EventoAuditoriaDetalhado& e) { return QVariant(RotulosAuditoria::mapa(e)); }},
              {"acionavel",
               [](const EventoAuditoriaDetalhado& e) { return QVariant(podeAbrir(e.evento)); }}},
             this) {
    // The consultation is recorded, not waited for.
    if (sessao.usuario())
        logAcesso.registrar(QStringLiteral("consultar"), QStringLiteral("auditoria"),
                            sessao.usuario()->id);
    // Comes last, since a delivered list is written to members that must already be built.
    _observar();
}

void AuditoriaViewModel::definirFiltro(std::optional<EntidadeAuditada> entidade) {
    filtro().definir(entidade);
    _observar();
}

void AuditoriaViewModel::definirFiltroPorNome(const QString& nome) {
    // Empty text is settled before the lookup, so it means every kind rather than a name to search
    // for.
    definirFiltro(nome.isEmpty() ? std::nullopt : entidadeAuditadaPorNome(nome));
}

QString AuditoriaViewModel::filtroNome() {
    const auto& f = filtro().valor();
    // The reverse of `definirFiltroPorNome`: no filter gives empty text again.
    return f ? nomeDe(*f) : QString();
}

bool AuditoriaViewModel::podeAbrir(const EventoAuditoria& evento) {
    // The event stores its kind as text, so names are compared. The `acionavel` role and `abrir`
    // both ask here, which keeps what looks tappable and what opens in agreement.
    return evento.entidade == nomeDe(EntidadeAuditada::movimentacao);
}

void AuditoriaViewModel::abrir(const EventoAuditoria& evento) {
    if (descartado() || !podeAbrir(evento))
        return;
    // Nobody waits for the detail to close: the live list follows any
    // correction made there.
    _navigator.abrir(AppRoutePaths::movimentacaoDetalhe(evento.entidadeId));
}

void AuditoriaViewModel::abrirEvento(const QString& eventoId) {
    // An id that a newer list has dropped finds no match, and nothing happens.
    for (const EventoAuditoriaDetalhado& e : eventos().valor())
        if (e.evento.id == eventoId)
            return abrir(e.evento);
}

void AuditoriaViewModel::voltar() {
    if (!descartado())
        _navigator.voltar();
}

void AuditoriaViewModel::_observar() {
    if (descartado())
        return;
    // The old filter's subscription ends before the new one starts, so none
    // of its lists can arrive any more.
    if (_assinatura) {
        _assinatura->cancelar();
        _assinatura.reset();
    }
    // Raised before subscribing, so that even a list delivered from inside `ouvir` lowers it
    // afterwards.
    carregando().definir(true);
    const std::optional<EntidadeAuditada>& f = filtro().valor();
    FiltroAuditoria consulta{.entidade = f ? std::optional(nomeDe(*f)) : std::nullopt,
                             .entidadeId = std::nullopt};
    ++_inscricoes;
    // Becomes null when the view model is destroyed; the `descartado` test covers the time between
    // disposal and destruction.
    QPointer<AuditoriaViewModel> vivo(this);
    _assinatura = _observarEventos(consulta).ouvir(
        [vivo](const QList<EventoAuditoriaDetalhado>& lista) {
            if (!vivo || vivo->descartado())
                return;
            // Both copies take the same list, because `abrirEvento` searches this one for ids
            // shown by the other. The loading flag falls last, once the rows are there.
            vivo->eventos().definir(lista);
            vivo->_lista.definir(lista);
            vivo->carregando().definir(false);
        },
        [vivo](std::exception_ptr erro) {
            // The indicator stays; the failure is told once.
            if (vivo && !vivo->descartado())
                emit vivo->falhou(mensagemDe(erro));
        });
}

void AuditoriaViewModel::dispose() {
    // The subscription ends before the base class disposes of its part, so no list arrives halfway
    // through.
    if (_assinatura) {
        _assinatura->cancelar();
        _assinatura.reset();
    }
    ViewModel::dispose();
}

} // namespace vallora
