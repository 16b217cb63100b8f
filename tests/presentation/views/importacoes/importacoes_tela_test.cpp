// The import history through the real window: the empty state, then two
// entries (one whose summary cannot be read) that open to show what was
// stored, from the keyboard; pictures at three sizes in both themes.

#include "database/app_database.h"
#include "database/escrita.h"
#include "database/tables/importacao.h"
#include "domain/models/resumo_importacao.h"
#include "shared/injector/injector.h"
#include "shared/session/sessao.h"
#include "support/harness_tela.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

// Blocks until the insert has run, so the row is in the table when this returns. The lambda holds
// its own copy of the record, and each call is a separate write that an open list may pick up by
// itself.
void registrar(HarnessTela& tela, const BackupImportacao& r) {
    tela.injector().banco().executar([r](Sqlite& db) { inserir(db, r); }).waitForFinished();
}

// h1 has a readable summary and an author the test knows; h2 has text that is not JSON and an
// author id that belongs to no user. h2 is dated one hour later, which gives it a different time
// in its title.
void duasImportacoes(HarnessTela& tela, const QString& autorId) {
    const ResumoImportacao resumo{.inseridos = {{"Vagas", 3}, {"Eventos de auditoria", 7}},
                                  .ignorados = 5,
                                  .conflitosResolvidos = 1,
                                  .pendentesRevisao = {"Vaga A1 aparece duas vezes"}};
    registrar(tela, {.id = "h1",
                     .hashArquivo = "0123456789abcdef0123",
                     .origem = OrigemImportacao::arquivo,
                     .importadoEm = tela.agora(),
                     .resumo = resumo.toJsonTexto(),
                     .autorId = autorId});
    registrar(tela, {.id = "h2",
                     .hashArquivo = "fedcba9876543210fedc",
                     .origem = OrigemImportacao::wifi,
                     .importadoEm = tela.agora() + std::chrono::hours(1),
                     .resumo = "{ilegível",
                     .autorId = "usuario-removido"});
}

TEST(ImportacoesTela, VazioDepoisCartoesQueAbrem) {
    HarnessTela tela;
    const auto lote = tela.criarLote();
    ASSERT_TRUE(tela.abrir("/importacoes"));
    ASSERT_TRUE(tela.esperarTexto("Nenhuma importação ainda"));

    duasImportacoes(tela, lote.dono.id);
    // The counts come from the summary of h1: 3 from "Vagas" alone, as the 7 audit events are left
    // out, then 1 conflict and 1 pending text.
    ASSERT_TRUE(tela.esperarTexto("Marta · 3 novo(s) · 1 conflito(s) · 1 para conferir"));
    // The two rows are two writes: the list may show the first before the
    // second arrives.
    EXPECT_TRUE(tela.esperarAcessivel("Wi-Fi · 05/01/2026 11:00. — · Resultado indisponível"))
        << tela.arvoreAcessivel().join('\n').toStdString();

    // The wait above has already found text of h1, so its item exists before it is dereferenced
    // here.
    tela.item("importacao:h1")->forceActiveFocus(Qt::TabFocusReason);
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperarTexto("Registros novos: 3"));
    EXPECT_TRUE(tela.acessivel("   Vagas: 3"));
    EXPECT_FALSE(tela.acessivel("   Eventos de auditoria: 7"));
    // The stored hash has 20 characters; the screen shows the first 12 and an ellipsis.
    EXPECT_TRUE(tela.acessivel("Conteúdo: 0123456789ab…"));

    ASSERT_TRUE(tela.clicar("importacao:h2"));
    tela.assentar();
    ASSERT_TRUE(tela.esperarTexto("O resultado desta importação não pôde ser lido."));
}

TEST(ImportacoesTela, Capturas) {
    HarnessTela tela;
    const auto lote = tela.criarLote();
    duasImportacoes(tela, lote.dono.id);
    ASSERT_TRUE(tela.abrir("/importacoes"));
    ASSERT_TRUE(tela.esperarTexto("Histórico de importações"));
    // The page title can appear before the rows are read, and the next line dereferences the row's
    // item, so the row itself is awaited.
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("importacao:h1"); }));
    tela.item("importacao:h1")->setProperty("checked", true);
    tela.capturas("importacoes", [](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("importacao:h2"));
        EXPECT_TRUE(t.acessivel("Voltar"));
    });
}

} // namespace
} // namespace vallora
