// gestor_patio.exe run under Wine with the test engine library: each run's
// record (what the host asked of the engine, the plug-ins and the window
// manager) and exit code are checked. The suite runs inside an X server
// (tests/support/com_xvfb.sh) and uses its own Wine prefix, created once per build tree.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// Starts the real host program under Wine and judges it by its exit code and by the lines the test
// libraries wrote. A global environment prepares the Wine prefix once; after that, executarHost
// gives each run a fresh folder and record, sets the variables that steer the test engine, and
// returns an Execucao. The tests search that record by line prefix, read single fields with campo,
// and compare line positions to check order. Registry values live in the shared prefix and outlast
// a run, so tests that depend on one set it first.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QString wine64 = QStringLiteral(VALLORA_WINE64);
const QString wineserver = QStringLiteral(VALLORA_WINESERVER);
const QString prefixo = QStringLiteral(VALLORA_WINEPREFIX);
const QString instalacao = QStringLiteral(VALLORA_INSTALACAO_TESTE);

const QString chaveTema =
    QStringLiteral(R"(HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize)");
const QString chaveDpi = QStringLiteral(R"(HKCU\Control Panel\Desktop)");

// Starts from the caller's environment but drops VALLORA_TESTE_ variables, so settings left in a
// shell cannot change what a run does.
QProcessEnvironment ambienteWine() {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString& nome : ambiente.keys()) {
        if (nome.startsWith("VALLORA_TESTE_")) {
            ambiente.remove(nome);
        }
    }
    ambiente.insert("WINEPREFIX", prefixo);
    // No .NET or HTML engine installs; our stand-in dwmapi.dll beside the host
    // when there is one.
    ambiente.insert("WINEDLLOVERRIDES", "mscoree,mshtml=;dwmapi=n,b");
    ambiente.insert("WINEDEBUG", "-all");
    // Wine reads Unix arguments in the locale's encoding; a UTF-8 locale is needed for the
    // accented and emoji arguments to arrive intact.
    ambiente.insert("LANG", "C.UTF-8");
    ambiente.insert("LC_ALL", "C.UTF-8");
    return ambiente;
}

// Returns the program's exit code, or -1 if it could not start, crashed or ran past the limit. Its
// standard output is dropped and its errors are passed on.
int rodar(const QString& programa, const QStringList& argumentos, int ms = 60000) {
    QProcess processo;
    processo.setProcessEnvironment(ambienteWine());
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(ms)) {
        processo.kill();
        processo.waitForFinished();
        return -1;
    }
    return processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
}

// A failed ASSERT_EQ leaves just this function, so the caller continues although the test is
// already marked as failed. The /f switch overwrites without asking, which would otherwise wait
// for an answer.
void regAdd(const QString& chave, const QString& valor, int dado) {
    ASSERT_EQ(rodar(wine64, {"reg", "add", chave, "/v", valor, "/t", "REG_DWORD", "/d",
                             QString::number(dado), "/f"}),
              0);
}

void regDelete(const QString& chave, const QString& valor) {
    rodar(wine64, {"reg", "delete", chave, "/v", valor, "/f"}); // absent is fine
}

class AmbienteWine : public testing::Environment {
public:
    void SetUp() override {
        // This marker is written after wineboot succeeds, so a preparation that failed part-way is
        // tried again on the next run instead of being taken as ready.
        const QString pronto = prefixo + "/.vallora_pronto";
        if (!QFile::exists(pronto)) {
            QDir().mkpath(prefixo);
            ASSERT_EQ(rodar(wine64, {"wineboot", "-i"}, 180000), 0);
            QFile marca(pronto);
            ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
        }
        // The prefix is kept between runs, so a run that was cut short may have left another scale
        // behind.
        regAdd(chaveDpi, "LogPixels", 96);
        // Without a window manager on the X server, Wine would wait for one on
        // every window it shows and hides: let it place windows itself.
        ASSERT_EQ(rodar(wine64, {"reg", "add", R"(HKCU\Software\Wine\X11 Driver)", "/v", "Managed",
                                 "/t", "REG_SZ", "/d", "N", "/f"}),
                  0);
    }
    void TearDown() override {
        // The server must be gone before the X server is.
        rodar(wineserver, {"-w"});
    }
};

// Initialising this variable registers the environment before the tests run; GoogleTest takes
// ownership of the object and deletes it.
const auto* const ambiente = testing::AddGlobalTestEnvironment(new AmbienteWine);

// One run of the host: its exit code and the record of the test libraries.
struct Execucao {
    // Stays -1 when the host does not end normally, which no test accepts as an exit code.
    int codigo = -1;
    QStringList linhas;

    // Position of the first line that begins with the text, or -1. It is a plain prefix match:
    // "quadro" finds both "quadro_antes" and "quadro_depois", but not "esperando_quadro".
    qsizetype indice(const QString& inicio) const {
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (linhas[i].startsWith(inicio)) {
                return i;
            }
        }
        return -1;
    }
    bool tem(const QString& inicio) const { return indice(inicio) >= 0; }
    QString linha(const QString& inicio) const {
        const auto i = indice(inicio);
        return i < 0 ? QString() : linhas[i];
    }
    // Keeps the record's order whatever the order of the prefixes; the break adds a line once even
    // if several prefixes match it.
    QStringList comInicio(const QStringList& inicios) const {
        QStringList saida;
        for (const QString& l : linhas) {
            for (const QString& inicio : inicios) {
                if (l.startsWith(inicio)) {
                    saida << l;
                    break;
                }
            }
        }
        return saida;
    }
    std::string todas() const { return linhas.join('\n').toStdString(); }
};

// The value of "nome=..." in a record line.
QString campo(const QString& linha, const QString& nome) {
    // The name must start the line or follow a blank, and the value ends at the next blank. From
    // "quadro_antes visivel=0 janela=10,10,1280x800", asking for "janela" gives "10,10,1280x800".
    // A missing field gives an empty string, just as an empty value does.
    const auto m =
        QRegularExpression("(?:^| )" + QRegularExpression::escape(nome) + "=(\\S*)").match(linha);
    return m.hasMatch() ? m.captured(1) : QString();
}

// "l,t,WxH" → "WxH"
QString tamanhoDe(const QString& retangulo) {
    // Everything after the second comma: "10,10,1280x800" gives "1280x800".
    return retangulo.section(',', 2);
}

// Wine maps drive Z: to the Unix root, so /tmp/a becomes Z:\tmp\a. The replacement is made on a
// copy because it edits in place.
QString caminhoWindows(const QString& caminho) {
    return "Z:" + QString(caminho).replace('/', '\\');
}

// Tests fill this by position: arguments, environment, installation folder. Leaving out the last
// keeps the full test installation.
struct Opcoes {
    QStringList argumentos;
    QMap<QString, QString> ambiente;
    QString pasta = instalacao;
};

// Runs the host to its end and collects the record before the temporary folder is removed with it.
// Nothing recorded simply gives an empty list.
Execucao executarHost(const Opcoes& opcoes) {
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString registro = dir.filePath("registro.txt");

    QProcessEnvironment ambiente = ambienteWine();
    ambiente.insert("VALLORA_TESTE_REGISTRO", caminhoWindows(registro));
    for (auto it = opcoes.ambiente.begin(); it != opcoes.ambiente.end(); ++it) {
        // Inserted last, so a test's own value wins over one set by ambienteWine.
        ambiente.insert(it.key(), it.value());
    }

    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(dir.path()); // the host finds "data" beside itself
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start(wine64, QStringList{opcoes.pasta + "/gestor_patio.exe"} + opcoes.argumentos);

    Execucao execucao;
    if (!processo.waitForFinished(30000)) {
        ADD_FAILURE() << "gestor_patio.exe did not end";
        processo.kill();
        processo.waitForFinished();
        // Killing the launched process may leave Windows processes alive in the prefix; stopping
        // the Wine server ends them, so they cannot disturb the next run.
        rodar(wineserver, {"-k"});
    } else if (processo.exitStatus() == QProcess::NormalExit) {
        execucao.codigo = processo.exitCode();
    }
    QFile arquivo(registro);
    if (arquivo.open(QIODevice::ReadOnly)) {
        execucao.linhas = QString::fromUtf8(arquivo.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    return execucao;
}

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex());
}

// --- a normal start and close -----------------------------------------------

class Partida : public testing::Test {
protected:
    // One run serves all the tests of this suite, which just read its result. The 800 ms delay
    // leaves time for a record line while the frame is still pending, and the script then closes
    // the window.
    static void SetUpTestSuite() {
        execucao = executarHost(
            {{"a", "b c", "a\u00e7\u00e3o", "", "\U0001F697", "--rota=/inicio"},
             {{"VALLORA_TESTE_ATRASO_QUADRO", "800"}, {"VALLORA_TESTE_ROTEIRO", "fechar"}}});
    }
    static inline Execucao execucao;
};

// Covers a blank, accents, an empty argument and a character outside the 16-bit range, which takes
// four bytes in UTF-8. The third argument should arrive as 61c3a7c3a36f.
TEST_F(Partida, ArgumentosChegamAoAppEmUtf8) {
    const QStringList esperados = {hex("a"),
                                   hex("b c"),
                                   hex("a\xc3\xa7\xc3\xa3o"),
                                   "",
                                   hex("\xf0\x9f\x9a\x97"),
                                   hex("--rota=/inicio")};
    EXPECT_EQ(campo(execucao.linha("motor_criar"), "argumentos"), "6") << execucao.todas();
    QStringList recebidos;
    for (const QString& l : execucao.comInicio({"argumento "})) {
        // The third blank-separated piece is the hex text: "argumento 1 622063 " gives "622063",
        // and the empty argument gives an empty piece, so it still counts.
        recebidos << l.section(' ', 2, 2);
    }
    EXPECT_EQ(recebidos, esperados);
}

TEST_F(Partida, ProjetoNaPastaData) {
    const QString l = execucao.linha("motor_criar");
    EXPECT_EQ(campo(l, "tamanho"), "ok");
    EXPECT_EQ(campo(l, "recursos"), R"(data\recursos)");
    EXPECT_EQ(campo(l, "dados"), R"(data\motor.dat)");
    EXPECT_EQ(campo(l, "app"), R"(data\app.dll)");
    EXPECT_EQ(execucao.linha("api"), "api versao=1");
}

// The three lines for one plug-in must come together before the next plug-in starts. The frame
// callback has to be requested before the redraw, or the first frame could pass without showing
// the window.
TEST_F(Partida, PluginsRegistradosNaOrdem) {
    const QStringList esperado = {
        "registrador compartilhamento",
        "plugin compartilhamento registrador=compartilhamento",
        "tratador vallora/compartilhamento plugin=compartilhamento",
        "registrador abrir_url",
        "plugin abrir_url registrador=abrir_url",
        "tratador vallora/abrir_url plugin=abrir_url",
    };
    EXPECT_EQ(execucao.comInicio({"registrador", "plugin", "tratador"}), esperado);
    EXPECT_LT(execucao.indice("controlador_criar"), execucao.indice("registrador"));
    EXPECT_LT(execucao.indice("tratador vallora/abrir_url"), execucao.indice("ao_proximo_quadro"));
    EXPECT_LT(execucao.indice("ao_proximo_quadro"), execucao.indice("redesenhar"));
}

// Compares three moments: waiting for the frame, just before the host's callback and just after
// it. The window must turn visible in that last step, so the user never sees it without content.
TEST_F(Partida, JanelaSoApareceNoPrimeiroQuadro) {
    const QString esperando = execucao.linha("esperando_quadro");
    const QString antes = execucao.linha("quadro_antes");
    const QString depois = execucao.linha("quadro_depois");
    ASSERT_FALSE(depois.isEmpty()) << execucao.todas();
    EXPECT_EQ(campo(esperando, "visivel"), "0");
    EXPECT_EQ(campo(antes, "visivel"), "0");
    EXPECT_EQ(campo(depois, "visivel"), "1");
    EXPECT_LT(execucao.indice("esperando_quadro"), execucao.indice("quadro_antes"));

    // The view is the child content: parented, filling the client area, focused.
    EXPECT_EQ(campo(antes, "pai"), "1");
    EXPECT_EQ(campo(antes, "foco"), "1");
    EXPECT_EQ(tamanhoDe(campo(antes, "vista")), tamanhoDe(campo(antes, "cliente")));
    // The controller must be created at the size of the client area, the same size the view has at
    // the first frame.
    EXPECT_EQ(execucao.linha("controlador_criar"),
              "controlador_criar " + tamanhoDe(campo(antes, "cliente")) + " motor=1");
    EXPECT_EQ(campo(antes, "titulo"), "Vallora");
}

// The controller sees WM_CLOSE, then WM_DESTROY, and is released after both, exactly once. The
// closing must also follow the first frame, which shows that the script caused it.
TEST_F(Partida, FecharAJanelaTerminaComZero) {
    EXPECT_EQ(execucao.codigo, 0) << execucao.todas();
    const auto fechar = execucao.indice("mensagem fechar");
    const auto destruir = execucao.indice("mensagem destruir");
    const auto liberar = execucao.indice("controlador_destruir");
    EXPECT_GT(fechar, execucao.indice("quadro_depois"));
    EXPECT_LT(fechar, destruir);
    EXPECT_LT(destruir, liberar);
    EXPECT_EQ(execucao.comInicio({"controlador_destruir"}).size(), 1);
    // The last window object took the window class with it.
    EXPECT_EQ(execucao.linha("saida"), "saida classe_registrada=0");
}

// --- DPI ----------------------------------------------------------------------

struct CasoDpi {
    int dpi;
    const char* janela;
    friend void PrintTo(const CasoDpi& c, std::ostream* os) { *os << c.dpi; }
};

// Puts the scale back to 96 at the end, because later suites and later runs use the same prefix.
class Dpi : public testing::TestWithParam<CasoDpi> {
protected:
    static void TearDownTestSuite() { regAdd(chaveDpi, "LogPixels", 96); }
};

TEST_P(Dpi, JanelaCriadaNaEscalaDoMonitor) {
    regAdd(chaveDpi, "LogPixels", GetParam().dpi);
    const Execucao e = executarHost({{}, {{"VALLORA_TESTE_ROTEIRO", "fechar"}}});
    EXPECT_EQ(e.codigo, 0);
    EXPECT_EQ(e.linha("dpi_do_monitor"), "dpi_do_monitor " + QString::number(GetParam().dpi));
    EXPECT_EQ(campo(e.linha("quadro_antes"), "janela"), GetParam().janela) << e.todas();
}

// Position and size both scale by dpi/96 from 10,10 and 1280x800. At 144 the factor is 1.5, giving
// 15,15 and 1920x1200; at 120 it is 1.25, where 12.5 is expected as 12.
INSTANTIATE_TEST_SUITE_P(Wine, Dpi,
                         testing::Values(CasoDpi{144, "15,15,1920x1200"},
                                         CasoDpi{120, "12,12,1600x1000"},
                                         CasoDpi{96, "10,10,1280x800"}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

// --- title-bar theme --------------------------------------------------------

struct CasoTema {
    const char* nome;
    // No value means the registry entry is deleted before the run, so the host finds no preference
    // at all.
    std::optional<int> appsUseLightTheme;
    const char* roteiro;
    QStringList pedidos; // the dark-mode values asked of the window manager
    friend void PrintTo(const CasoTema& c, std::ostream* os) { *os << c.nome; }
};

class Tema : public testing::TestWithParam<CasoTema> {};

// The value asked of the window manager is the opposite of AppsUseLightTheme: 0 there must give 1
// here. With no entry, no request is expected.
TEST_P(Tema, BarraEscuraQuandoOTemaDosAppsEhEscuro) {
    const CasoTema& caso = GetParam();
    if (caso.appsUseLightTheme) {
        regAdd(chaveTema, "AppsUseLightTheme", *caso.appsUseLightTheme);
    } else {
        regDelete(chaveTema, "AppsUseLightTheme");
    }
    const Execucao e = executarHost({{}, {{"VALLORA_TESTE_ROTEIRO", caso.roteiro}}});
    EXPECT_EQ(e.codigo, 0);
    const QStringList dwm = e.comInicio({"dwm "});
    QStringList pedidos;
    for (const QString& l : dwm) {
        EXPECT_EQ(campo(l, "atributo"), "20") << l.toStdString(); // immersive dark mode
        pedidos << campo(l, "valor");
    }
    EXPECT_EQ(pedidos, caso.pedidos) << e.todas();
    if (!dwm.isEmpty()) {
        // Once when the window is made, before the app starts on it...
        EXPECT_LT(e.indice("dwm "), e.indice("controlador_criar"));
    }
    if (dwm.size() == 2) {
        // ...and again when the colourisation changes.
        EXPECT_LT(e.indice("mensagem cor"), e.linhas.lastIndexOf(dwm[1]));
    }
}

// In claro_para_escuro the run starts light and asks for 0; the script then writes the dark
// setting, and "cor" makes the host read it again and ask for 1.
INSTANTIATE_TEST_SUITE_P(
    Wine, Tema,
    testing::Values(CasoTema{"escuro", 0, "cor,fechar", {"1", "1"}},
                    CasoTema{"claro", 1, "cor,fechar", {"0", "0"}},
                    CasoTema{"claro_para_escuro", 1, "escuro,cor,fechar", {"0", "1"}},
                    CasoTema{"ausente", std::nullopt, "cor,fechar", {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- messages -----------------------------------------------------------------

TEST(Mensagens, FontesDpiEAtivacao) {
    const Execucao e = executarHost({{}, {{"VALLORA_TESTE_ROTEIRO", "fontes,dpi,ativar,fechar"}}});
    EXPECT_EQ(e.codigo, 0);
    ASSERT_TRUE(e.tem("recarregar_fontes")) << e.todas();
    // The reload must be the very next line: the controller is offered the message first, and the
    // host reloads the fonts when it is declined.
    EXPECT_EQ(e.indice("recarregar_fontes"), e.indice("mensagem fontes") + 1);

    // The suggested rectangle is taken as it is; the content follows the client area.
    const QString aposDpi = e.linha("apos_dpi");
    EXPECT_EQ(campo(aposDpi, "janela"), "100,100,1000x700") << e.todas();
    EXPECT_EQ(tamanhoDe(campo(aposDpi, "vista")), tamanhoDe(campo(aposDpi, "cliente")));

    // Activation hands the keyboard focus back to the content.
    EXPECT_EQ(e.linha("sem_foco"), "sem_foco foco=0");
    EXPECT_EQ(campo(e.linha("apos_ativar"), "foco"), "1") << e.todas();
}

// Here the controller reports WM_FONTCHANGE as handled, so the host must stop there and not reload
// the fonts itself.
TEST(Mensagens, OControladorTrataPrimeiro) {
    const Execucao e = executarHost(
        {{}, {{"VALLORA_TESTE_ROTEIRO", "fontes,fechar"}, {"VALLORA_TESTE_TRATAR", "fontes"}}});
    EXPECT_EQ(e.codigo, 0);
    EXPECT_TRUE(e.tem("mensagem fontes")) << e.todas();
    EXPECT_FALSE(e.tem("recarregar_fontes"));
}

// --- failures -------------------------------------------------------------------

// A copy of the test installation without some of its files.
QString instalacaoSem(const QTemporaryDir& destino, const QStringList& ausentes) {
    const QDir origem(instalacao);
    QDir().mkpath(destino.filePath("data"));
    for (const QString& relativo :
         {QString("gestor_patio.exe"), QString("dwmapi.dll"), QString("data/app.dll"),
          QString("data/compartilhamento_plugin.dll"), QString("data/abrir_url_plugin.dll")}) {
        if (!ausentes.contains(relativo)) {
            EXPECT_TRUE(QFile::copy(origem.filePath(relativo), destino.filePath(relativo)))
                << relativo.toStdString();
        }
    }
    return destino.path();
}

struct CasoFalha {
    const char* nome;
    QMap<QString, QString> ambiente;
    QStringList ausentes;
    friend void PrintTo(const CasoFalha& c, std::ostream* os) { *os << c.nome; }
};

class Falha : public testing::TestWithParam<CasoFalha> {};

// Start-up must stop with code 1 before any plug-in is registered or any frame is requested or
// drawn.
TEST_P(Falha, TerminaComUmSemMostrarJanela) {
    QTemporaryDir copia;
    const Execucao e =
        executarHost({{}, GetParam().ambiente, instalacaoSem(copia, GetParam().ausentes)});
    EXPECT_EQ(e.codigo, 1) << e.todas();
    EXPECT_FALSE(e.tem("quadro")) << e.todas();
    EXPECT_FALSE(e.tem("registrador"));
    EXPECT_FALSE(e.tem("ao_proximo_quadro"));
    // How far the host gets differs between the cases, so the release is checked just when a
    // controller was created.
    if (e.tem("controlador_criar")) {
        // The controller is released, and no window was ever shown.
        EXPECT_EQ(e.linha("controlador_destruir"), "controlador_destruir janelas_visiveis=0");
    }
    // This line is written by the engine library itself, so it is missing when that library was
    // left out.
    if (e.tem("saida")) {
        EXPECT_EQ(e.linha("saida"), "saida classe_registrada=0");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wine, Falha,
    testing::Values(CasoFalha{"sem_vista", {{"VALLORA_TESTE_SEM_VISTA", "1"}}, {}},
                    CasoFalha{"sem_motor", {{"VALLORA_TESTE_SEM_MOTOR", "1"}}, {}},
                    CasoFalha{"sem_biblioteca_do_motor", {}, {"data/app.dll"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// One plug-in library is left out of the copy. The host must skip it, still register the other
// one, show its window and end with 0.
TEST(PluginAusente, OsOutrosSeguemEOAppAbre) {
    QTemporaryDir copia;
    const Execucao e = executarHost({{},
                                     {{"VALLORA_TESTE_ROTEIRO", "fechar"}},
                                     instalacaoSem(copia, {"data/compartilhamento_plugin.dll"})});
    EXPECT_EQ(e.codigo, 0) << e.todas();
    EXPECT_FALSE(e.tem("plugin compartilhamento"));
    EXPECT_TRUE(e.tem("plugin abrir_url registrador=abrir_url"));
    EXPECT_EQ(campo(e.linha("quadro_depois"), "visivel"), "1");
}

} // namespace
