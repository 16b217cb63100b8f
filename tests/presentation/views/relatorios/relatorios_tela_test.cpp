// The occupancy reports through the real window over three weeks of a lot:
// the figures, the peak line and the bars with their accessible texts, the
// period chosen from the keyboard; pictures at three sizes in both themes.

#include "database/daos/estacionamento_dao.h"
#include "shared/injector/injector.h"
#include "support/harness_tela.h"
#include "support/movimentos_semeados.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

void semear(HarnessTela& tela) {
    const auto lote = tela.criarLote();
    const Usuario bia = tela.adicionarFuncionario(QStringLiteral("Bia"));
    teste::semearMovimentos(tela.injector().banco(), lote.estacionamento.id,
                            {lote.dono.id, bia.id}, tela.agora());
}

TEST(RelatoriosTela, FigurasBarrasEPeriodoPeloTeclado) {
    HarnessTela tela;
    semear(tela);
    ASSERT_TRUE(tela.abrir("/relatorios"));
    // Now: Monday 5 January 2026, 10:00 in São Paulo.
    ASSERT_TRUE(tela.esperarTexto("30/12/2025 a 05/01/2026 · 6 vagas na planta"));
    EXPECT_TRUE(tela.esperarTexto("Mais cheio: 19h · Sex"));
    for (const char* texto : {"Ocupação média", "Entradas", "Receita", "Permanência média",
                              "Ocupação por hora do dia", "Ocupação por dia da semana"})
        EXPECT_TRUE(tela.acessivel(QString::fromUtf8(texto)))
            << texto << "\n" << tela.arvoreAcessivel().join('\n').toStdString();
    // Every column on the accessibility tree, the index for unlabelled hours.
    const QStringList arvore = tela.arvoreAcessivel();
    const auto lido = [&](const QString& inicio) {
        return std::any_of(arvore.begin(), arvore.end(), [&](const QString& l) {
            return l.startsWith("StaticText: " + inicio) && l.endsWith(u'%');
        });
    };
    EXPECT_TRUE(lido("Sex: ")) << arvore.join('\n').toStdString();
    EXPECT_TRUE(lido("Dom: "));
    EXPECT_TRUE(lido("1: "));
    EXPECT_TRUE(lido("23: "));
    EXPECT_TRUE(tela.acessivel("Relatórios de ocupação"));
    EXPECT_TRUE(tela.acessivel("Voltar"));

    // The 30 days, by Tab and Space.
    tela.item("segmento_1")->forceActiveFocus(Qt::TabFocusReason);
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperarTexto("07/12/2025 a 05/01/2026 · 6 vagas na planta"));
    // Nothing of the previous period before 7 December: everything is new.
    EXPECT_FALSE(tela.comTexto("novo vs. anterior").isEmpty());
}

TEST(RelatoriosTela, Capturas) {
    HarnessTela tela;
    semear(tela);
    ASSERT_TRUE(tela.abrir("/relatorios"));
    ASSERT_TRUE(tela.esperarTexto("Mais cheio: 19h · Sex"));
    tela.capturas("relatorios", [](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("graficoHora"));
        EXPECT_TRUE(t.acessivel("Relatórios de ocupação"));
    });
}

} // namespace
} // namespace vallora
