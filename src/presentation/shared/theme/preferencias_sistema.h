#pragma once

// What the operating system says about appearance: whether the user chose a
// dark look and whether they asked for less motion. Qt 6.4 offers neither, so
// each platform is read where it keeps the setting:
//   Windows  the registry value "AppsUseLightTheme" (0 = dark), polled, and
//            the client-area animation switch;
//   Linux    the desktop portal's "color-scheme" (1 = prefer dark) and GNOME's
//            "enable-animations", followed through the portal's change signal.
// The environment variables VALLORA_TEMA ("escuro" or "claro") and
// VALLORA_REDUZIR_MOVIMENTO ("1" or "0") take precedence, for screenshots and
// kiosks. Without any of these: light, full motion.

#include <QtQml/qqmlregistration.h>
#include <QObject>

#ifdef VALLORA_COM_DBUS
#include <QDBusVariant>
#endif

#include <optional>

class QTimer;

namespace vallora {

class PreferenciasSistema : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criadas pela raiz")
    Q_PROPERTY(bool escuro READ escuro NOTIFY escuroChanged)
    Q_PROPERTY(bool reduzirMovimento READ reduzirMovimento NOTIFY reduzirMovimentoChanged)

public:
    // `lerPlataforma` false leaves only the explicit values (tests).
    explicit PreferenciasSistema(bool lerPlataforma = true, QObject* parent = nullptr);

    bool escuro() const { return _escuro; }
    bool reduzirMovimento() const { return _reduzirMovimento; }

    // Sets the values as if the system had changed them.
    void definirEscuro(bool escuro);
    void definirReduzirMovimento(bool reduzir);

    // The parsed value of VALLORA_TEMA / VALLORA_REDUZIR_MOVIMENTO texts.
    static std::optional<bool> escuroDeTexto(const QString& texto);
    static std::optional<bool> reduzirDeTexto(const QString& texto);

signals:
    void escuroChanged();
    void reduzirMovimentoChanged();

private slots:
    void _releitura();
#ifdef VALLORA_COM_DBUS
    void _portalMudou(const QString& espaco, const QString& chave, const QDBusVariant& valor);
#endif

private:
    void _lerPortal();

    bool _escuro = false;
    bool _reduzirMovimento = false;
    bool _escuroFixo = false;
    bool _reduzirFixo = false;
    QTimer* _sondagem = nullptr;
};

} // namespace vallora
