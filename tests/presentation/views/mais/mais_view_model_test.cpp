// The "Mais" menu's view model: the grid's columns and tile widths, the
// groups' shortcuts and icons, the owner's group following a user switch
// made from this menu, the tabs, and the animation level followed live.

#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/views/mais/mais_view_model.h"
#include "shared/equipe/equipe_service.h"
#include "shared/equipe/espera_servico.h"
#include "support/acao_teste.h"
#include "support/patio_teste.h"

#include <QSignalSpy>
#include <cmath>
#include <limits>

namespace vallora {
namespace {

using namespace teste;

TEST(GradeMais, ColunasPelaLarguraComMinimo) {
    struct Caso {
        double largura;
        int minimo;
        int colunas;
        double bloco;
    };
    // The columns are floor((width + 8) / 228), but never fewer than the group's minimum; a tile
    // gets the width left after the 8-wide gaps, divided by the columns. For 400 and a minimum of
    // 2, floor(408 / 228) is 1, so 2 columns are used and each tile is (400 − 8) / 2 = 196. For
    // widths of zero or less the tile is 0 and not negative.
    const Caso casos[] = {
        // A phone: the minimums.
        {400, 2, 2, 196},
        {400, 3, 3, 128},
        // floor(708 / 228) = 3.
        {700, 2, 3, (700 - 16) / 3.0},
        {700, 3, 3, (700 - 16) / 3.0},
        // floor(1008 / 228) = 4 for both groups.
        {1000, 2, 4, 244},
        {1000, 3, 4, 244},
        // The edge of one more column: 3 × 228 − 8.
        {676, 2, 3, (676 - 16) / 3.0},
        {675.9, 2, 2, (675.9 - 8) / 2.0},
        {1100, 3, 4, (1100 - 24) / 4.0},
        // Before the first layout pass.
        {0, 2, 2, 0},
        {-10, 3, 3, 0},
        {std::numeric_limits<double>::quiet_NaN(), 3, 3, std::nan("")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.largura << " min " << c.minimo);
        EXPECT_EQ(colunasGrade(c.largura, c.minimo), c.colunas);
        // NaN compares unequal even to itself, so for that case the column count is checked and
        // the tile width is not.
        if (std::isnan(c.bloco))
            continue;
        EXPECT_DOUBLE_EQ(larguraBloco(c.largura, c.colunas), c.bloco);
    }
}

TEST(GradeMais, AtalhosEIcones) {
    const QList<AtalhoMais> operacao{{"Sincronizar por Wi-Fi", "/sincronizar"},
                                     {"Contagem do pátio", "/contagens"},
                                     {"Turnos", "/turnos"}};
    const QList<AtalhoMais> gestao{
        {"Preços", "/precos"},       {"Mensalistas", "/mensalistas"},
        {"Reservas de vaga", "/reservas"}, {"Relatórios", "/relatorios"},
        {"Movimento da equipe", "/ranking"}, {"Auditoria", "/auditoria"},
        {"Equipe", "/equipe"},       {"Backup", "/backup"},
        {"Configurações", "/configuracoes"}};
    // List equality covers the order as well as the labels and routes, so moving a shortcut makes
    // this fail.
    EXPECT_EQ(atalhosOperacao(), operacao);
    EXPECT_EQ(atalhosGestao(), gestao);
    // The last two rows are the fallback: a route outside the menu and an empty one both get
    // "circle".
    const std::pair<const char*, const char*> icones[] = {
        {"/sincronizar", "wifi"},        {"/contagens", "checklist"},
        {"/turnos", "timelapse"},        {"/precos", "sell"},
        {"/mensalistas", "calendar_month"}, {"/reservas", "bookmark"},
        {"/relatorios", "bar_chart"},    {"/ranking", "emoji_events"},
        {"/auditoria", "verified_user"}, {"/equipe", "group"},
        {"/backup", "cloud_upload"},     {"/configuracoes", "settings"},
        {"/planta", "circle"},           {"", "circle"},
    };
    for (const auto& [rota, icone] : icones)
        EXPECT_EQ(iconeDaRota(rota), icone) << rota;
}

class MaisTest : public PatioTeste {
protected:
    // The base set-up runs first because adding the employee uses the owner and the lot. Beto is
    // given no PIN, which the user switch tests rely on.
    void SetUp() override {
        PatioTeste::SetUp();
        beto = concluir(equipe.adicionarFuncionario(dono.id, lote.id, "Beto"));
    }

    std::unique_ptr<MaisViewModel> abrir() {
        return std::make_unique<MaisViewModel>(MaisViewModel::Dependencias{
            animacao, casca.anuncios, equipe, casca.messenger, casca.navigator, sessao});
    }

    EquipeService equipe{usuarios};
    // Shared by the view model and the tests: a level set directly on this object stands for a
    // change made on another screen.
    PreferenciaAnimacao animacao{slotPreferenciaDe(prefs.nivelAnimacao)};
    Usuario beto;
};

TEST_F(MaisTest, GruposNoModeloNaOrdem) {
    auto vm = abrir();
    auto& operacao = vm->linhasOperacao();
    ASSERT_EQ(operacao.rowCount(), 3);
    EXPECT_EQ(operacao.data(operacao.index(0), operacao.roleNames().key("rotulo")).toString(),
              "Sincronizar por Wi-Fi");
    EXPECT_EQ(operacao.data(operacao.index(2), operacao.roleNames().key("icone")).toString(),
              "timelapse");
    auto& gestao = vm->linhasGestao();
    ASSERT_EQ(gestao.rowCount(), 9);
    // Index 8 is the last of the nine rows, so this also pins the end of the group's order.
    EXPECT_EQ(gestao.data(gestao.index(8), gestao.roleNames().key("rota")).toString(),
              "/configuracoes");
}

TEST_F(MaisTest, GrupoDoDonoSegueATrocaDeUsuario) {
    auto vm = abrir();
    EXPECT_TRUE(vm->ehDono());
    QSignalSpy mudou(vm.get(), &MaisViewModel::usuarioMudou);

    const auto lista = concluir(vm->usuariosParaTroca());
    // The owner is in the list along with Beto, so the way back is offered too.
    ASSERT_EQ(lista.size(), 2);
    EXPECT_FALSE(vm->exigePin(beto));
    // An empty result means that the switch went through; a refusal would carry a value.
    EXPECT_EQ(concluir(vm->trocarPara(beto, std::nullopt)), std::nullopt);
    // At once, without building the menu again.
    EXPECT_EQ(mudou.count(), 1);
    EXPECT_FALSE(vm->ehDono());
    EXPECT_EQ(vm->usuario()->nome, "Beto");

    EXPECT_EQ(concluir(vm->trocarPara(dono, std::nullopt)), std::nullopt);
    // The count goes from 1 to 2: one signal for each switch, in both directions.
    EXPECT_EQ(mudou.count(), 2);
    EXPECT_TRUE(vm->ehDono());
}

TEST_F(MaisTest, TrocaDepoisDeDescartadaNaoAcontece) {
    auto vm = abrir();
    vm->dispose();
    // The call still completes after the disposal, so a caller waiting on it is not left hanging,
    // but the session keeps the owner.
    concluir(vm->trocarPara(beto, std::nullopt));
    EXPECT_EQ(sessao.usuario()->id, dono.id);
}

TEST_F(MaisTest, AtalhosEAbas) {
    auto vm = abrir();
    vm->abrir(atalhosGestao().at(0));
    vm->abrirRota("/sincronizar");
    vm->irPara(AbaApp::mais);
    vm->irPara(AbaApp::inicio);
    // Four calls leave three entries: going to the "mais" tab from this menu navigates nowhere.
    // Shortcuts are opened over the menu, recorded with "abrir", while a tab change records the
    // bare route.
    EXPECT_EQ(casca.caminhos, (QStringList{"abrir /precos", "abrir /sincronizar", "/inicio"}));
}

TEST_F(MaisTest, AnimacaoSeguidaAoVivo) {
    auto vm = abrir();
    EXPECT_EQ(vm->animacaoRotulo(), "Automática");
    QSignalSpy mudou(vm.get(), &MaisViewModel::animacaoMudou);
    // The level starts at automatic and each step differs from the one before, so the four steps
    // give four signals. An empty level is the automatic one, not a missing value.
    const std::pair<std::optional<NivelAnimacao>, const char*> casos[] = {
        {NivelAnimacao::reduzido, "Reduzida"},
        {NivelAnimacao::desligado, "Desligada"},
        {NivelAnimacao::completo, "Completa"},
        {std::nullopt, "Automática"},
    };
    for (const auto& [nivel, texto] : casos) {
        vm->definirAnimacao(nivel);
        // The label is right as soon as the call returns, without waiting for the value to be
        // stored.
        EXPECT_EQ(vm->animacaoRotulo(), texto);
    }
    EXPECT_EQ(mudou.count(), 4);
    // Stored on the device.
    vm->definirAnimacaoEscolha(int(NivelAnimacao::reduzido));
    // Storing goes on after the call returns, so the saved text is polled until it reads
    // "reduzido".
    EXPECT_TRUE(aguardar(
        [&] { return esperar(prefs.nivelAnimacao.value()) == std::optional<QString>("reduzido"); }));
    // A change made elsewhere (another screen's dialog) is followed too.
    concluir(animacao.definir(NivelAnimacao::desligado));
    EXPECT_EQ(vm->animacaoRotulo(), "Desligada");
    // The four steps above, the choice made by number and the change made outside the view model
    // add up to 6.
    EXPECT_EQ(mudou.count(), 6);
}

} // namespace
} // namespace vallora
