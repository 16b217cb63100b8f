/*
 * Makes C++ types known to QML without touching their own headers. Each struct is an empty
 * carrier: its macros tell the type registration which foreign class is meant, under what name,
 * and whether QML may create it. The singleton classes at the end turn enumeration members into
 * constant integer properties, which `tipos_qml.cpp` compares with several of the C++
 * enumerations.
 */
#pragma once

// What the module Vallora.Nucleo registers beside the shell's own classes
// (which carry QML_ELEMENT themselves): the screen kit's types and the
// routing package's, as foreign types, and the shell's enumerations, whose
// members keep their lower-case names as constant properties of a singleton
// (`NivelAnimacao.completo`): QML reads enumeration keys only when they start
// with a capital letter.

#include "packages/layouts/seletor_layout.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/notificador.h"
#include "packages/view_model/view_model.h"
#include "packages/view_model/view_model_scope.h"
#include "path_charter/guards/route_gate.h"
#include "path_charter/routing/router_pages_model.h"
#include "path_charter/titles/routing_pages.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace vallora {

// ---- the kit ------------------------------------------------------------------

struct ViewModelQml {
    // The struct itself is never handed to QML; `QML_FOREIGN` redirects the registration to the
    // class it names. The text of `QML_UNCREATABLE` is the error shown when QML tries to
    // instantiate the type.
    Q_GADGET
    QML_FOREIGN(vallora::ViewModel)
    QML_NAMED_ELEMENT(ViewModel)
    QML_UNCREATABLE("Criado pela rota")
};

struct NotificadorQml {
    Q_GADGET
    QML_FOREIGN(vallora::NotificadorBase)
    QML_NAMED_ELEMENT(Notificador)
    QML_UNCREATABLE("Criado pelo view model")
};

struct ControladorTextoQml {
    Q_GADGET
    QML_FOREIGN(vallora::ControladorTexto)
    QML_NAMED_ELEMENT(ControladorTexto)
    QML_UNCREATABLE("Criado pelo view model")
};

// `BackupViewModel` exposes its three actions as `Acao*` properties, and QML needs this
// registration to know their members. They are fields of the view model and live no longer than it
// does.
struct AcaoQml {
    Q_GADGET
    QML_FOREIGN(vallora::Acao)
    QML_NAMED_ELEMENT(Acao)
    QML_UNCREATABLE("Criada pelo view model")
};

// The base is registered because a class template cannot be a meta-object type.
// `AuditoriaViewModel` hands out its `ModeloLista<EventoAuditoriaDetalhado>` through this base.
struct ModeloListaQml {
    Q_GADGET
    QML_FOREIGN(vallora::ModeloListaBase)
    QML_NAMED_ELEMENT(ModeloLista)
    QML_UNCREATABLE("Criado pelo view model")
};

// Anonymous: QML can use the properties of an object it receives but cannot write the type's name.
struct PaginaQml {
    Q_GADGET
    QML_FOREIGN(vallora::Pagina)
    QML_ANONYMOUS
};

// The one foreign type here that QML may create itself, so `SeletorLayout` has to keep a
// constructor that needs no arguments.
struct SeletorLayoutQml {
    Q_GADGET
    QML_FOREIGN(vallora::SeletorLayout)
    QML_NAMED_ELEMENT(SeletorLayout)
};

// ---- the routing package ---------------------------------------------------------

struct RouteGateQml {
    Q_GADGET
    QML_FOREIGN(vallora::RouteGate)
    QML_NAMED_ELEMENT(RouteGate)
    QML_UNCREATABLE("Criado pelo roteador")
};

struct RouterPagesModelQml {
    Q_GADGET
    QML_FOREIGN(vallora::RouterPagesModel)
    QML_NAMED_ELEMENT(RouterPagesModel)
    QML_UNCREATABLE("Criado pelo roteador")
};

// Without a name, as `PaginaQml`: reachable through other objects only.
struct RouteElementQml {
    Q_GADGET
    QML_FOREIGN(vallora::RouteElement)
    QML_ANONYMOUS
};

struct RoutingPageQml {
    Q_GADGET
    QML_FOREIGN(vallora::RoutingPage)
    QML_NAMED_ELEMENT(RoutingPage)
    QML_UNCREATABLE("Criada pelo roteador")
};

// ---- the enumerations ---------------------------------------------------------------

class NivelAnimacaoQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NivelAnimacao)
    QML_SINGLETON
    Q_PROPERTY(int automatico READ automatico CONSTANT)
    Q_PROPERTY(int completo READ completo CONSTANT)
    Q_PROPERTY(int reduzido READ reduzido CONSTANT)
    Q_PROPERTY(int desligado READ desligado CONSTANT)

public:
    using QObject::QObject;
    // Lies outside the 0 to 2 of the levels, so it cannot be taken for one of them. C++ code has
    // to handle -1 before converting the number to a `NivelAnimacao`.
    int automatico() const { return -1; }
    int completo() const { return 0; }
    int reduzido() const { return 1; }
    int desligado() const { return 2; }
};

// A new member touches three places: the enumeration, a property with its getter here, and the
// assertion in `tipos_qml.cpp`. The properties are `CONSTANT`, so bindings to them never need a
// change signal.
class MascoteEstadoQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MascoteEstado)
    QML_SINGLETON
    Q_PROPERTY(int neutro READ neutro CONSTANT)
    Q_PROPERTY(int feliz READ feliz CONSTANT)
    Q_PROPERTY(int atento READ atento CONSTANT)
    Q_PROPERTY(int preocupado READ preocupado CONSTANT)
    Q_PROPERTY(int dormindo READ dormindo CONSTANT)

public:
    using QObject::QObject;
    int neutro() const { return 0; }
    int feliz() const { return 1; }
    int atento() const { return 2; }
    int preocupado() const { return 3; }
    int dormindo() const { return 4; }
};

// QML sees plain integers: `TipoAviso.alerta` evaluates to 1. Changing a number here changes what
// every comparison against it means.
class TipoAvisoQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TipoAviso)
    QML_SINGLETON
    Q_PROPERTY(int erro READ erro CONSTANT)
    Q_PROPERTY(int alerta READ alerta CONSTANT)
    Q_PROPERTY(int reserva READ reserva CONSTANT)

public:
    using QObject::QObject;
    int erro() const { return 0; }
    int alerta() const { return 1; }
    int reserva() const { return 2; }
};

// The numbers follow the order of the `AbaApp` members. A tab inserted after `planta` would make
// `historico` 3 in C++ while this class still says 2, and the assertion would stop the build.
class AbaAppQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AbaApp)
    QML_SINGLETON
    Q_PROPERTY(int inicio READ inicio CONSTANT)
    Q_PROPERTY(int planta READ planta CONSTANT)
    Q_PROPERTY(int historico READ historico CONSTANT)
    Q_PROPERTY(int mais READ mais CONSTANT)

public:
    using QObject::QObject;
    int inicio() const { return 0; }
    int planta() const { return 1; }
    int historico() const { return 2; }
    int mais() const { return 3; }
};

} // namespace vallora
