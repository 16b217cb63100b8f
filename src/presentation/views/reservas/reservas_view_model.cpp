/*
 * Shows the reservations of the session's parking lot as three lists of cards (in force, upcoming
 * and ended) and runs the actions that create and cancel them. The reservations come from a live
 * subscription, the spots from a single read and the current time from a periodic tick; a change
 * in any of these rebuilds all three lists. The actions write through the DAO and don't touch the
 * lists themselves. The page exchanges dates as maps of local year, month, day, hour and minute,
 * which are converted to UTC instants here.
 */
#include "presentation/views/reservas/reservas_view_model.h"

#include "database/daos/reserva_dao.h"
#include "database/daos/vaga_dao.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/placa/placa.h"
#include "packages/view_model/ao_vivo.h"
#include "shared/formatters/formatadores.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QDateTime>
#include <algorithm>
#include <stdexcept>

namespace vallora {

namespace {

// The keys must match those read by `instanteDe`, which does the reverse conversion. Seconds are
// dropped.
QVariantMap mapaDe(const QDateTime& local) {
    return {{QStringLiteral("ano"), local.date().year()},
            {QStringLiteral("mes"), local.date().month()},
            {QStringLiteral("dia"), local.date().day()},
            {QStringLiteral("hora"), local.time().hour()},
            {QStringLiteral("minuto"), local.time().minute()}};
}

QVariantMap diaDe(const QDate& d) {
    return {{QStringLiteral("ano"), d.year()},
            {QStringLiteral("mes"), d.month()},
            {QStringLiteral("dia"), d.day()}};
}

// The local date and time of the page's map (seconds zero), or none when it
// is not one.
std::optional<Instante> instanteDe(const QVariantMap& m) {
    // A missing key reads as 0. For the month or day that makes the date invalid and the result
    // none, but a missing hour or minute simply counts as zero. A day such as 30 February is also
    // rejected.
    const QDate data(m.value(QStringLiteral("ano")).toInt(), m.value(QStringLiteral("mes")).toInt(),
                     m.value(QStringLiteral("dia")).toInt());
    const QTime hora(m.value(QStringLiteral("hora")).toInt(),
                     m.value(QStringLiteral("minuto")).toInt());
    if (!data.isValid() || !hora.isValid())
        return std::nullopt;
    return Instante::local(data, hora).paraUtc();
}

QList<CartaoReserva> cartoesDe(const QList<ReservaVaga>& reservas,
                               const std::function<QString(const QString&)>& identificador) {
    QList<CartaoReserva> cartoes;
    cartoes.reserve(reservas.size());
    for (const auto& r : reservas)
        cartoes.append(montarCartaoReserva(r, identificador(r.vagaId)));
    return cartoes;
}

// The role reads its value through a pointer to member, so one function serves all the card's text
// fields.
ModeloLista<CartaoReserva>::Papel papel(const char* nome, QString CartaoReserva::*campo) {
    return {nome, [campo](const CartaoReserva& c) { return QVariant(c.*campo); }};
}

QList<ModeloLista<CartaoReserva>::Papel> papeisCartao() {
    return {papel("reservaId", &CartaoReserva::reservaId), papel("nome", &CartaoReserva::nome),
            papel("titulo", &CartaoReserva::titulo), papel("subtitulo", &CartaoReserva::subtitulo)};
}

QString chaveCartao(const CartaoReserva& c) {
    return c.reservaId;
}

// An action whose record is no longer in the list: it ends with the
// action's fixed sentence, where the action shows its failures.
QFuture<Desfecho> semRegistro(Acao& acao) {
    // The failure is thrown inside the action so that it takes the same path as any other failure
    // of that action. The unreachable `co_return` is what makes the lambda a coroutine.
    return acao.executar([]() -> QCoro::Task<void> {
        throw std::runtime_error("the record left the list");
        co_return;
    });
}

} // namespace

// Each reservation lands in exactly one group: in force at `t` is tested first, then upcoming, and
// whatever is neither counts as ended.
GrupoReservas agruparReservas(const QList<ReservaVaga>& itens, const Instante& t) {
    GrupoReservas g;
    for (const auto& r : itens) {
        if (r.vigenteEm(t))
            g.valendo.append(r);
        else if (r.futuraEm(t))
            g.proximas.append(r);
        else
            g.encerradas.append(r);
    }
    // Only the upcoming group is sorted, earliest start first, with equal starts keeping their
    // order. The other two keep the order of the input.
    std::stable_sort(g.proximas.begin(), g.proximas.end(),
                     [](const ReservaVaga& a, const ReservaVaga& b) { return a.inicio < b.inicio; });
    return g;
}

CartaoReserva montarCartaoReserva(const ReservaVaga& r, const QString& identificadorVaga) {
    CartaoReserva c;
    c.reservaId = r.id;
    c.nome = r.nome;
    c.titulo = QStringLiteral("Vaga ") + identificadorVaga + QStringLiteral(" · ") + r.nome;
    QStringList partes;
    // A reservation without an end reads "em diante" after its start.
    partes << (r.fim ? Formatadores::dataHora(r.inicio) + QStringLiteral(" até ") +
                           Formatadores::dataHora(*r.fim)
                     : Formatadores::dataHora(r.inicio) + QStringLiteral(" em diante"));
    // A plate that fails validation is shown as it was stored rather than left out.
    if (r.placa && !r.placa->isEmpty()) {
        const auto valida = Placa::validar(*r.placa);
        partes << (valida ? valida->formatada() : *r.placa);
    }
    if (r.cancelada)
        partes << QStringLiteral("Cancelada");
    if (r.observacao && !r.observacao->isEmpty())
        partes << *r.observacao;
    // Absent parts were never added, so the separator doesn't appear twice in a row or at the end.
    c.subtitulo = partes.join(QStringLiteral(" · "));
    return c;
}

ReservasViewModel::ReservasViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(dependencias)
    , _valendo(chaveCartao, papeisCartao(), this)
    , _proximas(chaveCartao, papeisCartao(), this)
    , _encerradas(chaveCartao, papeisCartao(), this)
    , _criar(*this)
    , _cancelar(*this) {
    // Read once, so the spots and the subscription stay tied to the lot open at construction.
    const QString lote = loteId();
    // A failed cancellation is a floating notice: its dialog is already gone.
    connect(&_cancelar, &Acao::concluida, this, [this](bool ok, const QString& mensagem) {
        // Only failures are handled here; `cancelar` shows its own notice on success.
        if (!ok)
            _d.messenger.erro(mensagem);
    });
    // Connected before the reads below, so their first results already build the groups. Spots and
    // reservations may arrive in either order: cards built before the spots show "—" as the spot
    // and are rebuilt when these come.
    connect(&itens(), &NotificadorBase::mudou, this, &ReservasViewModel::montarGrupos);
    connect(&vagas(), &NotificadorBase::mudou, this, &ReservasViewModel::montarGrupos);
    connect(&vagas(), &NotificadorBase::mudou, this,
            [this] { _opcoesVaga.definirVagas(vagas().valor()); });
    connect(&agora(), &NotificadorBase::mudou, this, &ReservasViewModel::montarGrupos);
    // The read starts here, and the coroutine captures its future and waits for it.
    QFuture<QList<Vaga>> leitura = _d.vagaDao.listarPorEstacionamento(lote);
    rodar([this, leitura]() -> QCoro::Task<void> {
        const QList<Vaga> lista = co_await aguardar(leitura);
        vagas().definir(lista);
    });
    assinar(aoVivo(_d.reservaDao, &ReservaDao::observar, lote),
            [this](const QList<ReservaVaga>& lista) {
                // Each emission replaces the whole list; the first one also ends the loading
                // state, whether or not the spots have arrived.
                itens().definir(lista);
                carregando().definir(false);
            });
    // Moving the clock forward lets a reservation change group, for instance from upcoming to in
    // force, without any change in the database.
    periodico(intervaloAgora, [this] { agora().definir(agoraUtc()); });
}

GrupoReservas ReservasViewModel::agrupar() {
    return agruparReservas(itens().valor(), agora().valor().paraUtc());
}

QString ReservasViewModel::identificadorDaVaga(const QString& vagaId) {
    for (const Vaga& v : vagas().valor())
        if (v.id == vagaId)
            return v.identificador;
    // Also the answer while the spots are still being read.
    return QStringLiteral("—");
}

void ReservasViewModel::montarGrupos() {
    GrupoReservas g = agrupar();
    // The cut comes after grouping, so it limits only the ended cards, keeping the first ones in
    // list order.
    if (g.encerradas.size() > maximoEncerradasNaTela)
        g.encerradas.resize(maximoEncerradasNaTela);
    const auto identificador = [this](const QString& id) { return identificadorDaVaga(id); };
    _valendo.definir(cartoesDe(g.valendo, identificador));
    _proximas.definir(cartoesDe(g.proximas, identificador));
    _encerradas.definir(cartoesDe(g.encerradas, identificador));
}

void ReservasViewModel::voltar() {
    if (_d.navigator)
        _d.navigator->voltar();
}

// Gives an empty id when no lot is open, whereas `autorId` throws when there is no user.
QString ReservasViewModel::loteId() const {
    const auto& lote = _d.sessao.estacionamento();
    return lote ? lote->id : QString();
}

QString ReservasViewModel::autorId() const {
    const auto& usuario = _d.sessao.usuario();
    if (!usuario)
        throw SessaoInativaException("user");
    return usuario->id;
}

QFuture<Desfecho> ReservasViewModel::criar(DadosReserva dados) {
    // The checks run inside the action, so a missing spot or user ends as the action's failure
    // instead of an exception in the caller. The data is moved into the lambda because the work
    // goes on after this method returns.
    return _criar.executar([this, dados = std::move(dados)]() -> QCoro::Task<void> {
        if (!dados.vagaId)
            throw RegraNegocioException(QStringLiteral("Escolha a vaga."));
        QFuture<ReservaVaga> criacao = _d.reservaDao.criar(NovaReserva{
            .autorId = autorId(),
            .estacionamentoId = loteId(),
            .fim = dados.fim,
            .inicio = dados.inicio,
            .nome = dados.nome,
            .observacao = dados.observacao,
            .placa = dados.placa,
            .telefone = dados.telefone,
            .vagaId = *dados.vagaId,
        });
        // A failed creation throws here, so the success notice is skipped.
        co_await aguardar(criacao);
        _d.messenger.sucesso(QStringLiteral("Reserva criada."));
    });
}

QFuture<Desfecho> ReservasViewModel::cancelar(const ReservaVaga& reserva) {
    // The reservation is captured by copy: the caller may pass an element of the live list, which
    // can be replaced during the wait, and the name is still needed afterwards.
    return _cancelar.executar([this, reserva]() -> QCoro::Task<void> {
        QFuture<void> cancelamento = _d.reservaDao.cancelar(reserva.id, autorId());
        co_await aguardar(cancelamento);
        _d.messenger.info(QStringLiteral("Reserva de ") + reserva.nome +
                          QStringLiteral(" cancelada."));
    });
}

QVariantMap ReservasViewModel::agoraLocal() const {
    return mapaDe(agoraUtc().emFusoLocal());
}

QVariantMap ReservasViewModel::somarHoras(const QVariantMap& dataHora, int horas) const {
    const auto inicio = instanteDe(dataHora);
    if (!inicio)
        return dataHora;
    // The hours are added to the instant, not to the clock fields, so the date rolls over by
    // itself: 23:30 plus 2 hours normally gives 01:30 of the next day.
    return mapaDe((*inicio + std::chrono::hours(horas)).emFusoLocal());
}

QString ReservasViewModel::textoDataHora(const QVariantMap& dataHora) const {
    const auto i = instanteDe(dataHora);
    return i ? Formatadores::dataHora(*i) : QStringLiteral("—");
}

QVariantMap ReservasViewModel::limitesData() const {
    // The range runs from yesterday to 730 days after today, by the local calendar.
    const QDate hoje = agoraUtc().emFusoLocal().date();
    return {{QStringLiteral("primeiro"), diaDe(hoje.addDays(-1))},
            {QStringLiteral("ultimo"), diaDe(hoje.addDays(730))}};
}

QFuture<Desfecho> ReservasViewModel::criarDoFormulario(const QString& vagaId, const QString& nome,
                                                       const QString& placa,
                                                       const QString& telefone,
                                                       const QString& observacao,
                                                       const QVariantMap& inicio,
                                                       const QVariant& fim) {
    const auto comeco = instanteDe(inicio);
    // An unusable start ends as a failure of the create action, before anything is written.
    if (!comeco)
        return semRegistro(_criar);
    std::optional<Instante> termino;
    // An absent end means an open-ended reservation. An end that was given but isn't a real date
    // fails instead, so it can't silently become open-ended.
    if (fim.isValid() && !fim.isNull()) {
        termino = instanteDe(fim.toMap());
        if (!termino)
            return semRegistro(_criar);
    }
    // An empty spot id becomes none, which `criar` turns into "Escolha a vaga.".
    return criar({.fim = termino,
                  .inicio = *comeco,
                  .nome = nome,
                  .observacao = observacao,
                  .placa = placa,
                  .telefone = telefone,
                  .vagaId = vagaId.isEmpty() ? std::nullopt : std::optional<QString>(vagaId)});
}

QString ReservasViewModel::nomeDaReserva(const QString& reservaId) {
    for (const auto& r : itens().valor())
        if (r.id == reservaId)
            return r.nome;
    return QStringLiteral("—");
}

QFuture<Desfecho> ReservasViewModel::cancelarReserva(const QString& reservaId) {
    // The id is looked up in the current list, since the reservation may have left it after the
    // page showed its card; in that case the cancel action fails and its notice appears.
    for (const auto& r : itens().valor())
        if (r.id == reservaId)
            return cancelar(r);
    return semRegistro(_cancelar);
}

} // namespace vallora
