/*
 * Drives the mascot: animations and timers hold the movement, entrada() gathers their current
 * values, and paint() hands them to the painter. Gestures go through the controller, whose signals
 * come back to the slots that start the animations. The controller exists from componentComplete
 * onwards, so these slots depend on that call. Level and pause meet in _sincronizar, which starts
 * or stops the resting loop and the blink timer.
 */
#include "presentation/mascote/mascote_item.h"

#include "presentation/mascote/animacao_mascote_scope.h"
#include "presentation/mascote/mascote_controller.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace vallora {

namespace {

double valor(const QVariantAnimation* a) {
    return a->currentValue().toDouble();
}

} // namespace

std::mt19937& MascoteItem::_aleatorio() {
    // One generator for all mascots, seeded once, so that several on screen do not blink in step.
    static std::mt19937 gerador{std::random_device{}()};
    return gerador;
}

MascoteItem::MascoteItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(_tamanho, _tamanho);
    _repouso = _nova(repousoMs);
    _repouso->setLoopCount(-1);
    _aceno = _nova(acenoMs);
    _apontar = _nova(apontarMs);
    _piscada = _nova(piscadaMs);
    _pulo = _nova(puloMs);
    _timerPiscada = new QTimer(this);
    _timerPiscada->setSingleShot(true);
    connect(_timerPiscada, &QTimer::timeout, this, [this] {
        // The timer is single-shot and each blink arms the next one. Leaving here without arming
        // ends the chain until _sincronizar starts it again.
        if (!movimento::completo(_nivel))
            return;
        if (_ativo()) {
            _controle->piscar();
            _agendarPiscada();
        }
    });
    _timerApontar = new QTimer(this);
    _timerApontar->setSingleShot(true);
    _timerApontar->setInterval(retornoApontarMs);
    // Lowers the arm again 1500 ms after the last pointing began; pointing once more restarts the
    // wait.
    connect(_timerApontar, &QTimer::timeout, this, [this] { _correr(_apontar, 0, apontarMs); });
    // A painted wave ends back at rest, not at the wave's last value.
    connect(_aceno, &QVariantAnimation::finished, this, [this] { update(); });
}

MascoteItem::~MascoteItem() = default;

QVariantAnimation* MascoteItem::_nova(int duracao) {
    auto* a = new QVariantAnimation(this);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setDuration(duracao);
    connect(a, &QVariantAnimation::valueChanged, this, [this] { update(); });
    return a;
}

// Moves an animation from wherever it stands to `ate`, so that turning back midway does not jump.
// The value is read first because the calls below change it. The duration is not shortened: going
// from 0.5 to 0 still takes the full `duracao`.
void MascoteItem::_correr(QVariantAnimation* a, double ate, int duracao) {
    const double de = valor(a);
    a->stop();
    a->setStartValue(de);
    a->setEndValue(ate);
    a->setDuration(duracao);
    a->start();
}

void MascoteItem::setTamanho(qreal tamanho) {
    if (qFuzzyCompare(tamanho, _tamanho))
        return;
    _tamanho = tamanho;
    // While off, the implicit size stays at zero; aplicarNivel uses the stored size when the level
    // comes back.
    if (_nivel != NivelAnimacao::desligado)
        setImplicitSize(_tamanho, _tamanho);
    emit tamanhoChanged();
}

void MascoteItem::setEstadoInt(int estado) {
    // Out-of-range numbers from QML go to the nearest mood: 7 becomes 4 and -1 becomes 0.
    const auto novo = static_cast<MascoteEstado>(std::clamp(estado, 0, 4));
    if (novo == _estado)
        return;
    _estado = novo;
    emit estadoChanged();
    // Before componentComplete there is no controller; the stored mood is then passed to its
    // constructor.
    if (_controle != nullptr)
        _controle->definir(novo);
}

void MascoteItem::componentComplete() {
    QQuickPaintedItem::componentComplete();
    _controle = new MascoteController(_estado, this);
    _ultimoEstado = _controle->estado();
    connect(_controle, &MascoteController::estadoChanged, this, &MascoteItem::_aoMudarEstado);
    connect(_controle, &MascoteController::acenoChanged, this, &MascoteItem::_acenar);
    connect(_controle, &MascoteController::apontarChanged, this, &MascoteItem::_apontarAgora);
    connect(_controle, &MascoteController::piscadaChanged, this, &MascoteItem::_piscarAgora);
    if (qGuiApp != nullptr) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) { definirPausado(s != Qt::ApplicationActive); });
    }
    if (auto* scope = AnimacaoMascoteScope::instanciaDe(qmlEngine(this))) {
        connect(scope, &AnimacaoMascoteScope::nivelChanged, this,
                [this, scope] { aplicarNivel(scope->nivel()); });
    }
    _iniciado = true;
    const NivelAnimacao n = AnimacaoMascoteScope::nivelDe(this);
    // Starts from a level that differs from `n`, so that aplicarNivel sees a change and emits
    // nivelChanged even when `n` is the field's default. `_iniciado` has to be true by now, or
    // _sincronizar would do nothing.
    _nivel = n == NivelAnimacao::completo ? NivelAnimacao::reduzido : NivelAnimacao::completo;
    aplicarNivel(n);

    if (_acenarAoAbrir || _pularAoAbrir) {
        if (QQuickWindow* w = window()) {
            // frameSwapped may be emitted on the render thread: the queued connection brings the
            // call to this item's thread, and the single shot keeps later frames from repeating
            // it.
            connect(
                w, &QQuickWindow::frameSwapped, this, &MascoteItem::_aposPrimeiroQuadro,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        } else {
            QTimer::singleShot(0, this, &MascoteItem::_aposPrimeiroQuadro);
        }
    }
}

void MascoteItem::_aposPrimeiroQuadro() {
    if (_acenarAoAbrir)
        _controle->acenar();
    // The opening mood is not a change, so _aoMudarEstado never sees it and the jump is started
    // directly. _pular checks nothing itself, hence the conditions here.
    if (_pularAoAbrir &&
        (_controle->estado() == MascoteEstado::feliz ||
         _controle->estado() == MascoteEstado::preocupado) &&
        movimento::completo(_nivel) && !_pausado)
        _pular();
}

void MascoteItem::aplicarNivel(NivelAnimacao nivel) {
    // Nothing is left to do just when the level is the same and the resting loop runs. A repeated
    // still level passes through, but `mudou` keeps it from signalling again.
    if (nivel == _nivel && _repouso->state() == QAbstractAnimation::Running)
        return;
    const bool mudou = nivel != _nivel;
    _nivel = nivel;
    if (nivel == NivelAnimacao::desligado) {
        setImplicitSize(0, 0);
        setVisible(false);
    } else {
        setImplicitSize(_tamanho, _tamanho);
        setVisible(true);
    }
    if (mudou)
        emit nivelChanged();
    _sincronizar();
    update();
}

void MascoteItem::definirPausado(bool pausado) {
    if (pausado == _pausado)
        return;
    _pausado = pausado;
    _sincronizar();
}

bool MascoteItem::_ativo() const {
    return !_pausado;
}

// A pause stops the resting loop and the blink timer, while a wave or jump already under way plays
// to its end.
void MascoteItem::_sincronizar() {
    if (!_iniciado)
        return;
    if (movimento::completo(_nivel) && _ativo()) {
        if (_repouso->state() != QAbstractAnimation::Running)
            _repouso->start();
        _agendarPiscada();
        return;
    }
    _repouso->stop();
    _timerPiscada->stop();
    if (!movimento::completo(_nivel)) {
        for (QVariantAnimation* a : {_repouso, _aceno, _apontar, _piscada, _pulo}) {
            a->stop();
            a->setStartValue(0.0);
            a->setEndValue(0.0);
            a->setCurrentTime(0);
        }
        _timerApontar->stop();
    }
}

void MascoteItem::_agendarPiscada() {
    _timerPiscada->stop();
    std::uniform_int_distribution<int> extra(0, 1999);
    // The wait is 3000 to 4999 ms, drawn anew each time.
    _timerPiscada->start(3000 + extra(_aleatorio()));
}

void MascoteItem::_piscarAgora() {
    if (!movimento::completo(_nivel) || !_ativo() || _controle->estado() == MascoteEstado::dormindo)
        return;
    _piscada->stop();
    _piscada->setStartValue(0.0);
    _piscada->setEndValue(1.0);
    _piscada->setDuration(piscadaMs);
    // An interrupted blink never reached its end, so its one-shot connection may still be there;
    // left in place, the reopening would be started twice.
    disconnect(_piscada, &QVariantAnimation::finished, this, nullptr);
    connect(
        _piscada, &QVariantAnimation::finished, this,
        [this] {
            // The first run closes the eyes and this one opens them, 170 ms each, so a blink lasts
            // 340 ms. The one-shot connection is spent by then, and the reopening does not start
            // another.
            if (isVisible())
                _correr(_piscada, 0, piscadaMs);
        },
        Qt::SingleShotConnection);
    _piscada->start();
}

void MascoteItem::_acenar() {
    if (!movimento::completo(_nivel) || !_ativo())
        return;
    _aceno->stop();
    _aceno->setStartValue(0.0);
    _aceno->setEndValue(1.0);
    _aceno->start();
}

void MascoteItem::_apontarAgora() {
    if (!movimento::completo(_nivel) || !_ativo())
        return;
    // The arm goes out in 350 ms, holds until 1500 ms, and is back at about 1850 ms.
    _correr(_apontar, 1, apontarMs);
    _timerApontar->start();
}

void MascoteItem::_aoMudarEstado() {
    const MascoteEstado novo = _controle->estado();
    if ((novo == MascoteEstado::feliz || novo == MascoteEstado::preocupado) &&
        novo != _ultimoEstado && movimento::completo(_nivel) && _ativo())
        _pular();
    // Recorded even when no jump was allowed, so a mood that changed during a pause does not cause
    // a late jump.
    _ultimoEstado = novo;
    // With no animation running, nothing else would repaint the new mood.
    update();
}

void MascoteItem::_pular() {
    ++_pulosIniciados;
    _pulo->stop();
    _pulo->setStartValue(0.0);
    _pulo->setEndValue(1.0);
    _pulo->setDuration(puloMs);
    _pulo->start();
}

bool MascoteItem::respirando() const {
    return _repouso->state() == QAbstractAnimation::Running;
}

bool MascoteItem::piscadaAgendada() const {
    return _timerPiscada->isActive();
}

double MascoteItem::valorPulo() const {
    return valor(_pulo);
}

EntradaMascote MascoteItem::entrada() const {
    EntradaMascote e;
    e.estado = _controle != nullptr ? _controle->estado() : _estado;
    // Below full motion the movement fields keep their defaults and just the mood is passed on.
    if (!movimento::completo(_nivel))
        return e;
    const double velocidade = e.estado == MascoteEstado::dormindo ? 0.5 : 1.0;
    // One sine wave per loop: 1 at a quarter of the 4000 ms, -1 at three quarters. Despite its
    // name, `velocidade` scales the depth: asleep, the range is -0.5 to 0.5 over the same period.
    e.respiracao = std::sin(2 * std::numbers::pi * valor(_repouso)) * velocidade;
    e.piscada = valor(_piscada);
    e.apontar = valor(_apontar);
    e.pulo = valor(_pulo);
    // -1 means no wave. A finished animation keeps its last value, so the running state is what
    // tells the two apart.
    e.aceno = _aceno->state() == QAbstractAnimation::Running ? valor(_aceno) : -1;
    return e;
}

void MascoteItem::paint(QPainter* pintor) {
    if (_nivel == NivelAnimacao::desligado)
        return;
    pintarMascote(*pintor, size(), entrada());
}

} // namespace vallora
