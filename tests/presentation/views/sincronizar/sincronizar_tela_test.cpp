// The Wi-Fi exchange through the real window and the real host: the QR on
// screen read back with zbarimg is the invitation, a second device of the
// lot (its own database, in this process) reads it and exchanges over the
// network, and both end with the same data; cancelling is silent. Pictures
// of each step at three sizes in both themes.

#include "../../../shared/sync/aparelho_teste.h"
#include "database/daos/estacionamento_dao.h"
#include "shared/injector/injector.h"
#include "shared/sync/sincronizacao_service.h"
#include "support/harness_tela.h"
#include "support/ler_qr.h"
#include "support/verificacoes_tela.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::Aparelho;
using teste::HarnessTela;
using teste::lerQr;

TEST(SincronizarTela, OQrDaTelaLevaAUmaTrocaCompleta) {
    HarnessTela tela;
    const auto r = tela.criarLote();
    const QString lote = r.estacionamento.id;
    tela.adicionarFuncionario(QStringLiteral("Ana"));

    // The other device holds the lot (received by file once) and adds Bia.
    Aparelho outro;
    const QByteArray pacote = tela.valorDe(tela.injector().backupService().empacotar(lote));
    BackupPreparado preparado = teste::esperar(outro.backup.desempacotar(pacote));
    teste::esperar(outro.backup.mesclar(std::move(preparado), r.dono.id, lote));
    teste::esperar(outro.usuarios.criarFuncionario(r.dono.id, lote, std::nullopt, "Bia"));

    ASSERT_TRUE(tela.abrir("/sincronizar"));
    ASSERT_TRUE(tela.esperarTexto("Mostrar QR neste aparelho"));
    ASSERT_TRUE(tela.clicar("mostrarQr"));
    ASSERT_TRUE(tela.esperarTexto("Válido por 5:00 · uso único"));
    EXPECT_TRUE(tela.acessivel("QR do convite de sincronização"));
    EXPECT_TRUE(tela.acessivel(
        "No outro aparelho, abra Sincronizar e toque em \"Ler QR do outro aparelho\"."));

    // The phone's camera sees the screen: what it reads is the invitation.
    tela.assentar();
    const QString lido = lerQr(tela.capturar());
    EXPECT_EQ(lido, tela.item("qr")->property("texto").toString());
    const std::optional<ConviteSync> convite = ConviteSync::interpretar(lido);
    ASSERT_TRUE(convite.has_value()) << lido.toStdString();
    EXPECT_EQ(convite->estacionamentoId, lote);

    SincronizacaoService noOutro(outro.backup);
    QFuture<ResumoImportacao> troca = noOutro.conectar(*convite, r.dono.id, lote);
    ASSERT_TRUE(tela.esperarTexto("Sincronizado", 60000));
    ASSERT_TRUE(tela.esperar([&] { return troca.isFinished(); }, 60000));
    EXPECT_TRUE(tela.acessivel("Recebido do outro aparelho: 1 novo(s)"));
    EXPECT_TRUE(tela.acessivel("   Usuários: 1"))
        << tela.arvoreAcessivel().join('\n').toStdString();
    // Both devices now hold the same people.
    QStringList aqui;
    for (const Usuario& u : tela.valorDe(tela.injector().equipeService().listar(lote)))
        aqui << u.nome;
    QStringList la = outro.nomes(lote);
    aqui.sort();
    la.sort();
    EXPECT_EQ(aqui, la);
    EXPECT_TRUE(aqui.contains(QStringLiteral("Bia")));
    EXPECT_TRUE(la.contains(QStringLiteral("Ana")));

    tela.capturas("sincronizar-concluido",
                  [](HarnessTela& t) { EXPECT_TRUE(t.dentroDaJanela("concluir")); });

    ASSERT_TRUE(tela.clicar("concluir"));
    ASSERT_TRUE(tela.esperarTexto("Mostrar QR neste aparelho"));
}

TEST(SincronizarTela, PeloTecladoECancelarNaoDizNada) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/sincronizar"));
    ASSERT_TRUE(tela.esperarTexto("Mostrar QR neste aparelho"));
    // Tab reaches the button, which draws its focus ring; Space presses it.
    for (int i = 0; i < 4 && (!tela.foco() || tela.foco()->objectName() != "mostrarQr"); ++i)
        tela.tecla(Qt::Key_Tab);
    ASSERT_NE(tela.foco(), nullptr);
    ASSERT_EQ(tela.foco()->objectName(), "mostrarQr");
    EXPECT_TRUE(teste::anelVisivel(tela.foco()));
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("cancelar"); }));
    ASSERT_TRUE(tela.clicar("cancelar"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("mostrarQr"); }));
    tela.assentar();
    EXPECT_FALSE(tela.visivel("erro"));
    EXPECT_FALSE(tela.visivel("qr"));
}

TEST(SincronizarTela, Capturas) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/sincronizar"));
    ASSERT_TRUE(tela.esperarTexto("Mostrar QR neste aparelho"));
    tela.capturas("sincronizar-inicio",
                  [](HarnessTela& t) { EXPECT_TRUE(t.visivel("mostrarQr")); });
    ASSERT_TRUE(tela.clicar("mostrarQr"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("qr"); }));
    tela.capturas("sincronizar-qr", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("validade"));
        EXPECT_TRUE(t.visivel("cancelar"));
    });
}

} // namespace
} // namespace vallora
