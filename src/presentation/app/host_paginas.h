#pragma once

// What the QML page host (HostDePaginas.qml) reads of the router: the pages
// as a list model by entry id, what each page's content is (a screen built by
// its route or one of the router's own pages), the current location, and the
// back action of the top bars and of the back key.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vallora {

class PathCharterRouter;
class RouterPagesModel;

class HostPaginas : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela raiz")
    Q_PROPERTY(QObject* modelo READ modelo CONSTANT)
    Q_PROPERTY(QString rotaAtual READ rotaAtual NOTIFY rotaAtualChanged)
    Q_PROPERTY(bool podeVoltar READ podeVoltar NOTIFY rotaAtualChanged)

public:
    explicit HostPaginas(PathCharterRouter* router, QObject* parent = nullptr);
    ~HostPaginas() override;

    QObject* modelo() const;
    RouterPagesModel* modeloPaginas() const { return _modelo; }
    // The top page's location (its name), empty while there is no page.
    QString rotaAtual() const;
    bool podeVoltar() const;
    // Every top location since this host was made, in order (a location
    // repeated in a row counts once).
    const QStringList& rotasVistas() const { return _rotasVistas; }

    // A screen built by its route: {"componente": url, "propriedades": map};
    // an empty map for anything else.
    Q_INVOKABLE QVariantMap paginaDe(QObject* conteudo) const;
    // True for the router's own pages (loading, not found, ...).
    Q_INVOKABLE bool ehPaginaDeRoteamento(QObject* conteudo) const;
    // The action of a routing page ("Tentar de novo").
    Q_INVOKABLE void agir(QObject* paginaDeRoteamento);
    // Pops the top page; false at the bottom page.
    Q_INVOKABLE bool voltar();

signals:
    void rotaAtualChanged();

private:
    QPointer<PathCharterRouter> _router;
    RouterPagesModel* _modelo = nullptr;
    QString _ultimaRota;
    QStringList _rotasVistas;
};

} // namespace vallora
