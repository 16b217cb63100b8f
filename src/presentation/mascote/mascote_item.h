#pragma once

// The running mascot: breathes, blinks, waves and jumps at full motion; still
// below it; nothing at all when animations are off. The QML element `Mascote`
// wraps it.

#include <QtQml/qqmlregistration.h>
#include "presentation/mascote/mascote_controller.h"
#include "presentation/mascote/mascote_painter.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <random>

class QTimer;
class QVariantAnimation;

namespace vallora {

class MascoteController;

class MascoteItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(MascoteDesenho)
    Q_PROPERTY(qreal tamanho READ tamanho WRITE setTamanho NOTIFY tamanhoChanged)
    Q_PROPERTY(int estado READ estadoInt WRITE setEstadoInt NOTIFY estadoChanged)
    Q_PROPERTY(bool acenarAoAbrir MEMBER _acenarAoAbrir NOTIFY opcoesChanged)
    Q_PROPERTY(bool pularAoAbrir MEMBER _pularAoAbrir NOTIFY opcoesChanged)
    Q_PROPERTY(int nivel READ nivelInt NOTIFY nivelChanged)
    Q_PROPERTY(vallora::MascoteController* controle READ controle CONSTANT)

public:
    static constexpr int repousoMs = 4000;
    static constexpr int acenoMs = 1500;
    static constexpr int apontarMs = 350;
    static constexpr int piscadaMs = 170;
    static constexpr int puloMs = 900;
    static constexpr int retornoApontarMs = 1500;

    explicit MascoteItem(QQuickItem* parent = nullptr);
    ~MascoteItem() override;

    qreal tamanho() const { return _tamanho; }
    void setTamanho(qreal tamanho);
    int estadoInt() const { return static_cast<int>(_estado); }
    void setEstadoInt(int estado);
    NivelAnimacao nivel() const { return _nivel; }
    int nivelInt() const { return static_cast<int>(_nivel); }
    MascoteController* controle() const { return _controle; }

    // What the painter is given now.
    EntradaMascote entrada() const;
    void paint(QPainter* pintor) override;

    // The level and the app's life cycle as the mascot sees them (the engine's
    // scope and the application state call these; tests may too).
    void aplicarNivel(NivelAnimacao nivel);
    void definirPausado(bool pausado);

    // State for tests.
    bool respirando() const;
    bool piscadaAgendada() const;
    double valorPulo() const;
    int pulosIniciados() const { return _pulosIniciados; }

signals:
    void tamanhoChanged();
    void estadoChanged();
    void opcoesChanged();
    void nivelChanged();

protected:
    void componentComplete() override;

private:
    void _aposPrimeiroQuadro();
    void _sincronizar();
    void _agendarPiscada();
    void _piscarAgora();
    void _acenar();
    void _apontarAgora();
    void _aoMudarEstado();
    void _pular();
    bool _ativo() const;
    QVariantAnimation* _nova(int duracao);
    void _correr(QVariantAnimation* a, double ate, int duracao);

    qreal _tamanho = 72;
    MascoteEstado _estado = MascoteEstado::neutro;
    bool _acenarAoAbrir = false;
    bool _pularAoAbrir = false;

    MascoteController* _controle = nullptr;
    QVariantAnimation* _repouso = nullptr;
    QVariantAnimation* _aceno = nullptr;
    QVariantAnimation* _apontar = nullptr;
    QVariantAnimation* _piscada = nullptr;
    QVariantAnimation* _pulo = nullptr;
    QTimer* _timerPiscada = nullptr;
    QTimer* _timerApontar = nullptr;
    NivelAnimacao _nivel = NivelAnimacao::completo;
    bool _pausado = false;
    MascoteEstado _ultimoEstado = MascoteEstado::neutro;
    bool _iniciado = false;
    int _pulosIniciados = 0;

    static std::mt19937& _aleatorio();
};

} // namespace vallora
