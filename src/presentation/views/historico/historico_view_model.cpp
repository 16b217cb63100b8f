/*
 * Searches the lot's vehicle movements by period, plate, space and user, and shapes each result
 * into a row for the history screen. Every filter setter stores its value and calls `buscar`,
 * which gathers all filters through `filtroAtual`; plate typing first waits for a pause. `_buscas`
 * marks the newest search, so overtaken answers are dropped. `_atualizarOpcoes` rebuilds the space
 * and user choices when the loaded lists or the selection change. Failures reach the view through
 * the `falhou` signal.
 */
#include "presentation/views/historico/historico_view_model.h"

#include "database/utils/db_utils.h"
#include "domain/placa/placa.h"
#include "routes/constants/app_route_paths.h"
#include "shared/formatters/formatadores.h"
#include "shared/navigation/aba_app.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QPointer>
#include <algorithm>

namespace vallora {

namespace {

const QString fraseBusca = QStringLiteral("Não foi possível buscar as movimentações.");
const QString fraseOpcoes = QStringLiteral("Não foi possível carregar os filtros.");
const QString fraseDetalhe = QStringLiteral("Não foi possível abrir a movimentação.");

// The day depends on the device's zone: at UTC-3, 01:00 UTC on 10 June is still 9 June.
QDate hojeLocal(const Instante& agora) {
    return agora.emFusoLocal().date();
}

// Months run from 1 to 12, as in `QDate` and in the arguments of `definirPeriodoDias`; a
// JavaScript `Date` counts them from 0.
QVariantMap dia(const QDate& d) {
    return {{QStringLiteral("ano"), d.year()},
            {QStringLiteral("mes"), d.month()},
            {QStringLiteral("dia"), d.day()}};
}

// The exit time the screens show: the informed one, else the recorded one.
std::optional<Instante> horaDaSaida(const Movimentacao& m) {
    return m.saidaInformadaEm ? m.saidaInformadaEm : m.saidaRegistradaEm;
}

} // namespace

// An absent bound means no limit on that side. The counted periods include today and have no end,
// so a movement recorded later today still falls inside.
LimitesHistorico limitesDoPeriodo(PeriodoHistorico periodo, const Instante& agora,
                                  const std::optional<DiasEscolhidos>& dias) {
    // Days are counted on the calendar, so a period across a change of the
    // clocks still starts at its first day's midnight.
    const QDate hoje = hojeLocal(agora);
    switch (periodo) {
    case PeriodoHistorico::hoje:
        return {Instante::local(hoje), std::nullopt};
    case PeriodoHistorico::seteDias:
        // Six days back plus today makes seven: on 30 June the period starts on 24 June.
        return {Instante::local(hoje.addDays(-6)), std::nullopt};
    case PeriodoHistorico::trintaDias:
        // Likewise 29 days back plus today: on 30 June it starts on 1 June.
        return {Instante::local(hoje.addDays(-29)), std::nullopt};
    case PeriodoHistorico::tudo:
        return {};
    case PeriodoHistorico::personalizado:
        // Custom without chosen days behaves like `tudo`.
        if (!dias)
            return {};
        // The end is the midnight after the last day, so that day counts in full: 3 to 5 June
        // gives 3 June 00:00 to 6 June 00:00.
        return {Instante::local(dias->primeiro), Instante::local(dias->ultimo.addDays(1))};
    }
    return {};
}

QString tituloLinhaHistorico(const MovimentacaoDetalhada& m) {
    // Both values go into a single `arg` call, so a "%2" inside a space's identifier is not taken
    // for a placeholder.
    return QStringLiteral("Vaga %1 · %2").arg(m.vaga.identificador, m.autorEntradaNome);
}

QString horarioLinhaHistorico(const MovimentacaoDetalhada& m) {
    const Movimentacao& mov = m.movimentacao;
    const QString entrada = Formatadores::dataHora(mov.entradaInformadaEm);
    const std::optional<Instante> saida = horaDaSaida(mov);
    // Only a recorded exit ends the stay. A movement with just an informed exit time still reads
    // "no pátio"; `horaDaSaida` merely picks which time to show.
    if (!mov.saidaRegistradaEm || !saida)
        return QStringLiteral("%1 → no pátio").arg(entrada);
    return QStringLiteral("%1 → %2").arg(entrada, Formatadores::hora(*saida));
}

// Measures from the informed entry to the exit time on display, so the length agrees with the
// hours beside it: informed 08:00 and 10:00 give two hours even if the exit was recorded at 10:07.
// Empty while the vehicle is still in, which `subtituloLinhaHistorico` relies on.
QString permanenciaLinhaHistorico(const MovimentacaoDetalhada& m) {
    const Movimentacao& mov = m.movimentacao;
    const std::optional<Instante> saida = horaDaSaida(mov);
    if (!mov.saidaRegistradaEm || !saida)
        return {};
    return Formatadores::duracao(*saida - mov.entradaInformadaEm);
}

QString subtituloLinhaHistorico(const MovimentacaoDetalhada& m) {
    const QString permanencia = permanenciaLinhaHistorico(m);
    if (permanencia.isEmpty())
        return horarioLinhaHistorico(m);
    return QStringLiteral("%1 · %2").arg(horarioLinhaHistorico(m), permanencia);
}

// `centavos` is a whole number of cents; `Formatadores::moeda` turns it into text.
QString resumoHistorico(int quantidade, qint64 centavos) {
    return QStringLiteral("%1 movimentações · %2 cobrados")
        .arg(quantidade)
        .arg(Formatadores::moeda(centavos));
}

HistoricoViewModel::HistoricoViewModel(Sessao& sessao, NavegadorComAnuncios& navigator,
                                       ServicoAnuncios& anuncios,
                                       const MovimentacaoDao& movimentacoes,
                                       const VagaDao& vagasDao, const UsuarioDao& usuariosDao,
                                       const LogAcessoDao& logAcesso, QObject* parent)
    : ViewModel(parent)
    , _sessao(sessao)
    , _navigator(navigator)
    , _anuncios(anuncios)
    , _movimentacoes(movimentacoes)
    , _vagasDao(vagasDao)
    , _usuariosDao(usuariosDao)
    , _logAcesso(logAcesso)
    , _linhas([](const MovimentacaoDetalhada& m) { return m.movimentacao.id; },
              {{"movimentacaoId",
                [](const MovimentacaoDetalhada& m) { return QVariant(m.movimentacao.id); }},
               {"placa",
                [](const MovimentacaoDetalhada& m) {
                    return QVariant(Placa::formatar(m.veiculo.placa, m.veiculo.formatoPlaca));
                }},
               {"titulo",
                [](const MovimentacaoDetalhada& m) { return QVariant(tituloLinhaHistorico(m)); }},
               {"subtitulo",
                [](const MovimentacaoDetalhada& m) {
                    return QVariant(subtituloLinhaHistorico(m));
                }},
               {"horario",
                [](const MovimentacaoDetalhada& m) {
                    return QVariant(horarioLinhaHistorico(m));
                }},
               {"permanencia",
                [](const MovimentacaoDetalhada& m) {
                    return QVariant(permanenciaLinhaHistorico(m));
                }},
               {"noPatio",
                [](const MovimentacaoDetalhada& m) {
                    return QVariant(!m.movimentacao.saidaRegistradaEm.has_value());
                }},
               {"valor",
                [](const MovimentacaoDetalhada& m) {
                    // A movement without a charge is shown as a zero amount, matching how
                    // `totalRecebido` counts it.
                    return QVariant(Formatadores::moeda(m.movimentacao.valorCobrado.value_or(0)));
                }}},
              this)
    , _opcoesVagas([](const OpcaoFiltro& o) { return o.id; },
                   {{"opcaoId", [](const OpcaoFiltro& o) { return QVariant(o.id); }},
                    {"rotulo", [](const OpcaoFiltro& o) { return QVariant(o.rotulo); }},
                    {"marcada",
                     [this](const OpcaoFiltro& o) {
                         // Reads the current selection instead of anything stored in the option,
                         // so a new selection must be announced through `atualizarPapeis`. The
                         // "all" entry has an empty id and is never marked.
                         return QVariant(!o.id.isEmpty() && vagaId().valor() == o.id);
                     }}},
                   this)
    , _opcoesUsuarios([](const OpcaoFiltro& o) { return o.id; },
                      {{"opcaoId", [](const OpcaoFiltro& o) { return QVariant(o.id); }},
                       {"rotulo", [](const OpcaoFiltro& o) { return QVariant(o.rotulo); }},
                       {"marcada",
                        [this](const OpcaoFiltro& o) {
                            return QVariant(!o.id.isEmpty() && usuarioId().valor() == o.id);
                        }}},
                      this)
    , _abrirDetalhe(*this, fraseDetalhe) {
    // 2. The access, not waited for.
    if (_sessao.usuario())
        _logAcesso.registrar(QStringLiteral("consultar"), QStringLiteral("historico"),
                             _sessao.usuario()->id);
    // 3. The plate listener.
    connect(&placa(), &NotificadorBase::mudou, this, &HistoricoViewModel::_aoMudarPlaca);
    // The selected ids change which option is marked and the two lists change which options exist,
    // so all four lead to the same rebuild. The casts give the list one common element type.
    for (NotificadorBase* n : {static_cast<NotificadorBase*>(&vagaId()),
                               static_cast<NotificadorBase*>(&usuarioId()),
                               static_cast<NotificadorBase*>(&vagas()),
                               static_cast<NotificadorBase*>(&usuarios())})
        connect(n, &NotificadorBase::mudou, this, &HistoricoViewModel::_atualizarOpcoes);
    // Passes a failure to open the detail on to the same signal the searches use; success needs no
    // message.
    connect(&_abrirDetalhe, &Acao::concluida, this, [this](bool ok, const QString& mensagem) {
        if (!ok)
            emit falhou(mensagem);
    });
    // Puts the "all" entries in place before the lists arrive.
    _atualizarOpcoes();
    // 4. The filter choices, not waited for.
    _carregarOpcoes();
    // 5. The first search.
    buscar();
}

HistoricoViewModel::~HistoricoViewModel() = default;

// Both reads are started before either is awaited, so neither delays the start of the other.
// Nothing is published until both have succeeded: if one fails, both lists stay as they were.
void HistoricoViewModel::_carregarOpcoes() {
    if (!_sessao.estacionamento())
        return;
    const QString loteId = _sessao.estacionamento()->id;
    QFuture<QList<Vaga>> lerVagas = _vagasDao.listarPorEstacionamento(loteId);
    QFuture<QList<Usuario>> lerUsuarios = _usuariosDao.listarPorEstacionamento(loteId, false);
    // Without choices the chips still offer "all"; the user is told.
    rodar(
        [this, lerVagas, lerUsuarios]() -> QCoro::Task<void> {
            const QList<Vaga> listaVagas = co_await aguardar(lerVagas);
            const QList<Usuario> listaUsuarios = co_await aguardar(lerUsuarios);
            vagas().definir(listaVagas);
            usuarios().definir(listaUsuarios);
        },
        [this](std::exception_ptr erro) { emit falhou(mensagemDeFalha(erro, fraseOpcoes)); });
}

QFuture<void> HistoricoViewModel::buscar() {
    if (descartado())
        return QtFuture::makeReadyFuture();
    // The turn is taken before the lot is checked, so that even the empty result below outdates a
    // search still running, which could otherwise fill the list again.
    const CargaMaisRecente::Vez vez = _buscas.iniciar();
    carregando().definir(true);
    if (!_sessao.estacionamento()) {
        resultados().definir({});
        _linhas.definir({});
        carregando().definir(false);
        return QtFuture::makeReadyFuture();
    }
    // The filters are read here, once. A filter changed while the search runs does not affect it;
    // the setter starts another.
    QFuture<QList<MovimentacaoDetalhada>> busca =
        _movimentacoes.buscarHistorico(_sessao.estacionamento()->id, filtroAtual());
    return rodar(
        [this, vez, busca]() -> QCoro::Task<void> {
            const QList<MovimentacaoDetalhada> lista = co_await aguardar(busca);
            // An overtaken search also leaves `carregando` alone, since the newer one is
            // responsible for it.
            if (!vez.atual())
                co_return;
            // The totals are computed from `resultados` and the rows come from `_linhas`; both get
            // the same list so that the summary matches what is shown.
            resultados().definir(lista);
            _linhas.definir(lista);
            carregando().definir(false);
        },
        [this, vez](std::exception_ptr erro) {
            // The failure of an overtaken search is not reported, because its answer would have
            // been dropped anyway.
            if (!vez.atual())
                return;
            // The previous results stay on screen.
            carregando().definir(false);
            emit falhou(mensagemDeFalha(erro, fraseBusca));
        });
}

FiltroHistorico HistoricoViewModel::filtroAtual() {
    // The period is turned into dates at each search, so "today" moves on if the screen stays open
    // past midnight.
    const LimitesHistorico limites = limitesDoPeriodo(periodo().valor(), agoraUtc(), dias().valor());
    return FiltroHistorico{.inicio = limites.inicio,
                           .fim = limites.fim,
                           .placa = placa().texto(),
                           .vagaId = vagaId().valor(),
                           .usuarioId = usuarioId().valor()};
}

// A notification that leaves the text as it was neither restarts the wait nor searches. Each real
// change restarts it, so several characters typed within `esperaPlaca` of one another lead to one
// search.
void HistoricoViewModel::_aoMudarPlaca() {
    if (descartado() || placa().texto() == _placaVista)
        return;
    _placaVista = placa().texto();
    _cancelarEspera();
    // `QPointer` turns null when the object is destroyed; the `descartado` test covers an object
    // already disposed of but not yet deleted.
    QPointer<HistoricoViewModel> vivo(this);
    _espera = temporizadores().umaVez(esperaPlaca, [vivo] {
        if (vivo && !vivo->descartado())
            vivo->buscar();
    });
}

void HistoricoViewModel::_cancelarEspera() {
    if (_espera) {
        _espera->parar();
        _espera.reset();
    }
}

// `dias` is kept, so going back to the custom period later finds the days chosen before.
void HistoricoViewModel::definirPeriodo(PeriodoHistorico p) {
    periodo().definir(p);
    buscar();
}

void HistoricoViewModel::definirPeriodoPersonalizado(const Instante& primeiro,
                                                     const Instante& ultimo) {
    QDate a = primeiro.emFusoLocal().date();
    QDate b = ultimo.emFusoLocal().date();
    // The two days may come in either order: 10 June and 3 June become 3 to 10 June.
    if (b < a)
        std::swap(a, b);
    // Set before the period, so whoever reacts to the change to `personalizado` already finds the
    // new days.
    dias().definir(DiasEscolhidos{a, b});
    periodo().definir(PeriodoHistorico::personalizado);
    buscar();
}

// `nullopt` removes the filter. The change also reaches `_atualizarOpcoes`, which moves the mark
// in the list of choices.
void HistoricoViewModel::definirVaga(std::optional<QString> id) {
    vagaId().definir(std::move(id));
    buscar();
}

void HistoricoViewModel::definirUsuario(std::optional<QString> id) {
    usuarioId().definir(std::move(id));
    buscar();
}

// Sums the loaded results in cents, a missing charge counting as zero: 1200, none and 850 give
// 2050. After a failed search it still covers the previous results.
qint64 HistoricoViewModel::totalRecebido() {
    qint64 total = 0;
    for (const MovimentacaoDetalhada& m : resultados().valor())
        total += m.movimentacao.valorCobrado.value_or(0);
    return total;
}

// The action lasts until the detail has closed and the search after it has ended, so changes made
// there appear in the list. Exceptions other than the cancellation caught below end it as a
// failure.
QFuture<Desfecho> HistoricoViewModel::abrirDetalhe(const QString& movimentacaoId) {
    return _abrirDetalhe.executar([this, movimentacaoId]() -> QCoro::Task<void> {
        QFuture<QVariant> detalhe =
            _navigator.abrir(AppRoutePaths::movimentacaoDetalhe(movimentacaoId));
        try {
            co_await aguardar(detalhe);
        } catch (const FuturoCancelado&) {
            // Closed without a value: searched again all the same.
        }
        QFuture<void> busca = buscar();
        co_await aguardar(busca);
    });
}

void HistoricoViewModel::irPara(int aba) {
    const auto abas = membrosDe<AbaApp>();
    // The range tests come first because `abas[aba]` is read in the same condition. The history
    // tab itself is ignored, as there is nowhere to go.
    if (aba < 0 || aba >= int(abas.size()) || abas[aba] == AbaApp::historico || descartado())
        return;
    try {
        _navigator.ir(caminhoDe(abas[aba]));
    } catch (...) {
        // This call does not run inside an `Acao`, so an exception from the navigator is turned
        // into the signal here.
        emit falhou(mensagemDeFalha(std::current_exception()));
    }
}

// The index follows the order of `rotulosPeriodos`, as both walk the members of the same enum.
void HistoricoViewModel::definirPeriodoIndice(int indice) {
    const auto membros = membrosDe<PeriodoHistorico>();
    if (indice < 0 || indice >= int(membros.size()))
        return;
    definirPeriodo(membros[indice]);
}

void HistoricoViewModel::definirPeriodoDias(int anoPrimeiro, int mesPrimeiro, int diaPrimeiro,
                                            int anoUltimo, int mesUltimo, int diaUltimo) {
    const QDate a(anoPrimeiro, mesPrimeiro, diaPrimeiro);
    const QDate b(anoUltimo, mesUltimo, diaUltimo);
    // An impossible date such as 31 February is ignored: the filter stays and no search starts.
    if (!a.isValid() || !b.isValid())
        return;
    definirPeriodoPersonalizado(Instante::local(a), Instante::local(b));
}

// The "all" option carries an empty id, which becomes "no filter" here; passed on as it is, it
// would be searched for as a space's id.
void HistoricoViewModel::definirVagaId(const QString& id) {
    definirVaga(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

void HistoricoViewModel::definirUsuarioId(const QString& id) {
    definirUsuario(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

QVariant HistoricoViewModel::limitesSeletorPeriodo() {
    const QDate hoje = hojeLocal(agoraUtc());
    // Goes back to 1 January five years earlier: for any day in 2024, that is 1 January 2019.
    QVariantMap limites{{QStringLiteral("primeiro"), dia(QDate(hoje.year() - 5, 1, 1))},
                        {QStringLiteral("ultimo"), dia(hoje)}};
    // The starting selection is included only once days have been chosen, so the view must cope
    // with both keys being absent.
    if (const auto& d = dias().valor()) {
        limites.insert(QStringLiteral("inicio"), dia(d->primeiro));
        limites.insert(QStringLiteral("fim"), dia(d->ultimo));
    }
    return QVariant(limites);
}

QStringList HistoricoViewModel::rotulosPeriodos() {
    QStringList rotulos;
    for (const PeriodoHistorico p : membrosDe<PeriodoHistorico>())
        rotulos << rotulo(p);
    if (const auto& d = dias().valor()) {
        // Replaces the last label, so the custom period has to stay the last member of the enum.
        // The chosen days remain on it even while another period is active.
        rotulos.last() = QStringLiteral("%1 – %2").arg(
            Formatadores::dataCurta(Instante::local(d->primeiro)),
            Formatadores::dataCurta(Instante::local(d->ultimo)));
    }
    return rotulos;
}

// Falls back to the "all" text both without a selection and when the selected id is not among the
// loaded spaces, for instance before they arrive.
QString HistoricoViewModel::rotuloVaga() {
    if (const auto& id = vagaId().valor()) {
        for (const Vaga& v : vagas().valor())
            if (v.id == *id)
                return QStringLiteral("Vaga %1").arg(v.identificador);
    }
    return QStringLiteral("Todas as vagas");
}

// Requires the id to be in the loaded list, so it is true exactly when `rotuloVaga` shows a
// particular space. The search filter uses the id either way.
bool HistoricoViewModel::vagaEscolhida() {
    const auto& id = vagaId().valor();
    const auto& lista = vagas().valor();
    return id && std::any_of(lista.cbegin(), lista.cend(),
                             [&](const Vaga& v) { return v.id == *id; });
}

QString HistoricoViewModel::rotuloUsuario() {
    if (const auto& id = usuarioId().valor()) {
        for (const Usuario& u : usuarios().valor())
            if (u.id == *id)
                return u.nome;
    }
    return QStringLiteral("Todos");
}

// Follows the same rule as `vagaEscolhida`, in step with `rotuloUsuario`.
bool HistoricoViewModel::usuarioEscolhido() {
    const auto& id = usuarioId().valor();
    const auto& lista = usuarios().valor();
    return id && std::any_of(lista.cbegin(), lista.cend(),
                             [&](const Usuario& u) { return u.id == *id; });
}

QString HistoricoViewModel::resumo() {
    return resumoHistorico(quantidade(), totalRecebido());
}

void HistoricoViewModel::_atualizarOpcoes() {
    if (descartado())
        return;
    QList<OpcaoFiltro> opcoesVaga{{QString(), QStringLiteral("Todas as vagas")}};
    for (const Vaga& v : vagas().valor())
        opcoesVaga.append({v.id, QStringLiteral("Vaga %1").arg(v.identificador)});
    _opcoesVagas.definir(opcoesVaga);
    // A new selection leaves the options themselves equal, so the role that depends on it is
    // refreshed explicitly.
    _opcoesVagas.atualizarPapeis({"marcada"});
    QList<OpcaoFiltro> opcoesUsuario{{QString(), QStringLiteral("Todos")}};
    for (const Usuario& u : usuarios().valor())
        opcoesUsuario.append({u.id, u.nome});
    _opcoesUsuarios.definir(opcoesUsuario);
    _opcoesUsuarios.atualizarPapeis({"marcada"});
    // The labels and the "chosen" tests are computed on each call, so this signal comes last, once
    // both option lists are up to date.
    emit filtrosMudaram();
}

void HistoricoViewModel::dispose() {
    // Stops a pending plate wait before the base class releases its part.
    _cancelarEspera();
    ViewModel::dispose();
}

} // namespace vallora
