/*
 * Keeps one movement and its audit trail in observable state and carries corrections to the
 * database. The constructor opens two live subscriptions that fill the state; the getters read it
 * through the TextosMovimentacao functions, which hold no state themselves. A correction passes
 * from its public method into `_executar`, which checks that a movement is loaded and hands the
 * work to `_correcao`. That work checks the owner, then validates or reprices, then saves through
 * `_corrigir`. The correction methods leave the loaded movement untouched, and the `concluida`
 * handler tells the user how it ended.
 */
#include "presentation/views/movimentacao/movimentacao_view_model.h"

#include "presentation/widgets/rotulos_auditoria.h"

#include "database/utils/db_utils.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/placa/placa.h"
#include "domain/precos/calculadora_preco.h"
#include "shared/formatters/formatadores.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <chrono>

namespace vallora {

namespace {

// Given to `_correcao` as the sentence for failures that carry none of their own. The three
// sentences below `fraseSalva` travel inside a RegraNegocioException instead.
const QString fraseCorrecao = QStringLiteral("Não foi possível salvar a correção.");
const QString fraseSalva = QStringLiteral("Correção salva e registrada na auditoria.");
const QString fraseSoDono = QStringLiteral("Só o dono do estacionamento pode corrigir movimentações.");
const QString frasePlacaInvalida = QStringLiteral("Placa inválida. Use ABC1234 ou ABC1D23.");
const QString fraseValorInvalido = QStringLiteral("Valor inválido.");

// Months go out as QDate counts them, 1 to 12, and not from 0 as a JavaScript Date does.
// `corrigirEntradaEm` and `corrigirSaidaEm` build a QDate from the same numbering, so the page
// must pass months back unshifted.
QVariantMap dia(const QDate& d) {
    return {{QStringLiteral("ano"), d.year()},
            {QStringLiteral("mes"), d.month()},
            {QStringLiteral("dia"), d.day()}};
}

} // namespace

namespace TextosMovimentacao {

QString tituloVaga(const MovimentacaoDetalhada& m) {
    return QStringLiteral("Vaga %1").arg(m.vaga.identificador);
}

// The two-argument `arg` fills both places in one pass, so a label that itself contained "%2"
// would not be filled again.
QString subtituloVaga(const MovimentacaoDetalhada& m) {
    return QStringLiteral("%1 · entrada %2")
        .arg(rotulo(m.veiculo.tipo), rotulo(m.movimentacao.origemEntrada).toLower());
}

QString tituloEntrada(const MovimentacaoDetalhada& m) {
    return QStringLiteral("Entrada %1").arg(Formatadores::dataHora(m.movimentacao.entradaInformadaEm));
}

QString subtituloEntrada(const MovimentacaoDetalhada& m) {
    const Movimentacao& mov = m.movimentacao;
    // Whole minutes toward zero.
    const auto minutos = std::chrono::duration_cast<std::chrono::minutes>(
        mov.entradaRegistradaEm - mov.entradaInformadaEm);
    // Less than a minute either way counts as the same time: informed 10:45:30 and written
    // 10:46:10 differ by 40 s, which truncates to 0, and only the author is shown.
    if (minutos.count() == 0)
        return QStringLiteral("Por %1").arg(m.autorEntradaNome);
    // A corrected entry may lie after the moment it was written.
    const bool antes = minutos.count() > 0;
    // The sign picks the word and is removed before formatting, so `duracao` gets a positive value
    // here. Written at 11:05 and informed as 11:10 gives -5, shown as 5 minutes "depois".
    return QStringLiteral("Registrada às %1 (informada %2 %3) · %4")
        .arg(Formatadores::hora(mov.entradaRegistradaEm),
             Formatadores::duracao(antes ? Duracao(minutos) : Duracao(-minutos)),
             antes ? QStringLiteral("antes") : QStringLiteral("depois"), m.autorEntradaNome);
}

// The page's texts, the repricing of a changed entry and the time picker all take the exit from
// here, so they agree on which of the two times counts.
std::optional<Instante> horaDaSaida(const Movimentacao& m) {
    return m.saidaInformadaEm ? m.saidaInformadaEm : m.saidaRegistradaEm;
}

QString tituloSaida(const MovimentacaoDetalhada& m) {
    const auto saida = horaDaSaida(m.movimentacao);
    return saida ? QStringLiteral("Saída %1").arg(Formatadores::dataHora(*saida)) : QString();
}

QString subtituloSaida(const MovimentacaoDetalhada& m) {
    const auto saida = horaDaSaida(m.movimentacao);
    if (!saida)
        return {};
    // An exit that was informed but has no recorded time shows the informed one in both rows,
    // instead of leaving a gap here.
    const Instante registrada = m.movimentacao.saidaRegistradaEm.value_or(*saida);
    return QStringLiteral("Registrada às %1 · %2")
        .arg(Formatadores::hora(registrada), m.autorSaidaNome.value_or(QStringLiteral("—")));
}

QString tituloValor(const MovimentacaoDetalhada& m) {
    // The amount depends on the exit time and not on whether something was charged: a finished
    // stay without an amount shows zero, an open one shows nothing.
    if (!horaDaSaida(m.movimentacao))
        return {};
    return Formatadores::moeda(m.movimentacao.valorCobrado.value_or(0));
}

QString subtituloValor(const MovimentacaoDetalhada& m) {
    const auto saida = horaDaSaida(m.movimentacao);
    if (!saida)
        return {};
    // Measured between the times that count for charging, not the moments they were written.
    // Informed 10:45 and 12:10 give 1h 25min even if the exit was recorded at 12:11.
    return QStringLiteral("Permanência %1")
        .arg(Formatadores::duracao(*saida - m.movimentacao.entradaInformadaEm));
}

} // namespace TextosMovimentacao

// `movimentacaoId` is moved into its field, so the body must use `_movimentacaoId`. `auditoria`
// and `logAcesso` are not kept as fields; they serve the set-up here. The other services are held
// by reference and must outlive this object.
MovimentacaoViewModel::MovimentacaoViewModel(const AuditoriaDao& auditoria,
                                             const LogAcessoDao& logAcesso,
                                             ScaffoldAppMessenger& messenger,
                                             QString movimentacaoId,
                                             const MovimentacaoDao& movimentacoes,
                                             NavegadorComAnuncios& navigator, Sessao& sessao,
                                             const TabelaPrecoDao& tabelasPreco, QObject* parent)
    : ViewModel(parent)
    , _movimentacaoId(std::move(movimentacaoId))
    , _movimentacoes(movimentacoes)
    , _navigator(navigator)
    , _tabelasPreco(tabelasPreco)
    , _sessao(sessao)
    , _messenger(messenger)
    , _linhasEventos(
          [](const EventoAuditoriaDetalhado& e) { return e.evento.id; },
          {{"eventoId", [](const EventoAuditoriaDetalhado& e) { return QVariant(e.evento.id); }},
           {"evento",
            [](const EventoAuditoriaDetalhado& e) {
                return QVariant(RotulosAuditoria::mapa(e));
            }}},
          this)
    , _correcao(*this, corrigindo(), nullptr, fraseCorrecao) {
    // `podeCorrigir` is computed from the session, so a change of user has to be announced again
    // for the page to show or hide its buttons.
    connect(&_sessao, &Sessao::usuarioMudou, this, &MovimentacaoViewModel::podeCorrigirMudou);
    // One handler serves all four corrections, since they share `_correcao`. On failure `mensagem`
    // is shown as it arrives, whether it came from a broken rule or is the general sentence.
    connect(&_correcao, &Acao::concluida, this, [this](bool ok, const QString& mensagem) {
        if (ok)
            _messenger.sucesso(fraseSalva);
        else
            _messenger.erro(mensagem);
    });
    // 1. The access, not waited for.
    if (_sessao.usuario())
        logAcesso.registrar(QStringLiteral("consultar"),
                            QStringLiteral("movimentacao:") + _movimentacaoId,
                            _sessao.usuario()->id);
    // 2. The movement, live. A failed read ends the wait and is told.
    assinar(
        aoVivo(_movimentacoes, &MovimentacaoDao::observarDetalhada, _movimentacaoId),
        [this](const std::optional<MovimentacaoDetalhada>& m) {
            // The movement is set before the wait ends, so the page does not pass through a moment
            // with neither a spinner nor data. An empty result also ends the wait, and `existe` is
            // then false.
            movimentacao().definir(m);
            carregando().definir(false);
        },
        [this](std::exception_ptr erro) {
            // The movement is left as it was, so a read that fails after an earlier success keeps
            // the last values on the page.
            carregando().definir(false);
            emit falhou(mensagemDeFalha(erro));
        });
    // 3. Its trail, live.
    assinar(aoVivo(auditoria, &AuditoriaDao::observar,
                   FiltroAuditoria{.entidade = QStringLiteral("movimentacao"),
                                   .entidadeId = _movimentacaoId}),
            [this](const QList<EventoAuditoriaDetalhado>& lista) {
                // The same list goes to two places: `eventos` drives `totalEventos` and its
                // signal, `_linhasEventos` feeds the rows. Both must be set, or the count and the
                // rows would disagree.
                eventos().definir(lista);
                _linhasEventos.definir(lista);
            });
}

bool MovimentacaoViewModel::podeCorrigir() const {
    return _sessao.ehDono();
}

void MovimentacaoViewModel::prepararCorrecaoPlaca() {
    const auto& m = movimentacao().valor();
    // Fills the field with the stored plate, not the formatted one that `placa` shows. Without a
    // movement the field is cleared.
    campoPlaca().definirTexto(m ? m->veiculo.placa : QString());
}

void MovimentacaoViewModel::prepararCorrecaoValor() {
    const auto& m = movimentacao().valor();
    // The stored amount is in cents and the field takes it without the currency symbol;
    // `corrigirValor` later turns the text back into cents. No charge, or no movement, starts from
    // zero.
    campoValor().definirTexto(
        Formatadores::moedaSemSimbolo(m ? m->movimentacao.valorCobrado.value_or(0) : 0));
}

QFuture<Desfecho> MovimentacaoViewModel::corrigirPlaca() {
    // Read before the work starts, so typing in the field while the correction is being saved does
    // not change what is saved.
    const QString digitada = campoPlaca().texto();
    return _executar([this, digitada](const MovimentacaoDetalhada&) -> QCoro::Task<void> {
        const std::optional<ResultadoPlaca> placa = Placa::validar(digitada);
        // Thrown inside the body, so the refusal ends the running correction and reaches the user
        // through the `concluida` handler, with nothing written.
        if (!placa)
            throw RegraNegocioException(frasePlacaInvalida);
        Correcao correcao;
        correcao.placa = placa;
        QFuture<Movimentacao> gravacao = _corrigir(correcao);
        co_await aguardar(gravacao);
    });
}

QFuture<Desfecho> MovimentacaoViewModel::corrigirValor() {
    const QString digitado = campoValor().texto();
    return _executar([this, digitado](const MovimentacaoDetalhada&) -> QCoro::Task<void> {
        const std::optional<qint64> centavos = Formatadores::centavos(digitado);
        if (!centavos)
            throw RegraNegocioException(fraseValorInvalido);
        Correcao correcao;
        // A typed amount is saved as it is, without consulting the price table. A later change of
        // the entry or exit time may replace it with a computed one.
        correcao.valorCobrado = centavos;
        QFuture<Movimentacao> gravacao = _corrigir(correcao);
        co_await aguardar(gravacao);
    });
}

QFuture<Desfecho> MovimentacaoViewModel::corrigirEntrada(const Instante& entrada) {
    return _executar([this, entrada](const MovimentacaoDetalhada& m) -> QCoro::Task<void> {
        // A copy of its own, so the values used after the `co_await` do not depend on the
        // reference the body was given.
        const Movimentacao mov = m.movimentacao;
        Correcao correcao;
        correcao.entradaInformadaEm = entrada;
        // An open stay has no amount yet: only the entry changes.
        const std::optional<Instante> saida = TextosMovimentacao::horaDaSaida(mov);
        // Asks for a recorded exit, so a stay with only an informed one keeps its amount. When
        // `_recalcular` finds no table it returns nothing, `valorCobrado` stays unset and the
        // stored amount is kept too.
        if (mov.saidaRegistradaEm && saida)
            correcao.valorCobrado = co_await _recalcular(mov, entrada, *saida);
        QFuture<Movimentacao> gravacao = _corrigir(correcao);
        co_await aguardar(gravacao);
    });
}

QFuture<Desfecho> MovimentacaoViewModel::corrigirSaida(const Instante& saida) {
    return _executar([this, saida](const MovimentacaoDetalhada& m) -> QCoro::Task<void> {
        const Movimentacao mov = m.movimentacao;
        Correcao correcao;
        correcao.saidaInformadaEm = saida;
        // Repriced without looking at a previous exit, because the new exit closes the interval by
        // itself. The entry side is the stored informed time.
        correcao.valorCobrado = co_await _recalcular(mov, mov.entradaInformadaEm, saida);
        QFuture<Movimentacao> gravacao = _corrigir(correcao);
        co_await aguardar(gravacao);
    });
}

QFuture<Desfecho> MovimentacaoViewModel::_executar(
    std::function<QCoro::Task<void>(const MovimentacaoDetalhada&)> corpo) {
    // A copy, not a reference to the state: a live update that arrives during the correction must
    // not change the movement it started from.
    const std::optional<MovimentacaoDetalhada> m = movimentacao().valor();
    // Returns before `_correcao` is involved, so this refusal runs nothing and shows no notice.
    if (!m)
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    return _correcao.executar([this, corpo = std::move(corpo), alvo = *m]() -> QCoro::Task<void> {
        // Hidden buttons are not enough: the rule holds here.
        if (!podeCorrigir())
            throw RegraNegocioException(fraseSoDono);
        QCoro::Task<void> correcao = corpo(alvo);
        co_await correcao;
    });
}

// The arguments are taken by value because a coroutine goes on after it suspends, when a caller's
// objects behind references might be gone.
QCoro::Task<std::optional<qint64>> MovimentacaoViewModel::_recalcular(Movimentacao m,
                                                                     Instante entrada,
                                                                     Instante saida) {
    std::optional<TabelaPrecoCompleta> tabela;
    // The movement's own table wins even when the entry moves to a date with another version in
    // force. Without one, the version is looked up by the new `entrada`, not the stored one. An
    // own table that is not found does not fall back to that lookup.
    if (m.tabelaPrecoId) {
        QFuture<std::optional<TabelaPrecoCompleta>> leitura = _tabelasPreco.obter(*m.tabelaPrecoId);
        tabela = co_await aguardar(leitura);
    } else {
        QFuture<std::optional<TabelaPrecoCompleta>> leitura =
            _tabelasPreco.vigenteEm(m.estacionamentoId, entrada);
        tabela = co_await aguardar(leitura);
    }
    // Without a table the stored amount stays.
    if (!tabela)
        co_return std::nullopt;
    // The calculator gets the length and also the start. For 10:45 to 12:10 that is 85 minutes
    // together with the 10:45 instant.
    co_return CalculadoraPreco::calcular(tabela->configuracao, saida - entrada, entrada);
}

// The user is read from the session at the moment of saving, which for a time correction comes
// after the price table was read.
QFuture<Movimentacao> MovimentacaoViewModel::_corrigir(const Correcao& correcao) {
    // The movement and its trail come back through their streams.
    return _movimentacoes.corrigir(_sessao.usuario() ? _sessao.usuario()->id : QString(),
                                   _movimentacaoId, correcao);
}

void MovimentacaoViewModel::voltar() {
    // A call that arrives after the view model was discarded is ignored, so it cannot take the
    // user back a second screen.
    if (descartado())
        return;
    try {
        _navigator.voltar();
    } catch (...) {
        emit falhou(mensagemDeFalha(std::current_exception()));
    }
}

void MovimentacaoViewModel::corrigirEntradaEm(int ano, int mes, int dia, int hora, int minuto) {
    const QDate d(ano, mes, dia);
    const QTime t(hora, minuto);
    // A date or time that does not exist, such as 30 February or 24:00, is dropped without a
    // notice and no correction starts.
    if (d.isValid() && t.isValid())
        corrigirEntrada(Instante::local(d, t));
}

void MovimentacaoViewModel::corrigirSaidaEm(int ano, int mes, int dia, int hora, int minuto) {
    const QDate d(ano, mes, dia);
    const QTime t(hora, minuto);
    if (d.isValid() && t.isValid())
        corrigirSaida(Instante::local(d, t));
}

QVariant MovimentacaoViewModel::limitesSeletorHorario(bool saida) {
    const auto& m = movimentacao().valor();
    if (!m)
        return QVariant(QVariantMap{});
    // Without an exit yet, `valor` is empty and the picker opens on the current time.
    const std::optional<Instante> valor =
        saida ? TextosMovimentacao::horaDaSaida(m->movimentacao)
              : std::optional<Instante>(m->movimentacao.entradaInformadaEm);
    // Converted to local time before the day is taken, since near midnight the UTC day can differ
    // from the one on the user's calendar.
    const QDate hoje = agoraUtc().emFusoLocal().date();
    const QDate primeiro(hoje.year() - 1, 1, 1);
    const QDateTime local = (valor ? *valor : agoraUtc()).emFusoLocal();
    // A value older than the earliest day (or later than today) opens on the
    // nearest day that can be picked.
    const QDate inicial = std::clamp(local.date(), primeiro, hoje);
    return QVariantMap{{QStringLiteral("primeiro"), dia(primeiro)},
            {QStringLiteral("ultimo"), dia(hoje)},
            {QStringLiteral("inicial"), dia(inicial)},
            {QStringLiteral("hora"), local.time().hour()},
            {QStringLiteral("minuto"), local.time().minute()}};
}

// Takes a plain function pointer, so it accepts the TextosMovimentacao functions but not a lambda
// with captures. The empty string covers the time before the first read as well as a movement that
// was not found.
QString MovimentacaoViewModel::_texto(QString (*f)(const MovimentacaoDetalhada&)) {
    const auto& m = movimentacao().valor();
    return m ? f(*m) : QString();
}

QString MovimentacaoViewModel::placa() {
    const auto& m = movimentacao().valor();
    return m ? Placa::formatar(m->veiculo.placa, m->veiculo.formatoPlaca) : QString();
}

bool MovimentacaoViewModel::noPatio() {
    const auto& m = movimentacao().valor();
    return m && m->movimentacao.aberta();
}

bool MovimentacaoViewModel::temSaida() {
    const auto& m = movimentacao().valor();
    // Asks whether there is a time to show, informed or recorded, which is a separate question
    // from `noPatio`, answered by the movement's own `aberta`.
    return m && TextosMovimentacao::horaDaSaida(m->movimentacao).has_value();
}

QString MovimentacaoViewModel::tituloVaga() {
    return _texto(TextosMovimentacao::tituloVaga);
}
QString MovimentacaoViewModel::subtituloVaga() {
    return _texto(TextosMovimentacao::subtituloVaga);
}
QString MovimentacaoViewModel::tituloEntrada() {
    return _texto(TextosMovimentacao::tituloEntrada);
}
QString MovimentacaoViewModel::subtituloEntrada() {
    return _texto(TextosMovimentacao::subtituloEntrada);
}
QString MovimentacaoViewModel::tituloSaida() {
    return _texto(TextosMovimentacao::tituloSaida);
}
QString MovimentacaoViewModel::subtituloSaida() {
    return _texto(TextosMovimentacao::subtituloSaida);
}
QString MovimentacaoViewModel::tituloValor() {
    return _texto(TextosMovimentacao::tituloValor);
}
QString MovimentacaoViewModel::subtituloValor() {
    return _texto(TextosMovimentacao::subtituloValor);
}

} // namespace vallora
