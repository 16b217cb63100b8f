#pragma once

#include "packages/view_model/view_model.h"
#include "path_charter/routing/route_element.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace vallora {

// A page as the page host makes it: its QML component and the initial
// properties it is created with (the view model among them).
struct Pagina {
    Q_GADGET
    Q_PROPERTY(QUrl componente MEMBER componente)
    Q_PROPERTY(QVariantMap propriedades MEMBER propriedades)

public:
    QUrl componente;
    QVariantMap propriedades;

    friend bool operator==(const Pagina&, const Pagina&) = default;
};

// What a route builds: it creates its screen's view model once, on its first
// build, builds the page from it on every build, and disposes the view model
// when the page leaves the page stack for good.
class ViewModelScopeBase : public RouteElement {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModelObjeto NOTIFY construido)
    Q_PROPERTY(vallora::Pagina pagina READ pagina NOTIFY construido)

public:
    using RouteElement::RouteElement;
    ~ViewModelScopeBase() override;

    // Creates the view model on the first call and builds the page.
    Pagina build();
    const Pagina& pagina() const noexcept { return _pagina; }
    QObject* viewModelObjeto() const { return _viewModel; }

    void removido() override;
    bool removida() const noexcept { return _removida; }

signals:
    void construido();

protected:
    virtual ViewModel* criar() = 0;
    virtual Pagina construir(ViewModel& viewModel) = 0;

private:
    QPointer<ViewModel> _viewModel;
    Pagina _pagina;
    bool _removida = false;
};

template <typename T> class ViewModelScope : public ViewModelScopeBase {
public:
    using Criar = std::function<T*()>;
    using Construir = std::function<Pagina(T&)>;

    ViewModelScope(Criar criar, Construir construir, QObject* parent = nullptr)
        : ViewModelScopeBase(parent)
        , _criar(std::move(criar))
        , _construir(std::move(construir)) {}

    // A rebuild with new functions keeps the view model already made.
    void definirFuncoes(Criar criar, Construir construir) {
        _criar = std::move(criar);
        _construir = std::move(construir);
    }

    T* viewModel() const { return static_cast<T*>(viewModelObjeto()); }

protected:
    ViewModel* criar() override { return _criar(); }
    Pagina construir(ViewModel& viewModel) override {
        return _construir(static_cast<T&>(viewModel));
    }

private:
    Criar _criar;
    Construir _construir;
};

} // namespace vallora
