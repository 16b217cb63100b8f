// The reminder settings through the real window: the hours chosen from the
// keyboard and kept, the owner's switch, no permission button on a desktop
// system and no blocked notice, an employee without the switch; pictures at
// three sizes in both themes.

#include "shared/alerta/alerta_permanencia.h"
#include "database/daos/estacionamento_dao.h"
#include "shared/injector/injector.h"
#include "shared/lembretes/preferencias_lembretes.h"
#include "support/harness_tela.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

TEST(LembretesTela, HorasInterruptorESemPermissaoAPedir) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/lembretes"));
    ASSERT_TRUE(tela.esperarTexto(
        "Desligado. O dono define o limite em Configurações → Alerta de permanência longa."));
    // This desktop system shows notifications without asking.
    EXPECT_FALSE(tela.visivel("permitir"));
    EXPECT_TRUE(tela.visivel("mensalidades"));

    tela.item("turno:8")->forceActiveFocus(Qt::TabFocusReason);
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperar([&] { return tela.injector().preferenciasLembretes().turnoHoras() == 8; }));
    EXPECT_TRUE(tela.item("turno:8")->property("selecionado").toBool());
    EXPECT_FALSE(tela.item("turno:0")->property("selecionado").toBool());
    tela.assentar();
    EXPECT_TRUE(tela.comTexto(QStringLiteral("As notificações estão bloqueadas. Libere nas configurações do aparelho para receber os avisos.")).isEmpty());

    ASSERT_TRUE(tela.clicar("mensalidades"));
    ASSERT_TRUE(tela.esperar([&] { return tela.injector().preferenciasLembretes().mensalidades(); }));

    tela.injector().alertaPermanencia().definir(4).waitForFinished();
    ASSERT_TRUE(tela.esperarTexto("Avisa quando um veículo completar 4 h no pátio."));
}

TEST(LembretesTela, FuncionarioSemMensalidades) {
    HarnessTela tela;
    tela.criarLote();
    tela.entrarComo(tela.adicionarFuncionario(QStringLiteral("Bia")));
    ASSERT_TRUE(tela.abrir("/lembretes"));
    ASSERT_TRUE(tela.esperarTexto("Turno esquecido aberto"));
    EXPECT_FALSE(tela.visivel("mensalidades"));
    EXPECT_TRUE(tela.acessivel("Desligado"));
}

TEST(LembretesTela, Capturas) {
    HarnessTela tela;
    tela.criarLote();
    tela.injector().alertaPermanencia().definir(6).waitForFinished();
    ASSERT_TRUE(tela.abrir("/lembretes"));
    ASSERT_TRUE(tela.esperarTexto("Avisa quando um veículo completar 6 h no pátio."));
    tela.capturas("lembretes", [](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("horasTurno"));
        EXPECT_TRUE(t.acessivel("Mensalidades em atraso"));
    });
}

} // namespace
} // namespace vallora
