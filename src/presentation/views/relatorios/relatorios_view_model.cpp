/*
 * Loads the spots and stays of the session's open parking lot, computes one report for the chosen
 * period and one for the period before it, and turns both into figure cards and bar charts. A load
 * suspends twice, first for the database and then for the thread pool, and checks after each
 * whether it is still the newest. Only then does it store the two reports and rebuild the three
 * list models from them. The period and peak lines are derived from the stored current report
 * whenever they are read.
 */
#include "presentation/views/relatorios/relatorios_view_model.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "database/daos/vaga_dao.h"
#include "database/utils/db_utils.h"
#include "presentation/views/relatorios/textos_relatorios.h"
#include "shared/formatters/formatadores.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <utility>

namespace vallora {

namespace {

using namespace TextosRelatorio;

// One period's report, worked out on the thread pool: the two periods run
// side by side over the same stays, which each only reads.
QFuture<RelatorioOcupacao> calcularNoPool(const QList<RegistroOcupacao>& registros,
                                          const Instante& agora, const Instante& fim,
                                          const Instante& inicio, int vagas) {
    // The arguments are captured by value because the task may outlive the references passed in.
    // Copying the list is cheap, as QList shares its data until someone writes.
    return QtConcurrent::run([registros, agora, fim, inicio, vagas] {
        return CalculadoraOcupacao::calcular(agora, fim, inicio, registros, vagas);
    });
}

// Both arrays must hold at least `n` values; a null `anteriores` means there is no previous
// period. Rates are clamped to 0..1 so that a bar stays within its chart, and without a peak no
// bar is highlighted.
QList<BarraRelatorio> barras(const double* valores, const double* anteriores, int n,
                             std::optional<int> destaque, const std::function<QString(int)>& rotulo) {
    QList<BarraRelatorio> lista;
    lista.reserve(n);
    for (int i = 0; i < n; ++i)
        lista.append({i, rotulo(i), std::clamp(valores[i], 0.0, 1.0),
                      anteriores ? std::optional<double>(std::clamp(anteriores[i], 0.0, 1.0))
                                 : std::nullopt,
                      destaque == i});
    return lista;
}

ModeloLista<BarraRelatorio>::Papel papelBarra(const char* nome,
                                               QVariant (*ler)(const BarraRelatorio&)) {
    return {nome, ler};
}

QList<ModeloLista<BarraRelatorio>::Papel> papeisBarra() {
    // The -1 for an absent previous value can't be mistaken for a real one, since those are
    // clamped to 0..1.
    return {papelBarra("indice", [](const BarraRelatorio& b) { return QVariant(b.indice); }),
            papelBarra("rotulo", [](const BarraRelatorio& b) { return QVariant(b.rotulo); }),
            papelBarra("valor", [](const BarraRelatorio& b) { return QVariant(b.valor); }),
            papelBarra("anterior",
                       [](const BarraRelatorio& b) { return QVariant(b.anterior.value_or(-1)); }),
            papelBarra("destaque", [](const BarraRelatorio& b) { return QVariant(b.destaque); }),
            papelBarra("textoAcessivel",
                       [](const BarraRelatorio& b) { return QVariant(b.textoAcessivel()); })};
}

// The index identifies the hour or weekday, so a bar keeps its key from one load to the next.
QString chaveBarra(const BarraRelatorio& b) {
    return QString::number(b.indice);
}

} // namespace

QString BarraRelatorio::textoAcessivel() const {
    // Most hour bars have no visible label, so the index stands in: hour 4 at 0.42 reads "4: 42%".
    return (rotulo.isEmpty() ? QString::number(indice) : rotulo) + QStringLiteral(": ") +
           porcentagem(valor);
}

RelatoriosViewModel::RelatoriosViewModel(EstadiasDao estadias, Sessao& sessao,
                                         const VagaDao& vagaDao, NavegadorComAnuncios* navigator,
                                         QObject* parent)
    : ViewModel(parent)
    , _estadias(estadias)
    , _sessao(sessao)
    , _vagas(vagaDao)
    , _navigator(navigator)
    , _indicadores([](const IndicadorRelatorio& i) { return i.rotulo; },
                   {{"rotulo", [](const IndicadorRelatorio& i) { return QVariant(i.rotulo); }},
                    {"valor", [](const IndicadorRelatorio& i) { return QVariant(i.valor); }},
                    {"comparacao",
                     [](const IndicadorRelatorio& i) { return QVariant(i.comparacao); }}},
                   this)
    , _barrasHora(chaveBarra, papeisBarra(), this)
    , _barrasDia(chaveBarra, papeisBarra(), this) {
    carregar();
}

QFuture<void> RelatoriosViewModel::carregar() {
    // A failure shows nothing: what is on screen stays.
    _carga = _cargas.rodar(*this, carregando(),
                           [this](CargaMaisRecente::Vez vez) { return _carregar(vez); });
    return _carga;
}

void RelatoriosViewModel::voltar() {
    if (_navigator && !descartado())
        _navigator->voltar();
}

void RelatoriosViewModel::definirDias(int n) {
    if (n == dias().valor())
        return;
    // Set before loading, since the load derives both periods from this property.
    dias().definir(n);
    carregar();
}

QCoro::Task<void> RelatoriosViewModel::_carregar(CargaMaisRecente::Vez vez) {
    if (!_sessao.estacionamento())
        throw RegraNegocioException(QStringLiteral("Nenhum estacionamento aberto."));
    const QString lote = _sessao.estacionamento()->id;
    // Taken once, so the periods and both calculations work from the same moment.
    const Instante agora = agoraUtc();
    const PeriodosRelatorio periodos = periodosRelatorio(agora, dias().valor());
    // The spots, then one read for both periods, queued together on the
    // database's worker: no turn of this thread in between.
    QFuture<QList<Vaga>> leituraVagas = _vagas.listarPorEstacionamento(lote);
    QFuture<QList<RegistroOcupacao>> leitura =
        _estadias.listarParaOcupacao(lote, periodos.inicioAnterior, periodos.fim);
    const QList<Vaga> vagas = co_await aguardar(leituraVagas);
    const QList<RegistroOcupacao> registros = co_await aguardar(leitura);
    // A load that has been overtaken stops here, before it costs any work on the pool.
    if (!vez.atual())
        co_return;
    const int totalVagas = int(vagas.size());
    // Both calculations are started before either is awaited; awaiting the first one here would
    // make them run one after the other.
    QFuture<RelatorioOcupacao> contaAtual =
        calcularNoPool(registros, agora, periodos.fim, periodos.inicio, totalVagas);
    // The previous period ends exactly where the current one starts, so the two are adjacent.
    QFuture<RelatorioOcupacao> contaAnterior =
        calcularNoPool(registros, agora, periodos.inicio, periodos.inicioAnterior, totalVagas);
    RelatorioOcupacao relatorioAtual = co_await aguardar(contaAtual);
    RelatorioOcupacao relatorioAnterior = co_await aguardar(contaAnterior);
    // Checked again because a newer load may have started while the pool was working.
    if (!vez.atual())
        co_return;
    // The previous report is stored first, so it is already in place when the change of `atual` is
    // announced.
    anterior().definir(std::move(relatorioAnterior));
    atual().definir(std::move(relatorioAtual));
    _publicar();
    carregando().definir(false);
}

QList<IndicadorRelatorio>
RelatoriosViewModel::indicadoresDe(const RelatorioOcupacao& a,
                                   const std::optional<RelatorioOcupacao>& p) {
    // Reads one field of the previous report as a double, or none without that report. The
    // parameter is generic because the fields differ in type.
    const auto de = [&p](auto campo) -> std::optional<double> {
        if (!p)
            return std::nullopt;
        return double(campo(*p));
    };
    // The occupancy rate is compared in points and the counts and revenue in percent: 0.40 to 0.50
    // gives "+10 pontos", while 40 to 50 entries gives "+25%". The average stay has no comparison,
    // so its last line is a single space.
    return {
        {QStringLiteral("Ocupação média"), porcentagem(a.taxa),
         linhaComparacao(pontos(a.taxa, de([](const RelatorioOcupacao& r) { return r.taxa; })))},
        {QStringLiteral("Entradas"), QString::number(a.entradas),
         linhaComparacao(variacao(a.entradas,
                                  de([](const RelatorioOcupacao& r) { return r.entradas; })))},
        {QStringLiteral("Receita"), Formatadores::moeda(a.receita),
         linhaComparacao(variacao(double(a.receita),
                                  de([](const RelatorioOcupacao& r) { return r.receita; })))},
        {QStringLiteral("Permanência média"),
         a.permanenciaMedia ? Formatadores::duracao(*a.permanenciaMedia) : QStringLiteral("—"),
         linhaComparacao(std::nullopt)},
    };
}

void RelatoriosViewModel::_publicar() {
    const std::optional<RelatorioOcupacao>& a = atual().valor();
    if (!a)
        return;
    const std::optional<RelatorioOcupacao>& p = anterior().valor();
    _indicadores.definir(indicadoresDe(*a, p));
    // Only every third hour, from 0 to 21, gets a label; the others have an empty one.
    _barrasHora.definir(barras(a->mediaPorHora.data(), p ? p->mediaPorHora.data() : nullptr, 24,
                               a->horaDePico(), [](int h) {
                                   return h % 3 == 0 ? QString::number(h) : QString();
                               }));
    _barrasDia.definir(barras(a->mediaPorDiaSemana.data(),
                              p ? p->mediaPorDiaSemana.data() : nullptr, 7, a->diaDePico(),
                              [](int d) { return diaDaSemana(d); }));
}

// Empty until the first report is stored. The namespace must be written out in the call, as the
// plain name would find this method itself.
QString RelatoriosViewModel::linhaPeriodo() {
    const auto& a = atual().valor();
    return a ? TextosRelatorio::linhaPeriodo(*a) : QString();
}

QString RelatoriosViewModel::linhaPico() {
    const auto& a = atual().valor();
    return a ? TextosRelatorio::linhaPico(*a) : QString();
}

} // namespace vallora
