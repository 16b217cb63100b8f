/*
 * Turns the lot's customers and their payments into cards, a summary and form values, and runs the
 * actions that write them back. The live query fills `itens`; any change there, in the spots or in
 * the set of open cards rebuilds all cards through `montarCartoes`. Status, totals and card texts
 * come from free functions that take the date as an argument, so they depend on no clock or
 * session. The page's calls pass ids and raw texts, which are looked up and parsed here before one
 * of three separate actions runs. Writes do not edit the list themselves: it changes when the
 * query delivers again.
 */
#include "presentation/views/mensalistas/mensalistas_view_model.h"

#include "database/daos/mensalista_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/utils/db_utils.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/mensalistas/situacao_mensalista.h"
#include "domain/placa/placa.h"
#include "packages/view_model/ao_vivo.h"
#include "shared/formatters/formatadores.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <algorithm>
#include <stdexcept>

namespace vallora {

namespace {

// A stored plate that does not validate is shown as it is, not hidden.
QString placaExibida(const QString& placa) {
    const auto valida = Placa::validar(placa);
    return valida ? valida->formatada() : placa;
}

// Being inactive wins over any fee status. For a late customer the text counts the pending months:
// one gives "1 mês atrasado", three give "3 meses atrasados".
QString textoChip(bool ativo, const ResultadoAdimplencia& s, qint64 diaVencimento) {
    if (!ativo)
        return QStringLiteral("Desativado");
    switch (s.situacao) {
    case SituacaoMensal::emDia:
        return QStringLiteral("Em dia");
    case SituacaoMensal::aVencer:
        return QStringLiteral("Vence dia ") + QString::number(diaVencimento);
    case SituacaoMensal::atrasada:
        break;
    }
    const auto n = s.pendentes.size();
    return n == 1 ? QStringLiteral("1 mês atrasado")
                  : QString::number(n) + QStringLiteral(" meses atrasados");
}

// Tests in the same order as `textoChip`, so colour and text tell the same story; a new status has
// to be added to both.
QString corDoChip(bool ativo, SituacaoMensal situacao) {
    if (!ativo)
        return QStringLiteral("contorno");
    switch (situacao) {
    case SituacaoMensal::emDia:
        return QStringLiteral("primaria");
    case SituacaoMensal::aVencer:
        return QStringLiteral("terciaria");
    case SituacaoMensal::atrasada:
        break;
    }
    return QStringLiteral("erro");
}

// A whole number typed in a field (blanks around it allowed), or none.
std::optional<qint64> inteiroDe(const QString& texto) {
    bool ok = false;
    // `ok` turns false for blank text, for decimals and for numbers beyond 64 bits: " 10 " gives
    // 10, "10,5" gives none.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<qint64> centavosDe(const QString& texto) {
    // Blank is caught before the money parser, so an untouched field counts as missing and
    // `salvar` or `registrarPagamento` can ask for it.
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return Formatadores::centavos(texto);
}

// An action whose record is no longer in the list: it ends with the
// action's fixed sentence, where the action shows its failures.
QFuture<Desfecho> semRegistro(Acao& acao) {
    return acao.executar([]() -> QCoro::Task<void> {
        // This is not a `RegraNegocioException`, so the action answers with its fixed sentence and
        // this English text stays internal.
        throw std::runtime_error("the record left the list");
        // Not reached, but its presence makes the lambda a coroutine. Without it the exception
        // would be thrown by the call itself instead of travelling inside the task.
        co_return;
    });
}

} // namespace

// Amounts are whole cents. Three active customers at 15000 each, one of them with this month paid
// in full, give `previsto` 45000 and `recebido` 15000.
ResumoMensalistas resumirMensalistas(const QList<MensalistaComPagamentos>& itens, QDate hoje) {
    ResumoMensalistas r;
    const QString atual = Adimplencia::competenciaDe(hoje);
    for (const auto& item : itens) {
        if (!item.mensalista.ativo)
            continue;
        ++r.ativos;
        r.previsto += item.mensalista.valorMensal;
        // Adds what was actually paid, not the fee, and every payment of the month, so `recebido`
        // can differ from the fee and even pass `previsto`. Payments made now for other months are
        // left out.
        for (const auto& p : item.pagamentos)
            if (p.competencia == atual)
                r.recebido += p.valor;
        // An active customer raises one of these three counters, which is why together they add up
        // to `ativos`.
        switch (situacaoEm(item, hoje).situacao) {
        case SituacaoMensal::emDia:
            ++r.emDia;
            break;
        case SituacaoMensal::aVencer:
            ++r.aVencer;
            break;
        case SituacaoMensal::atrasada:
            ++r.atrasados;
            break;
        }
    }
    return r;
}

// Builds everything on the card except `aberto`, which is page state and is set by
// `montarCartoes`.
CartaoMensalista montarCartao(const MensalistaComPagamentos& item, QDate hoje,
                              const QList<Vaga>& vagas) {
    const Mensalista& m = item.mensalista;
    const ResultadoAdimplencia s = situacaoEm(item, hoje);
    CartaoMensalista c;
    c.mensalistaId = m.id;
    c.nome = m.nome;
    c.ativo = m.ativo;
    c.chip = textoChip(m.ativo, s, m.diaVencimento);
    c.corChip = corDoChip(m.ativo, s.situacao);

    QStringList partes;
    if (m.placa && !m.placa->isEmpty())
        partes << placaExibida(*m.placa);
    if (m.vagaId) {
        // A spot id that is not in `vagas` leaves the part out. That is also the case until the
        // spots have been read; their arrival rebuilds the cards and the name appears.
        const auto vaga = std::find_if(vagas.begin(), vagas.end(),
                                       [&](const Vaga& v) { return v.id == *m.vagaId; });
        if (vaga != vagas.end())
            partes << QStringLiteral("Vaga ") + vaga->identificador;
    }
    // This part is always there, so a customer without plate or spot still reads "R$ 150,00 · dia
    // 10".
    partes << Formatadores::moeda(m.valorMensal) + QStringLiteral(" · dia ") +
                  QString::number(m.diaVencimento);
    c.subtitulo = partes.join(QStringLiteral(" · "));

    if (m.ativo) {
        for (const QString& competencia : s.pagaveis()) {
            QString texto = QStringLiteral("Registrar ") + Adimplencia::rotulo(competencia);
            // A payable month may be late or not; only those also among the pending ones get the
            // suffix.
            if (s.pendentes.contains(competencia))
                texto += QStringLiteral(" (atrasado)");
            c.pagaveis.append(QVariantMap{{QStringLiteral("competencia"), competencia},
                                          {QStringLiteral("texto"), texto}});
        }
    }

    // Sorted on a copy, since `item` belongs to the caller and is const.
    QList<PagamentoMensalidade> pagamentos = item.pagamentos;
    // The months are compared as text, so this gives latest first only while `competencia` sorts
    // as text in date order. Payments of the same month keep the order they came in.
    std::stable_sort(pagamentos.begin(), pagamentos.end(),
                     [](const auto& a, const auto& b) { return a.competencia > b.competencia; });
    // The cut must follow the sort: of eight payments, the two with the oldest months drop out.
    for (qsizetype i = 0; i < pagamentos.size() && i < maximoPagamentosNoCartao; ++i) {
        const auto& p = pagamentos.at(i);
        // The payment's instant is moved to local time before its date is taken. At three hours
        // behind UTC, 01:00 UTC on the 6th reads as the 5th.
        c.pagamentos.append(QVariantMap{
            {QStringLiteral("pagamentoId"), p.id},
            {QStringLiteral("competencia"), p.competencia},
            {QStringLiteral("titulo"), Adimplencia::rotulo(p.competencia) + QStringLiteral(" · ") +
                                           Formatadores::moeda(p.valor)},
            {QStringLiteral("subtitulo"),
             QStringLiteral("Pago em ") + p.pagoEm.emFusoLocal().toString(QStringLiteral("dd/MM/yyyy"))},
        });
    }
    return c;
}

// The change handlers are connected before the two reads deliver, so the first results already
// build the cards. Only the reversal gets its failure shown from here; the outcomes of `_salvar`
// and `_pagar` are left to whoever watches those actions.
MensalistasViewModel::MensalistasViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(dependencias)
    , _lista([](const CartaoMensalista& c) { return c.mensalistaId; },
             {{"mensalistaId", [](const CartaoMensalista& c) { return QVariant(c.mensalistaId); }},
              {"nome", [](const CartaoMensalista& c) { return QVariant(c.nome); }},
              {"ativo", [](const CartaoMensalista& c) { return QVariant(c.ativo); }},
              {"chip", [](const CartaoMensalista& c) { return QVariant(c.chip); }},
              {"corChip", [](const CartaoMensalista& c) { return QVariant(c.corChip); }},
              {"subtitulo", [](const CartaoMensalista& c) { return QVariant(c.subtitulo); }},
              {"pagaveis", [](const CartaoMensalista& c) { return QVariant(c.pagaveis); }},
              {"pagamentos", [](const CartaoMensalista& c) { return QVariant(c.pagamentos); }},
              {"aberto", [](const CartaoMensalista& c) { return QVariant(c.aberto); }}},
             this)
    , _salvar(*this)
    , _pagar(*this)
    , _estornar(*this) {
    // Both reads below keep this lot for as long as the screen lives. It is empty when the session
    // has no lot.
    const QString lote = loteId();
    // A failed reversal is a floating notice: its dialog is already gone.
    connect(&_estornar, &Acao::concluida, this, [this](bool ok, const QString& mensagem) {
        if (!ok)
            _d.messenger.erro(mensagem);
    });
    // Cards depend on customers, spots and open ids, so a change in any of the three rebuilds them
    // all.
    connect(&itens(), &NotificadorBase::mudou, this, &MensalistasViewModel::montarCartoes);
    connect(&vagas(), &NotificadorBase::mudou, this, &MensalistasViewModel::montarCartoes);
    connect(&vagas(), &NotificadorBase::mudou, this,
            [this] { _opcoesVaga.definirVagas(vagas().valor()); });
    connect(&abertos(), &NotificadorBase::mudou, this, &MensalistasViewModel::montarCartoes);
    // The spots once: a spot added while the screen is open shows next time.
    QFuture<QList<Vaga>> leitura = _d.vagaDao.listarPorEstacionamento(lote);
    // The query is already under way here; the coroutine only waits for its result and publishes
    // it.
    rodar([this, leitura]() -> QCoro::Task<void> {
        const QList<Vaga> lista = co_await aguardar(leitura);
        vagas().definir(lista);
    });
    assinar(aoVivo(_d.mensalistaDao, &MensalistaDao::observar, lote),
            [this](const QList<MensalistaComPagamentos>& lista) {
                // The list is set before the loading flag drops, so the page does not take a list
                // still empty for a lot without customers.
                itens().definir(lista);
                carregando().definir(false);
            });
}

QDate MensalistasViewModel::hoje() const {
    // The local day decides the current month: at three hours behind UTC, 23:00 on 31 March is
    // already 1 April in UTC, which would move every status to the next month.
    return agoraUtc().emFusoLocal().date();
}

// Nothing is cached: each summary line walks the whole list again with the date of that moment.
ResumoMensalistas MensalistasViewModel::resumo() {
    return resumirMensalistas(itens().valor(), hoje());
}

QString MensalistasViewModel::resumoValores() {
    const ResumoMensalistas r = resumo();
    // Received comes first, then expected, as in "R$ 150,00 de R$ 450,00".
    return Formatadores::moeda(r.recebido) + QStringLiteral(" de ") + Formatadores::moeda(r.previsto);
}

QString MensalistasViewModel::resumoContagens() {
    const ResumoMensalistas r = resumo();
    // Each `arg` fills the lowest marker left, so the calls must stay in the order of %1 to %4.
    return QStringLiteral("%1 ativos · %2 em dia · %3 a vencer · %4 atrasados")
        .arg(r.ativos)
        .arg(r.emDia)
        .arg(r.aVencer)
        .arg(r.atrasados);
}

void MensalistasViewModel::montarCartoes() {
    // One date for the whole pass, so a rebuild running over midnight does not mix two days.
    const QDate dia = hoje();
    QList<CartaoMensalista> cartoes;
    cartoes.reserve(itens().valor().size());
    for (const auto& item : itens().valor()) {
        cartoes.append(montarCartao(item, dia, vagas().valor()));
        // Open cards are remembered by customer id, so they stay open across rebuilds and
        // reordering. An id whose customer is gone simply matches no card.
        cartoes.last().aberto = abertos().valor().contains(item.mensalista.id);
    }
    _lista.definir(std::move(cartoes));
}

void MensalistasViewModel::voltar() {
    if (_d.navigator)
        _d.navigator->voltar();
}

void MensalistasViewModel::alternar(const QString& mensalistaId) {
    QStringList lista = abertos().valor();
    // `removeOne` tells whether the id was there: if so the card closes, otherwise the id is added
    // and it opens. The edit is made on a copy because going through `definir` is what announces
    // the change and rebuilds the cards.
    if (!lista.removeOne(mensalistaId))
        lista.append(mensalistaId);
    abertos().definir(lista);
}

QString MensalistasViewModel::loteId() const {
    const auto& lote = _d.sessao.estacionamento();
    // No lot gives an empty id, whereas a missing user in `autorId` is an exception.
    return lote ? lote->id : QString();
}

// Call this inside an action's coroutine, as the three writes do, so that a missing user ends as
// that action's failure and does not throw into the page.
QString MensalistasViewModel::autorId() const {
    const auto& usuario = _d.sessao.usuario();
    if (!usuario)
        throw SessaoInativaException("user");
    return usuario->id;
}

// The result points into the list held by `itens` and holds only until the next delivery replaces
// it. Use it at once and copy what is needed after a `co_await`.
const MensalistaComPagamentos* MensalistasViewModel::itemDe(const QString& mensalistaId) {
    for (const auto& item : itens().valor())
        if (item.mensalista.id == mensalistaId)
            return &item;
    return nullptr;
}

// The checks run inside the action so that their messages reach the page as its outcome. `dados`
// is moved into the coroutine because this method returns before the write ends.
QFuture<Desfecho> MensalistasViewModel::salvar(DadosMensalista dados) {
    return _salvar.executar([this, dados = std::move(dados)]() -> QCoro::Task<void> {
        // Both optionals are dereferenced further down, so these two checks have to come first.
        if (!dados.valorMensal)
            throw RegraNegocioException(QStringLiteral("Informe o valor da mensalidade."));
        if (!dados.diaVencimento)
            throw RegraNegocioException(QStringLiteral("Informe o dia do vencimento."));
        // `ativo` is not passed on when creating; it counts only for a change.
        if (!dados.existente) {
            QFuture<Mensalista> criacao = _d.mensalistaDao.criar(NovoMensalista{
                .autorId = autorId(),
                .diaVencimento = *dados.diaVencimento,
                .estacionamentoId = loteId(),
                .nome = dados.nome,
                .placa = dados.placa,
                .telefone = dados.telefone,
                .vagaId = dados.vagaId,
                .valorMensal = *dados.valorMensal,
            });
            co_await aguardar(criacao);
            // Reached only once the write has succeeded, since a failure leaves through the
            // `co_await`. Only a creation is announced here; a change ends without a notice.
            _d.messenger.sucesso(QStringLiteral("Mensalista cadastrado."));
            co_return;
        }
        // All the form's fields are sent along with the existing record, not just those that
        // differ.
        QFuture<Mensalista> alteracao = _d.mensalistaDao.atualizar(
            *dados.existente, AlteracaoMensalista{
                                  .ativo = dados.ativo,
                                  .autorId = autorId(),
                                  .diaVencimento = *dados.diaVencimento,
                                  .nome = dados.nome,
                                  .placa = dados.placa,
                                  .telefone = dados.telefone,
                                  .vagaId = dados.vagaId,
                                  .valorMensal = *dados.valorMensal,
                              });
        co_await aguardar(alteracao);
    });
}

QFuture<Desfecho> MensalistasViewModel::registrarPagamento(const MensalistaComPagamentos& item,
                                                           const QString& competencia,
                                                           std::optional<qint64> valor) {
    // Only the id is captured. `item` refers to the live list, which may be replaced while the
    // write is pending.
    return _pagar.executar([this, id = item.mensalista.id, competencia,
                            valor]() -> QCoro::Task<void> {
        if (!valor)
            throw RegraNegocioException(QStringLiteral("Informe o valor pago."));
        QFuture<PagamentoMensalidade> registro = _d.mensalistaDao.registrarPagamento(NovoPagamento{
            .autorId = autorId(),
            .competencia = competencia,
            .mensalistaId = id,
            .pagoEm = agoraUtc(),
            .valor = *valor,
        });
        // The notice names the month from the stored payment returned by the DAO, not the one
        // asked for.
        const PagamentoMensalidade pago = co_await aguardar(registro);
        _d.messenger.sucesso(QStringLiteral("Pagamento de ") + Adimplencia::rotulo(pago.competencia) +
                             QStringLiteral(" registrado."));
    });
}

QFuture<Desfecho> MensalistasViewModel::estornar(const PagamentoMensalidade& pagamento) {
    // The payment is captured by copy, as its month is still needed for the notice after the wait,
    // when the list may have changed.
    return _estornar.executar([this, pagamento]() -> QCoro::Task<void> {
        QFuture<void> anulacao = _d.mensalistaDao.anularPagamento(pagamento.id, autorId());
        co_await aguardar(anulacao);
        _d.messenger.info(QStringLiteral("Pagamento de ") + Adimplencia::rotulo(pagamento.competencia) +
                          QStringLiteral(" estornado."));
    });
}

QVariant MensalistasViewModel::formulario(const QString& mensalistaId) {
    const MensalistaComPagamentos* item = itemDe(mensalistaId);
    // Both maps must keep the same keys, since the page fills one form from either.
    if (!item)
        return QVariantMap{{QStringLiteral("nome"), QString()},     {QStringLiteral("telefone"), QString()},
                {QStringLiteral("placa"), QString()},    {QStringLiteral("valor"), QString()},
                {QStringLiteral("dia"), QStringLiteral("10")}, {QStringLiteral("vagaId"), QString()},
                {QStringLiteral("ativo"), true}};
    const Mensalista& m = item->mensalista;
    // Missing optional values become empty texts. On the way back `salvarFormulario` turns only an
    // empty `vagaId` into none again; plate and phone travel as empty text. A fee of 15000 cents
    // shows as "150,00".
    return QVariantMap{{QStringLiteral("nome"), m.nome},
            {QStringLiteral("telefone"), m.telefone.value_or(QString())},
            {QStringLiteral("placa"), m.placa.value_or(QString())},
            {QStringLiteral("valor"), Formatadores::moedaSemSimbolo(m.valorMensal)},
            {QStringLiteral("dia"), QString::number(m.diaVencimento)},
            {QStringLiteral("vagaId"), m.vagaId.value_or(QString())},
            {QStringLiteral("ativo"), m.ativo}};
}

int MensalistasViewModel::indiceVaga(const QString& vagaId) {
    // "Sem vaga fixa" is the empty id, on the first row.
    return _opcoesVaga.linhaDe(vagaId);
}

QFuture<Desfecho> MensalistasViewModel::salvarFormulario(const QString& mensalistaId, bool ativo,
                                                         const QString& dia, const QString& nome,
                                                         const QString& placa,
                                                         const QString& telefone,
                                                         const QString& vagaId,
                                                         const QString& valor) {
    // Text that cannot be read as a day becomes none here without an error; `salvar` then refuses
    // it with its message. A day of " 10 " and a fee of "150,00" become 10 and 15000 cents.
    DadosMensalista dados{.ativo = ativo,
                          .diaVencimento = inteiroDe(dia),
                          .existente = std::nullopt,
                          .nome = nome,
                          .placa = placa,
                          .telefone = telefone,
                          .vagaId = vagaId.isEmpty() ? std::nullopt : std::optional<QString>(vagaId),
                          .valorMensal = centavosDe(valor)};
    // An empty id means a new customer. An id that is no longer in the list fails instead of
    // falling through to a creation, which would duplicate someone who was being edited.
    if (!mensalistaId.isEmpty()) {
        const MensalistaComPagamentos* item = itemDe(mensalistaId);
        if (!item)
            return semRegistro(_salvar);
        // A copy, so it outlives the list entry that `item` points to.
        dados.existente = item->mensalista;
    }
    return salvar(std::move(dados));
}

QString MensalistasViewModel::tituloPagamento(const QString& mensalistaId,
                                              const QString& competencia) {
    const MensalistaComPagamentos* item = itemDe(mensalistaId);
    // With the customer gone the title still reads, as "— · mar/2026".
    return (item ? item->mensalista.nome : QStringLiteral("—")) + QStringLiteral(" · ") +
           Adimplencia::rotulo(competencia);
}

QString MensalistasViewModel::valorSugerido(const QString& mensalistaId) {
    const MensalistaComPagamentos* item = itemDe(mensalistaId);
    // Suggests the customer's current fee, whichever month is being paid, and nothing when the
    // customer is gone.
    return item ? Formatadores::moedaSemSimbolo(item->mensalista.valorMensal) : QString();
}

QFuture<Desfecho> MensalistasViewModel::pagar(const QString& mensalistaId,
                                              const QString& competencia, const QString& valor) {
    const MensalistaComPagamentos* item = itemDe(mensalistaId);
    // Checked before the amount is parsed, so a vanished customer is reported even when the amount
    // is blank too.
    if (!item)
        return semRegistro(_pagar);
    return registrarPagamento(*item, competencia, centavosDe(valor));
}

QString MensalistasViewModel::tituloEstorno(const QString& competencia) {
    return QStringLiteral("Estornar ") + Adimplencia::rotulo(competencia) + u'?';
}

QFuture<Desfecho> MensalistasViewModel::estornarPagamento(const QString& pagamentoId) {
    // The page knows only the payment's id, so all customers are searched, including payments
    // beyond the few a card lists. The first match is reversed.
    for (const auto& item : itens().valor())
        for (const auto& p : item.pagamentos)
            if (p.id == pagamentoId)
                return estornar(p);
    // Runs through `_estornar` so that the handler connected in the constructor shows this failure
    // as a floating notice too.
    return semRegistro(_estornar);
}

} // namespace vallora
