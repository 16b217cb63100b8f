/*
 * Settles two yes/no values, dark look and reduced motion, from the environment first and the
 * platform second. A value found in the environment is marked fixed, and the platform paths test
 * that mark before they read or write. On Windows a timer repeats the reading; with D-Bus, one
 * asynchronous read per setting and the later change signals both end in `_portalMudou`. After
 * construction both values change only through the `definir` methods, which signal real changes
 * alone.
 */
#include "presentation/shared/theme/preferencias_sistema.h"

#include <QTimer>
#include <QtGlobal>

#ifdef VALLORA_COM_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

#ifdef Q_OS_WIN
#include <QSettings>
#include <windows.h>
#endif

namespace vallora {

namespace {

#ifdef VALLORA_COM_DBUS
constexpr auto servicoPortal = "org.freedesktop.portal.Desktop";
constexpr auto caminhoPortal = "/org/freedesktop/portal/desktop";
constexpr auto interfacePortal = "org.freedesktop.portal.Settings";

// The portal wraps the value in one or two variants depending on its version.
QVariant desembrulhar(QVariant v) {
    // The exact type test ends the loop at the first value that is not a `QDBusVariant`: a uint 1
    // wrapped twice takes two turns, a bare one none.
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}
#endif

} // namespace

// Unknown or empty text gives `nullopt`, not false, so the constructor can tell "not set" from
// "light". " Dark " is trimmed and lowered to "dark" and gives true.
std::optional<bool> PreferenciasSistema::escuroDeTexto(const QString& texto) {
    const QString t = texto.trimmed().toLower();
    if (t == u"escuro" || t == u"dark")
        return true;
    if (t == u"claro" || t == u"light")
        return false;
    return std::nullopt;
}

std::optional<bool> PreferenciasSistema::reduzirDeTexto(const QString& texto) {
    const QString t = texto.trimmed().toLower();
    // Lowering the case does not strip accents, which is why "nao" and "não" are both listed
    // below.
    if (t == u"1" || t == u"sim" || t == u"true")
        return true;
    if (t == u"0" || t == u"nao" || t == u"não" || t == u"false")
        return false;
    return std::nullopt;
}

PreferenciasSistema::PreferenciasSistema(bool lerPlataforma, QObject* parent)
    : QObject(parent) {
    if (!lerPlataforma)
        return;
    // Assigned directly, without a signal: nothing can be connected to an object still being
    // built.
    if (auto v = escuroDeTexto(qEnvironmentVariable("VALLORA_TEMA"))) {
        _escuro = *v;
        _escuroFixo = true;
    }
    if (auto v = reduzirDeTexto(qEnvironmentVariable("VALLORA_REDUZIR_MOVIMENTO"))) {
        _reduzirMovimento = *v;
        _reduzirFixo = true;
    }
    // With both values fixed, neither a timer nor a bus connection is needed.
    if (_escuroFixo && _reduzirFixo)
        return;
#ifdef Q_OS_WIN
    // Read once now, or the first values would wait for the first 2-second tick.
    _releitura();
    _sondagem = new QTimer(this);
    _sondagem->setInterval(2000);
    connect(_sondagem, &QTimer::timeout, this, &PreferenciasSistema::_releitura);
    _sondagem->start();
#elif defined(VALLORA_COM_DBUS)
    // The answers come after the constructor has returned, so readers start with the defaults and
    // learn the rest from the change signals.
    _lerPortal();
    // The slot is matched by its text at run time, so a change to the name or parameters of
    // `_portalMudou` must be repeated here; the compiler will not notice.
    QDBusConnection::sessionBus().connect(
        QString::fromLatin1(servicoPortal), QString::fromLatin1(caminhoPortal),
        QString::fromLatin1(interfacePortal), QStringLiteral("SettingChanged"), this,
        SLOT(_portalMudou(QString, QString, QDBusVariant)));
#endif
}

void PreferenciasSistema::definirEscuro(bool escuro) {
    // The poll repeats the same value every 2 seconds; without this test each tick would wake the
    // bindings.
    if (escuro == _escuro)
        return;
    _escuro = escuro;
    emit escuroChanged();
}

void PreferenciasSistema::definirReduzirMovimento(bool reduzir) {
    if (reduzir == _reduzirMovimento)
        return;
    _reduzirMovimento = reduzir;
    emit reduzirMovimentoChanged();
}

void PreferenciasSistema::_releitura() {
#ifdef Q_OS_WIN
    if (!_escuroFixo) {
        QSettings chave(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
                                       "CurrentVersion\\Themes\\Personalize"),
                        QSettings::NativeFormat);
        const QVariant v = chave.value(QStringLiteral("AppsUseLightTheme"));
        // A missing value counts as light. An invalid `QVariant` also converts to 0, so without
        // `isValid` it would read as dark.
        definirEscuro(v.isValid() && v.toInt() == 0);
    }
    if (!_reduzirFixo) {
        BOOL animar = TRUE;
        // If the call fails, the last known value stays. The switch says "animate", hence the
        // negation.
        if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animar, 0))
            definirReduzirMovimento(!animar);
    }
#endif
}

void PreferenciasSistema::_lerPortal() {
#ifdef VALLORA_COM_DBUS
    auto ler = [this](const QString& espaco, const QString& chave) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            QString::fromLatin1(servicoPortal), QString::fromLatin1(caminhoPortal),
            QString::fromLatin1(interfacePortal), QStringLiteral("Read"));
        m << espaco << chave;
        // Owned by this object, so an answer still pending at destruction has nobody to call. The
        // call gives up after 2000 ms.
        auto* vigia =
            new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(m, 2000), this);
        connect(vigia, &QDBusPendingCallWatcher::finished, this,
                [this, espaco, chave](QDBusPendingCallWatcher* w) {
                    QDBusPendingReply<QVariant> r = *w;
                    w->deleteLater();
                    // On an error, such as no portal on the bus, the current value stays.
                    if (!r.isError())
                        _portalMudou(espaco, chave, QDBusVariant(r.value()));
                });
    };
    if (!_escuroFixo)
        ler(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"));
    if (!_reduzirFixo)
        ler(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"));
#endif
}

#ifdef VALLORA_COM_DBUS
// Receives the first reads as well as the signal, which reports other settings too; any other
// namespace or key is ignored. A colour scheme of 1 gives dark, 0 or 2 gives light; animations
// false gives reduced motion true.
void PreferenciasSistema::_portalMudou(const QString& espaco, const QString& chave,
                                       const QDBusVariant& valor) {
    const QVariant v = desembrulhar(valor.variant());
    if (!_escuroFixo && espaco == u"org.freedesktop.appearance" && chave == u"color-scheme")
        definirEscuro(v.toUInt() == 1);
    else if (!_reduzirFixo && espaco == u"org.gnome.desktop.interface" &&
             chave == u"enable-animations")
        definirReduzirMovimento(!v.toBool());
}
#endif

} // namespace vallora
