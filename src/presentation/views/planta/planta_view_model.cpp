/*
 * Holds the state of the interactive floor plan and turns user gestures into stored changes. Live
 * streams of spots, active stays and reservations fill private copies; once spots and stays have
 * both arrived, `_recalcular` derives the occupancy, and from it the summary, the alerts and the
 * list rows. Gestures arrive in view or scene coordinates and either move the view's transform,
 * change the selection or edit a provisional spot. Edits run through `_acao`, mostly drawn first
 * and then written by `_salvar`, which reloads the stored spots if the write fails. Errors thrown
 * inside an action surface as one notice, from the handler connected in the constructor.
 */
#include "presentation/views/planta/planta_view_model.h"

#include "database/daos/movimentacao_dao.h"
#include "database/daos/reserva_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/utils/db_utils.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "packages/view_model/ao_vivo.h"
#include "presentation/views/planta/geometria_planta.h"
#include "routes/constants/app_route_paths.h"
#include "shared/alerta/alerta_permanencia.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace vallora {

namespace {

using G = GeometriaPlanta;

// The larger scale of a transform's x and y axes.
double escalaDe(const QMatrix4x4& m) {
    // Each hypot is the length of one matrix column, so the translation in column 3 plays no part
    // and a rotation would not change the result.
    return std::max(std::hypot(m(0, 0), m(1, 0), m(2, 0)), std::hypot(m(0, 1), m(1, 1), m(2, 1)));
}

// Turns a number from QML back into an enum member, or nullopt when it is out of range, such as
// the -1 that `selecionadaTipo` gives for no selection. The position in `membrosDe` must equal the
// member's integer value, because the other direction is a plain int cast.
template <typename E> std::optional<E> membroDeIndice(int indice) {
    constexpr auto membros = membrosDe<E>();
    if (indice < 0 || indice >= int(membros.size()))
        return std::nullopt;
    return membros[std::size_t(indice)];
}

// The letter a new spot's identifier is built on; `proximoIdentificador` completes it against the
// identifiers already taken.
QString baseIdentificador(TipoVeiculo tipo) {
    return tipo == TipoVeiculo::carro ? QStringLiteral("A") : QStringLiteral("M");
}

// The outcome of a request that had nothing to do. It is returned without going through `_acao`
// and carries no message, so the user sees no notice.
Desfecho nadaFeito() {
    return {Desfecho::Tipo::recusada, {}};
}

// Each role pairs the name used in QML with a function that reads it from a row. Enums go out as
// their names, not as numbers, and x and y are published as the spot's centre.
QList<ModeloLista<LinhaVagaPlanta>::Papel> papeisVagas() {
    using L = LinhaVagaPlanta;
    return {
        {"vagaId",
         [](const L& l) {
             return QVariant(l.vagaId);
         }},
        {"identificador",
         [](const L& l) {
             return QVariant(l.identificador);
         }},
        {"estado",
         [](const L& l) {
             return QVariant(nomeDe(l.estado));
         }},
        {"rotuloEstado",
         [](const L& l) {
             return QVariant(rotulo(l.estado));
         }},
        {"tipo",
         [](const L& l) {
             return QVariant(nomeDe(l.tipo));
         }},
        {"categoria",
         [](const L& l) {
             return QVariant(nomeDe(l.categoria));
         }},
        {"placa",
         [](const L& l) {
             return QVariant(l.placa);
         }},
        {"reservada",
         [](const L& l) {
             return QVariant(l.reservada);
         }},
        {"emAlerta",
         [](const L& l) {
             return QVariant(l.emAlerta);
         }},
        {"centroX",
         [](const L& l) {
             return QVariant(l.x);
         }},
        {"centroY",
         [](const L& l) {
             return QVariant(l.y);
         }},
        {"largura",
         [](const L& l) {
             return QVariant(l.largura);
         }},
        {"altura",
         [](const L& l) {
             return QVariant(l.altura);
         }},
        {"rotacao",
         [](const L& l) {
             return QVariant(l.rotacao);
         }},
    };
}

} // namespace

PlantaViewModel::PlantaViewModel(Dependencias d, std::optional<QString> destacar, QObject* parent)
    : ViewModel(parent)
    , _sessao(d.sessao)
    , _vagaDao(d.vagaDao)
    , _movimentacaoDao(d.movimentacaoDao)
    , _reservaDao(d.reservaDao)
    , _navigator(d.navigator)
    , _messenger(d.messenger)
    , _alertaPermanencia(d.alertaPermanencia)
    , _vagas([](const LinhaVagaPlanta& l) { return l.vagaId; }, papeisVagas(), this) {
    // An absent highlight is stored as the empty string, the value that means "none" throughout
    // this class.
    destacadaId().definir(destacar.value_or(QString()));
    loteQuantidade().definirTexto(QStringLiteral("10"));

    // The derived signals are re-emitted from the fields they depend on. A new field that changes
    // the drawing, the drag mode or the selected spot must be added to the matching list, or its
    // users will not be told.
    for (auto sinal : {&PlantaViewModel::ocupacaoMudou, &PlantaViewModel::selecionadaIdMudou,
                       &PlantaViewModel::rascunhoMudou, &PlantaViewModel::destacadaIdMudou,
                       &PlantaViewModel::modoEdicaoMudou, &PlantaViewModel::reservadasMudou,
                       &PlantaViewModel::emAlertaMudou})
        connect(this, sinal, this, &PlantaViewModel::desenhoMudou);
    for (auto sinal : {&PlantaViewModel::modoEdicaoMudou, &PlantaViewModel::selecionadaIdMudou})
        connect(this, sinal, this, &PlantaViewModel::arrastaVagasMudou);
    for (auto sinal : {&PlantaViewModel::ocupacaoMudou, &PlantaViewModel::selecionadaIdMudou})
        connect(this, sinal, this, &PlantaViewModel::selecionadaMudou);
    // The one place where a failed action becomes a notice. Operations run by `_acao` therefore
    // rethrow their errors and do not call `erro` themselves, which would show two notices.
    connect(&_acao, &Acao::concluida, this, [this](bool ok, const QString& mensagem) {
        if (!ok && !descartado())
            _messenger.erro(mensagem);
    });

    // Read once: the three streams below stay bound to the lot the session holds at construction.
    const QString lote = _loteId();
    assinar(aoVivo(_vagaDao, &VagaDao::observarPorEstacionamento, lote),
            [this](const QList<Vaga>& vagas) {
                _listaVagas = vagas;
                _recalcular();
            });
    // Spots and stays each trigger a full recalculation, in whichever order they arrive.
    // Reservations, below, only affect their own set and the rows, so they take a shorter path.
    assinar(aoVivo(_movimentacaoDao, &MovimentacaoDao::observarAtivas, lote),
            [this](const QList<MovimentacaoDetalhada>& ativas) {
                _ativas = ativas;
                _recalcular();
            });
    assinar(aoVivo(_reservaDao, &ReservaDao::observar, lote),
            [this](const QList<ReservaVaga>& reservas) {
                _reservas = reservas;
                _atualizarReservadas();
            });
    connect(&_alertaPermanencia, &AlertaPermanencia::valorMudou, this,
            [this] { _atualizarAlerta(); });
    // Reservations and long-stay alerts depend on the current time as well as on the data, so they
    // are checked again every minute even when no stream reports a change.
    periodico(std::chrono::seconds(60), [this] {
        _atualizarReservadas();
        _atualizarAlerta();
    });
}

PlantaViewModel::~PlantaViewModel() = default;

// The alert setting lives outside this object and could still signal after disposal, so its
// connection is cut before the base class winds down the rest.
void PlantaViewModel::dispose() {
    disconnect(&_alertaPermanencia, nullptr, this, nullptr);
    ViewModel::dispose();
}

// Empty when the session has no lot; `_autorId` does the same for a missing user.
QString PlantaViewModel::_loteId() const {
    const auto& lote = _sessao.estacionamento();
    return lote ? lote->id : QString();
}

QString PlantaViewModel::_autorId() const {
    const auto& usuario = _sessao.usuario();
    return usuario ? usuario->id : QString();
}

// ---- getters ----------------------------------------------------------------

std::optional<OcupacaoVaga> PlantaViewModel::selecionada() const {
    // The const getters test the field itself for null before reading it and answer as if it held
    // its default. The lookup goes by id through the current occupancy, so an id whose spot has
    // disappeared gives nullopt; `_recalcular` relies on that to drop a stale selection.
    if (!_selecionadaId || _selecionadaId->valor().isEmpty() || !_ocupacao)
        return std::nullopt;
    for (const OcupacaoVaga& o : _ocupacao->valor()) {
        if (o.vaga.id == _selecionadaId->valor())
            return o;
    }
    return std::nullopt;
}

// Decides who owns a drag: when true it edits spots, and `deslocar` leaves the view where it is.
bool PlantaViewModel::arrastaVagas() const {
    return _modoEdicao && _modoEdicao->valor() && selecionada().has_value();
}

bool PlantaViewModel::ehDono() const {
    return _sessao.ehDono();
}

int PlantaViewModel::livres() const {
    return _resumo ? _resumo->valor().geral().livres : 0;
}

int PlantaViewModel::ocupadas() const {
    return _resumo ? _resumo->valor().geral().ocupadas : 0;
}

int PlantaViewModel::bloqueadas() const {
    return _resumo ? _resumo->valor().geral().bloqueadas : 0;
}

QString PlantaViewModel::selecionadaIdentificador() const {
    const auto s = selecionada();
    return s ? s->vaga.identificador : QString();
}

// -1 stands for no selection, since 0 is a valid member.
int PlantaViewModel::selecionadaTipo() const {
    const auto s = selecionada();
    return s ? int(s->vaga.tipo) : -1;
}

int PlantaViewModel::selecionadaCategoria() const {
    const auto s = selecionada();
    return s ? int(s->vaga.categoria) : -1;
}

bool PlantaViewModel::selecionadaBloqueada() const {
    const auto s = selecionada();
    return s && s->vaga.bloqueada;
}

void PlantaViewModel::irPara(AbaApp aba) {
    if (aba != AbaApp::planta)
        _navigator.ir(caminhoDe(aba));
}

void PlantaViewModel::irParaQml(int aba) {
    if (const auto a = membroDeIndice<AbaApp>(aba))
        irPara(*a);
}

// ---- the data ---------------------------------------------------------------

void PlantaViewModel::_recalcular() {
    // Waits until both streams have delivered at least once; an empty list counts as delivered.
    // Computing with the spots alone would show occupied spots as free until the stays arrived.
    if (!_listaVagas || !_ativas)
        return;
    const QList<OcupacaoVaga> antes = ocupacao().valor();
    const QList<OcupacaoVaga> depois = Ocupacao::calcular(*_listaVagas, *_ativas);
    ocupacao().definir(depois);
    // No transition on the first load, so vehicles already parked when the plan opens do not drive
    // in.
    if (!carregando().valor()) {
        if (auto t = CalculosPlanta::transicao(antes, depois, transicao().valor().geracao))
            transicao().definir(std::move(*t));
    }
    resumo().definir(Ocupacao::resumir(depois));
    // Publishes the alerts without rebuilding the rows, because the next call rebuilds them anyway
    // with the new occupancy.
    _publicarAlerta();
    _atualizarLinhas();
    // The selected spot may have been removed, here or elsewhere; its id would otherwise stay
    // selected with nothing behind it.
    if (!selecionadaId().valor().isEmpty() && !selecionada())
        _limparSelecao();
    // Ends loading last, when the occupancy that the first framing needs is already in place.
    if (carregando().valor()) {
        carregando().definir(false);
        _agendarPrimeiroEnquadramento();
    }
}

void PlantaViewModel::_atualizarReservadas() {
    QSet<QString> novas = CalculosPlanta::reservadasEm(_reservas, agoraUtc());
    // An unchanged set stops here, so the minute timer does not rebuild the rows for nothing.
    if (novas == reservadas().valor())
        return;
    reservadas().definir(std::move(novas));
    _atualizarLinhas();
}

void PlantaViewModel::_atualizarAlerta() {
    if (_publicarAlerta())
        _atualizarLinhas();
}

// Returns whether the set changed, and leaves the rows to the caller.
bool PlantaViewModel::_publicarAlerta() {
    QSet<QString> novas = CalculosPlanta::emAlertaEm(
        ocupacao().valor(), AlertaPermanencia::limite(_alertaPermanencia.valor()), agoraUtc());
    if (novas == emAlerta().valor())
        return false;
    emAlerta().definir(std::move(novas));
    return true;
}

void PlantaViewModel::_atualizarLinhas() {
    _vagas.definir(
        CalculosPlanta::linhas(ocupacao().valor(), reservadas().valor(), emAlerta().valor()));
}

// ---- the view ---------------------------------------------------------------

void PlantaViewModel::definirTransformacao(const QMatrix4x4& matriz) {
    transformacao().definir(matriz);
}

void PlantaViewModel::definirViewport(QSizeF tamanho) {
    _viewport = tamanho;
    _agendarPrimeiroEnquadramento();
}

void PlantaViewModel::_agendarPrimeiroEnquadramento() {
    // The viewport and the data can arrive in either order, so both paths call this and the later
    // one gets through. The flag is never cleared, so later resizes keep the user's own pan and
    // zoom.
    if (_enquadramentoAgendado || !_viewport || carregando().valor())
        return;
    _enquadramentoAgendado = true;
    // Not inside the layout that reported the size: on the next turn of the
    // event loop, when that frame is done.
    QTimer::singleShot(0, this, [this] {
        if (!descartado())
            enquadrar();
    });
}

// Frames the highlighted spot if there is one, otherwise the plan as a whole. Nothing moves when
// `enquadramento` returns no result.
void PlantaViewModel::enquadrar() {
    const QString destacada = destacadaId().valor();
    const auto e = CalculosPlanta::enquadramento(
        _viewport.value_or(QSizeF()), ocupacao().valor(),
        destacada.isEmpty() ? std::nullopt : std::optional<QString>(destacada));
    if (e)
        _centrar(e->ponto, e->escala);
}

// Puts the scene point in the middle of the viewport, which must already be known. With a width of
// 800, x = 1000 and scale 0.5, the shift is 400 - 500 = -100, and the point lands at 1000 * 0.5 -
// 100 = 400.
void PlantaViewModel::_centrar(QPointF ponto, double escala) {
    QMatrix4x4 m;
    m.translate(float(_viewport->width() / 2 - ponto.x() * escala),
                float(_viewport->height() / 2 - ponto.y() * escala), 0);
    m.scale(float(escala), float(escala), 1);
    definirTransformacao(m);
}

double PlantaViewModel::zoom() const {
    return _transformacao ? escalaDe(_transformacao->valor()) : 1;
}

// Maps a view position to scene units through the inverse transform. A transform that cannot be
// inverted, such as one with scale 0, returns the point unchanged.
QPointF PlantaViewModel::paraCena(QPointF ponto) const {
    if (!_transformacao)
        return ponto;
    bool inversivel = false;
    const QMatrix4x4 inversa = _transformacao->valor().inverted(&inversivel);
    return inversivel ? inversa.map(ponto) : ponto;
}

QPointF PlantaViewModel::centroVisivel() const {
    // Where new spots are placed. It is held inside the canvas because the pan limits allow the
    // middle of the view to lie beyond its edge.
    if (!_viewport)
        return G::limitarAoCanvas(G::centroCanvas);
    return G::limitarAoCanvas(paraCena({_viewport->width() / 2, _viewport->height() / 2}));
}

void PlantaViewModel::_limitarPan(QMatrix4x4& m) const {
    if (!_viewport)
        return;
    // The view may show the canvas and up to 400 units around it, no more;
    // a view wider than that keeps it in the middle.
    const auto limitar = [](double t, double s, double lado, double inicio, double fim) {
        // With a view of 800 and the range -400 to 2400, scale 1 holds t between 800 - 2400 =
        // -1600 and 400. At scale 0.25 the range covers only 700, so t becomes 400 - 1000 * 0.25 =
        // 150. Handling that case first also keeps the clamp's lower bound from exceeding its
        // upper one, which std::clamp requires.
        if ((fim - inicio) * s <= lado)
            return lado / 2 - (inicio + fim) / 2 * s;
        return std::clamp(t, lado - fim * s, -inicio * s);
    };
    const double s = escalaDe(m);
    const double w = G::canvas.width();
    const double h = G::canvas.height();
    m(0, 3) = float(limitar(m(0, 3), s, _viewport->width(), -margemPan, w + margemPan));
    m(1, 3) = float(limitar(m(1, 3), s, _viewport->height(), -margemPan, h + margemPan));
}

void PlantaViewModel::deslocar(QPointF delta) {
    if (arrastaVagas())
        return;
    // The shift is multiplied on the left of the current transform, so `delta` is in view pixels
    // and the plan follows the pointer equally at any zoom.
    QMatrix4x4 m;
    m.translate(float(delta.x()), float(delta.y()));
    m *= transformacao().valor();
    _limitarPan(m);
    definirTransformacao(m);
}

void PlantaViewModel::ampliar(double fator, QPointF ancora) {
    const double atual = zoom();
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(fator > 0) || !(atual > 0))
        return;
    // The limit applies to the resulting zoom, not to the factor. At 2 with a factor of 3 and a
    // maximum of 4, for example, `f` would be 4 / 2 = 2; once at the maximum, zooming in gives `f`
    // = 1.
    const double nova = std::clamp(atual * fator, zoomMinimo, zoomMaximo);
    const double f = nova / atual;
    // Moves the anchor to the origin, scales, and moves it back, so the scene point under the
    // pointer stays there unless the pan limits then shift the view.
    QMatrix4x4 m;
    m.translate(float(ancora.x()), float(ancora.y()));
    m.scale(float(f), float(f), 1);
    m.translate(float(-ancora.x()), float(-ancora.y()));
    m *= transformacao().valor();
    _limitarPan(m);
    definirTransformacao(m);
}

// ---- taps, selection, drags ---------------------------------------------------

qsizetype PlantaViewModel::_indiceNoPonto(QPointF ponto) const {
    // The result is an index into the current occupancy, or -1 for none. It holds only until the
    // next recalculation, so callers use it at once and copy the spot out.
    if (!_ocupacao)
        return -1;
    return CalculosPlanta::vagaNoPonto(_ocupacao->valor(),
                                       _rascunho ? _rascunho->valor() : std::nullopt, ponto);
}

void PlantaViewModel::_selecionar(const Vaga& vaga) {
    // The text field follows the selection, so selecting also discards an identifier typed but not
    // saved for the previous spot.
    selecionadaId().definir(vaga.id);
    identificador().definirTexto(vaga.identificador);
}

void PlantaViewModel::_limparSelecao() {
    selecionadaId().definir(QString());
    identificador().definirTexto(QString());
}

void PlantaViewModel::tocar(QPointF ponto) {
    const qsizetype i = _indiceNoPonto(ponto);
    if (modoEdicao().valor()) {
        if (i >= 0)
            _selecionar(ocupacao().valor()[i].vaga);
        else
            _limparSelecao();
        return;
    }
    // Outside edit mode a tap removes the highlight even when it hits no spot.
    destacadaId().definir(QString());
    if (i < 0)
        return;
    const OcupacaoVaga o = ocupacao().valor()[i];
    // Taps do not run through `_acao`, so failures while opening a page are reported here.
    try {
        switch (o.estado) {
        case EstadoVaga::livre:
            _navigator.abrir(AppRoutePaths::entradaNaVaga(o.vaga.id));
            break;
        case EstadoVaga::ocupada:
            // Relies on `Ocupacao` giving every occupied spot its stay.
            _navigator.abrir(AppRoutePaths::saidaDe(o.movimentacao->movimentacao.id));
            break;
        case EstadoVaga::bloqueada:
            _messenger.info(
                QStringLiteral("A vaga %1 está bloqueada.").arg(o.vaga.identificador) +
                (ehDono() ? QStringLiteral(" Desbloqueie no modo de edição.") : QString()));
            break;
        }
    } catch (...) {
        _messenger.erro(mensagemDeFalha(std::current_exception()));
    }
}

void PlantaViewModel::alternarModoEdicao() {
    if (!ehDono())
        return;
    // Switching in either direction starts with no highlight and no selection, so a drag right
    // after entering edit mode moves the view.
    modoEdicao().definir(!modoEdicao().valor());
    destacadaId().definir(QString());
    _limparSelecao();
}

void PlantaViewModel::desmarcar() {
    _limparSelecao();
}

void PlantaViewModel::iniciarArraste(QPointF ponto) {
    _arraste = Arraste::nenhum;
    const auto selecionadaAgora = selecionada();
    // One edit at a time: while a save runs, a drag changes nothing.
    if (!selecionadaAgora || _acao.ocupada())
        return;
    Vaga vaga = selecionadaAgora->vaga;
    const double escala = zoom();
    const QPointF alca = G::alca(vaga);
    // The handle is tested before the body, as it would otherwise start a move where the two
    // overlap. Dividing by the scale keeps the reach constant on screen: 10 pixels would be 5
    // scene units at zoom 2.
    if (std::hypot(ponto.x() - alca.x(), ponto.y() - alca.y()) <= G::raioAlca / escala) {
        _arraste = Arraste::redimensionar;
    } else {
        // The selected spot takes the drag before any other, so it can be moved even where another
        // one overlaps it. Only a drag that starts outside it can pick a different spot, which
        // then becomes the selection.
        if (!G::contem(vaga, ponto, G::toleranciaSelecao / escala)) {
            const qsizetype i = _indiceNoPonto(ponto);
            if (i < 0)
                return;
            vaga = ocupacao().valor()[i].vaga;
            _selecionar(vaga);
        }
        _arraste = Arraste::mover;
    }
    _inicioArraste = ponto;
    _vagaInicial = vaga;
    rascunho().definir(vaga);
}

void PlantaViewModel::arrastar(QPointF ponto) {
    if (!_inicioArraste || !_vagaInicial)
        return;
    // Each step starts from the spot as it was when the drag began and uses the whole distance,
    // not the previous draft. Snapping therefore never adds up, and small movements are not lost.
    Vaga v = *_vagaInicial;
    switch (_arraste) {
    case Arraste::redimensionar: {
        // The pointer is taken into the spot's own axes, so resizing works on rotated spots. The
        // centre stays fixed, hence the factor 2: a pointer at (27, -44) asks for 54 by 88 before
        // snapping and the minimum side.
        const QPointF q = G::paraLocal(*_vagaInicial, ponto);
        v.largura = std::max(G::encaixar(2 * std::abs(q.x())), G::ladoMinimo);
        v.altura = std::max(G::encaixar(2 * std::abs(q.y())), G::ladoMinimo);
        break;
    }
    case Arraste::mover: {
        const QPointF c = G::limitarAoCanvas(G::centro(*_vagaInicial) + (ponto - *_inicioArraste));
        v.x = G::encaixar(c.x());
        v.y = G::encaixar(c.y());
        break;
    }
    case Arraste::nenhum:
        return;
    }
    rascunho().definir(v);
}

QFuture<Desfecho> PlantaViewModel::finalizarArraste() {
    // Both ends of the gesture are copied before the state is cleared, so the drag is over
    // whatever happens next. A call without a started drag leaves the draft alone, since it may
    // belong to a save still running.
    const std::optional<Vaga> r = rascunho().valor();
    const std::optional<Vaga> inicial = _vagaInicial;
    _arraste = Arraste::nenhum;
    _inicioArraste.reset();
    _vagaInicial.reset();
    if (!r || !inicial)
        return desfechoPronto(nadaFeito());
    const bool mudou = r->x != inicial->x || r->y != inicial->y || r->largura != inicial->largura ||
                       r->altura != inicial->altura;
    // Covers a drag that returned to its start and one during which another action began; in both
    // the draft is dropped and the stored spot shows again.
    if (!mudou || _acao.ocupada()) {
        rascunho().definir(std::nullopt);
        return desfechoPronto(nadaFeito());
    }
    return _acao.executar([this, alterada = *r]() -> QCoro::Task<void> {
        std::exception_ptr falha;
        try {
            co_await _salvar(alterada);
        } catch (const Interrompida&) {
            throw;
        } catch (...) {
            falha = std::current_exception();
        }
        // The provisional spot stayed on screen until the save ended; now the
        // stored one (or the one put back after a failure) shows.
        rascunho().definir(std::nullopt);
        if (falha)
            std::rethrow_exception(falha);
    });
}

// ---- saving -------------------------------------------------------------------

QCoro::Task<void> PlantaViewModel::_salvar(Vaga alterada) {
    // Draws the change before it is stored, so the plan responds at once. An id no longer in the
    // list changes nothing here, but the write is still attempted.
    QList<Vaga> lista = _listaVagas.value_or(QList<Vaga>());
    for (Vaga& v : lista) {
        if (v.id == alterada.id)
            v = alterada;
    }
    _listaVagas = lista;
    _recalcular();

    std::exception_ptr falha;
    try {
        QFuture<Vaga> salva = _vagaDao.atualizar(alterada, _autorId());
        co_await aguardar(salva);
        co_return;
    } catch (const Interrompida&) {
        // An interruption is passed on at once, with no further use of this object's state. This
        // handler must stay ahead of the general one, which would treat it as a failed save.
        throw;
    } catch (...) {
        // The error is kept for later because C++ does not allow co_await inside a catch block,
        // and the reload below has to wait. Reading the list again also keeps other changes stored
        // in the meantime.
        falha = std::current_exception();
    }
    // The change was already drawn: put the stored spots back.
    try {
        QFuture<QList<Vaga>> leitura = _vagaDao.listarPorEstacionamento(_loteId());
        QList<Vaga> guardadas = co_await aguardar(leitura);
        _listaVagas = std::move(guardadas);
        _recalcular();
    } catch (const Interrompida&) {
        throw;
    } catch (...) {
        // The save's failure is the one to report.
    }
    std::rethrow_exception(falha);
}

// Shared start of the edits on the selected spot. The edit receives a copy taken at the time of
// the call, so a later change of selection does not redirect it to another spot.
QFuture<Desfecho> PlantaViewModel::_editar(std::function<QCoro::Task<void>(Vaga)> edicao) {
    const auto s = selecionada();
    if (!s)
        return desfechoPronto(nadaFeito());
    return _acao.executar([edicao = std::move(edicao), vaga = s->vaga]() { return edicao(vaga); });
}

QFuture<Desfecho> PlantaViewModel::girar(double graus) {
    return _editar([this, graus](Vaga v) {
        v.rotacao = G::normalizarGraus(v.rotacao + graus);
        return _salvar(v);
    });
}

QFuture<Desfecho> PlantaViewModel::alterarCategoria(CategoriaVaga categoria) {
    const auto s = selecionada();
    // Choosing the value it already has writes nothing; `alterarTipo` follows the same rule.
    if (!s || s->vaga.categoria == categoria)
        return desfechoPronto(nadaFeito());
    return _editar([this, categoria](Vaga v) {
        v.categoria = categoria;
        return _salvar(v);
    });
}

QFuture<Desfecho> PlantaViewModel::alterarCategoriaQml(int categoria) {
    const auto c = membroDeIndice<CategoriaVaga>(categoria);
    return c ? alterarCategoria(*c) : desfechoPronto(nadaFeito());
}

QFuture<Desfecho> PlantaViewModel::alterarTipo(TipoVeiculo tipo) {
    const auto s = selecionada();
    if (!s || s->vaga.tipo == tipo)
        return desfechoPronto(nadaFeito());
    return _editar([this, tipo](Vaga v) {
        v.tipo = tipo;
        // A change of type also sets the size to that type's default, replacing any resizing done
        // by hand. Position and rotation stay.
        v.largura = largura(tipo);
        v.altura = altura(tipo);
        return _salvar(v);
    });
}

QFuture<Desfecho> PlantaViewModel::alterarTipoQml(int tipo) {
    const auto t = membroDeIndice<TipoVeiculo>(tipo);
    return t ? alterarTipo(*t) : desfechoPronto(nadaFeito());
}

QFuture<Desfecho> PlantaViewModel::salvarIdentificador() {
    const auto s = selecionada();
    // Compared after trimming and upper-casing, so typing " a12 " for a spot already called A12
    // saves nothing.
    const QString novo = identificador().texto().trimmed().toUpper();
    if (!s || novo == s->vaga.identificador)
        return desfechoPronto(nadaFeito());
    return _editar([this, novo](Vaga v) -> QCoro::Task<void> {
        const QString anterior = v.identificador;
        v.identificador = novo;
        std::exception_ptr falha;
        try {
            co_await _salvar(v);
        } catch (const Interrompida&) {
            throw;
        } catch (...) {
            falha = std::current_exception();
        }
        // Unless another spot was selected meanwhile: its field is its own.
        if (selecionadaId().valor() == v.id)
            identificador().definirTexto(falha ? anterior : novo);
        if (falha)
            std::rethrow_exception(falha);
    });
}

QFuture<Desfecho> PlantaViewModel::alternarBloqueio() {
    const auto s = selecionada();
    if (!s)
        return desfechoPronto(nadaFeito());
    const bool ocupada = s->estado == EstadoVaga::ocupada;
    return _editar([this, ocupada](Vaga v) -> QCoro::Task<void> {
        // Thrown inside the action, not answered with `nadaFeito`, so that the user gets the
        // reason as a notice.
        if (ocupada)
            throw RegraNegocioException(
                QStringLiteral("Vaga ocupada não pode ser bloqueada. Registre a saída antes."));
        v.bloqueada = !v.bloqueada;
        co_await _salvar(v);
        // `v` already holds the new state here, and the notice appears only after the save has
        // succeeded.
        _messenger.sucesso((v.bloqueada ? QStringLiteral("Vaga %1 bloqueada.")
                                        : QStringLiteral("Vaga %1 desbloqueada."))
                               .arg(v.identificador));
    });
}

QFuture<Desfecho> PlantaViewModel::duplicarSelecionada() {
    return _editar([this](Vaga v) -> QCoro::Task<void> {
        // The copy takes over type, size and rotation. Category and blocked state are not passed
        // to `_criar`, so they take the defaults of a new spot.
        const QString identificador = G::sucessor(v.identificador, _identificadores());
        co_await _criar(G::limitarAoCanvas(G::centroDuplicata(v)), identificador, v.tipo, v.largura,
                        v.altura, v.rotacao);
    });
}

QFuture<Desfecho> PlantaViewModel::excluirSelecionada() {
    return _editar([this](Vaga v) -> QCoro::Task<void> {
        QFuture<void> remocao = _vagaDao.remover(v.id, _autorId());
        co_await aguardar(remocao);
        // Checked after the wait, because the user may have selected another spot by then. The
        // spot list is not touched here; the removed spot leaves the plan when the stream reports
        // it.
        if (selecionadaId().valor() == v.id)
            _limparSelecao();
        _messenger.sucesso(QStringLiteral("Vaga %1 excluída.").arg(v.identificador));
    });
}

// ---- new spots ----------------------------------------------------------------

QStringList PlantaViewModel::_identificadores() const {
    QStringList ids;
    for (const Vaga& v : _listaVagas.value_or(QList<Vaga>()))
        ids << v.identificador;
    return ids;
}

QCoro::Task<Vaga> PlantaViewModel::_criar(QPointF centro, QString identificador, TipoVeiculo tipo,
                                          double largura, double altura, double rotacao) {
    // The parameters are taken by value because a coroutine may resume after its caller's
    // temporaries are gone.
    QFuture<Vaga> criacao = _vagaDao.criar(_autorId(), _loteId(),
                                           NovaVaga{.identificador = identificador,
                                                    .tipo = tipo,
                                                    .x = G::encaixar(centro.x()),
                                                    .y = G::encaixar(centro.y()),
                                                    .largura = largura,
                                                    .altura = altura,
                                                    .rotacao = rotacao});
    Vaga nova = co_await aguardar(criacao);
    QList<Vaga> lista = _listaVagas.value_or(QList<Vaga>());
    // The spot stream may have brought it already.
    const auto mesma =
        std::find_if(lista.begin(), lista.end(), [&](const Vaga& v) { return v.id == nova.id; });
    if (mesma != lista.end())
        *mesma = nova;
    else
        lista.append(nova);
    _listaVagas = std::move(lista);
    // Recalculates before selecting, so that whoever reacts to the selection already finds the new
    // spot in the occupancy.
    _recalcular();
    _selecionar(nova);
    co_return nova;
}

QFuture<Desfecho> PlantaViewModel::adicionarVaga(TipoVeiculo tipo) {
    return _acao.executar([this, tipo]() -> QCoro::Task<void> {
        // The position and the identifier are worked out when the action runs, from the view and
        // the spots at that moment.
        co_await _criar(centroVisivel(),
                        G::proximoIdentificador(baseIdentificador(tipo), _identificadores()), tipo,
                        largura(tipo), altura(tipo), 0);
    });
}

QFuture<Desfecho> PlantaViewModel::adicionarVagaQml(int tipo) {
    const auto t = membroDeIndice<TipoVeiculo>(tipo);
    return t ? adicionarVaga(*t) : desfechoPronto(nadaFeito());
}

void PlantaViewModel::prepararLote() {
    loteQuantidade().definirTexto(QStringLiteral("10"));
    loteTipo().definir(int(TipoVeiculo::carro));
}

void PlantaViewModel::definirLoteTipo(int tipo) {
    if (membroDeIndice<TipoVeiculo>(tipo))
        loteTipo().definir(tipo);
}

QFuture<Desfecho> PlantaViewModel::adicionarVarias() {
    bool numero = false;
    // Text that is not a number, is empty or overflows an int, such as "99999999999", counts as 0.
    // It then fails the range check inside the action and is reported like any other quantity out
    // of range.
    int quantidade = loteQuantidade().texto().trimmed().toInt(&numero);
    if (!numero)
        quantidade = 0;
    const TipoVeiculo tipo =
        membroDeIndice<TipoVeiculo>(loteTipo().valor()).value_or(TipoVeiculo::carro);
    return _acao.executar([this, quantidade, tipo]() -> QCoro::Task<void> {
        if (quantidade < G::loteMinimo || quantidade > G::loteMaximo)
            throw RegraNegocioException(QStringLiteral("Informe de 1 a 200 vagas."));
        const QList<QPointF> centros =
            G::fileiras(quantidade, {largura(tipo), altura(tipo)}, centroVisivel());
        // Grows with each spot created, because `_listaVagas` is not updated by this loop; without
        // it the same identifier could be proposed again.
        QStringList tomados = _identificadores();
        QList<Vaga> criadas;
        std::exception_ptr falha;
        for (const QPointF& c : centros) {
            const QString identificador = G::proximoIdentificador(baseIdentificador(tipo), tomados);
            try {
                QFuture<Vaga> criacao = _vagaDao.criar(_autorId(), _loteId(),
                                                       NovaVaga{.identificador = identificador,
                                                                .tipo = tipo,
                                                                .x = c.x(),
                                                                .y = c.y(),
                                                                .largura = largura(tipo),
                                                                .altura = altura(tipo)});
                Vaga nova = co_await aguardar(criacao);
                tomados << nova.identificador;
                criadas << std::move(nova);
            } catch (const Interrompida&) {
                throw;
            } catch (...) {
                falha = std::current_exception();
                // Stops at the first failure and goes on to publish what was created; the error is
                // rethrown at the end.
                break;
            }
        }
        if (!criadas.isEmpty()) {
            // The stream may already have delivered some of the new spots, so they are removed
            // first and the whole batch is appended once, in creation order. With A1, A2, A3
            // listed and A3, A4 created, the result is A1, A2, A3, A4.
            QSet<QString> ids;
            for (const Vaga& v : criadas)
                ids.insert(v.id);
            QList<Vaga> lista;
            for (const Vaga& v : _listaVagas.value_or(QList<Vaga>())) {
                if (!ids.contains(v.id))
                    lista << v;
            }
            lista << criadas;
            _listaVagas = std::move(lista);
            _recalcular();
            // Clears the selection and reframes the plan, since the new rows may reach beyond the
            // part on screen.
            _limparSelecao();
            enquadrar();
            const qsizetype n = criadas.size();
            _messenger.sucesso(
                n == 1 ? QStringLiteral("1 vaga criada (%1).").arg(criadas.first().identificador)
                       : QStringLiteral("%1 vagas criadas (%2 a %3).")
                             .arg(n)
                             .arg(criadas.first().identificador, criadas.last().identificador));
        }
        // A failure half way: the spots made so far stay, and the failure is
        // the notice left on screen.
        if (falha)
            std::rethrow_exception(falha);
    });
}

} // namespace vallora
