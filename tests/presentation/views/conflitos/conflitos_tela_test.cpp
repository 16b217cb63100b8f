// The conflicts screen through the real window: the empty state, two cards
// (one whose versions differ only in internal data), keeping one version by
// a tap, a swap that fails from the keyboard with the fixed sentence, the
// owner-only route, and pictures at three sizes in both themes.

#include "database/app_database.h"
#include "database/daos/estacionamento_dao.h"
#include "database/escrita.h"
#include "database/tables/importacao.h"
#include "database/utils/db_utils.h"
#include "shared/injector/injector.h"
#include "support/harness_tela.h"
#include "support/verificacoes_tela.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

void guardar(HarnessTela& tela, const QString& id, const QString& descricao, const QString& atual,
             const QString& outra, OrigemImportacao origem) {
    const ConflitoMesclagem c{.id = id,
                              .tipo = "vaga",
                              .entidadeId = "vaga-" + id,
                              .descricao = descricao,
                              .versaoAtual = atual,
                              .versaoAlternativa = outra,
                              .origem = origem,
                              .status = StatusConflito::pendente,
                              .criadoEm = tela.agora()};
    tela.injector().banco().executar([c](Sqlite& db) { inserir(db, c); }).waitForFinished();
}

void doisConflitos(HarnessTela& tela, const QString& donoId) {
    guardar(
        tela, "c1", "Vaga A1",
        QStringLiteral(R"({"id":"g1","identificador":"B7","bloqueada":true,"autorId":"u-outro",)"
                       R"("alteradoEm":"2026-01-05T12:40:00.000Z"})"),
        QStringLiteral(R"({"id":"g1","identificador":"A1","bloqueada":false,"autorId":"%1",)"
                       R"("alteradoEm":"2026-01-05T12:10:00.000Z"})")
            .arg(donoId),
        OrigemImportacao::wifi);
    guardar(tela, "c2", "Usuário Bia",
            QStringLiteral(R"({"id":"u2","nome":"Bia","pinHash":"aa","autorId":"%1"})").arg(donoId),
            QStringLiteral(R"({"id":"u2","nome":"Bia","pinHash":"bb","autorId":"%1"})").arg(donoId),
            OrigemImportacao::arquivo);
}

TEST(ConflitosTela, VazioManterEUmaTrocaQueFalha) {
    HarnessTela tela;
    const auto lote = tela.criarLote();
    ASSERT_TRUE(tela.abrir("/conflitos"));
    ASSERT_TRUE(tela.esperarTexto("Nenhum conflito para rever"));
    tela.capturas("conflitos-vazio", [](HarnessTela& t) { EXPECT_TRUE(t.visivel("vazio")); });
    EXPECT_TRUE(tela.acessivel(
        "Quando dois aparelhos mudarem o mesmo registro, a diferença aparece aqui."));

    doisConflitos(tela, lote.dono.id);
    ASSERT_TRUE(tela.esperarTexto("Vaga A1"));
    EXPECT_TRUE(tela.acessivel("Recebido por Wi-Fi"));
    EXPECT_TRUE(tela.acessivel("Agora: B7"));
    EXPECT_TRUE(tela.acessivel("Outra: A1"));
    EXPECT_TRUE(tela.acessivel("Agora: Sim"));
    EXPECT_TRUE(tela.acessivel("Outra versão: alterada por Marta em 05/01/2026 09:10"));
    EXPECT_TRUE(tela.acessivel("Valendo agora: alterada por — em 05/01/2026 09:40"));
    EXPECT_TRUE(tela.acessivel("As versões só diferem em dados internos."));
    // The PIN's hash never shows.
    EXPECT_TRUE(tela.comTexto("Agora: aa").isEmpty());

    ASSERT_TRUE(tela.clicar("manter:c1"));
    ASSERT_TRUE(tela.esperarTexto("Versão mantida."));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("conflito:c1"); }));

    // The other card's swap, from the keyboard (Tab reaches it with its focus
    // ring): its record is not on this device, so the swap fails and the
    // conflict stays.
    for (int i = 0; i < 6 && (!tela.foco() || tela.foco()->objectName() != "usarOutra:c2"); ++i)
        tela.tecla(Qt::Key_Tab);
    ASSERT_NE(tela.foco(), nullptr);
    ASSERT_EQ(tela.foco()->objectName(), "usarOutra:c2");
    EXPECT_TRUE(teste::anelVisivel(tela.foco()));
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperarTexto("Não foi possível concluir."));
    EXPECT_TRUE(tela.visivel("conflito:c2"));
    EXPECT_TRUE(tela.item("usarOutra:c2")->isEnabled());
}

TEST(ConflitosTela, SoODono) {
    HarnessTela tela;
    tela.criarLote();
    tela.entrarComo(tela.adicionarFuncionario(QStringLiteral("Bia")));
    tela.abrir("/conflitos");
    ASSERT_TRUE(tela.esperarTexto("Acesso restrito ao dono"));
}

TEST(ConflitosTela, Capturas) {
    HarnessTela tela;
    const auto lote = tela.criarLote();
    doisConflitos(tela, lote.dono.id);
    ASSERT_TRUE(tela.abrir("/conflitos"));
    ASSERT_TRUE(tela.esperarTexto("Vaga A1"));
    tela.capturas("conflitos", [](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("manter:c1"));
        EXPECT_TRUE(t.acessivel("Voltar"));
    });
}

} // namespace
} // namespace vallora
