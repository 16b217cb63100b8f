#pragma once

// The app's light and dark themes and the object that holds the one in force.
// The system's light or dark setting picks the theme; a change cross-fades
// every colour over 200 ms.

#include <QtQml/qqmlregistration.h>
#include "presentation/shared/theme/cores_app.h"

#include <QFont>
#include <QObject>
#include <QPointer>

class QJSEngine;
class QQmlEngine;
class QVariantAnimation;

namespace vallora {

class PreferenciasSistema;

// The colour scheme roles the components read beside the named colours.
class EsquemaCores {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer)
    Q_PROPERTY(QColor tertiary MEMBER tertiary)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary)
    Q_PROPERTY(QColor tertiaryContainer MEMBER tertiaryContainer)
    Q_PROPERTY(QColor onTertiaryContainer MEMBER onTertiaryContainer)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer)
    Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)
    Q_PROPERTY(QColor shadow MEMBER shadow)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface)

public:
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer, inversePrimary;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceContainerHigh, onSurfaceVariant;
    QColor outline, outlineVariant, shadow, inverseSurface, onInverseSurface;
};

// The text styles; each has line height 1.25 and the colour `texto`, except
// bodySmall in `textoSecundario` (the components apply both).
class TextosApp {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QFont displayLarge MEMBER displayLarge)
    Q_PROPERTY(QFont displayMedium MEMBER displayMedium)
    Q_PROPERTY(QFont displaySmall MEMBER displaySmall)
    Q_PROPERTY(QFont headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(QFont headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(QFont headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(QFont titleLarge MEMBER titleLarge)
    Q_PROPERTY(QFont titleMedium MEMBER titleMedium)
    Q_PROPERTY(QFont titleSmall MEMBER titleSmall)
    Q_PROPERTY(QFont bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(QFont bodySmall MEMBER bodySmall)
    Q_PROPERTY(QFont labelLarge MEMBER labelLarge)
    Q_PROPERTY(QFont labelMedium MEMBER labelMedium)
    Q_PROPERTY(QFont labelSmall MEMBER labelSmall)

public:
    QFont displayLarge, displayMedium, displaySmall;
    QFont headlineLarge, headlineMedium, headlineSmall;
    QFont titleLarge, titleMedium, titleSmall;
    QFont bodyLarge, bodyMedium, bodySmall;
    QFont labelLarge, labelMedium, labelSmall;
};

// One built theme.
struct Tema {
    bool escuro = false;
    CoresApp cores;
    EsquemaCores esquema;
    TextosApp textos;
};

// The font of every text of the theme, and the one of plate texts.
inline constexpr auto familiaTexto = "Manrope";
inline constexpr auto familiaPlaca = "RobotoMono";

// A font of the theme's family at a pixel size and a CSS weight (100..900).
QFont fonteApp(int tamanho, int peso, const char* familia = familiaTexto);

// The theme in force for one QML engine (exposed to QML as `AppTheme`).
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(vallora::CoresApp cores READ cores NOTIFY coresChanged)
    Q_PROPERTY(vallora::EsquemaCores esquema READ esquema NOTIFY coresChanged)
    Q_PROPERTY(vallora::TextosApp textos READ textos CONSTANT)
    Q_PROPERTY(bool escuro READ escuro NOTIFY escuroChanged)
    Q_PROPERTY(QString familiaTexto READ familiaTextoQml CONSTANT)
    Q_PROPERTY(QString familiaPlaca READ familiaPlacaQml CONSTANT)
    Q_PROPERTY(QString familiaIcones READ familiaIcones CONSTANT)
    Q_PROPERTY(int duracaoTroca READ duracaoTroca CONSTANT)

public:
    static constexpr int duracaoTrocaMs = 200;

    // Follows `sistema` (may be null: light theme until told otherwise). Not
    // default-constructible, so that QML takes its singleton from `create`.
    explicit AppTheme(PreferenciasSistema* sistema, QObject* parent = nullptr);

    static Tema claro();
    static Tema escuroTema();
    // The theme of a brightness from a colour set.
    static Tema _tema(bool escuro, const CoresApp& cores);

    CoresApp cores() const { return _cores; }
    EsquemaCores esquema() const { return _esquema; }
    TextosApp textos() const;
    bool escuro() const { return _escuro; }
    QString familiaTextoQml() const { return QString::fromLatin1(familiaTexto); }
    QString familiaPlacaQml() const { return QString::fromLatin1(familiaPlaca); }
    QString familiaIcones() const;
    int duracaoTroca() const { return duracaoTrocaMs; }

    // Switches to the dark (true) or the light theme, cross-fading the colours.
    Q_INVOKABLE void definirEscuro(bool escuro, bool animar = true);

    // The theme installed on an engine, or null.
    static AppTheme* instanciaDe(QQmlEngine* engine);
    // The QML singleton: the engine's installed theme (a light one is
    // installed when there is none).
    static AppTheme* create(QQmlEngine* engine, QJSEngine*);
    static void instalar(QQmlEngine* engine, AppTheme* tema);

signals:
    void coresChanged();
    void escuroChanged();

private:
    void _aplicar(const CoresApp& cores);

    bool _escuro = false;
    CoresApp _cores;
    EsquemaCores _esquema;
    CoresApp _inicioTroca;
    QVariantAnimation* _troca = nullptr;
};

} // namespace vallora

Q_DECLARE_METATYPE(vallora::EsquemaCores)
Q_DECLARE_METATYPE(vallora::TextosApp)
