// What the built gestor_patio.exe carries: a 64-bit GUI-subsystem image with
// its version block, manifest and icon group 101.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

namespace {

// Runs a tool to its end and returns its standard output. A tool that does not start, takes over
// 30 seconds or exits with another code than 0 is recorded as a failure with its error text, and
// the result is then empty.
QString executar(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString()
                      << " failed: " << processo.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// Runs both tools once for the whole suite, as the tests only read the text: cabecalho holds the
// headers and imports from objdump, recursos the resources written back as a script by windres.
class Binario : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // A failed assertion leaves this function at once, so without the program neither tool is
        // started.
        ASSERT_TRUE(QFile::exists(VALLORA_GESTOR_PATIO_EXE));
        cabecalho = executar(VALLORA_OBJDUMP, {"-p", VALLORA_GESTOR_PATIO_EXE});
        recursos =
            executar(VALLORA_WINDRES, {"-i", VALLORA_GESTOR_PATIO_EXE, "-J", "coff", "-O", "rc"});
    }
    static inline QString cabecalho;
    static inline QString recursos;
};

TEST_F(Binario, ImagemDe64BitsDoSubsistemaGrafico) {
    // 020b marks the 64-bit PE32+ format; a 32-bit image has 010b here.
    EXPECT_TRUE(cabecalho.contains(QRegularExpression(R"(Magic\s+020b\s+\(PE32\+\))")))
        << cabecalho.left(2000).toStdString();
    EXPECT_TRUE(
        cabecalho.contains(QRegularExpression(R"(Subsystem\s+00000002\s+\(Windows GUI\))")));
}

TEST_F(Binario, SoDependeDeBibliotecasDoSistema) {
    // The run-time libraries are linked in: the program is one file beside "data".
    QRegularExpression dll(R"(DLL Name: (\S+))");
    QStringList nomes;
    for (auto it = dll.globalMatch(cabecalho); it.hasNext();) {
        // Import tables mix cases, as in KERNEL32.dll, while the names compared below are in lower
        // case.
        nomes << it.next().captured(1).toLower();
    }
    // If the pattern matched nothing, the loop below would pass without having checked a single
    // name.
    EXPECT_FALSE(nomes.isEmpty());
    for (const QString& nome : nomes) {
        // Prefixes are compared because these libraries carry a suffix in their file names, as in
        // libstdc++-6.dll.
        EXPECT_FALSE(nome.startsWith("libstdc++") || nome.startsWith("libgcc") ||
                     nome.startsWith("libwinpthread") || nome == "app.dll")
            << nome.toStdString();
    }
}

TEST_F(Binario, BlocoDeVersao) {
    // The numeric block has four fields, so build 3 stands last; the strings below write the same
    // version as 1.0.0+3.
    EXPECT_TRUE(recursos.contains(QRegularExpression(R"(FILEVERSION 1, 0, 0, 3)")));
    EXPECT_TRUE(recursos.contains(QRegularExpression(R"(PRODUCTVERSION 1, 0, 0, 3)")));
    for (const char* valor :
         {R"(VALUE "FileDescription", "Vallora")", R"(VALUE "ProductName", "Vallora")",
          R"(VALUE "FileVersion", "1.0.0+3")", R"(VALUE "ProductVersion", "1.0.0+3")",
          R"(VALUE "InternalName", "gestor_patio")",
          R"(VALUE "OriginalFilename", "gestor_patio.exe")"}) {
        EXPECT_TRUE(recursos.contains(QString::fromUtf8(valor))) << valor;
    }
}

TEST_F(Binario, Manifesto) {
    const qsizetype inicio = recursos.indexOf("RT_MANIFEST");
    ASSERT_GE(inicio, 0);
    // The script doubles each quote inside its strings, so level=""asInvoker"" has to become
    // level="asInvoker" before the searches. Cutting at RT_MANIFEST keeps text of earlier
    // resources from matching.
    const QString manifesto = recursos.mid(inicio).replace("\"\"", "\"");
    EXPECT_TRUE(manifesto.contains(R"(requestedExecutionLevel level="asInvoker")"));
    EXPECT_TRUE(manifesto.contains(QRegularExpression(R"(<dpiAwareness[^>]*>PerMonitorV2<)")));
    EXPECT_TRUE(manifesto.contains(R"(supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")"));
}

TEST_F(Binario, IconeDoAplicativoEhOGrupo101) {
    // The newline in front ties the match to the start of a line, so an id that merely ends in
    // 101, such as 1101, does not pass.
    EXPECT_TRUE(recursos.contains(QRegularExpression(R"(\n101 14 /\* RT_GROUP_ICON \*/)")));
    EXPECT_TRUE(recursos.contains("Has 3 elements"));
}

} // namespace
