// The floor of the start-up benchmark: a bare QML window (one rectangle and
// one text, nothing of the app), built like the app and started the same
// way. At its first frame it writes the system's monotonic clock to the file
// in VALLORA_RELATORIO_INICIO ("primeiroQuadroMonotonicoNs=<ns>") and ends.

#include <QByteArray>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSaveFile>
#include <chrono>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "Window {\n"
                                      "    visible: true\n"
                                      "    width: 400\n"
                                      "    height: 800\n"
                                      "    color: \"#1E3A8A\"\n"
                                      "    Text { anchors.centerIn: parent; text: \"Vallora\"; "
                                      "color: \"white\" }\n"
                                      "}\n"));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* janela = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (janela == nullptr)
        return 1;
    const QString relatorio = qEnvironmentVariable("VALLORA_RELATORIO_INICIO");
    bool visto = false;
    QObject::connect(janela, &QQuickWindow::frameSwapped, janela, [&] {
        if (visto)
            return;
        visto = true;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        QSaveFile saida(relatorio);
        if (saida.open(QIODevice::WriteOnly)) {
            saida.write("primeiroQuadroMonotonicoNs=" + QByteArray::number(qint64(ns)) + "\n");
            saida.commit();
        }
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    return app.exec();
}
