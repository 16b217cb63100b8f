#pragma once

// A watchdog of the GUI thread: a timer that ticks every few milliseconds
// and keeps the longest gap between two of its ticks, which is the longest
// time the event loop went without turning (an event handler, a page being
// made, a layout, a frame drawn on this thread). The gaps are kept per step
// of a run, and with each its longest gap's cause: the last thing the test
// did before it (`acao`: a tap on "salvar", keys typed), so a report says
// where the app held the thread and after what. The test's own
// work between two turns of the loop (a condition it waits on, a picture it
// takes) is left out with `Pausa`; the screen harness does that by itself
// (`HarnessTela::definirVigia`).
//
//     VigiaLaco vigia;
//     tela.definirVigia(&vigia);
//     vigia.etapa("entrada");
//     ...
//     std::cout << vigia.relatorio().toStdString();

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>
#include <algorithm>

namespace vallora::teste {

class VigiaLaco {
public:
    struct Etapa {
        QString nome;
        qint64 maiorMs = 0;
        // What the test had last done when the longest gap ended.
        QString depoisDe{};
    };

    explicit VigiaLaco(int intervaloMs = 5) {
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setInterval(intervaloMs);
        QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { tique(); });
        _relogio.start();
        _timer.start();
    }
    VigiaLaco(const VigiaLaco&) = delete;
    VigiaLaco& operator=(const VigiaLaco&) = delete;

    // The gaps from now on belong to the step `nome`.
    void etapa(const QString& nome) {
        _etapas.append({nome, 0});
        _acao.clear();
        _ultimo = _relogio.nsecsElapsed();
    }
    // The test's latest act within the step ("toque em salvar"): a gap
    // that follows is put down to it, until the next act.
    void acao(const QString& descricao) { _acao = descricao; }
    const QList<Etapa>& etapas() const { return _etapas; }

    // The longest gap of the run and its step.
    Etapa maior() const {
        Etapa m;
        for (const Etapa& e : _etapas) {
            if (e.maiorMs > m.maiorMs)
                m = e;
        }
        return m;
    }

    // One line per step: "  entrada: 42 ms (after toque em salvar)".
    QString relatorio() const {
        QString linhas;
        for (const Etapa& e : _etapas) {
            linhas += QStringLiteral("  %1: %2 ms").arg(e.nome).arg(e.maiorMs);
            if (!e.depoisDe.isEmpty())
                linhas += QStringLiteral(" (after %1)").arg(e.depoisDe);
            linhas += u'\n';
        }
        return linhas;
    }

    // While one lives, the thread's time is the test's: no gap is counted,
    // and the next one starts when the last pause ends.
    class Pausa {
    public:
        explicit Pausa(VigiaLaco* vigia)
            : _vigia(vigia) {
            if (_vigia != nullptr)
                ++_vigia->_pausas;
        }
        ~Pausa() {
            if (_vigia != nullptr && --_vigia->_pausas == 0)
                _vigia->_ultimo = _vigia->_relogio.nsecsElapsed();
        }
        Pausa(const Pausa&) = delete;
        Pausa& operator=(const Pausa&) = delete;

    private:
        VigiaLaco* _vigia;
    };

private:
    void tique() {
        const qint64 agora = _relogio.nsecsElapsed();
        if (_pausas == 0 && !_etapas.isEmpty()) {
            Etapa& atual = _etapas.last();
            const qint64 ms = (agora - _ultimo) / 1000000;
            if (ms > atual.maiorMs) {
                atual.maiorMs = ms;
                atual.depoisDe = _acao;
            }
        }
        _ultimo = agora;
    }

    QTimer _timer;
    QElapsedTimer _relogio;
    qint64 _ultimo = 0;
    int _pausas = 0;
    QString _acao;
    QList<Etapa> _etapas;
};

} // namespace vallora::teste
