// The backup screen through the real window: two different passwords refused
// under "Repita a senha" (on the accessibility tree) before any work, the way
// to the import history, and pictures at three sizes in both themes.

#include "database/daos/estacionamento_dao.h"
#include "shared/injector/injector.h"
#include "support/harness_tela.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

TEST(BackupTela, SenhasDiferentesEHistorico) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/backup"));
    ASSERT_TRUE(tela.esperarTexto("Gerar backup"));
    tela.clicar("senhaExportar");
    tela.digitar("segredo1");
    tela.clicar("confirmarSenhaExportar");
    tela.digitar("segredo2");
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperarTexto("As senhas não são iguais."));
    EXPECT_TRUE(tela.acessivel("As senhas não são iguais."));
    EXPECT_TRUE(tela.acessivel("Escolher arquivo"));

    ASSERT_TRUE(tela.clicar("historico"));
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/importacoes"; }));
}

TEST(BackupTela, Capturas) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/backup"));
    ASSERT_TRUE(tela.esperarTexto("Importar backup"));
    tela.capturas("backup", [](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("exportar"));
        EXPECT_TRUE(t.visivel("escolherArquivo"));
    });
}

} // namespace
} // namespace vallora
