/*
 * Runs the file gateway against real temporary folders and dialogs that answer at once. Sharing
 * puts the content in a temporary file under the proposed name, asks where to save it and leaves
 * no temporary behind, whether the save succeeds, is dismissed or fails. Choosing turns the picked
 * path into a readable backup, or into nothing when the dialog is dismissed.
 */
#include "esperar_futuro.h"
#include "shared/backup/arquivo_backup_gateway_plugin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vallora {
namespace {

// Dialogs that answer at once with what the test set.
class DialogosFalsos : public DialogoArquivos {
public:
    std::optional<QString> paraAbrir;
    // Left empty, this stands for a dismissed dialog.
    std::optional<QString> paraSalvar;
    QString nomeProposto;
    int salvamentos = 0;
    // Files in the temporary folder while the save dialog was open.
    QStringList temporariosDuranteODialogo;
    QString pastaTemporaria;

    QFuture<std::optional<QString>> escolherParaAbrir() override {
        return QtFuture::makeReadyFuture(paraAbrir);
    }
    QFuture<std::optional<QString>> escolherParaSalvar(QString nomeSugerido) override {
        ++salvamentos;
        nomeProposto = nomeSugerido;
        // Listed while the dialog is open, because the temporary is gone by the time the test can
        // look.
        temporariosDuranteODialogo = arquivosEm(pastaTemporaria);
        return QtFuture::makeReadyFuture(paraSalvar);
    }

    static QStringList arquivosEm(const QString& pasta) {
        QStringList lista;
        // Looks exactly one level down, so the temporary is expected in a subfolder and a file
        // lying directly in the folder is not listed.
        for (const auto& sub : QDir(pasta).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const auto& f : QDir(sub.filePath()).entryList(QDir::Files)) {
                lista << f;
            }
        }
        return lista;
    }
};

class GatewayArquivos : public ::testing::Test {
protected:
    QTemporaryDir temporaria;
    QTemporaryDir destino;
    DialogosFalsos dialogos;
    // Declared last because members are built in order: the dialogs and the folder must exist
    // before the gateway receives them.
    ArquivoBackupGatewayPlugin gateway{dialogos, temporaria.path()};

    void SetUp() override {
        ASSERT_TRUE(temporaria.isValid());
        ASSERT_TRUE(destino.isValid());
        dialogos.pastaTemporaria = temporaria.path();
    }
    // Subfolders count as content too, so an empty one left behind also fails the tests.
    bool temporariaVazia() const { return QDir(temporaria.path()).isEmpty(); }
};

TEST_F(GatewayArquivos, SalvaComONomePropostoEApagaOTemporario) {
    const QString alvo = destino.filePath("escolhido.estbk");
    dialogos.paraSalvar = alvo;
    EXPECT_TRUE(
        teste::esperar(gateway.compartilhar("conteudo", "backup_lote_20260105_0930.estbk")));
    EXPECT_EQ(dialogos.nomeProposto, QStringLiteral("backup_lote_20260105_0930.estbk"));
    EXPECT_EQ(dialogos.temporariosDuranteODialogo,
              QStringList{QStringLiteral("backup_lote_20260105_0930.estbk")});
    QFile salvo(alvo);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(salvo.readAll(), QByteArray("conteudo"));
    EXPECT_TRUE(temporariaVazia());
}

TEST_F(GatewayArquivos, DispensadoResponseFalsoENaoDeixaArquivo) {
    EXPECT_FALSE(teste::esperar(gateway.compartilhar("conteudo", "b.estbk")));
    EXPECT_EQ(dialogos.salvamentos, 1);
    EXPECT_TRUE(temporariaVazia());
}

TEST_F(GatewayArquivos, FalhaAoSalvarPassaAdianteEApagaOTemporario) {
    // The folders nao/existe are never created, so the file cannot be written there.
    dialogos.paraSalvar = destino.filePath("nao/existe/b.estbk");
    EXPECT_ANY_THROW(teste::esperar(gateway.compartilhar("conteudo", "b.estbk")));
    EXPECT_TRUE(temporariaVazia());
}

TEST_F(GatewayArquivos, NomeComPastasNaoSaiDaPastaTemporaria) {
    dialogos.paraSalvar = destino.filePath("b.estbk");
    EXPECT_TRUE(teste::esperar(gateway.compartilhar("x", "../../fora.estbk")));
    EXPECT_EQ(dialogos.nomeProposto, QStringLiteral("fora.estbk"));
    // From a subfolder of the temporary folder, two steps up would land beside that folder, which
    // is where this looks.
    EXPECT_FALSE(QFile::exists(QDir(temporaria.path()).absoluteFilePath("../fora.estbk")));
    EXPECT_TRUE(temporariaVazia());
}

TEST_F(GatewayArquivos, EscolherDevolveOArquivoOuNada) {
    EXPECT_EQ(teste::esperar(gateway.escolher()), std::nullopt);

    const QString caminho = destino.filePath("qualquer.bin");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The explicit length keeps the leading zero byte from ending the data. The 14 bytes are three
    // raw ones, a space, nine of UTF-8 text and the literal's closing zero.
    const QByteArray conteudo("\x00\x01\xff conteúdo", 14);
    f.write(conteudo);
    f.close();
    dialogos.paraAbrir = caminho;
    const std::optional<ArquivoBackup> escolhido = teste::esperar(gateway.escolher());
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->tamanho(), conteudo.size());
    EXPECT_EQ(escolhido->lerTudo(), conteudo);

    // A picked file that does not exist is a failure, unlike a dismissed dialog, which gives
    // nothing.
    dialogos.paraAbrir = destino.filePath("sumiu.bin");
    EXPECT_ANY_THROW(teste::esperar(gateway.escolher()));
}

} // namespace
} // namespace vallora
