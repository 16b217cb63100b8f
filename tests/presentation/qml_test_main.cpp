// Runs the shell's QML tests (Qt Quick Test) with the app's engine setup, the
// clock's zone pinned to America/Sao_Paulo and the light theme.

#include "domain/models/instante.h"
#include "presentation/app_qml.h"
#include "presentation/shared/theme/preferencias_sistema.h"

#include <QQmlEngine>
#include <QtQuickTest>
#include <ctime>

class Preparacao : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
        vallora::FusoHorario::definir(QTimeZone("America/Sao_Paulo"));
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        auto* sistema = new vallora::PreferenciasSistema(false, engine);
        vallora::prepararEngine(*engine, nullptr, sistema);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(app_qml, Preparacao)

#include "qml_test_main.moc"
