/*
 * Checks the service that stands in when there are no ads, whose futures are already finished when
 * returned and whose state stays at its default, and the observable state holder, which signals
 * only when the new value differs from the one it holds.
 */
#include "domain/impressao.h"
#include "shared/anuncios/sem_anuncios.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

TEST(SemAnunciosTest, AnswersEveryRequestWithoutAds) {
    SemAnuncios anuncios;
    auto inicio = anuncios.iniciar();
    EXPECT_TRUE(inicio.isFinished());

    const EstadoAnuncios& estado = anuncios.estado().valor();
    EXPECT_FALSE(estado.ativos);
    EXPECT_FALSE(estado.reservado);
    EXPECT_EQ(estado.semAnunciosAte, std::nullopt);
    EXPECT_FALSE(estado.privacidadeDisponivel);
    // Comparing addresses shows that both calls return the same object and not two equal copies.
    EXPECT_EQ(&anuncios.estado(), &anuncios.estado());

    auto video = anuncios.apoiarESemAnuncios();
    // Asking an unfinished future for its result would block, so the test stops here instead of
    // hanging.
    ASSERT_TRUE(video.isFinished());
    EXPECT_EQ(video.result(), ResultadoPremiado::indisponivel);
    EXPECT_TRUE(anuncios.banner().isEmpty());
    anuncios.opcoesPrivacidade();
    anuncios.aoTrocarAba();
    EXPECT_EQ(anuncios.estado().valor(), EstadoAnuncios{});
}

TEST(SemAnunciosTest, UnavailableVideoMessage) {
    EXPECT_EQ(ServicoAnuncios::mensagemIndisponivel(),
              QStringLiteral("Nenhum anúncio disponível agora. Confira a internet e tente de "
                             "novo daqui a pouco."));
}

TEST(EstadoAnunciosObservavelTest, SignalsOnlyARealChange) {
    EstadoAnunciosObservavel estado;
    int avisos = 0;
    QObject::connect(&estado, &EstadoAnunciosObservavel::alterado, [&] { ++avisos; });
    estado.definir(EstadoAnuncios{});
    EXPECT_EQ(avisos, 0);
    EstadoAnuncios pausado;
    pausado.semAnunciosAte = Instante::deMilissegundos(1000);
    estado.definir(pausado);
    // An equal value is no change, so the count stays at 1 after two calls.
    estado.definir(pausado);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(estado.valor(), pausado);
}

} // namespace
} // namespace vallora
