#pragma once

#include "packages/layouts/device_type.h"

#include <QObject>
#include <QStringList>

namespace vallora {

// The layout switch as the QML side uses it: given the space the screen
// really gets, the whole window's orientation and the keys of its layouts (in
// map order, by name: "mobileVertical", "desktop"...), it names the key whose
// layout to show, and chooses again whenever any of them changes.
class SeletorLayout : public QObject {
    Q_OBJECT
    Q_PROPERTY(double largura READ largura WRITE definirLargura NOTIFY mudou)
    Q_PROPERTY(double altura READ altura WRITE definirAltura NOTIFY mudou)
    Q_PROPERTY(bool retrato READ retrato WRITE definirRetrato NOTIFY mudou)
    Q_PROPERTY(QStringList tipos READ tipos WRITE definirTipos NOTIFY mudou)
    Q_PROPERTY(QString deviceType READ deviceType NOTIFY mudou)
    Q_PROPERTY(QString escolhido READ escolhido NOTIFY mudou)

public:
    using QObject::QObject;

    double largura() const noexcept { return _largura; }
    double altura() const noexcept { return _altura; }
    bool retrato() const noexcept { return _retrato; }
    const QStringList& tipos() const noexcept { return _tipos; }
    void definirLargura(double v);
    void definirAltura(double v);
    void definirRetrato(bool v);
    void definirTipos(const QStringList& v);

    // The class of the space.
    QString deviceType() const;
    // The key to show; empty without (known) keys.
    QString escolhido() const;

    // The keys of `telasPorAparelho`: the three mobile ones, then the three
    // desktop ones.
    Q_INVOKABLE static QStringList tiposMobile();
    Q_INVOKABLE static QStringList tiposDesktop();

signals:
    void mudou();

private:
    double _largura = 0;
    double _altura = 0;
    bool _retrato = false;
    QStringList _tipos;
};

} // namespace vallora
