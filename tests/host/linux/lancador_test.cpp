// The Linux launcher run for real from a folder laid out as an installation:
// the program, and beside it "data" with a stand-in app library.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A throwaway installation for one test. raiz removes the folder and all in it when the object is
// destroyed, so the output has to be read before that.
struct Instalacao {
    QTemporaryDir raiz;
    QString programa;
    QString saida;

    // biblioteca is the file to install as data/libapp.so; with null the "data" folder is not
    // created at all.
    explicit Instalacao(const char* biblioteca) {
        programa = raiz.filePath(QStringLiteral("gestor_patio"));
        saida = raiz.filePath(QStringLiteral("saida.txt"));
        // The launcher is copied because it takes "data" from beside its own file, so it has to
        // stand in the folder under test.
        EXPECT_TRUE(QFile::copy(QStringLiteral(VALLORA_LANCADOR), programa));
        // This call replaces the whole set of permissions, so reading and writing are named along
        // with execution, without which the program could not start.
        QFile(programa).setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
        if (biblioteca) {
            QDir(raiz.path()).mkdir(QStringLiteral("data"));
            EXPECT_TRUE(QFile::copy(QString::fromUtf8(biblioteca),
                                    raiz.filePath(QStringLiteral("data/libapp.so"))));
        }
    }

    // Runs the program from another folder, as a desktop launcher would.
    int executar(const QStringList& argumentos, const QString& codigo, QString* erro = nullptr) {
        QProcess processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("VL_TESTE_SAIDA"), saida);
        ambiente.insert(QStringLiteral("VL_TESTE_CODIGO"), codigo);
        processo.setProcessEnvironment(ambiente);
        // A launcher that looked for "data" in the working directory would find nothing here and
        // fail the test.
        processo.setWorkingDirectory(QDir::tempPath());
        processo.start(programa, argumentos);
        EXPECT_TRUE(processo.waitForFinished(10000));
        if (erro)
            *erro = QString::fromUtf8(processo.readAllStandardError());
        return processo.exitCode();
    }

    QStringList linhas() const {
        QFile f(saida);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST(LancadorLinux, EntregaOsArgumentosEAPastaDeDadosEDevolveOCodigo) {
    Instalacao inst(VALLORA_APP_FALSO);
    // A space, accents, a character outside the 16-bit range and an empty argument must arrive
    // whole and in order.
    const QStringList argumentos{QStringLiteral("--hub"), QStringLiteral("com espaço"),
                                 QStringLiteral("ação 🚗"), QString()};
    // 7 differs from the 1 of the launcher's own failures and from the plain 0, so it shows that
    // the library's code is passed on.
    EXPECT_EQ(inst.executar(argumentos, QStringLiteral("7")), 7);
    // The launcher hands over a path with links resolved; without canonicalPath the comparison
    // would fail where the temporary folder is reached through a link.
    const QString dados = QDir(inst.raiz.path()).canonicalPath() + QStringLiteral("/data");
    EXPECT_EQ(inst.linhas(), (QStringList{QStringLiteral("dados=") + dados,
                                          QStringLiteral("arg=--hub"),
                                          QStringLiteral("arg=com espaço"),
                                          QStringLiteral("arg=ação 🚗"),
                                          QStringLiteral("arg=")}));
}

TEST(LancadorLinux, SemBibliotecaOuSemPontoDeEntradaTerminaComUm) {
    const struct {
        const char* nome;
        const char* biblioteca;
        const char* trecho;
    } casos[] = {
        {"sem pasta data", nullptr, "não foi possível carregar"},
        {"biblioteca sem entrada", VALLORA_APP_SEM_ENTRADA, "não tem o ponto de entrada"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new installation for each case, so that no file of the one before can affect it.
        Instalacao inst(caso.biblioteca);
        QString erro;
        EXPECT_EQ(inst.executar({}, QStringLiteral("0"), &erro), 1);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.trecho))) << erro.toStdString();
        EXPECT_FALSE(QFile::exists(inst.saida));
    }
}

} // namespace
