// The team screen's invitation joined for real: the owner's screen opens it on
// loopback, a second device with its own database reads it with a name, and
// the status line and the list follow; an invitation closed with "Fechar"
// can no longer be joined.

#include "equipe_teste.h"
#include "shared/sync/servidor_sync.h"

namespace vallora {
namespace {

using namespace teste;

const QString kLocal = QStringLiteral("127.0.0.1");

class EquipeConviteTest : public EquipeTeste {
protected:
    void TearDown() override {
        EXPECT_TRUE(rodarAte([] { return ServidorSync::instanciasVivas() == 0; }));
    }
    EquipeViewModel::EnderecoLocal loopback() {
        return [] { return QtFuture::makeReadyFuture(std::optional<QString>(kLocal)); };
    }
    // The invitation as the QR shows it.
    ConviteSync lido(EquipeViewModel& vm) {
        const std::optional<ConviteSync> c = ConviteSync::interpretar(vm.conviteQr().valor());
        EXPECT_TRUE(c.has_value());
        return c.value_or(ConviteSync{});
    }

    Aparelho celular;
    ConviteEquipeService doCelular{celular.backup, celular.equipe, celular.usuarios,
                                   celular.estacionamentos};
};

TEST_F(EquipeConviteTest, OutroAparelhoEntraPeloQr) {
    auto vm = criar({}, loopback());
    ASSERT_TRUE(desfechoDe(vm->abrirConvite()).ok());
    EXPECT_EQ(vm->conviteStatus().valor(), "Aguardando a leitura do QR...");

    const Usuario entrou = esperar(doCelular.entrar(lido(*vm), "  Bia  ", celular.sessao));
    EXPECT_EQ(entrou.nome, "Bia");
    ASSERT_TRUE(rodarAte([&] { return vm->conviteStatus().valor() != "Aguardando a leitura do QR..."; }));
    EXPECT_EQ(vm->conviteStatus().valor(), "Bia entrou na equipe!");
    // Listed once the invitation closes.
    EXPECT_EQ(vm->total(), 1);
    vm->fecharConvite();
    ASSERT_TRUE(rodarAte([&] { return vm->total() == 2; }));
    EXPECT_EQ(nomes(*vm), (QStringList{"Ana", "Bia"}));
}

TEST_F(EquipeConviteTest, FecharCancelaOConvite) {
    auto vm = criar({}, loopback());
    ASSERT_TRUE(desfechoDe(vm->abrirConvite()).ok());
    const ConviteSync convite = lido(*vm);
    vm->fecharConvite();
    EXPECT_FALSE(vm->conviteAberto().valor());
    EXPECT_NE(falhaDe(doCelular.entrar(convite, "Bia", celular.sessao)), "<sem falha>");
    EXPECT_FALSE(celular.sessao.ativa());
    EXPECT_EQ(aparelho.nomes(lote.id), QStringList{"Ana"});
}

} // namespace
} // namespace vallora
