#pragma once

// The tab handlers the bottom bar and the side rail call: a tab root goes to
// the chosen tab unless it is its own; a screen reached from a tab always goes
// to the chosen tab's root. Both replace the page stack (`ir`).

#include <QtQml/qqmlregistration.h>
#include "shared/navigation/aba_app.h"

#include <QObject>

namespace vallora {

class NavegadorComAnuncios;

class ManipuladorAbas : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    Q_PROPERTY(int aba READ abaInt CONSTANT)
    Q_PROPERTY(bool subtela READ subtela CONSTANT)

public:
    ManipuladorAbas(NavegadorComAnuncios& navegador, AbaApp propria, bool subtela,
                    QObject* parent = nullptr);

    int abaInt() const { return static_cast<int>(_propria); }
    bool subtela() const { return _subtela; }

    void selecionar(AbaApp aba);
    // The bars' callback: an AbaApp member as its integer.
    Q_INVOKABLE void selecionarQml(int aba);

private:
    NavegadorComAnuncios& _navegador;
    AbaApp _propria;
    bool _subtela;
};

} // namespace vallora
