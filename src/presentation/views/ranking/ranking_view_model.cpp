/*
 * Reads the users and the stays of the session's open parking lot, passes them to the ranking
 * calculator and publishes the sorted result as rows for the screen. Loading and sorting are
 * separate steps: a load refreshes the name map and the unsorted rows, and sorting rebuilds the
 * screen rows from those two. A change of period therefore starts a load, while a change of order
 * only sorts again. Of overlapping loads, just the newest one writes its results.
 */
#include "presentation/views/ranking/ranking_view_model.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "database/daos/usuario_dao.h"
#include "shared/formatters/formatadores.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QStringList>
#include <algorithm>

namespace vallora {

QString LinhaRankingTela::contagens() const {
    return QString::number(linha.entradas) + QStringLiteral(" entradas · ") +
           QString::number(linha.saidas) + QStringLiteral(" saídas · ") +
           Formatadores::moeda(linha.cobrado) + QStringLiteral(" cobrados");
}

QString LinhaRankingTela::porFoto() const {
    // Without entries the text is empty, so the screen never reads "0 de 0 entradas por foto".
    if (linha.entradas == 0)
        return {};
    return QString::number(linha.entradasPorFoto) + QStringLiteral(" de ") +
           QString::number(linha.entradas) + QStringLiteral(" entradas por foto");
}

RankingViewModel::RankingViewModel(EstadiasDao estadias, Sessao& sessao,
                                   const UsuarioDao& usuarioDao, NavegadorComAnuncios* navigator,
                                   QObject* parent)
    : ViewModel(parent)
    , _estadias(estadias)
    , _sessao(sessao)
    , _usuarios(usuarioDao)
    , _navigator(navigator)
    , _lista([](const LinhaRankingTela& l) { return l.linha.usuarioId; },
             {{"usuarioId", [](const LinhaRankingTela& l) { return QVariant(l.linha.usuarioId); }},
              {"nome", [](const LinhaRankingTela& l) { return QVariant(l.nome); }},
              {"posicao", [](const LinhaRankingTela& l) { return QVariant(l.posicao.value_or(0)); }},
              {"total", [](const LinhaRankingTela& l) { return QVariant(l.total()); }},
              {"fracao", [](const LinhaRankingTela& l) { return QVariant(l.fracao()); }},
              {"contagens", [](const LinhaRankingTela& l) { return QVariant(l.contagens()); }},
              {"porFoto", [](const LinhaRankingTela& l) { return QVariant(l.porFoto()); }}},
             this) {
    // Construction already starts the first load, so this stays in the body, after the members it
    // uses are initialised.
    carregar();
}

QFuture<void> RankingViewModel::carregar() {
    // A failure shows nothing: the rows on screen stay.
    _carga = _cargas.rodar(*this, carregando(),
                           [this](CargaMaisRecente::Vez vez) { return _carregar(vez); });
    return _carga;
}

void RankingViewModel::voltar() {
    if (_navigator && !descartado())
        _navigator->voltar();
}

void RankingViewModel::definirDias(int n) {
    // Choosing the current length again starts no load.
    if (n == dias().valor())
        return;
    // The new length is set before loading because the load takes its period from this property.
    dias().definir(n);
    carregar();
}

void RankingViewModel::definirOrdem(OrdemRanking o) {
    // Before the first load ends this only records the order; that load then sorts by it.
    ordem().definir(o);
    _ordenar();
}

void RankingViewModel::definirOrdemPorNome(const QString& nome) {
    if (const auto o = deNome<OrdemRanking>(nome))
        definirOrdem(*o);
}

// The map also holds inactive users, so their stays still show a name. Loads add or overwrite
// names and remove none.
QString RankingViewModel::nomeDe(const QString& usuarioId) const {
    return _nomes.value(usuarioId, QStringLiteral("—"));
}

QCoro::Task<void> RankingViewModel::_carregar(CargaMaisRecente::Vez vez) {
    if (!_sessao.estacionamento())
        throw RegraNegocioException(QStringLiteral("Nenhum estacionamento aberto."));
    const QString lote = _sessao.estacionamento()->id;
    // Calendar days in the device's zone: today from its midnight up to the
    // coming one, and the days before it.
    const QTimeZone fuso = FusoHorario::atual();
    const QDate hoje = QDateTime::fromMSecsSinceEpoch(agoraUtc().milissegundos(), fuso).date();
    // The period includes today, hence the minus one: with 7 days it starts at the midnight six
    // days before today.
    const Instante inicio = Instante::local(hoje.addDays(-(dias().valor() - 1)), QTime(0, 0), fuso).paraUtc();
    const Instante fim = Instante::local(hoje.addDays(1), QTime(0, 0), fuso).paraUtc();

    // The users, then the period's stays, queued together on the database's
    // worker: no turn of this thread in between.
    QFuture<QList<Usuario>> leituraUsuarios = _usuarios.listarPorEstacionamento(lote);
    QFuture<QList<RegistroRanking>> leitura = _estadias.listarParaRanking(lote, inicio, fim);
    const QList<Usuario> usuarios = co_await aguardar(leituraUsuarios);
    const QList<RegistroRanking> registros = co_await aguardar(leitura);
    // A newer load may have started during the waits. Nothing below suspends, so past this check
    // the names, rows and flag change together.
    if (!vez.atual())
        co_return;

    // Every user's name is kept, but only the active ids go to the calculator.
    QStringList ativos;
    for (const Usuario& u : usuarios) {
        _nomes.insert(u.id, u.nome);
        if (u.ativo)
            ativos << u.id;
    }
    // The end comes before the start in this call; both have the same type, so a swap would still
    // compile.
    _semOrdem = CalculadoraRanking::calcular(fim, inicio, registros, ativos);
    // Must be set before sorting, which returns early without it.
    _temDados = true;
    _ordenar();
    carregando().definir(false);
}

void RankingViewModel::_ordenar() {
    if (!_temDados)
        return; // the first load sorts when it ends
    const QList<LinhaRanking> ordenadas = CalculadoraRanking::ordenar(
        _semOrdem, ordem().valor(), [this](const QString& id) { return nomeDe(id); });
    // The largest volume is the scale for the bars: with totals of 12 and 3, the fractions are 1.0
    // and 0.25.
    int maximo = 0;
    for (const LinhaRanking& l : ordenadas)
        maximo = std::max(maximo, l.entradas + l.saidas);
    const bool comPosicao = ordem().valor() != OrdemRanking::nome;
    QList<LinhaRankingTela> tela;
    tela.reserve(ordenadas.size());
    // Positions count from 1 in sorted order, so rows with equal figures still get different
    // positions.
    for (qsizetype i = 0; i < ordenadas.size(); ++i)
        tela.append({ordenadas[i], nomeDe(ordenadas[i].usuarioId),
                     comPosicao ? std::optional<int>(int(i) + 1) : std::nullopt, maximo});
    // Giving this property a value, even an empty list, is what turns `carregado` true.
    linhas().definir(ordenadas);
    _lista.definir(std::move(tela));
}

} // namespace vallora
