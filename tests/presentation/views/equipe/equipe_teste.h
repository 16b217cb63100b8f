#pragma once

// The team screen's suites: the owner's device (its own database, the staff
// and backup services, the invitation service) with the owner signed in, the
// screen's messenger, and the view model built over them.

#include "presentation/views/equipe/equipe_view_model.h"
#include "presentation/views/onboarding/apoio_telas.h"
#include "shared/sync/aparelho_teste.h"
#include "support/acao_teste.h"

#include <gtest/gtest.h>
#include <memory>

namespace vallora::teste {

class EquipeTeste : public ::testing::Test {
protected:
    void SetUp() override {
        const auto r = esperar(aparelho.estacionamentos.criarComDono("", "Ana", "Pátio Central"));
        lote = r.estacionamento;
        dono = r.dono;
        esperar(aparelho.sessao.iniciar(dono, lote));
    }

    std::unique_ptr<EquipeViewModel> criar(EquipeViewModel::AbrirConvite abrir = {},
                                           EquipeViewModel::EnderecoLocal endereco = {}) {
        auto vm = std::make_unique<EquipeViewModel>(EquipeViewModel::Dependencias{
            convites, aparelho.equipe, casca.messenger, aparelho.sessao, std::move(abrir),
            std::move(endereco)});
        EXPECT_TRUE(terminou(vm->recarregar()));
        return vm;
    }

    QStringList nomes(EquipeViewModel& vm) {
        QStringList r;
        for (const Usuario& u : vm.usuarios().valor())
            r << u.nome;
        return r;
    }
    static QVariant papel(EquipeViewModel& vm, int linha, const char* nome) {
        auto& m = vm.linhas();
        return m.data(m.index(linha), m.roleNames().key(nome));
    }

    Aparelho aparelho;
    ConviteEquipeService convites{aparelho.backup, aparelho.equipe, aparelho.usuarios,
                                  aparelho.estacionamentos};
    CascaTela casca;
    Estacionamento lote;
    Usuario dono;
};

} // namespace vallora::teste
