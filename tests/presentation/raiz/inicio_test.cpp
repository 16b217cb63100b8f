// The real launcher started on an empty data folder under Xvfb: the window
// appears with the first location, and the screenshots of the running app at
// three window sizes, light and dark, go to the build folder.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Drives the launcher as a separate process and judges it only by what it leaves behind.
// `executar` passes the data folder, window size, theme and output paths through environment
// variables, waits for the exit, then gathers the exit code, the standard error, a key=value
// report and the picture into one `Execucao`. The first test reads mainly the report, for the
// route and first-frame entries; the second repeats the run for each size and theme and reads the
// picture. Each run gets its own temporary folder, so no run sees another's data.
const QString lancador = QStringLiteral(VALLORA_LANCADOR);
const QString pastaCapturas = QStringLiteral(VALLORA_CAPTURAS_DIR);

struct Execucao {
    // Stays -1 when the launcher could not start or ran past the time limit; a crash gives -2.
    // Neither can pass for a normal exit with 0.
    int codigo = -1;
    QByteArray erros;
    QMap<QString, QString> relatorio;
    QImage captura;
    qint64 totalMs = 0;
};

// Blocks until the launcher ends, for at most 60 s. Failures are not thrown but show in the
// result: a negative `codigo`, an empty `relatorio` or a null `captura`, so callers check `codigo`
// first.
Execucao executar(const QString& pastaDados, const QString& janela, const QString& tema,
                  const QString& captura) {
    Execucao r;
    // The report lands beside the data folder: for /tmp/x/dados it is /tmp/x/relatorio.txt. The
    // path passes through the data folder, so on Linux it resolves only once that folder exists.
    const QString arquivoRelatorio = pastaDados + QStringLiteral("/../relatorio.txt");
    QFile::remove(arquivoRelatorio);
    QProcess processo;
    // Starting from the inherited environment keeps what the child needs to reach the display,
    // such as DISPLAY; the inserts replace any inherited value of the same name.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("VALLORA_DADOS"), pastaDados);
    ambiente.insert(QStringLiteral("VALLORA_RELATORIO_INICIO"), arquivoRelatorio);
    ambiente.insert(QStringLiteral("VALLORA_JANELA"), janela);
    ambiente.insert(QStringLiteral("VALLORA_TEMA"), tema);
    ambiente.insert(QStringLiteral("VALLORA_CAPTURA"), captura);
    ambiente.insert(QStringLiteral("VALLORA_CAPTURA_MS"), QStringLiteral("1200"));
    processo.setProcessEnvironment(ambiente);
    QElapsedTimer relogio;
    relogio.start();
    processo.start(lancador, {});
    if (!processo.waitForFinished(60000)) {
        processo.kill();
        // Waits for the killed child to be gone before `processo` is destroyed; the result
        // returned still has its defaults.
        processo.waitForFinished();
        return r;
    }
    r.totalMs = relogio.elapsed();
    r.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -2;
    r.erros = processo.readAllStandardError();
    QFile arquivo(arquivoRelatorio);
    if (arquivo.open(QIODevice::ReadOnly)) {
        for (const QByteArray& linha : arquivo.readAll().split('\n')) {
            // Splits at the first '=' only, so "a=b=c" gives key "a" and value "b=c". Lines with
            // no '=' or an empty key are skipped, and a repeated key keeps its last value.
            const int igual = linha.indexOf('=');
            if (igual > 0)
                r.relatorio.insert(QString::fromUtf8(linha.left(igual)),
                                   QString::fromUtf8(linha.mid(igual + 1)));
        }
    }
    // A missing or unreadable picture leaves the image null, which the tests check before using
    // its pixels.
    r.captura.load(captura);
    return r;
}

// The weights add up to 1, so black gives 0 and white gives 1; a grey of 128 gives about 0.50.
double luminancia(QRgb c) {
    return (0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c)) / 255.0;
}

TEST(Inicio, PastaVaziaAbreARotaInicial) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Only the path is made here; the folder does not exist yet when the launcher starts.
    const QString dados = temp.filePath(QStringLiteral("dados"));
    QDir().mkpath(pastaCapturas);
    const Execucao r = executar(dados, QStringLiteral("800x1000"), QStringLiteral("claro"),
                                temp.filePath(QStringLiteral("inicio.png")));
    ASSERT_EQ(r.codigo, 0) << r.erros.constData();
    EXPECT_EQ(r.relatorio.value(QStringLiteral("titulo")), QStringLiteral("Vallora"));
    EXPECT_EQ(r.relatorio.value(QStringLiteral("locale")), QStringLiteral("pt_BR"));
    // The splash screen first; with no user on this device it goes on to the
    // first-run setup.
    const QStringList rotas = r.relatorio.value(QStringLiteral("rotas")).split(u',');
    ASSERT_FALSE(rotas.isEmpty());
    EXPECT_EQ(rotas.first(), QStringLiteral("/splash"));
    EXPECT_EQ(r.relatorio.value(QStringLiteral("rota")), QStringLiteral("/onboarding"));
    std::printf("rotas: %s\n", qPrintable(rotas.join(QStringLiteral(" -> "))));
    bool ok = false;
    const qint64 primeiro = r.relatorio.value(QStringLiteral("primeiroQuadroMs")).toLongLong(&ok);
    // A missing entry converts to 0, which would pass the range check below; `ok` tells it from a
    // real 0.
    ASSERT_TRUE(ok);
    EXPECT_GE(primeiro, 0);
    ASSERT_FALSE(r.captura.isNull());
    EXPECT_EQ(r.captura.size(), QSize(800, 1000));
    const qint64 desdeEntrada =
        r.relatorio.value(QStringLiteral("inicioAoPrimeiroQuadroMs")).toLongLong(&ok);
    ASSERT_TRUE(ok);
    EXPECT_GE(desdeEntrada, primeiro);
    // The first frame is plain Qt Quick: the stock controls and the layouts
    // come after it.
    const QStringList modulos =
        r.relatorio.value(QStringLiteral("modulosQmlNoPrimeiroQuadro")).split(u',');
    // Also guards the loop below: a missing entry splits into one empty string, which matches no
    // forbidden prefix and would pass there.
    EXPECT_TRUE(modulos.contains(QStringLiteral("QtQuick.Window"))) << qPrintable(modulos.join(u' '));
    for (const QString& modulo : modulos) {
        EXPECT_FALSE(modulo.startsWith(QStringLiteral("QtQuick.Controls"))) << qPrintable(modulo);
        EXPECT_FALSE(modulo.startsWith(QStringLiteral("QtQuick.Layouts"))) << qPrintable(modulo);
        EXPECT_FALSE(modulo.startsWith(QStringLiteral("QtQuick.Templates"))) << qPrintable(modulo);
    }
    std::printf("módulos QML no primeiro quadro: %s\n", qPrintable(modulos.join(u' ')));
    std::printf("da entrada ao primeiro quadro: %lld ms (da janela: %lld ms; processo inteiro, "
                "com a espera da captura: %lld ms)\n",
                static_cast<long long>(desdeEntrada), static_cast<long long>(primeiro),
                static_cast<long long>(r.totalMs));
}

TEST(Inicio, CapturasNosTresTamanhosClaroEEscuro) {
    QDir().mkpath(pastaCapturas);
    const QString tamanhos[] = {QStringLiteral("400x800"), QStringLiteral("800x1000"),
                                QStringLiteral("1280x800")};
    for (const QString& tamanho : tamanhos) {
        for (const QString& tema : {QStringLiteral("claro"), QStringLiteral("escuro")}) {
            SCOPED_TRACE(qPrintable(tamanho + u' ' + tema));
            QTemporaryDir temp;
            ASSERT_TRUE(temp.isValid());
            const QString arquivo =
                pastaCapturas + QStringLiteral("/app-%1-%2.png").arg(tamanho, tema);
            // The captures folder outlives the run, so a picture from an earlier one could
            // otherwise be loaded as this one's.
            QFile::remove(arquivo);
            const Execucao r =
                executar(temp.filePath(QStringLiteral("dados")), tamanho, tema, arquivo);
            ASSERT_EQ(r.codigo, 0) << r.erros.constData();
            ASSERT_FALSE(r.captura.isNull());
            const QStringList partes = tamanho.split(u'x');
            EXPECT_EQ(r.captura.size(), QSize(partes[0].toInt(), partes[1].toInt()));
            // The page background follows the theme.
            const double fundo =
                luminancia(r.captura.pixel(r.captura.width() / 2, r.captura.height() - 8));
            // The sample is taken at mid-width, 8 pixels above the bottom edge: (200, 792) in a
            // 400x800 window. The wide gap between the two limits leaves room for tinted
            // backgrounds but not for the wrong theme.
            if (tema == QStringLiteral("claro"))
                EXPECT_GT(fundo, 0.8);
            else
                EXPECT_LT(fundo, 0.2);
            std::printf("%s: primeiro quadro em %s ms\n", qPrintable(arquivo),
                        qPrintable(r.relatorio.value(QStringLiteral("primeiroQuadroMs"))));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // The test process opens no window itself, so the core application is enough; the graphical
    // one lives in the child.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
