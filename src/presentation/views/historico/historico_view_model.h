#pragma once

// The history tab: the lot's movements, newest entry first, filtered by a
// period, a spot, the member who registered them and part of a plate, with
// how many were found and how much they were charged. It searches on demand
// (when it opens, when a filter changes, 350 ms after the plate is typed and
// after a movement's detail closes), never live; only the newest search
// publishes its results.

#include "database/daos/auditoria_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/daos/vaga_dao.h"
#include "domain/enums/enum_nomeado.h"
#include "domain/models/filtro_historico.h"
#include "domain/models/movimentacao_detalhada.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/carga_mais_recente.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"

#include <QDate>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace vallora {

class NavegadorComAnuncios;
class ServicoAnuncios;
class Sessao;
class Temporizador;

enum class PeriodoHistorico { hoje, seteDias, trintaDias, tudo, personalizado };

template <> struct TabelaEnum<PeriodoHistorico> {
    using L = LinhaRotulada<PeriodoHistorico>;
    static constexpr std::string_view nome = "PeriodoHistorico";
    static constexpr std::array linhas{
        L{PeriodoHistorico::hoje, "hoje", u"Hoje"},
        L{PeriodoHistorico::seteDias, "seteDias", u"7 dias"},
        L{PeriodoHistorico::trintaDias, "trintaDias", u"30 dias"},
        L{PeriodoHistorico::tudo, "tudo", u"Tudo"},
        L{PeriodoHistorico::personalizado, "personalizado", u"Período"},
    };
};

// A custom range of whole local days, both included.
struct DiasEscolhidos {
    QDate primeiro;
    QDate ultimo;
    friend bool operator==(const DiasEscolhidos&, const DiasEscolhidos&) = default;
};

// The entry-time bounds of a period, in the device's zone: from local
// midnight of its first day (inclusive) to the bound (exclusive), each none
// when open. `agora` gives today.
struct LimitesHistorico {
    std::optional<Instante> inicio;
    std::optional<Instante> fim;
    friend bool operator==(const LimitesHistorico&, const LimitesHistorico&) = default;
};
LimitesHistorico limitesDoPeriodo(PeriodoHistorico periodo, const Instante& agora,
                                  const std::optional<DiasEscolhidos>& dias);

// The texts of one movement line of the list: the title, the times
// ("<entrada> → <saída>", or "→ no pátio"), the stay (empty while in the
// yard), and both as the one subtitle the line is read out with.
QString tituloLinhaHistorico(const MovimentacaoDetalhada& m);
QString horarioLinhaHistorico(const MovimentacaoDetalhada& m);
QString permanenciaLinhaHistorico(const MovimentacaoDetalhada& m);
QString subtituloLinhaHistorico(const MovimentacaoDetalhada& m);
// "<n> movimentações · R$ x cobrados".
QString resumoHistorico(int quantidade, qint64 centavos);

// One line of a filter chooser: the option's id (empty for "all") and its label.
struct OpcaoFiltro {
    QString id;
    QString rotulo;
    friend bool operator==(const OpcaoFiltro&, const OpcaoFiltro&) = default;
};

class HistoricoViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO_INTERNO(PeriodoHistorico, periodo, PeriodoHistorico::hoje)
    VALLORA_TEXTO(placa)
    VALLORA_ESTADO_INTERNO(std::optional<QString>, vagaId, std::nullopt)
    VALLORA_ESTADO_INTERNO(std::optional<QString>, usuarioId, std::nullopt)
    VALLORA_ESTADO_INTERNO(QList<Vaga>, vagas, {})
    VALLORA_ESTADO_INTERNO(QList<Usuario>, usuarios, {})
    VALLORA_ESTADO_INTERNO(QList<MovimentacaoDetalhada>, resultados, {})
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO_INTERNO(std::optional<DiasEscolhidos>, dias, std::nullopt)

    // The page's views of the state above.
    // `PeriodoHistorico` by its index (hoje 0 … personalizado 4).
    Q_PROPERTY(int periodoIndice READ periodoIndice NOTIFY periodoMudou)
    // The five chips' texts in order; the last one shows the custom range
    // ("05/01 – 12/01") once there is one.
    Q_PROPERTY(QStringList rotulosPeriodos READ rotulosPeriodos NOTIFY diasMudou)
    // The spot chip: "Todas as vagas" or "Vaga A3", selected with a spot.
    Q_PROPERTY(QString rotuloVaga READ rotuloVaga NOTIFY filtrosMudaram)
    Q_PROPERTY(bool vagaEscolhida READ vagaEscolhida NOTIFY filtrosMudaram)
    // The staff chip: "Todos" or the member's name, selected with a member.
    Q_PROPERTY(QString rotuloUsuario READ rotuloUsuario NOTIFY filtrosMudaram)
    Q_PROPERTY(bool usuarioEscolhido READ usuarioEscolhido NOTIFY filtrosMudaram)
    // The choosers' lines (roles `opcaoId`, `rotulo`, `marcada`), "all" first.
    Q_PROPERTY(vallora::ModeloListaBase* opcoesVagas READ opcoesVagas CONSTANT)
    Q_PROPERTY(vallora::ModeloListaBase* opcoesUsuarios READ opcoesUsuarios CONSTANT)
    // The movements found (roles `movimentacaoId`, `placa` (formatted),
    // `titulo`, `subtitulo`, `noPatio`, `valor`).
    Q_PROPERTY(vallora::ModeloListaBase* linhas READ linhas CONSTANT)
    Q_PROPERTY(int quantidade READ quantidade NOTIFY resultadosMudou)
    Q_PROPERTY(QString resumo READ resumo NOTIFY resultadosMudou)
    Q_PROPERTY(vallora::Acao* abrirDetalheAcao READ abrirDetalheAcao CONSTANT)

public:
    // The filter choices are loaded, the access is logged and the first
    // search ("Hoje") starts here.
    HistoricoViewModel(Sessao& sessao, NavegadorComAnuncios& navigator, ServicoAnuncios& anuncios,
                       const MovimentacaoDao& movimentacoes, const VagaDao& vagas,
                       const UsuarioDao& usuarios, const LogAcessoDao& logAcesso,
                       QObject* parent = nullptr);
    ~HistoricoViewModel() override;

    // How long the plate field waits after the last keystroke.
    static constexpr std::chrono::milliseconds esperaPlaca{350};

    ServicoAnuncios& anuncios() { return _anuncios; }

    // Searches with the current filter. Overtaken by a newer search, it
    // publishes nothing; a failed search ends `carregando`, keeps the list
    // and reports `falhou`. The future finishes when the search is done with
    // (never fails).
    QFuture<void> buscar();
    void definirPeriodo(PeriodoHistorico periodo);
    // The range from `primeiro`'s local day to `ultimo`'s, both whole (in
    // either order).
    void definirPeriodoPersonalizado(const Instante& primeiro, const Instante& ultimo);
    void definirVaga(std::optional<QString> id);
    void definirUsuario(std::optional<QString> id);
    // The sum of the amounts charged of `resultados`, in cents.
    qint64 totalRecebido();
    // Opens the movement's detail and searches again once it closes. A
    // second tap while it is open opens nothing.
    QFuture<Desfecho> abrirDetalhe(const QString& movimentacaoId);
    // The tab bar: another tab's path replaces the page stack.
    void irPara(int aba);

    // The filter the next search takes.
    FiltroHistorico filtroAtual();
    // How many searches were started (each one raised the generation).
    int buscasIniciadas() const { return _buscas.iniciadas(); }

    // From the page.
    Q_INVOKABLE void definirPeriodoIndice(int indice);
    Q_INVOKABLE void definirPeriodoDias(int anoPrimeiro, int mesPrimeiro, int diaPrimeiro,
                                        int anoUltimo, int mesUltimo, int diaUltimo);
    // An empty id is "all".
    Q_INVOKABLE void definirVagaId(const QString& id);
    Q_INVOKABLE void definirUsuarioId(const QString& id);
    Q_INVOKABLE void abrirDetalhePelaPagina(const QString& movimentacaoId) {
        abrirDetalhe(movimentacaoId);
    }
    Q_INVOKABLE void irParaAba(int aba) { irPara(aba); }
    // The date-range picker: `primeiro` (1 January five years back) and
    // `ultimo` (today) as {ano, mes, dia}, and the custom range's days
    // (`inicio`, `fim`) when there is one.
    Q_INVOKABLE QVariant limitesSeletorPeriodo();

    ModeloLista<MovimentacaoDetalhada>& linhasResultados() { return _linhas; }
    ModeloLista<OpcaoFiltro>& linhasVagas() { return _opcoesVagas; }
    ModeloLista<OpcaoFiltro>& linhasUsuarios() { return _opcoesUsuarios; }
    ModeloListaBase* linhas() { return &_linhas; }
    ModeloListaBase* opcoesVagas() { return &_opcoesVagas; }
    ModeloListaBase* opcoesUsuarios() { return &_opcoesUsuarios; }
    Acao* abrirDetalheAcao() { return &_abrirDetalhe; }
    int periodoIndice() { return int(periodo().valor()); }
    QStringList rotulosPeriodos();
    QString rotuloVaga();
    bool vagaEscolhida();
    QString rotuloUsuario();
    bool usuarioEscolhido();
    int quantidade() { return int(resultados().valor().size()); }
    QString resumo();

    // Cancels the pending plate search, then the base release.
    void dispose() override;

signals:
    void filtrosMudaram();

private:
    void _aoMudarPlaca();
    void _carregarOpcoes();
    void _atualizarOpcoes();
    void _cancelarEspera();

    Sessao& _sessao;
    NavegadorComAnuncios& _navigator;
    ServicoAnuncios& _anuncios;
    const MovimentacaoDao& _movimentacoes;
    const VagaDao& _vagasDao;
    const UsuarioDao& _usuariosDao;
    const LogAcessoDao& _logAcesso;
    // The plate text the listener saw last.
    QString _placaVista;
    // The pending plate search (none while nothing waits).
    std::unique_ptr<Temporizador> _espera;
    // Raised by every search; a search publishes only while it is the newest.
    CargaMaisRecente _buscas;

    ModeloLista<MovimentacaoDetalhada> _linhas;
    ModeloLista<OpcaoFiltro> _opcoesVagas;
    ModeloLista<OpcaoFiltro> _opcoesUsuarios;
    Acao _abrirDetalhe;
};

} // namespace vallora
