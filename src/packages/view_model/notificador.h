#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <utility>

namespace vallora {

// A value that a view model owns and a page reads (a change notifier). It is
// released once, by its view model; afterwards it keeps its last value and
// announces nothing.
class NotificadorBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valorVariant NOTIFY mudou)

public:
    using QObject::QObject;

    bool descartado() const noexcept { return _descartado; }
    virtual void dispose() { _descartado = true; }
    virtual QVariant valorVariant() const = 0;

signals:
    void mudou();

protected:
    void anunciar() {
        if (!_descartado)
            emit mudou();
    }

private:
    bool _descartado = false;
};

// A notifier of one value of type T; setting an equal value announces nothing.
template <typename T> class Notificador : public NotificadorBase {
public:
    explicit Notificador(T inicial = T{}, QObject* parent = nullptr)
        : NotificadorBase(parent)
        , _valor(std::move(inicial)) {}

    const T& valor() const noexcept { return _valor; }
    void definir(T valor) {
        if (descartado() || valor == _valor)
            return;
        _valor = std::move(valor);
        anunciar();
    }
    QVariant valorVariant() const override { return QVariant::fromValue(_valor); }

private:
    T _valor;
};

// The text of a text field, written by the page and read by the view model.
class ControladorTexto : public NotificadorBase {
    Q_OBJECT
    Q_PROPERTY(QString texto READ texto WRITE definirTexto NOTIFY mudou)

public:
    using NotificadorBase::NotificadorBase;

    const QString& texto() const noexcept { return _texto; }
    void definirTexto(const QString& texto) {
        if (descartado() || texto == _texto)
            return;
        _texto = texto;
        anunciar();
    }
    QVariant valorVariant() const override { return _texto; }

private:
    QString _texto;
};

} // namespace vallora
