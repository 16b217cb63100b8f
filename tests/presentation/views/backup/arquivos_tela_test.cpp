// The app's own file dialogs through the real window: a backup saved from one
// device's backup screen and opened on another (two data folders), first by
// the first-run setup and then by the backup screen, the same file again
// refused, the import history with both, the summary card and the settings'
// conflicts badge; the dialogs from the keyboard with
// their focus ring and names on the accessibility tree; and pictures of both
// dialogs at three sizes in both themes.

#include "database/daos/estacionamento_dao.h"
#include "shared/injector/injector.h"
#include "shared/session/sessao.h"
#include "support/harness_tela.h"
#include "support/pasta_pessoal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;
using teste::PastaPessoal;
using namespace std::chrono_literals;

QString textoDe(HarnessTela& t, const QString& nome) {
    QQuickItem* i = t.item(nome);
    return i ? i->property("text").toString() : QString();
}

// Starts an export with `senha` and waits for the save dialog.
void pedirExportacao(HarnessTela& t, const QString& senha) {
    t.clicar("senhaExportar");
    t.digitar(senha);
    t.clicar("confirmarSenhaExportar");
    t.digitar(senha);
    t.clicar("exportar");
    EXPECT_TRUE(t.esperar([&] { return t.visivel("nomeArquivo"); }, 60000));
    EXPECT_TRUE(t.esperarTexto("Salvar como"));
}

// Exports with `senha` through the save dialog as it proposes the name;
// answers the name.
QString exportar(HarnessTela& t, const QString& senha) {
    pedirExportacao(t, senha);
    const QString nome = textoDe(t, "nomeArquivo");
    t.clicar("confirmarArquivo");
    return nome;
}

// Picks `arquivo` with a tap and "Abrir" and imports it with `senha`.
void importar(HarnessTela& t, const QString& arquivo, const QString& senha) {
    t.clicar("escolherArquivo");
    ASSERT_TRUE(t.esperar([&] { return t.visivel("arquivo:" + arquivo); }));
    t.clicar("arquivo:" + arquivo);
    t.clicar("confirmarArquivo");
    ASSERT_TRUE(t.esperar([&] { return t.visivel("senhaImportar"); }));
    t.clicar("senhaImportar");
    t.digitar(senha);
    t.clicar("importar");
}

TEST(ArquivosTela, IdaEVoltaEntreDoisAparelhos) {
    PastaPessoal casa;
    QString primeiro, segundo;
    QString idMarta;
    {
        HarnessTela a;
        idMarta = a.criarLote().dono.id;
        ASSERT_TRUE(a.abrir("/backup"));
        primeiro = exportar(a, "segredo1");
        EXPECT_EQ(primeiro, "backup_p_tio_central_20260105_1000.estbk");
        ASSERT_TRUE(a.esperarTexto("Backup gerado. Guarde a senha: sem ela o arquivo não abre."));
        EXPECT_TRUE(QFileInfo(QDir(casa.downloads()).filePath(primeiro)).isFile());

        // Something new and a rename, later: the second file has them and
        // another name; the rename is a conflict for the other device.
        const Usuario marta = *a.injector().sessao().usuario();
        a.adicionarFuncionario("Rui");
        a.definirAgora(a.agora() + 10min);
        a.valorDe(a.injector().estacionamentos().atualizar(
            a.injector().sessao().estacionamento()->id, marta.id, "", "Pátio Central II"));
        segundo = exportar(a, "segredo1");
        EXPECT_TRUE(segundo.endsWith("_20260105_1010.estbk")) << segundo.toStdString();
        ASSERT_TRUE(a.esperar(
            [&] { return QFileInfo(QDir(casa.downloads()).filePath(segundo)).isFile(); }));

        // The same name again: asked first, and "Cancelar" replaces nothing.
        const qint64 tamanho = QFileInfo(QDir(casa.downloads()).filePath(segundo)).size();
        pedirExportacao(a, "segredo1");
        // It opens where the last file went.
        EXPECT_TRUE(a.esperar([&] { return a.visivel("arquivo:" + primeiro); }));
        a.clicar("confirmarArquivo");
        ASSERT_TRUE(a.esperarTexto("Substituir o arquivo?"));
        EXPECT_TRUE(a.acessivel("Já existe “" + segundo +
                                "” nesta pasta. Se substituir, o arquivo que está lá é apagado."));
        a.clicar("naoSubstituir");
        ASSERT_TRUE(a.esperar([&] { return !a.visivel("confirmarSubstituir"); }));
        a.tecla(Qt::Key_Escape);
        ASSERT_TRUE(a.esperar([&] { return !a.visivel("nomeArquivo"); }));
        EXPECT_EQ(QFileInfo(QDir(casa.downloads()).filePath(segundo)).size(), tamanho);
        // Dismissed: the passwords stay.
        EXPECT_EQ(textoDe(a, "senhaExportar"), "segredo1");
    }
    {
        HarnessTela b;
        ASSERT_TRUE(b.esperar([&] { return b.rotaAtual() == "/onboarding"; }));
        b.clicar("jaUso");
        ASSERT_TRUE(b.esperarTexto("Entrar com um backup"));
        b.clicar("escolherArquivo");
        ASSERT_TRUE(b.esperarTexto("Escolher arquivo"));
        // From the keyboard: the list has the focus, the first file is the
        // older one, Enter picks it.
        ASSERT_TRUE(b.esperar([&] { return b.visivel("arquivo:" + segundo); }));
        b.tecla(Qt::Key_Down);
        b.tecla(Qt::Key_Return);
        ASSERT_TRUE(b.esperar([&] { return b.visivel("cartaoArquivo"); }));
        EXPECT_TRUE(b.esperarTexto("Pátio Central"));
        b.clicar("campoSenha");
        b.digitar("segredo1");
        b.clicar("abrirBackup");
        ASSERT_TRUE(b.esperar([&] { return b.visivel("candidato_" + idMarta); }, 60000));
        // The first file has no Rui yet.
        EXPECT_TRUE(b.comTexto("Rui").isEmpty());
        b.clicar("candidato_" + idMarta);
        ASSERT_TRUE(b.esperar([&] { return b.rotaAtual() == "/inicio"; }, 60000));

        ASSERT_TRUE(b.abrir("/backup"));
        importar(b, segundo, "segredo1");
        ASSERT_TRUE(b.esperarTexto("Importação concluída", 60000));
        EXPECT_TRUE(b.esperarTexto("Novos: 1"));
        EXPECT_TRUE(b.esperarTexto("Rever 1 conflito"));
        // The card in sight on a phone too.
        b.mostrar(b.item("reverConflitos"));
        b.capturas("backup-resumo", [](HarnessTela& t) {
            EXPECT_TRUE(t.visivel("resumo"));
            EXPECT_TRUE(t.visivel("reverConflitos"));
        });

        importar(b, segundo, "segredo1");
        ASSERT_TRUE(b.esperarTexto("Este backup já foi importado em 05/01/2026 10:00.", 60000));

        b.clicar("historico");
        ASSERT_TRUE(b.esperar([&] { return b.rotaAtual() == "/importacoes"; }));
        ASSERT_TRUE(b.esperar([&] {
            QQuickItem* lista = b.item("lista");
            return lista && lista->property("count").toInt() == 2;
        }));

        // The conflict left to review shows on the settings' data rows.
        ASSERT_TRUE(b.abrir("/configuracoes"));
        ASSERT_TRUE(b.esperar([&] {
            QQuickItem* linha = b.item("linhaConflitos");
            return linha && linha->property("selo").toInt() == 1;
        }));
        b.capturas("configuracoes-conflitos",
                   [](HarnessTela& t) { EXPECT_TRUE(t.visivel("linhaConflitos")); });
    }
}

TEST(ArquivosTela, TecladoFocoEAcessibilidade) {
    PastaPessoal casa;
    QDir(casa.downloads()).mkdir("Antigos");
    for (const char* nome : {"backup_patio_20260105_0930.estbk", "foto.jpg"}) {
        QFile f(QDir(casa.downloads()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/backup"));
    tela.clicar("escolherArquivo");
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("pasta:Antigos"); }));
    // Only backups, until all files are asked for.
    EXPECT_FALSE(tela.visivel("arquivo:foto.jpg"));
    EXPECT_TRUE(tela.acessivel("Pasta acima"));
    EXPECT_TRUE(tela.acessivel("Cancelar"));
    EXPECT_TRUE(tela.acessivel("Abrir"));
    EXPECT_TRUE(tela.acessivel("Pasta Antigos"));
    EXPECT_TRUE(tela.acessivel("Todos os arquivos"));
    EXPECT_EQ(tela.foco()->objectName(), "listaArquivos");

    // Down reaches the folder, with the ring drawn; Enter goes in, Backspace
    // comes back.
    tela.tecla(Qt::Key_Down);
    EXPECT_TRUE(tela.esperar([&] {
        QQuickItem* anel = tela.item("pasta:Antigos");
        return anel && anel->property("atual").toBool();
    }));
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperarTexto("Nenhuma pasta nem arquivo .estbk aqui."));
    tela.tecla(Qt::Key_Backspace);
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("pasta:Antigos"); }));

    tela.clicar("todosOsArquivos");
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("arquivo:foto.jpg"); }));
    // A tap beside the dialog leaves it open; Esc closes it and the screen
    // shows nothing.
    tela.tecla(Qt::Key_Escape);
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("listaArquivos"); }));
    EXPECT_TRUE(tela.visivel("escolherArquivo"));
    EXPECT_FALSE(tela.visivel("erroEscolha"));
}

TEST(ArquivosTela, Capturas) {
    PastaPessoal casa;
    const QDateTime quando(QDate(2026, 1, 5), QTime(12, 30), Qt::UTC);
    QDir(casa.downloads()).mkdir("WhatsApp Documents");
    const QList<QPair<QString, qint64>> arquivos = {
        {"backup_patio_central_20260105_0930.estbk", 1843200},
        {"backup_patio_central_20251230_1815.estbk", 1790000},
        {"backup_estacionamento_sao_joao_com_um_nome_bem_comprido_20251201_0800.estbk", 912}};
    for (const auto& [nome, tamanho] : arquivos) {
        QFile f(QDir(casa.downloads()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tamanho, 'x'));
        f.flush();
        f.setFileTime(quando, QFileDevice::FileModificationTime);
    }
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/backup"));
    tela.clicar("escolherArquivo");
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("arquivo:" + arquivos[0].first); }));
    tela.clicar("arquivo:" + arquivos[0].first);
    tela.capturas("dialogo-abrir", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("confirmarArquivo"));
        EXPECT_TRUE(t.dentroDaJanela("cancelarArquivo"));
    });
    tela.clicar("cancelarArquivo");
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("listaArquivos"); }));

    pedirExportacao(tela, "segredo1");
    tela.capturas("dialogo-salvar", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("nomeArquivo"));
        EXPECT_TRUE(t.dentroDaJanela("confirmarArquivo"));
    });

    // Saving over a file that is there asks first.
    tela.clicar("arquivo:" + arquivos[0].first);
    tela.clicar("confirmarArquivo");
    ASSERT_TRUE(tela.esperarTexto("Substituir o arquivo?"));
    tela.capturas("dialogo-substituir", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("substituir"));
        EXPECT_TRUE(t.dentroDaJanela("naoSubstituir"));
    });
    tela.clicar("naoSubstituir");
    EXPECT_TRUE(tela.esperar([&] { return !tela.visivel("confirmarSubstituir"); }));
}

} // namespace
} // namespace vallora
