// A test main with a QGuiApplication (fonts, painting, Qt Quick items).

#include "presentation/app_qml.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test discovery runs without the suite's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vallora::carregarFontes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
