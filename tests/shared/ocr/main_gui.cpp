#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // ctest lists the cases without the test environment: without a display
    // the platform plugin would stop the program before it could list them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
