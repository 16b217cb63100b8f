#pragma once

// One line per notifier of a view model. Each declaration makes:
//   - the notifier, owned by the view model, created on first use with its
//     initial value (and released by `dispose`);
//   - C++: `nome()` answers the notifier (`nome().valor()`,
//     `nome().definir(v)`);
//   - QML: the property `nome` holding the value (its NOTIFY signal
//     `nomeMudou`), except for VALLORA_ESTADO_INTERNO.
//
//     class PlacarViewModel : public ViewModel {
//         Q_OBJECT
//         VALLORA_ESTADO(bool, carregando, true)
//         VALLORA_ESTADO(QString, erro, {})
//         VALLORA_ESTADO_INTERNO(QList<Vaga>, vagas, {})   // C++ only
//         VALLORA_TEXTO(busca)                              // a text field
//     public:
//         ...
//
// The declarations leave the class in its `public:` section. A type with a
// comma in it needs an alias first (`using Mapa = QMap<QString, int>;`); the
// QML types (Q_PROPERTY) must be known to Qt's meta-type system.

#include "packages/view_model/notificador.h"

#include <type_traits>

// A notifier whose value QML reads as the property `nome`.
#define VALLORA_ESTADO(Tipo, nome, inicial)                                                      \
    Q_PROPERTY(Tipo nome READ nome##Valor NOTIFY nome##Mudou)                                    \
    VALLORA_ESTADO_INTERNO(Tipo, nome, inicial)                                                  \
    Tipo nome##Valor() { return nome().valor(); }

// A notifier for C++ only (its NOTIFY signal `nomeMudou` still exists, for
// the QML properties derived from it).
#define VALLORA_ESTADO_INTERNO(Tipo, nome, inicial)                                              \
public:                                                                                          \
    ::vallora::Notificador<Tipo>& nome() {                                                       \
        return *possuirAvisando(_##nome, &std::remove_pointer_t<decltype(this)>::nome##Mudou,   \
                                [&]() -> Tipo { return inicial; }());                            \
    }                                                                                            \
    Q_SIGNAL void nome##Mudou();                                                                 \
                                                                                                 \
private:                                                                                         \
    ::vallora::Notificador<Tipo>* _##nome = nullptr;                                             \
                                                                                                 \
public:

// A text field's text: QML reads and writes the property `nome`; C++ gets
// the `ControladorTexto` (`nome().texto()`).
#define VALLORA_TEXTO(nome)                                                                      \
    Q_PROPERTY(QString nome READ nome##Valor WRITE nome##Definir NOTIFY nome##Mudou)            \
                                                                                                 \
public:                                                                                          \
    ::vallora::ControladorTexto& nome() {                                                        \
        return *possuirAvisando(_##nome, &std::remove_pointer_t<decltype(this)>::nome##Mudou);  \
    }                                                                                            \
    QString nome##Valor() { return nome().texto(); }                                             \
    void nome##Definir(const QString& texto) { nome().definirTexto(texto); }                    \
    Q_SIGNAL void nome##Mudou();                                                                 \
                                                                                                 \
private:                                                                                         \
    ::vallora::ControladorTexto* _##nome = nullptr;                                              \
                                                                                                 \
public:
