/*
 * Builds a page from its URL with a view model as initial property, gives it a 400 by 800 window
 * and lets tests look up items by object name. Everything happens in the constructor, so a failed
 * load shows only as a null raiz plus text in avisos.
 */
#pragma once

// Loading a screen's page in a window with the shell's engine, collecting
// every QML warning it prints.

#include "presentation/app_qml.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace vallora::teste {

class PaginaCarregada {
public:
    PaginaCarregada(const QString& url, QObject* viewModel,
                    PreferenciaAnimacao* preferencia = nullptr,
                    PreferenciasSistema* sistema = nullptr) {
        prepararEngine(engine, preferencia, sistema);
        // Connected before the component exists, so warnings raised while the page is being
        // created are caught too.
        QObject::connect(&engine, &QQmlEngine::warnings, &engine,
                         [this](const QList<QQmlError>& erros) {
                             for (const auto& e : erros)
                                 avisos << e.toString();
                         });
        janela.resize(400, 800);
        QQmlComponent c(&engine, QUrl(url));
        QObject* o = c.isReady() ? c.createWithInitialProperties(
                                       {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)}})
                                 : nullptr;
        // Read after creation, so both compile errors and creation errors are included.
        for (const auto& e : c.errors())
            avisos << e.toString();
        raiz.reset(qobject_cast<QQuickItem*>(o));
        if (raiz) {
            // Sets only the visual parent; raiz still owns the item.
            raiz->setParentItem(janela.contentItem());
            raiz->setSize(QSizeF(400, 800));
        }
        janela.show();
    }
    // Members die in reverse order, avisos first. Dropping the page here keeps the list alive for
    // warnings emitted during teardown.
    ~PaginaCarregada() { raiz.reset(); }

    void redimensionar(QSize tamanho) {
        janela.resize(tamanho);
        // The root does not follow the window's size by itself.
        if (raiz)
            raiz->setSize(QSizeF(tamanho));
    }

    // By object name, in the visual tree (a Repeater's rows are not QObject
    // children of their column).
    QQuickItem* item(const char* nome) const { return raiz ? buscar(raiz.get(), nome) : nullptr; }
    // Depth-first, parent before children: with duplicate names the first in that order wins. The
    // starting item must not be null.
    static QQuickItem* buscar(QQuickItem* de, const char* nome) {
        if (de->objectName() == QLatin1String(nome))
            return de;
        for (QQuickItem* filho : de->childItems()) {
            if (QQuickItem* achado = buscar(filho, nome))
                return achado;
        }
        return nullptr;
    }
    // Visible on screen: the item and every ancestor.
    bool visivel(const char* nome) const {
        QQuickItem* i = item(nome);
        // isVisible() already reflects the ancestors; opacity() is the item's own value.
        return i != nullptr && i->isVisible() && i->opacity() > 0;
    }

    QQmlEngine engine;
    QQuickWindow janela;
    std::unique_ptr<QQuickItem> raiz;
    QStringList avisos;
};

} // namespace vallora::teste
