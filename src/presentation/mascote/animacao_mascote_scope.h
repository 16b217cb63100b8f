#pragma once

// The animation level in force for every screen of one QML engine, exposed to
// QML as the singleton `AnimacaoMascoteScope`. It follows the stored
// preference and, while that is automatic, the system's reduce-motion setting.

#include <QtQml/qqmlregistration.h>
#include "presentation/mascote/nivel_animacao.h"
#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/shared/theme/preferencias_sistema.h"

#include <QObject>
#include <QPointer>

class QJSEngine;
class QQmlEngine;

namespace vallora {

class PreferenciaAnimacao;
class PreferenciasSistema;

class AnimacaoMascoteScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int nivel READ nivelInt NOTIFY nivelChanged)
    Q_PROPERTY(bool completo READ completo NOTIFY nivelChanged)
    Q_PROPERTY(bool mascoteVisivel READ mascoteVisivel NOTIFY nivelChanged)
    Q_PROPERTY(vallora::PreferenciaAnimacao* preferencia READ preferencia CONSTANT)

public:
    AnimacaoMascoteScope(PreferenciaAnimacao* preferencia, PreferenciasSistema* sistema,
                         QObject* parent = nullptr);

    NivelAnimacao nivel() const { return _nivel; }
    int nivelInt() const { return static_cast<int>(_nivel); }
    bool completo() const { return movimento::completo(_nivel); }
    bool mascoteVisivel() const { return movimento::mascoteVisivel(_nivel); }
    PreferenciaAnimacao* preferencia() const { return _preferencia; }

    Q_INVOKABLE int de(int duracaoMs) const { return movimento::de(_nivel, duracaoMs); }

    // The level in force around `objeto`: its engine's scope; without one,
    // `reduzido` when the system asks to reduce motion, else `completo`.
    static NivelAnimacao nivelDe(const QObject* objeto);
    static AnimacaoMascoteScope* instanciaDe(QQmlEngine* engine);
    // The QML singleton: the engine's installed scope (one without a stored
    // preference is installed when there is none).
    static AnimacaoMascoteScope* create(QQmlEngine* engine, QJSEngine*);
    static void instalar(QQmlEngine* engine, AnimacaoMascoteScope* scope);
    // The system settings read where no scope is installed (may be null).
    static void definirSistemaPadrao(PreferenciasSistema* sistema);

signals:
    void nivelChanged();

private:
    void _recalcular();

    QPointer<PreferenciaAnimacao> _preferencia;
    QPointer<PreferenciasSistema> _sistema;
    NivelAnimacao _nivel = NivelAnimacao::completo;
};

} // namespace vallora
