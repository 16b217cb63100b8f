/*
 * Works out the animation level from the stored preference and the system's reduce-motion setting,
 * and recomputes it when either one signals a change. The scope is kept in a dynamic property of
 * its engine, so code that holds just a QObject can reach it through nivelDe. One settings
 * pointer, shared by the whole process, answers for objects whose engine has no scope.
 */
#include "presentation/mascote/animacao_mascote_scope.h"

#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/shared/theme/preferencias_sistema.h"

#include <QQmlEngine>

namespace vallora {

namespace {

constexpr auto propriedadeScope = "_valloraAnimacaoMascoteScope";
// Becomes null by itself when the settings object is destroyed; nivelDe then answers `completo`.
QPointer<PreferenciasSistema> sistemaPadrao;

} // namespace

AnimacaoMascoteScope::AnimacaoMascoteScope(PreferenciaAnimacao* preferencia,
                                           PreferenciasSistema* sistema, QObject* parent)
    : QObject(parent)
    , _preferencia(preferencia)
    , _sistema(sistema) {
    if (preferencia != nullptr)
        connect(preferencia, &PreferenciaAnimacao::valorChanged, this,
                &AnimacaoMascoteScope::_recalcular);
    if (sistema != nullptr)
        connect(sistema, &PreferenciasSistema::reduzirMovimentoChanged, this,
                &AnimacaoMascoteScope::_recalcular);
    _recalcular();
}

void AnimacaoMascoteScope::_recalcular() {
    const bool reduz = _sistema && _sistema->reduzirMovimento();
    const NivelAnimacao novo = _preferencia
                                   ? _preferencia->efetivo(reduz)
                                   : (reduz ? NivelAnimacao::reduzido : NivelAnimacao::completo);
    // Either source can signal without moving the result, so nivelChanged is held back unless the
    // level differs.
    if (novo == _nivel)
        return;
    _nivel = novo;
    emit nivelChanged();
}

NivelAnimacao AnimacaoMascoteScope::nivelDe(const QObject* objeto) {
    if (objeto != nullptr) {
        if (auto* scope = instanciaDe(qmlEngine(objeto)))
            return scope->nivel();
    }
    return sistemaPadrao && sistemaPadrao->reduzirMovimento() ? NivelAnimacao::reduzido
                                                              : NivelAnimacao::completo;
}

AnimacaoMascoteScope* AnimacaoMascoteScope::instanciaDe(QQmlEngine* engine) {
    if (engine == nullptr)
        return nullptr;
    return qobject_cast<AnimacaoMascoteScope*>(
        engine->property(propriedadeScope).value<QObject*>());
}

void AnimacaoMascoteScope::instalar(QQmlEngine* engine, AnimacaoMascoteScope* scope) {
    engine->setProperty(propriedadeScope, QVariant::fromValue(static_cast<QObject*>(scope)));
}

void AnimacaoMascoteScope::definirSistemaPadrao(PreferenciasSistema* sistema) {
    sistemaPadrao = sistema;
}

AnimacaoMascoteScope* AnimacaoMascoteScope::create(QQmlEngine* engine, QJSEngine*) {
    AnimacaoMascoteScope* scope = instanciaDe(engine);
    if (scope == nullptr) {
        scope = new AnimacaoMascoteScope(nullptr, nullptr, engine);
        // Installing it makes nivelDe and later calls find this same object instead of creating
        // another.
        instalar(engine, scope);
    }
    // QML would otherwise take ownership of what a singleton's create returns and could delete a
    // scope that belongs to C++.
    QQmlEngine::setObjectOwnership(scope, QQmlEngine::CppOwnership);
    return scope;
}

} // namespace vallora
