/*
 * Turns session, settings and live-query changes into a plan of reminders. A change of user, alert
 * or settings leads to a restart, which drops the subscriptions and inputs and subscribes again.
 * Each delivery stores its input and asks for a re-planning, and so does the periodic timer.
 * Re-planning then reads the stored inputs together and hands the notifier a whole new plan.
 */
#include "shared/lembretes/lembretes_service.h"

#include "database/utils/db_utils.h"
#include "domain/mensalistas/adimplencia.h"
#include "domain/placa/placa.h"

#include <QDebug>
#include <QMetaObject>

namespace vallora {

namespace {

// No exception may leave a timer or a live-query delivery.
template <typename F> void semEscapar(const char* onde, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        qWarning("lembretes: %s failed: %s", onde, e.what());
    } catch (...) {
        qWarning("lembretes: %s failed", onde);
    }
}

} // namespace

// Only stores its collaborators; nothing is followed until `iniciar`. Apart from the sources,
// which are moved in, they are held by plain pointer and must outlive the service.
LembretesService::LembretesService(Sessao& sessao, FontesLembretes fontes,
                                   AlertaPermanencia& alerta, PreferenciasLembretes& preferencias,
                                   NotificadorLocal& notificador, Agendador& agendador,
                                   QObject* parent)
    : QObject(parent)
    , _sessao(&sessao)
    , _fontes(std::move(fontes))
    , _alerta(&alerta)
    , _preferencias(&preferencias)
    , _notificador(&notificador)
    , _agendador(&agendador) {}

// Destroying the two timer handles cancels the calls that capture `this`.
LembretesService::~LembretesService() = default;

void LembretesService::iniciar() {
    if (_iniciado)
        return;
    _iniciado = true;
    connect(_sessao, &Sessao::usuarioMudou, this, &LembretesService::pedirReinicio);
    connect(_alerta, &AlertaPermanencia::valorMudou, this, &LembretesService::pedirReinicio);
    connect(_preferencias, &PreferenciasLembretes::alteracoes, this,
            &LembretesService::pedirReinicio);
    // The periodic call goes through the same delay as a change, so a plan follows 500 ms after
    // each tick.
    _periodico = _agendador->aCada(periodoReplanejamento, [this] { agendarReplanejamento(); });
    pedirReinicio();
}

bool LembretesService::exigePermissao() const {
    return _notificador->exigePermissao();
}

QFuture<bool> LembretesService::pedirPermissao() {
    return _notificador->pedirPermissao();
}

// The restart runs on a later turn of the event loop, so a session set user
// first and lot second is read with both. Changes that arrive before it runs
// share it: there is never more than one restart waiting, nor two sets of
// subscriptions.
void LembretesService::pedirReinicio() {
    if (_reinicioPedido)
        return;
    _reinicioPedido = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the restart runs, so a change raised during it queues another one,
            // and a failure cannot block later requests.
            _reinicioPedido = false;
            semEscapar("restart", [this] { reiniciar(); });
        },
        Qt::QueuedConnection);
}

void LembretesService::reiniciar() {
    // Cancelled before the inputs are cleared, so the old subscriptions do not feed the previous
    // lot's data into the new state.
    for (Inscricao& i : _inscricoes)
        i.cancelar();
    _inscricoes.clear();

    _veiculos.clear();
    _turnoAbertoEm.reset();
    _atrasados.clear();

    if (_sessao->ativa()) {
        const QString lote = _sessao->estacionamento()->id;
        const QString usuario = _sessao->usuario()->id;
        // An unset source is skipped, since calling an empty std::function throws.
        if (_fontes.observarAtivas) {
            _inscricoes.push_back(
                _fontes.observarAtivas(this, lote, [this](const QList<MovimentacaoDetalhada>& l) {
                    _veiculos = l;
                    agendarReplanejamento();
                }));
        }
        if (_fontes.observarTurnos) {
            _inscricoes.push_back(
                _fontes.observarTurnos(this, lote, usuario, [this](const QList<Turno>& turnos) {
                    // Reset first, so a list with no open shift leaves none. The list comes newest
                    // first: with 14:00 closed and 08:00 still open, 08:00 is taken.
                    _turnoAbertoEm.reset();
                    for (const Turno& t : turnos) {
                        if (!t.fechadoEm) {
                            _turnoAbertoEm = t.abertoEm;
                            break;
                        }
                    }
                    agendarReplanejamento();
                }));
        }
        if (_sessao->ehDono() && _fontes.observarMensalistas) {
            _inscricoes.push_back(_fontes.observarMensalistas(
                this, lote, [this](const QList<MensalistaComPagamentos>& clientes) {
                    // If the calculation throws, the previous names stay and the re-planning is
                    // still requested.
                    semEscapar("overdue names", [&] {
                        _atrasados = nomesAtrasados(clientes, agoraUtc().paraLocal());
                    });
                    agendarReplanejamento();
                }));
        }
    }
    // Needed without a session too: no query would then ask for a plan, and the notifier would
    // keep the one made for the last session.
    agendarReplanejamento();
}

void LembretesService::agendarReplanejamento() {
    // Replacing the handle cancels the call still waiting. Changes at 0, 200 and 400 ms give one
    // plan at 900 ms, and changes less than 500 ms apart keep postponing it.
    _pendente = _agendador->depois(atrasoReplanejamento,
                                   [this] { semEscapar("re-planning", [this] { replanejar(); }); });
}

QStringList LembretesService::nomesAtrasados(const QList<MensalistaComPagamentos>& clientes,
                                             const Instante& agora) {
    // Both this date and the customer's creation date are taken in local time, so the calculation
    // compares calendar days of one zone.
    const QDate hoje = agora.emFusoLocal().date();
    QStringList nomes;
    for (const MensalistaComPagamentos& c : clientes) {
        if (!c.mensalista.ativo)
            continue;
        const ResultadoAdimplencia r =
            Adimplencia::calcular(c.mensalista.criadoEm.emFusoLocal().date(), c.competenciasPagas(),
                                  c.mensalista.diaVencimento, hoje);
        if (r.situacao == SituacaoMensal::atrasada)
            nomes << c.mensalista.nome;
    }
    return nomes;
}

// Read afresh for each plan; fee reminders need both the setting and an owner's session.
ConfigLembretes LembretesService::config() const {
    return ConfigLembretes{
        .horasPermanencia = _alerta->valor(),
        .horasTurno = _preferencias->turnoHoras(),
        .mensalidades = _preferencias->mensalidades() && _sessao->ehDono(),
    };
}

void LembretesService::replanejar() {
    // One instant serves the whole plan, and the times passed with it are converted to local as
    // well.
    const Instante agora = agoraUtc().paraLocal();
    QList<VeiculoNoPatio> veiculos;
    veiculos.reserve(_veiculos.size());
    for (const MovimentacaoDetalhada& m : _veiculos) {
        veiculos.append(VeiculoNoPatio{
            .movimentacaoId = m.movimentacao.id,
            .placa = Placa::formatar(m.veiculo.placa, m.veiculo.formatoPlaca),
            .vaga = m.vaga.identificador,
            .entrada = m.movimentacao.entradaInformadaEm.paraLocal(),
        });
    }
    std::optional<Instante> turno;
    if (_turnoAbertoEm)
        turno = _turnoAbertoEm->paraLocal();
    const QList<LembretePlanejado> plano =
        PlanejadorLembretes::planejar(agora, config(), _atrasados, turno, veiculos);
    // The signal follows the hand-over, so observers hear nothing of a plan if the notifier
    // throws.
    _notificador->substituir(plano);
    emit replanejado(plano);
}

} // namespace vallora
