/*
 * Builds the light and dark themes from a colour set and holds the one in force for a QML engine.
 * `definirEscuro` picks the side, then either applies the target colours or runs an animation
 * whose steps pass through `_aplicar`, which derives the scheme and notifies listeners. The object
 * is found again through a property set on the engine.
 */
#include "presentation/shared/theme/app_theme.h"

#include "presentation/shared/theme/preferencias_sistema.h"

#include <QQmlEngine>
#include <QVariantAnimation>

namespace vallora {

namespace {

constexpr auto propriedadeTema = "_valloraAppTheme";

// Qt 6 weights use the same scale as CSS, so 800 casts straight to ExtraBold.
QFont::Weight pesoQt(int peso) {
    return static_cast<QFont::Weight>(peso);
}

} // namespace

QFont fonteApp(int tamanho, int peso, const char* familia) {
    QFont f(QString::fromLatin1(familia));
    f.setPixelSize(tamanho);
    f.setWeight(pesoQt(peso));
    return f;
}

Tema AppTheme::_tema(bool escuro, const CoresApp& c) {
    Tema t;
    t.escuro = escuro;
    t.cores = c;
    EsquemaCores& e = t.esquema;
    e.primary = c.primaria;
    e.onPrimary = c.sobrePrimaria;
    e.primaryContainer = c.primariaSuave;
    e.onPrimaryContainer = escuro ? QColor::fromRgba(0xFFDBE4F7) : c.primaria;
    // Each theme takes the other one's `primaria` here: the dark theme gets the light set's blue,
    // and the reverse.
    e.inversePrimary = QColor::fromRgba(escuro ? 0xFF1E3A8A : 0xFF8FB3FF);
    e.secondary = c.destaque;
    e.onSecondary = c.sobreDestaque;
    e.secondaryContainer = c.alertaFundo;
    e.onSecondaryContainer = c.alertaTexto;
    e.tertiary = c.sucesso;
    e.onTertiary = escuro ? QColor::fromRgba(0xFF052E16) : QColor(Qt::white);
    e.tertiaryContainer = c.alertaFundo;
    e.onTertiaryContainer = c.alertaTexto;
    e.error = c.erro;
    e.onError = escuro ? QColor::fromRgba(0xFF2A0505) : QColor(Qt::white);
    e.errorContainer = c.erroFundo;
    e.onErrorContainer = c.erroTexto;
    e.surface = c.superficie;
    e.onSurface = c.texto;
    e.surfaceContainerHigh = c.superficieAlta;
    e.onSurfaceVariant = c.textoSecundario;
    e.outline = c.contorno;
    e.outlineVariant = c.borda;
    e.shadow = QColor(Qt::black);
    e.inverseSurface = c.realce;
    e.onInverseSurface = c.sobreRealce;
    return t;
}

Tema AppTheme::claro() {
    return _tema(false, CoresApp::claro());
}

Tema AppTheme::escuroTema() {
    return _tema(true, CoresApp::escuro());
}

AppTheme::AppTheme(PreferenciasSistema* sistema, QObject* parent)
    : QObject(parent) {
    _aplicar(CoresApp::claro());
    _troca = new QVariantAnimation(this);
    _troca->setStartValue(0.0);
    _troca->setEndValue(1.0);
    _troca->setDuration(duracaoTrocaMs);
    connect(_troca, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const CoresApp alvo = _escuro ? CoresApp::escuro() : CoresApp::claro();
        _aplicar(_inicioTroca.lerp(&alvo, v.toDouble()));
    });
    if (sistema != nullptr) {
        // The first state is applied without a fade. This must come after `_troca` is created,
        // because `definirEscuro` asks it for its state.
        definirEscuro(sistema->escuro(), false);
        connect(sistema, &PreferenciasSistema::escuroChanged, this,
                [this, sistema] { definirEscuro(sistema->escuro()); });
    }
}

// The fonts do not depend on the brightness, so a theme switch leaves them alone.
TextosApp AppTheme::textos() const {
    TextosApp t;
    t.displayLarge = fonteApp(56, 800);
    t.displayMedium = fonteApp(48, 800);
    t.displaySmall = fonteApp(40, 800);
    t.headlineLarge = fonteApp(32, 800);
    t.headlineMedium = fonteApp(28, 800);
    t.headlineSmall = fonteApp(24, 800);
    t.titleLarge = fonteApp(20, 700);
    t.titleMedium = fonteApp(17, 800);
    t.titleSmall = fonteApp(14, 800);
    t.bodyLarge = fonteApp(16, 500);
    t.bodyMedium = fonteApp(15, 500);
    t.bodySmall = fonteApp(13, 600);
    t.labelLarge = fonteApp(14, 700);
    t.labelMedium = fonteApp(13, 700);
    t.labelSmall = fonteApp(12, 700);
    return t;
}

QString AppTheme::familiaIcones() const {
    return QStringLiteral("Material Icons");
}

void AppTheme::definirEscuro(bool escuro, bool animar) {
    // A call for the theme already chosen is ignored only when no fade runs; during one it goes
    // on, so that `animar` false can end the fade at once.
    if (escuro == _escuro && _troca->state() != QAbstractAnimation::Running)
        return;
    _escuro = escuro;
    // A fade left running would overwrite colours applied without animation.
    _troca->stop();
    // Listeners run while `cores` still holds the old colours; the new ones follow with
    // `coresChanged`.
    emit escuroChanged();
    const CoresApp alvo = _escuro ? CoresApp::escuro() : CoresApp::claro();
    if (!animar) {
        _aplicar(alvo);
        return;
    }
    // Starts from the colours now in force, which may be a half-done blend, so a reversed fade
    // carries on from there.
    _inicioTroca = _cores;
    _troca->start();
}

// Updates both members before the one signal, so listeners read a scheme that matches the colours.
void AppTheme::_aplicar(const CoresApp& cores) {
    _cores = cores;
    _esquema = _tema(_escuro, cores).esquema;
    emit coresChanged();
}

AppTheme* AppTheme::instanciaDe(QQmlEngine* engine) {
    if (engine == nullptr)
        return nullptr;
    return qobject_cast<AppTheme*>(engine->property(propriedadeTema).value<QObject*>());
}

void AppTheme::instalar(QQmlEngine* engine, AppTheme* tema) {
    // The engine keeps a plain pointer and does not own the theme, which must therefore outlive
    // its use through that engine.
    engine->setProperty(propriedadeTema, QVariant::fromValue(static_cast<QObject*>(tema)));
}

AppTheme* AppTheme::create(QQmlEngine* engine, QJSEngine*) {
    AppTheme* tema = instanciaDe(engine);
    if (tema == nullptr) {
        tema = new AppTheme(nullptr, engine);
        instalar(engine, tema);
    }
    // Keeps QML from deleting a theme that C++ owns; the fallback made above goes away with the
    // engine, its parent.
    QQmlEngine::setObjectOwnership(tema, QQmlEngine::CppOwnership);
    return tema;
}

} // namespace vallora
