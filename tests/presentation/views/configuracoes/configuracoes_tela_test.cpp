// The settings through the real window: the lot's name saved from the
// keyboard and followed by the session, a blank name refused under the field
// (on the accessibility tree), the long-stay alert chosen in its dialog, and
// pictures at three sizes in both themes.

#include "shared/alerta/alerta_permanencia.h"
#include "shared/injector/injector.h"
#include "shared/session/sessao.h"
#include "support/harness_tela.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

// The item lies wholly inside the window.
bool dentroDaJanela(HarnessTela& t, const QString& nome) {
    QQuickItem* i = t.item(nome);
    if (i == nullptr)
        return false;
    const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
    return r.left() >= 0 && r.top() >= 0 && r.right() <= t.janela().width() + 0.5 &&
           r.bottom() <= t.janela().height() + 0.5;
}

TEST(ConfiguracoesTela, SalvarNomeEEscolherAlerta) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/configuracoes"));
    ASSERT_TRUE(tela.esperarTexto("Estacionamento"));
    EXPECT_TRUE(tela.acessivel("Equipe. Funcionários e PIN do dono."))
        << tela.arvoreAcessivel().join('\n').toStdString();

    // A blank name is refused under the field, and read out.
    tela.clicar("campoNome");
    tela.tecla(Qt::Key_A, Qt::ControlModifier);
    tela.tecla(Qt::Key_Backspace);
    tela.clicar("salvar");
    ASSERT_TRUE(tela.esperarTexto("Informe o nome do estacionamento."));
    EXPECT_TRUE(tela.acessivel("Informe o nome do estacionamento."));

    tela.clicar("campoNome");
    tela.digitar("Pátio Norte");
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperar(
        [&] { return tela.injector().sessao().estacionamento()->nome == "Pátio Norte"; }));
    ASSERT_TRUE(tela.esperarTexto("Dados do estacionamento salvos."));

    tela.clicar("linhaAlerta");
    ASSERT_TRUE(tela.esperarTexto("Alertar a partir de"));
    ASSERT_TRUE(tela.clicar("alerta:12"));
    ASSERT_TRUE(tela.esperarTexto("Destaca veículos há mais de 12 h no pátio."));
    EXPECT_EQ(tela.injector().alertaPermanencia().valor(), 12);
}

TEST(ConfiguracoesTela, Capturas) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/configuracoes"));
    ASSERT_TRUE(tela.esperarTexto("Estacionamento"));
    tela.capturas("configuracoes", [](HarnessTela& t) {
        EXPECT_TRUE(dentroDaJanela(t, "campoNome"));
        EXPECT_TRUE(dentroDaJanela(t, "salvar"));
        EXPECT_TRUE(t.visivel("linhaBackup"));
    });
}

} // namespace
} // namespace vallora
