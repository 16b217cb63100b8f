#pragma once

// The floor-plan tab: the lot's spots drawn on a 2000 x 1400 canvas, each
// free, occupied or blocked, with its vehicle, its reservation and long-stay
// marks. In view mode a tap starts the work a spot needs (an entry on a free
// spot, an exit on an occupied one); the owner's edit mode draws the plan
// (add, select, move, resize, rotate, rename, retype, duplicate, block and
// remove spots, or create rows of them at once).
//
// What the painter and the page read:
//   - the drawing's inputs, in C++: `ocupacao()`, `selecionadaId()`,
//     `rascunho()` (the spot being dragged, drawn and hit-tested in place of
//     the stored one of its id), `destacadaId()`, `modoEdicao()`,
//     `reservadas()`, `emAlerta()`. `desenhoMudou` fires when any of them
//     changes: repaint on it.
//   - the arrivals and departures: `transicao()` changes only when some
//     vehicle came or went (never on the first data), one `geracao` more
//     each time, with `transicaoMudou`. The page runs the animation's
//     progress from 0 to 1 when `geracao` changes; the painter draws
//     `transicao().chegando` gliding in and `transicao().saindo` (with the
//     leaving vehicle's type and colour) driving out.
//   - the view transform: `transformacao` (scene -> viewport: x and y scaled
//     by the zoom, then translated). It is set only here: by `enquadrar`,
//     `deslocar` and `ampliar` (the page's drag, pinch and wheel handlers),
//     which go through the one C++ setter `definirTransformacao`; QML only
//     reads it. `paraCena` maps a viewport point to the scene, for `tocar`
//     and the drag calls, which take scene points.
//   - `vagas`: the spots as a list model updated in place, for the
//     accessible items over the drawing.
//
// Every edit runs through one action (`acao`): one at a time, a refusal of
// the data layer shown as its message, any other failure as "Não foi
// possível concluir.", never escaping.

#include "packages/view_model/acao.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/views/planta/calculos_planta.h"
#include "shared/navigation/aba_app.h"

#include <QFuture>
#include <QList>
#include <QMatrix4x4>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace vallora {

class AlertaPermanencia;
class MovimentacaoDao;
class NavegadorComAnuncios;
class ReservaDao;
class ScaffoldAppMessenger;
class Sessao;
class VagaDao;

class PlantaViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    Q_PROPERTY(vallora::Acao* acao READ acao CONSTANT)
    Q_PROPERTY(vallora::ModeloListaBase* vagas READ vagas CONSTANT)
    Q_PROPERTY(bool arrastaVagas READ arrastaVagas NOTIFY arrastaVagasMudou)
    Q_PROPERTY(bool ehDono READ ehDono CONSTANT)
    Q_PROPERTY(int geracao READ geracao NOTIFY transicaoMudou)
    // The overall counts of `resumo`, for the title and the legend.
    Q_PROPERTY(int livres READ livres NOTIFY resumoMudou)
    Q_PROPERTY(int ocupadas READ ocupadas NOTIFY resumoMudou)
    Q_PROPERTY(int bloqueadas READ bloqueadas NOTIFY resumoMudou)
    // The selected spot's fields for the edit panel (empty or -1 without a
    // selection); the enumerations as their member's index.
    Q_PROPERTY(bool temSelecionada READ temSelecionada NOTIFY selecionadaMudou)
    Q_PROPERTY(
        QString selecionadaIdentificador READ selecionadaIdentificador NOTIFY selecionadaMudou)
    Q_PROPERTY(int selecionadaTipo READ selecionadaTipo NOTIFY selecionadaMudou)
    Q_PROPERTY(int selecionadaCategoria READ selecionadaCategoria NOTIFY selecionadaMudou)
    Q_PROPERTY(bool selecionadaBloqueada READ selecionadaBloqueada NOTIFY selecionadaMudou)

    VALLORA_ESTADO_INTERNO(QList<OcupacaoVaga>, ocupacao, {})
    VALLORA_ESTADO_INTERNO(ResumoOcupacao, resumo, {})
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO(bool, modoEdicao, false)
    // The selected spot's id; empty when none is selected (ids never are).
    VALLORA_ESTADO(QString, selecionadaId, {})
    VALLORA_ESTADO_INTERNO(std::optional<Vaga>, rascunho, std::nullopt)
    // The highlighted spot's id; empty when none.
    VALLORA_ESTADO(QString, destacadaId, {})
    VALLORA_ESTADO(QMatrix4x4, transformacao, {})
    VALLORA_TEXTO(identificador)
    VALLORA_TEXTO(loteQuantidade)
    // The bulk dialog's vehicle type, as its member's index.
    VALLORA_ESTADO(int, loteTipo, 0)
    VALLORA_ESTADO_INTERNO(QSet<QString>, reservadas, {})
    VALLORA_ESTADO_INTERNO(QSet<QString>, emAlerta, {})
    VALLORA_ESTADO_INTERNO(TransicaoVagas, transicao, {})

public:
    // Zoom and pan limits of the gestures (`ampliar`, `deslocar`).
    static constexpr double zoomMinimo = 0.15;
    static constexpr double zoomMaximo = 4.0;
    static constexpr double margemPan = 400;

    struct Dependencias {
        Sessao& sessao;
        const VagaDao& vagaDao;
        const MovimentacaoDao& movimentacaoDao;
        const ReservaDao& reservaDao;
        NavegadorComAnuncios& navigator;
        ScaffoldAppMessenger& messenger;
        AlertaPermanencia& alertaPermanencia;
    };

    // `destacar`: the spot to highlight (the route's "vaga"), none for none.
    PlantaViewModel(Dependencias dependencias, std::optional<QString> destacar,
                    QObject* parent = nullptr);
    ~PlantaViewModel() override;

    Acao* acao() { return &_acao; }
    ModeloListaBase* vagas() { return &_vagas; }

    // The entry of `ocupacao` of the selected spot, or none.
    std::optional<OcupacaoVaga> selecionada() const;
    // Edit mode with a spot selected: a one-finger drag moves the spot (the
    // drag calls below) instead of panning the view.
    bool arrastaVagas() const;
    bool ehDono() const;
    int geracao() const { return _transicao ? _transicao->valor().geracao : 0; }
    int livres() const;
    int ocupadas() const;
    int bloqueadas() const;
    bool temSelecionada() const { return selecionada().has_value(); }
    QString selecionadaIdentificador() const;
    int selecionadaTipo() const;
    int selecionadaCategoria() const;
    bool selecionadaBloqueada() const;

    // The tab bar: nothing for the floor plan's own tab, else that tab.
    void irPara(AbaApp aba);
    Q_INVOKABLE void irParaQml(int aba);

    // ---- the view ----------------------------------------------------------

    // The one setter of the view transform.
    void definirTransformacao(const QMatrix4x4& matriz);
    // Frames the highlighted spot, else all spots, else the canvas centre.
    Q_INVOKABLE void enquadrar();
    // The drawing's size, at every layout: the first framing follows the
    // first size and the first data, once, on the next turn of the event
    // loop (after the frame being laid out).
    Q_INVOKABLE void definirViewport(QSizeF tamanho);
    // Pans by a viewport delta, keeping the canvas with a 400-unit margin in
    // view; nothing while a spot is dragged (`arrastaVagas`).
    Q_INVOKABLE void deslocar(QPointF delta);
    // Zooms by `fator` about a viewport point, within 0.15 to 4.
    Q_INVOKABLE void ampliar(double fator, QPointF ancora);
    // The scene point under a viewport point.
    Q_INVOKABLE QPointF paraCena(QPointF ponto) const;
    // The zoom: the larger scale of the transform's x and y axes.
    double zoom() const;
    // Where a new spot appears: the scene point in the middle of the view.
    QPointF centroVisivel() const;

    // ---- taps, selection and drags (scene points) -------------------------

    Q_INVOKABLE void tocar(QPointF ponto);
    Q_INVOKABLE void alternarModoEdicao();
    Q_INVOKABLE void desmarcar();
    Q_INVOKABLE void iniciarArraste(QPointF ponto);
    Q_INVOKABLE void arrastar(QPointF ponto);
    Q_INVOKABLE QFuture<Desfecho> finalizarArraste();

    // ---- edits of the selected spot ----------------------------------------

    Q_INVOKABLE QFuture<Desfecho> girar(double graus);
    QFuture<Desfecho> alterarCategoria(CategoriaVaga categoria);
    Q_INVOKABLE QFuture<Desfecho> alterarCategoriaQml(int categoria);
    QFuture<Desfecho> alterarTipo(TipoVeiculo tipo);
    Q_INVOKABLE QFuture<Desfecho> alterarTipoQml(int tipo);
    Q_INVOKABLE QFuture<Desfecho> salvarIdentificador();
    Q_INVOKABLE QFuture<Desfecho> alternarBloqueio();
    Q_INVOKABLE QFuture<Desfecho> duplicarSelecionada();
    Q_INVOKABLE QFuture<Desfecho> excluirSelecionada();

    // ---- new spots ----------------------------------------------------------

    QFuture<Desfecho> adicionarVaga(TipoVeiculo tipo);
    Q_INVOKABLE QFuture<Desfecho> adicionarVagaQml(int tipo);
    // Resets the bulk dialog: quantity "10", cars.
    Q_INVOKABLE void prepararLote();
    // The bulk dialog's type choice, as its member's index.
    Q_INVOKABLE void definirLoteTipo(int tipo);
    Q_INVOKABLE QFuture<Desfecho> adicionarVarias();

    void dispose() override;

signals:
    // Any input of the drawing changed.
    void desenhoMudou();
    void arrastaVagasMudou();
    void selecionadaMudou();

private:
    enum class Arraste { nenhum, mover, redimensionar };

    QString _loteId() const;
    QString _autorId() const;

    void _recalcular();
    void _atualizarLinhas();
    void _atualizarReservadas();
    void _atualizarAlerta();
    bool _publicarAlerta();
    void _agendarPrimeiroEnquadramento();
    void _centrar(QPointF ponto, double escala);
    void _limitarPan(QMatrix4x4& matriz) const;
    qsizetype _indiceNoPonto(QPointF ponto) const;
    void _selecionar(const Vaga& vaga);
    void _limparSelecao();

    // Saves a changed spot: shown at once, then stored; a failure puts the
    // stored spots back and then fails.
    QCoro::Task<void> _salvar(Vaga alterada);
    // Runs an edit of the selected spot through the action.
    QFuture<Desfecho> _editar(std::function<QCoro::Task<void>(Vaga)> edicao);
    // Creates a spot at the snapped centre, appends it to the kept list and
    // selects it.
    QCoro::Task<Vaga> _criar(QPointF centro, QString identificador, TipoVeiculo tipo,
                             double largura, double altura, double rotacao);
    QStringList _identificadores() const;

    Sessao& _sessao;
    const VagaDao& _vagaDao;
    const MovimentacaoDao& _movimentacaoDao;
    const ReservaDao& _reservaDao;
    NavegadorComAnuncios& _navigator;
    ScaffoldAppMessenger& _messenger;
    AlertaPermanencia& _alertaPermanencia;

    Acao _acao{*this};
    ModeloLista<LinhaVagaPlanta> _vagas;

    std::optional<QList<Vaga>> _listaVagas;
    std::optional<QList<MovimentacaoDetalhada>> _ativas;
    QList<ReservaVaga> _reservas;
    std::optional<QSizeF> _viewport;
    bool _enquadramentoAgendado = false;

    Arraste _arraste = Arraste::nenhum;
    std::optional<QPointF> _inicioArraste;
    std::optional<Vaga> _vagaInicial;
};

} // namespace vallora
