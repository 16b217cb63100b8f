// What the app's file dialog lists and says: folders before files in a
// person's order, only the backup files unless all are asked for, the path
// bar, the places, the sizes and dates, the save name's checks, and that a
// newer folder wins over an older listing.

#include "domain/models/instante.h"
#include "presentation/widgets/navegador_arquivos.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vallora;

namespace {

// Writes tamanho bytes of "x"; 0 leaves an empty file. The file is closed when f goes out of
// scope. A failed ASSERT returns from this helper only, so the caller carries on with its next
// line.
void criar(const QString& caminho, qint64 tamanho = 0) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(QByteArray(tamanho, 'x'));
}

// Folders get a trailing "/", so that one comparison of lists checks the order and the kind of
// each entry together.
QStringList nomes(const NavegadorArquivos& n) {
    QStringList r;
    for (const EntradaPasta& e : n.listaEntradas().itens())
        r << (e.ehPasta ? e.nome + "/" : e.nome);
    return r;
}

// Returns at once when no listing is running. The spy is connected before carregando() is read, so
// a listing that ends after that check is still caught. Call it after each change that starts a
// listing, before looking at the entries.
void esperarListagem(NavegadorArquivos& n) {
    QSignalSpy listada(&n, &NavegadorArquivos::listada);
    if (n.carregando()) {
        ASSERT_TRUE(listada.wait(10000));
    }
}

// Each test gets its own folder on disk and its own navigator. Members are destroyed in reverse
// order, so nav is gone before pasta deletes the folder it was showing.
class Navegador : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    NavegadorArquivos nav;

    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        QDir d(pasta.path());
        // Names that tell a person's order from a plain text sort: as text, "10 antigos" would
        // come before "2 novos".
        for (const char* sub : {"fotos", "Backups 2026", "10 antigos", "2 novos"})
            ASSERT_TRUE(d.mkdir(sub));
        criar(d.filePath("b.estbk"), 2048);
        // The capital extension must still pass the ".estbk" filter. Further down, "Ávila" has to
        // sort between A and b, where plain code points would put it last, and the dot file has
        // the right extension but stays hidden.
        criar(d.filePath("A.ESTBK"), 10);
        criar(d.filePath("Ávila.estbk"));
        criar(d.filePath("notas.txt"));
        criar(d.filePath(".oculto.estbk"));
        nav.definirExtensao(".estbk");
    }
};

TEST_F(Navegador, PastasAntesDosArquivosSoOsBackupsOuTodos) {
    ASSERT_TRUE(nav.abrirPasta(pasta.path()));
    esperarListagem(nav);
    EXPECT_EQ(nomes(nav), (QStringList{"2 novos/", "10 antigos/", "Backups 2026/", "fotos/",
                                       "A.ESTBK", "Ávila.estbk", "b.estbk"}));
    EXPECT_EQ(nav.erro(), QString());
    const EntradaPasta& b = nav.listaEntradas().itens().last();
    // Row 6 is b.estbk: rows 0 to 3 are the four folders, 4 to 6 the three files. Its 2048 bytes
    // make 2,0 KB.
    EXPECT_EQ(nav.entradas()->valor(6, "tamanho").toString(), "2,0 KB");
    EXPECT_EQ(nav.entradas()->valor(6, "descricao").toString(),
              "Arquivo b.estbk, 2,0 KB, modificado em " +
                  NavegadorArquivos::textoData(b.modificado));
    EXPECT_EQ(nav.entradas()->valor(0, "descricao").toString(), "Pasta 2 novos");
    EXPECT_EQ(nav.entradas()->valor(0, "tamanho").toString(), QString());

    // An empty extension lifts the filter and the open folder is listed again, with no new
    // abrirPasta. Hidden files stay out even so.
    nav.definirExtensao(QString());
    esperarListagem(nav);
    EXPECT_TRUE(nomes(nav).contains("notas.txt"));
    EXPECT_FALSE(nomes(nav).contains(".oculto.estbk"));
}

TEST_F(Navegador, TrilhaSubirEPastaQueNaoExiste) {
    const QString fundo = QDir(pasta.path()).filePath("fotos");
    // The path is cleaned before it is kept: "fotos/../fotos/" becomes plain "fotos", with no
    // slash at the end.
    ASSERT_TRUE(nav.abrirPasta(fundo + "/../fotos/"));
    esperarListagem(nav);
    EXPECT_EQ(nav.pasta(), fundo);
    EXPECT_EQ(nav.nomePasta(), "fotos");
    const ModeloListaBase* t = nav.trilha();
    ASSERT_GE(t->quantidade(), 3);
    // The path bar runs from the root down to the open folder, so the last step is "fotos" and the
    // one before it the temporary folder.
    EXPECT_EQ(t->valor(0, "caminho").toString(), QDir::rootPath());
    EXPECT_EQ(t->valor(t->quantidade() - 1, "nome").toString(), "fotos");
    EXPECT_EQ(t->valor(t->quantidade() - 2, "caminho").toString(), pasta.path());
    EXPECT_EQ(nomes(nav), QStringList());

    nav.subir();
    esperarListagem(nav);
    EXPECT_EQ(nav.pasta(), pasta.path());
    // A missing folder and a path to a file are both refused with false, and the open folder stays
    // as it was.
    EXPECT_FALSE(nav.abrirPasta(pasta.filePath("sumiu")));
    EXPECT_FALSE(nav.abrirPasta(pasta.filePath("b.estbk")));
    EXPECT_EQ(nav.pasta(), pasta.path());

    nav.abrirPasta(QDir::rootPath());
    EXPECT_FALSE(nav.podeSubir());
    // At the root, going up does nothing.
    nav.subir();
    EXPECT_EQ(nav.pasta(), QDir::rootPath());
}

TEST_F(Navegador, AUltimaPastaPedidaGanha) {
    // Two folders asked for at once: the first listing, whenever it ends,
    // never replaces the second.
    nav.abrirPasta(pasta.path());
    // This folder is empty, so a single name in the list would betray the first folder's listing.
    nav.abrirPasta(pasta.filePath("Backups 2026"));
    // Nothing has run the event loop since the two requests, so the spy can be made after them and
    // still see the one signal expected.
    QSignalSpy listada(&nav, &NavegadorArquivos::listada);
    ASSERT_TRUE(listada.wait(10000));
    EXPECT_EQ(listada.count(), 1);
    EXPECT_EQ(nomes(nav), QStringList());
    // Here a timeout is the good result: no late second listing within 200 ms.
    EXPECT_FALSE(listada.wait(200));
    EXPECT_EQ(nomes(nav), QStringList());
}

TEST_F(Navegador, NomeAoSalvar) {
    nav.abrirPasta(pasta.path());
    esperarListagem(nav);
    struct Caso {
        QString digitado, final, problema;
        bool existe;
    };
    // The final name is the typed one trimmed, with ".estbk" added unless it already ends so in
    // any case: "  copia " gives "copia.estbk", while "Ávila.EstBk" is kept as typed. Existence is
    // checked on the final name, so "b" finds b.estbk. A name of dots alone counts as no name,
    // even though ".." becomes "...estbk".
    const Caso casos[] = {
        {"  copia ", "copia.estbk", "", false},
        {"b", "b.estbk", "", true},
        {"A.estbk", "A.estbk", "", false}, // another case: another file here
        {"Ávila.EstBk", "Ávila.EstBk", "", false},
        {"", "", "Digite um nome para o arquivo.", false},
        {"   ", "", "Digite um nome para o arquivo.", false},
        {"..", "...estbk", "Digite um nome para o arquivo.", false},
        {"fotos/x", "fotos/x.estbk", "O nome não pode ter “/” nem “\\”.", false},
        {"a\\b", "a\\b.estbk", "O nome não pode ter “/” nem “\\”.", false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(nav.nomeFinal(c.digitado), c.final) << c.digitado.toStdString();
        EXPECT_EQ(nav.problemaNoNome(c.digitado), c.problema) << c.digitado.toStdString();
        EXPECT_EQ(nav.existe(c.digitado), c.existe) << c.digitado.toStdString();
    }
    EXPECT_EQ(nav.caminhoPara("novo"), QDir(pasta.path()).filePath("novo.estbk"));
    // The clash shows only once the extension is added: "pasta" becomes "pasta.estbk", now a
    // folder. No listing is awaited in between.
    QDir(pasta.path()).mkdir("pasta.estbk");
    EXPECT_EQ(nav.problemaNoNome("pasta"), "Já existe uma pasta com esse nome.");
}

TEST(NavegadorTextos, TamanhosEDatas) {
    struct Caso {
        qint64 bytes;
        const char* texto;
    };
    // One decimal below ten, none from ten on: 1536 bytes give "1,5 KB", 10240 give "10 KB". One
    // byte short of a megabyte would round to 1024 KB, so it moves up to "1,0 MB".
    for (const Caso& c : {Caso{0, "0 bytes"}, Caso{1023, "1023 bytes"}, Caso{1024, "1,0 KB"},
                          Caso{1536, "1,5 KB"}, Caso{10 * 1024, "10 KB"},
                          Caso{1024 * 1024 - 1, "1,0 MB"}, Caso{1023 * 1024, "1023 KB"}, Caso{1024 * 1024, "1,0 MB"},
                          Caso{qint64(1.7 * (1 << 30)), "1,7 GB"}})
        EXPECT_EQ(NavegadorArquivos::textoTamanho(c.bytes), c.texto) << c.bytes;
    // The zone holds while fuso is in scope: 12:30 UTC reads 09:30 in São Paulo, three hours
    // behind.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    EXPECT_EQ(NavegadorArquivos::textoData(QDateTime(QDate(2026, 1, 5), QTime(12, 30), Qt::UTC)),
              "05/01/2026 09:30");
    EXPECT_EQ(NavegadorArquivos::textoData(QDateTime()), "—");
}

TEST(NavegadorLugares, DownloadsEAPastaPessoalPrimeiro) {
    QTemporaryDir casa;
    const QByteArray antes = qgetenv("HOME");
    qputenv("HOME", casa.path().toUtf8());
    // Without this variable, Qt looks for the user's folder settings under the new HOME, finds
    // none there and falls back to the standard names.
    qunsetenv("XDG_CONFIG_HOME");
    QDir(casa.path()).mkdir("Downloads");
    QDir(casa.path()).mkdir("Documents");
    const QList<LugarPasta> lugares = NavegadorArquivos::lugaresPadrao();
    // HOME is put back before the first ASSERT, which could otherwise leave the test with it still
    // changed.
    qputenv("HOME", antes);
    ASSERT_GE(lugares.size(), 3);
    EXPECT_EQ(lugares[0].nome, "Downloads");
    EXPECT_EQ(lugares[0].caminho, QDir(casa.path()).filePath("Downloads"));
    EXPECT_EQ(lugares[1].nome, "Pasta pessoal");
    EXPECT_EQ(lugares[1].caminho, casa.path());
    EXPECT_EQ(lugares[2].nome, "Documentos");
    for (const LugarPasta& l : lugares)
        EXPECT_TRUE(QFileInfo(l.caminho).isDir()) << l.nome.toStdString();

    // Where the dialog starts: the folder asked for while it is one, else
    // the first place.
    NavegadorArquivos nav;
    nav.abrirInicial(casa.path() + "/Documents");
    EXPECT_EQ(nav.pasta(), casa.path() + "/Documents");
    nav.abrirInicial(casa.path() + "/sumiu");
    // HOME is restored by now, so the first place is no longer inside casa; the expected path
    // comes from the navigator's own list.
    EXPECT_EQ(nav.pasta(), nav.lugares()->valor(0, "caminho").toString());
}

} // namespace
