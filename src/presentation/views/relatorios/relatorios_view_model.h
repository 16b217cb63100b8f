#pragma once

// The occupancy reports: the last 7, 30 or 90 days against the period of the
// same length just before, read in one query per load and computed off the
// UI thread; the figure cards, the peak line and the two bar charts as the
// page shows them.

#include "database/daos/estadias_dao.h"
#include "domain/relatorios/calculadora_ocupacao.h"
#include "packages/view_model/carga_mais_recente.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"

#include <QFuture>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vallora {

class NavegadorComAnuncios;
class Sessao;
class VagaDao;

// One figure card.
struct IndicadorRelatorio {
    QString rotulo;
    QString valor;
    // The comparison and " vs. anterior", or a single space.
    QString comparacao;
    friend bool operator==(const IndicadorRelatorio&, const IndicadorRelatorio&) = default;
};

// One column of a bar chart.
struct BarraRelatorio {
    int indice = 0;
    QString rotulo;
    double valor = 0;                 // 0..1
    std::optional<double> anterior;   // 0..1, none without a previous period
    bool destaque = false;
    // "<label>: <n>%", the index standing for an empty label.
    QString textoAcessivel() const;
    friend bool operator==(const BarraRelatorio&, const BarraRelatorio&) = default;
};

class RelatoriosViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(int, dias, 7)
    VALLORA_ESTADO(bool, carregando, false)
    VALLORA_ESTADO_INTERNO(std::optional<RelatorioOcupacao>, atual, std::nullopt)
    VALLORA_ESTADO_INTERNO(std::optional<RelatorioOcupacao>, anterior, std::nullopt)
    // True once the first report is there.
    Q_PROPERTY(bool temRelatorio READ temRelatorio NOTIFY atualMudou)
    Q_PROPERTY(QString linhaPeriodo READ linhaPeriodo NOTIFY atualMudou)
    Q_PROPERTY(QString linhaPico READ linhaPico NOTIFY atualMudou)
    // Roles `rotulo`, `valor`, `comparacao`: "Ocupação média", "Entradas",
    // "Receita", "Permanência média".
    Q_PROPERTY(vallora::ModeloListaBase* indicadores READ indicadores CONSTANT)
    // Roles `indice`, `rotulo`, `valor`, `anterior` (-1 when absent),
    // `destaque`, `textoAcessivel`.
    Q_PROPERTY(vallora::ModeloListaBase* barrasHora READ barrasHora CONSTANT)
    Q_PROPERTY(vallora::ModeloListaBase* barrasDia READ barrasDia CONSTANT)

public:
    // `estadias` reads the stays of the periods as the report counts them.
    RelatoriosViewModel(EstadiasDao estadias, Sessao& sessao,
                        const VagaDao& vagaDao, NavegadorComAnuncios* navigator = nullptr,
                        QObject* parent = nullptr);

    // Loads both reports for the current `dias`; only the newest load
    // publishes. The future ends when this load ended (tests).
    QFuture<void> carregar();
    // A different length sets `dias` and loads; the current one does nothing.
    Q_INVOKABLE void definirDias(int n);
    // The app bar's back button.
    Q_INVOKABLE void voltar();

    bool temRelatorio() { return atual().valor().has_value(); }
    QString linhaPeriodo();
    QString linhaPico();
    ModeloListaBase* indicadores() { return &_indicadores; }
    ModeloListaBase* barrasHora() { return &_barrasHora; }
    ModeloListaBase* barrasDia() { return &_barrasDia; }
    const QList<IndicadorRelatorio>& listaIndicadores() const { return _indicadores.itens(); }
    const QList<BarraRelatorio>& listaBarrasHora() const { return _barrasHora.itens(); }
    const QList<BarraRelatorio>& listaBarrasDia() const { return _barrasDia.itens(); }
    // Loads started so far.
    int carregamentos() const { return _cargas.iniciadas(); }
    // The newest load (tests).
    QFuture<void> carga() const { return _carga; }

    // The four cards of a report against the previous one.
    static QList<IndicadorRelatorio> indicadoresDe(const RelatorioOcupacao& atual,
                                                   const std::optional<RelatorioOcupacao>& anterior);

private:
    QCoro::Task<void> _carregar(CargaMaisRecente::Vez vez);
    void _publicar();

    EstadiasDao _estadias;
    Sessao& _sessao;
    const VagaDao& _vagas;
    NavegadorComAnuncios* _navigator;
    CargaMaisRecente _cargas;
    QFuture<void> _carga;
    ModeloLista<IndicadorRelatorio> _indicadores;
    ModeloLista<BarraRelatorio> _barrasHora;
    ModeloLista<BarraRelatorio> _barrasDia;
};

} // namespace vallora
