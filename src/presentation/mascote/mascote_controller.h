/*
 * Turns requests for a mood or a gesture into signals, on which MascoteItem starts its animations.
 * The object holds no timing and does not know whether a gesture was really played: the listener
 * may ignore one, and the counter has still moved.
 */
#pragma once

// One mascot's mood and gesture counters. A change of a counter plays its
// gesture once; the app moves only the wave counter (`acenar`).

#include <QtQml/qqmlregistration.h>
#include "presentation/mascote/nivel_animacao.h"

#include <QObject>

namespace vallora {

class MascoteController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pelo mascote")
    Q_PROPERTY(int estado READ estadoInt NOTIFY estadoChanged)
    Q_PROPERTY(int aceno READ aceno NOTIFY acenoChanged)
    Q_PROPERTY(int apontar READ apontar NOTIFY apontarChanged)
    Q_PROPERTY(int piscada READ piscada NOTIFY piscadaChanged)

public:
    explicit MascoteController(MascoteEstado inicial, QObject* parent = nullptr)
        : QObject(parent)
        , _estado(inicial) {}

    MascoteEstado estado() const { return _estado; }
    int estadoInt() const { return static_cast<int>(_estado); }
    int aceno() const { return _aceno; }
    int apontar() const { return _apontar; }
    int piscada() const { return _piscada; }

    // Emits on each call, even while a wave is running; the listener decides whether to restart
    // it.
    Q_INVOKABLE void acenar() {
        ++_aceno;
        emit acenoChanged();
    }
    void apontarUmaVez() {
        ++_apontar;
        emit apontarChanged();
    }
    void piscar() {
        ++_piscada;
        emit piscadaChanged();
    }
    // Setting the same mood again is silent. The new value is stored before the signal, so a slot
    // that calls estado() reads the new mood.
    void definir(MascoteEstado estado) {
        if (estado == _estado)
            return;
        _estado = estado;
        emit estadoChanged();
    }

signals:
    void estadoChanged();
    void acenoChanged();
    void apontarChanged();
    void piscadaChanged();

private:
    MascoteEstado _estado;
    int _aceno = 0;
    int _apontar = 0;
    int _piscada = 0;
};

} // namespace vallora
