/*
 * Checks that when loads overlap, the newest alone publishes its number and ends the busy flag.
 * Each load waits on a gate of its own, so a test picks the order in which loads end and whether
 * they fail. After its wait a load asks its Vez whether it is still current and leaves quietly if
 * not. The parameterised cases run two loads through four endings, and the last test makes a load
 * stale without starting another.
 */
#include "packages/view_model/carga_mais_recente.h"
#include "support/acao_teste.h"

#include <QException>
#include <ostream>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

// A QFuture carries a QException by cloning it and later calling raise. Both are overridden so
// that the copy keeps this type instead of being cut down to the base.
class Falha : public QException {
public:
    void raise() const override { throw *this; }
    Falha* clone() const override { return new Falha(*this); }
};

// A screen whose load reads one number and publishes it.
class TelaCarga : public ViewModel {
public:
    CargaMaisRecente cargas;
    Notificador<bool> carregando{false, this};
    QList<int> publicadas;

    QFuture<void> carregar(Portao<int>& leitura) {
        // The future is taken before rodar, so the load is bound to the gate it was given, even
        // when a newer load starts at once.
        QFuture<int> f = leitura.futuro();
        return cargas.rodar(*this, carregando, [this, f](CargaMaisRecente::Vez vez) {
            return publicar(f, vez);
        });
    }

private:
    // f and vez are taken by value and so live in the coroutine frame, which keeps them valid
    // after the lambda that passed them has returned.
    QCoro::Task<void> publicar(QFuture<int> f, CargaMaisRecente::Vez vez) {
        const int valor = co_await aguardar(f);
        // Currency is tested after the wait because a newer load may have started during it.
        // Without this test the older load would append its 1 and switch off the flag while the
        // newer one is still reading.
        if (!vez.atual())
            co_return;
        publicadas.append(valor);
        carregando.definir(false);
    }
};

// Two loads, the older reading 1 and the newer 2, end in the order and the
// way each case says; only the newer may publish or end the busy flag.
struct CasoDuasCargas {
    const char* nome;
    bool novaPrimeiro;   // the newer load ends before the older one
    bool antigaFalha;
    bool novaFalha;
    QList<int> publicadas;
    // True where the older load ends first, since the newer one is still pending.
    bool carregandoAposPrimeira;
};

void PrintTo(const CasoDuasCargas& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class DuasCargas : public ::testing::TestWithParam<CasoDuasCargas> {};

TEST_P(DuasCargas, SoAMaisRecentePublica) {
    const CasoDuasCargas& caso = GetParam();
    TelaCarga tela;
    Portao<int> antiga;
    Portao<int> nova;
    // Both loads start before either gate is answered, so they really overlap.
    QFuture<void> fimAntiga = tela.carregar(antiga);
    QFuture<void> fimNova = tela.carregar(nova);
    EXPECT_TRUE(tela.carregando.valor());
    EXPECT_EQ(tela.cargas.iniciadas(), 2);

    auto terminar = [](Portao<int>& portao, QFuture<void> fim, bool falha, int valor) {
        if (falha)
            portao.falhar(Falha());
        else
            portao.liberar(valor);
        EXPECT_TRUE(terminou(fim));
    };
    if (caso.novaPrimeiro) {
        terminar(nova, fimNova, caso.novaFalha, 2);
        EXPECT_EQ(tela.carregando.valor(), caso.carregandoAposPrimeira);
        terminar(antiga, fimAntiga, caso.antigaFalha, 1);
    } else {
        terminar(antiga, fimAntiga, caso.antigaFalha, 1);
        EXPECT_EQ(tela.carregando.valor(), caso.carregandoAposPrimeira);
        terminar(nova, fimNova, caso.novaFalha, 2);
    }
    EXPECT_EQ(tela.publicadas, caso.publicadas);
    EXPECT_FALSE(tela.carregando.valor());
}

// In the third case the newer load fails and the older one then succeeds: nothing is published,
// because an old answer must not stand in for the failed one. The names become part of the test
// names, so they hold letters alone.
INSTANTIATE_TEST_SUITE_P(
    Ordens, DuasCargas,
    ::testing::Values(
        CasoDuasCargas{"AntigaTerminaDepois", true, false, false, {2}, false},
        CasoDuasCargas{"AntigaTerminaAntes", false, false, false, {2}, true},
        CasoDuasCargas{"NovaFalhaEAntigaTerminaDepois", true, false, true, {}, false},
        CasoDuasCargas{"AntigaFalhaAntesDaNova", false, true, false, {2}, true}),
    [](const ::testing::TestParamInfo<CasoDuasCargas>& info) { return info.param.nome; });

TEST(CargaMaisRecente, SuperadaNaoPublicaEANovaSim) {
    TelaCarga tela;
    Portao<int> primeira;
    QFuture<void> fim = tela.carregar(primeira);
    tela.cargas.superar();
    primeira.liberar(1);
    ASSERT_TRUE(terminou(fim));
    EXPECT_TRUE(tela.publicadas.isEmpty());
    // Overtaking is not a load.
    EXPECT_EQ(tela.cargas.iniciadas(), 1);

    Portao<int> segunda;
    fim = tela.carregar(segunda);
    segunda.liberar(7);
    ASSERT_TRUE(terminou(fim));
    EXPECT_EQ(tela.publicadas, QList<int>{7});
    EXPECT_FALSE(tela.carregando.valor());
}

} // namespace
} // namespace vallora
