// The shifts screen through the real window: the owner opens a shift, an
// entry and an exit pass, the shift is closed with less cash than charged
// and its card shows the frozen totals and the shortfall; an employee's open
// shift offers "Fechar este turno" to the owner; keyboard, accessibility
// tree and pictures at three sizes in both themes.

#include "database/daos/turno_dao.h"
#include "support/patio_tela.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;
using namespace std::chrono_literals;

const QString kNbsp = QStringLiteral("\u00A0");

TEST(TurnosTela, AbrirEFecharComEntradaESaidaNoMeio) {
    HarnessTela tela;
    const auto lote = tela.criarLote();
    const Usuario bia = tela.adicionarFuncionario("Bia");
    ASSERT_TRUE(tela.abrir("/turnos"));
    ASSERT_TRUE(tela.esperarTexto("Você não está em turno"));
    EXPECT_TRUE(tela.esperarTexto("Turnos da equipe"));
    EXPECT_TRUE(tela.esperarTexto("Nenhum turno ainda."));

    // From the keyboard: Tab reaches "Abrir turno".
    for (int i = 0; i < 6 && (!tela.foco() || tela.foco()->objectName() != "abrirTurno"); ++i)
        tela.tecla(Qt::Key_Tab);
    ASSERT_TRUE(tela.foco() && tela.foco()->objectName() == "abrirTurno");
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperarTexto("Turno aberto"));
    EXPECT_TRUE(tela.esperarTexto("Desde 05/01/2026 10:00"));

    tela.definirAgora(tela.agora() + 5min);
    const Movimentacao m = entrarNaVaga(tela, lote.dono, lote.estacionamento.id, "A1", "ABC1D23",
                                        tela.agora());
    tela.definirAgora(tela.agora() + 30min);
    sair(tela, lote.dono, m, 15250);
    tela.definirAgora(tela.agora() + 1min);

    ASSERT_TRUE(tela.clicar("fecharMeuTurno"));
    ASSERT_TRUE(tela.esperarTexto("Fechar turno de Marta"));
    ASSERT_TRUE(tela.clicar("caixa"));
    tela.digitar("15000");
    ASSERT_TRUE(tela.clicar("observacao"));
    tela.digitar("Troco curto");
    ASSERT_TRUE(tela.clicar("confirmarFechar"));
    ASSERT_TRUE(tela.esperarTexto("Faltou R$" + kNbsp + "2,50 em relação ao cobrado."));
    EXPECT_TRUE(tela.esperarTexto("Informado em caixa: R$" + kNbsp + "150,00"));
    EXPECT_TRUE(tela.esperarTexto("Obs.: Troco curto"));
    EXPECT_TRUE(tela.esperarTexto("05/01/2026 10:00 até 10:36"));
    EXPECT_TRUE(tela.acessivel("Entradas: 1")) << tela.arvoreAcessivel().join('\n').toStdString();
    EXPECT_TRUE(tela.acessivel("Cobrado: R$" + kNbsp + "152,50"));
    EXPECT_TRUE(tela.esperarTexto("Você não está em turno"));

    // Bia's open shift: the owner may close it.
    const Turno deBia = tela.valorDe(tela.injector().turnos().abrir(bia.id, lote.estacionamento.id, bia.id));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("fecharTurno:" + deBia.id); }));
    tela.capturas("turnos", [&](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("abrirTurno"));
        EXPECT_TRUE(t.esperarTexto("Bia"));
    });
    ASSERT_TRUE(tela.clicar("fecharTurno:" + deBia.id));
    ASSERT_TRUE(tela.esperarTexto("Fechar turno de Bia"));
    ASSERT_TRUE(tela.clicar("confirmarFechar"));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("fecharTurno:" + deBia.id); }));
}

TEST(TurnosTela, FuncionarioVeSoOsSeus) {
    HarnessTela tela;
    const auto lote = tela.criarLote();
    tela.valorDe(tela.injector().turnos().abrir(lote.dono.id, lote.estacionamento.id, lote.dono.id));
    const Usuario bia = tela.adicionarFuncionario("Bia");
    tela.entrarComo(bia);
    ASSERT_TRUE(tela.abrir("/turnos"));
    ASSERT_TRUE(tela.esperarTexto("Seus turnos"));
    EXPECT_TRUE(tela.esperarTexto("Nenhum turno ainda."));
    EXPECT_TRUE(tela.comTexto("Marta").isEmpty());
    EXPECT_TRUE(tela.comTexto("Fechar este turno").isEmpty());
}

} // namespace
} // namespace vallora
