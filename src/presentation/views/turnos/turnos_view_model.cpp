/*
 * Shows the lot's shifts and lets them be opened and closed. A live query stores the latest shifts
 * in _ultimos and asks for a rebuild, as does a timer; _montar then reads totals and names and
 * publishes two results. itens holds every shift and serves the lookups, while _lista feeds the
 * page without the user's own open shift, which the meu... getters present apart. Opening and
 * closing write through the DAO and do not touch either list themselves.
 */
#include "presentation/views/turnos/turnos_view_model.h"

#include "database/daos/usuario_dao.h"
#include "packages/view_model/ao_vivo.h"
#include "shared/formatters/formatadores.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

namespace vallora {

// Positive when the till holds more than was charged: 5000 informed against 4500 charged gives
// 500. Without an informed value there is no difference, which is not the same as zero.
std::optional<qint64> ItemTurno::diferenca() const {
    if (!turno.valorInformado)
        return std::nullopt;
    return *turno.valorInformado - totais.cobrado;
}

QString ItemTurno::periodo() const {
    if (aberto())
        return QStringLiteral("Desde ") + Formatadores::dataHora(turno.abertoEm);
    // Dereferences fechadoEm, so a shift that is not aberto() must carry its closing time.
    return Formatadores::dataHora(turno.abertoEm) + QStringLiteral(" até ") +
           Formatadores::hora(*turno.fechadoEm);
}

QString ItemTurno::informado() const {
    if (aberto() || !turno.valorInformado)
        return {};
    return QStringLiteral("Informado em caixa: ") + Formatadores::moeda(*turno.valorInformado);
}

QString ItemTurno::linhaCaixa() const {
    const std::optional<qint64> d = diferenca();
    // An open shift gets no verdict even if it has an informed value, because its charged total
    // can still grow.
    if (aberto() || !d)
        return {};
    if (*d > 0)
        return QStringLiteral("Sobrou %1 em relação ao cobrado.").arg(Formatadores::moeda(*d));
    // The sentence already says that money is missing, so the sign is turned: a difference of -300
    // is formatted as 300.
    if (*d < 0)
        return QStringLiteral("Faltou %1 em relação ao cobrado.").arg(Formatadores::moeda(-*d));
    return QStringLiteral("Caixa confere com o cobrado.");
}

QString ItemTurno::linhaObservacao() const {
    if (!turno.observacao || turno.observacao->isEmpty())
        return {};
    return QStringLiteral("Obs.: ") + *turno.observacao;
}

// The figures are those of the last rebuild and are not read again here.
QString ItemTurno::resumoFechamento() const {
    return QStringLiteral("%1 entradas · %2 saídas · %3 cobrados até agora.")
        .arg(totais.entradas)
        .arg(totais.saidas)
        .arg(Formatadores::moeda(totais.cobrado));
}

// _nomes and _lerTotais read _d, so _d must be initialised before them. A reader given in the
// dependencies wins over the DAO's. The caixaConfere role falls back to a difference of 1, so a
// shift without an informed value is not marked as matching.
TurnosViewModel::TurnosViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(std::move(dependencias))
    , _nomes(_d.lerUsuario ? _d.lerUsuario
                           : NomesUsuarios::Leitor([dao = &_d.usuarioDao](const QString& id) {
                                 return dao->obter(id);
                             }))
    , _lerTotais(_d.lerTotais
                     ? _d.lerTotais
                     : LeitorTotais([dao = &_d.turnoDao](const QString& lote, const QString& u,
                                                         const Instante& inicio,
                                                         const Instante& fim) {
                           return dao->totais(lote, u, inicio, fim);
                       }))
    , _lista([](const ItemTurno& i) { return i.turno.id; },
             {{"turnoId", [](const ItemTurno& i) { return QVariant(i.turno.id); }},
              {"nome", [](const ItemTurno& i) { return QVariant(i.nome); }},
              {"aberto", [](const ItemTurno& i) { return QVariant(i.aberto()); }},
              {"periodo", [](const ItemTurno& i) { return QVariant(i.periodo()); }},
              {"entradas", [](const ItemTurno& i) { return QVariant(int(i.totais.entradas)); }},
              {"saidas", [](const ItemTurno& i) { return QVariant(int(i.totais.saidas)); }},
              {"cobrado",
               [](const ItemTurno& i) { return QVariant(Formatadores::moeda(i.totais.cobrado)); }},
              {"informado", [](const ItemTurno& i) { return QVariant(i.informado()); }},
              {"linhaCaixa", [](const ItemTurno& i) { return QVariant(i.linhaCaixa()); }},
              {"caixaConfere",
               [](const ItemTurno& i) { return QVariant(i.diferenca().value_or(1) == 0); }},
              {"observacao", [](const ItemTurno& i) { return QVariant(i.linhaObservacao()); }},
              {"podeFechar", [this](const ItemTurno& i) { return QVariant(i.aberto() && ehDono()); }}},
             this) {
    // The owner gets no filter and sees the shifts of every user; anyone else is limited to their
    // own id. Filter and lot are read once here, so the subscription keeps them even if the
    // session changes later.
    const std::optional<QString> somente =
        ehDono() ? std::nullopt : std::optional<QString>(usuarioId());
    const QString lote = _d.sessao.estacionamento() ? _d.sessao.estacionamento()->id : QString();
    assinar(aoVivo(_d.turnoDao, &TurnoDao::observar, lote, somente),
            [this](const QList<Turno>& turnos) {
                // Kept so the timer can rebuild from the same shifts without waiting for the query
                // to report again.
                _ultimos = turnos;
                reconstruir();
            });
    // The totals of an open shift run up to the present moment, so they have to be read again even
    // when no shift has changed.
    periodico(intervaloTotais, [this] { reconstruir(); });
}

bool TurnosViewModel::ehDono() const {
    return _d.sessao.ehDono();
}

QString TurnosViewModel::tituloLista() const {
    return ehDono() ? QStringLiteral("Turnos da equipe") : QStringLiteral("Seus turnos");
}

QString TurnosViewModel::usuarioId() const {
    return _d.sessao.usuario() ? _d.sessao.usuario()->id : QString();
}

// Searches itens and not _lista, which leaves this very shift out. The first match wins, the same
// one that _montar skips.
std::optional<ItemTurno> TurnosViewModel::meuTurno() {
    const QString eu = usuarioId();
    for (const ItemTurno& i : itens().valor())
        if (i.aberto() && i.turno.usuarioId == eu)
            return i;
    return std::nullopt;
}

QString TurnosViewModel::meuTurnoId() {
    const auto m = meuTurno();
    return m ? m->turno.id : QString();
}

QString TurnosViewModel::meuDesde() {
    const auto m = meuTurno();
    return m ? m->periodo() : QString();
}

int TurnosViewModel::meuEntradas() {
    const auto m = meuTurno();
    return m ? int(m->totais.entradas) : 0;
}

int TurnosViewModel::meuSaidas() {
    const auto m = meuTurno();
    return m ? int(m->totais.saidas) : 0;
}

QString TurnosViewModel::meuCobrado() {
    const auto m = meuTurno();
    // Without an open shift this is a formatted zero, not an empty text.
    return Formatadores::moeda(m ? m->totais.cobrado : 0);
}

void TurnosViewModel::reconstruir() {
    _montagem = rodar([this] { return _montar(); });
}

QCoro::Task<void> TurnosViewModel::_montar() {
    // Taken before the first suspension, so that a rebuild started later counts as newer even if
    // it finishes earlier.
    const CargaMaisRecente::Vez vez = _montagens.iniciar();
    // One instant for the whole pass, so the totals of all open shifts end at the same moment.
    const Instante agora = agoraUtc();
    // A copy, because the subscription can replace _ultimos while this coroutine is suspended in
    // the middle of the loop.
    const QList<Turno> turnos = _ultimos;
    QList<ItemTurno> novos;
    novos.reserve(turnos.size());
    for (const Turno& t : turnos) {
        TotaisTurno totais;
        // Only open shifts need a query. A closed one uses the totals stored with it, and a
        // missing total counts as zero.
        if (t.aberto()) {
            QFuture<TotaisTurno> leitura =
                _lerTotais(t.estacionamentoId, t.usuarioId, t.abertoEm, agora);
            totais = co_await aguardar(leitura);
        } else {
            totais = {t.totalEntradas.value_or(0), t.totalSaidas.value_or(0),
                      t.totalCobrado.value_or(0)};
        }
        QString nome = co_await _nomes.nome(*this, t.usuarioId);
        novos.append(ItemTurno{t, std::move(nome), totais});
    }
    // A newer rebuild started while this one read: that one is shown.
    if (!vez.atual())
        co_return;
    // The list first: `total` (NOTIFY itensMudou) reads it.
    const QList<ItemTurno> todos = novos;
    const QString eu = usuarioId();
    bool meuVisto = false;
    QList<ItemTurno> visiveis;
    for (ItemTurno& i : novos) {
        if (!meuVisto && i.aberto() && i.turno.usuarioId == eu) {
            meuVisto = true;
            continue;
        }
        visiveis.append(std::move(i));
    }
    _lista.definir(std::move(visiveis));
    itens().definir(todos);
    // Cleared only by a rebuild that reached the screen; one overtaken by a newer rebuild leaves
    // it as it was.
    carregando().definir(false);
}

QFuture<Desfecho> TurnosViewModel::abrir() {
    return _abrir.executar([this]() -> QCoro::Task<void> {
        const QString eu = usuarioId();
        const QString lote = _d.sessao.estacionamento()->id;
        QFuture<Turno> abertura = _d.turnoDao.abrir(eu, lote, eu);
        // The returned shift is not used, since the page learns of it through the subscription. A
        // failure leaves the coroutine here, so the success message below is not shown.
        co_await aguardar(abertura);
        _d.messenger.sucesso(QStringLiteral("Turno aberto. Bom trabalho!"));
    });
}

QFuture<Desfecho> TurnosViewModel::fechar(const ItemTurno& item, const QString& observacao,
                                          std::optional<qint64> valorInformado) {
    // Captured by copy: the coroutine can still be running after the caller's references have
    // ended.
    return _fechar.executar([this, item, observacao, valorInformado]() -> QCoro::Task<void> {
        QFuture<Turno> fechamento =
            _d.turnoDao.fechar(item.turno.id, usuarioId(), observacao, valorInformado);
        co_await aguardar(fechamento);
        _d.messenger.sucesso(QStringLiteral("Turno de %1 fechado.").arg(item.nome));
    });
}

QFuture<Desfecho> TurnosViewModel::fecharTurno(const QString& turnoId, const QString& observacao,
                                               const QString& caixa) {
    // The page knows only the id, and the shift may have left the list since the page read it. In
    // that case the answer is a failure with the action's own sentence, and nothing is written.
    const std::optional<ItemTurno> item = _item(turnoId);
    if (!item)
        return desfechoPronto({Desfecho::Tipo::falha, _fechar.frase()});
    return fechar(*item, observacao, Formatadores::centavos(caixa.trimmed()));
}

// Looks in itens, so the user's own open shift is found too. The result is a copy and stays valid
// when a rebuild replaces the list.
std::optional<ItemTurno> TurnosViewModel::_item(const QString& turnoId) {
    for (const ItemTurno& i : itens().valor())
        if (i.turno.id == turnoId)
            return i;
    return std::nullopt;
}

void TurnosViewModel::voltar() {
    // The navigator is optional; without one the back arrow does nothing.
    if (_d.navigator)
        _d.navigator->voltar();
}

QString TurnosViewModel::nomeDe(const QString& turnoId) {
    const auto i = _item(turnoId);
    // An id no longer in the list gets the generic name, so the caller has a text to show either
    // way.
    return i ? i->nome : NomesUsuarios::semNome();
}

QString TurnosViewModel::resumoDe(const QString& turnoId) {
    const auto i = _item(turnoId);
    return i ? i->resumoFechamento() : QString();
}

} // namespace vallora
