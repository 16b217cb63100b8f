/*
 * Checks which action each window message number leads to and which one reloads the fonts.
 * Separate functions answer the two questions, so 0x001D gives padrao in the first and still true
 * in the second.
 */
#include "mensagens.h"

#include <gtest/gtest.h>

namespace vallora::host {
namespace {

TEST(Mensagens, TabelaDaJanelaPrincipal) {
    const struct {
        std::uint32_t mensagem;
        AcaoMensagem acao;
    } casos[] = {
        {0x0002, AcaoMensagem::destruir},      {0x02E0, AcaoMensagem::ajustarAoDpi},
        {0x0005, AcaoMensagem::redimensionar}, {0x0006, AcaoMensagem::focarConteudo},
        {0x0320, AcaoMensagem::reaplicarTema}, {0x0010, AcaoMensagem::padrao}, // close
        {0x001D, AcaoMensagem::padrao},        {0x0081, AcaoMensagem::padrao},
        {0x000F, AcaoMensagem::padrao},        {0x0000, AcaoMensagem::padrao},
        {0xFFFFFFFF, AcaoMensagem::padrao},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(acaoDaMensagem(caso.mensagem), caso.acao) << std::hex << caso.mensagem;
    }
}

TEST(Mensagens, SoAMudancaDeFontesRecarregaAsFontes) {
    EXPECT_TRUE(recarregaFontes(0x001D));
    // The five numbers with an action of their own, then both neighbours of 0x001D, which would
    // catch a comparison by range.
    for (std::uint32_t m : {0x0002u, 0x0005u, 0x0006u, 0x0320u, 0x02E0u, 0x001Cu, 0x001Eu}) {
        EXPECT_FALSE(recarregaFontes(m)) << std::hex << m;
    }
}

} // namespace
} // namespace vallora::host
