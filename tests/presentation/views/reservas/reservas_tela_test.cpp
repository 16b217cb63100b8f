// The reservations through the real window: a reservation made from the form
// (the spot asked for first, the end picked with the date picker from the
// keyboard and the time picker, then removed), a second one of the same spot
// refused in the dialog, its notice on the entry screen of the spot, a
// cancellation asked first ("Voltar" keeps it), and pictures at three sizes
// in both themes.

#include "database/daos/estacionamento_dao.h"
#include "database/daos/reserva_dao.h"
#include "database/daos/vaga_dao.h"
#include "routes/constants/app_route_paths.h"
#include "shared/injector/injector.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "support/harness_tela.h"
#include "support/verificacoes_tela.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

using namespace std::chrono_literals;

class ReservasTela : public ::testing::Test {
protected:
    void SetUp() override { lote = tela.criarLote(); }

    Vaga novaVaga(const QString& identificador) {
        return tela.valorDe(tela.injector().vagas().criar(
            lote.dono.id, lote.estacionamento.id,
            {.identificador = identificador,
             .tipo = TipoVeiculo::carro,
             .x = 100,
             .y = 100,
             .largura = largura(TipoVeiculo::carro),
             .altura = altura(TipoVeiculo::carro)}));
    }
    void reservar(const QString& nome, Instante inicio, std::optional<Instante> fim,
                  const Vaga& vaga, const QString& placa = {}) {
        tela.valorDe(tela.injector().reservas().criar(NovaReserva{.autorId = lote.dono.id,
                                                                  .estacionamentoId =
                                                                      lote.estacionamento.id,
                                                                  .fim = fim,
                                                                  .inicio = inicio,
                                                                  .nome = nome,
                                                                  .placa = placa,
                                                                  .vagaId = vaga.id}));
    }
    // Opens the form, chooses the first spot from the keyboard and types the name.
    void preencher(const QString& nome) {
        ASSERT_TRUE(tela.clicar("novaReserva"));
        ASSERT_TRUE(tela.esperarTexto("Nova reserva"));
        ASSERT_TRUE(tela.esperar([&] { return tela.foco() == tela.item("escolhaVaga"); }));
        tela.tecla(Qt::Key_Down);
        ASSERT_TRUE(tela.esperarTexto("Vaga A1"));
        ASSERT_TRUE(tela.clicar("campoNome"));
        tela.digitar(nome);
    }

    HarnessTela tela;
    DonoEEstacionamento lote;
};

TEST_F(ReservasTela, ReservarRecusarSobrepostaEAvisoNaEntrada) {
    const Vaga a1 = novaVaga("A1");
    ASSERT_TRUE(tela.abrir("/reservas"));
    ASSERT_TRUE(tela.esperarTexto("Nenhuma reserva"));

    // Without a spot: the first rule.
    ASSERT_TRUE(tela.clicar("novaReserva"));
    ASSERT_TRUE(tela.esperarTexto("Nova reserva"));
    ASSERT_TRUE(tela.clicar("reservar"));
    ASSERT_TRUE(tela.esperarTexto("Escolha a vaga."));
    EXPECT_TRUE(tela.acessivel("Escolha a vaga."));
    ASSERT_TRUE(tela.clicar("cancelarFormulario"));
    ASSERT_TRUE(tela.esperar([&] { return tela.item("campoNome") == nullptr; }));

    preencher("carla");
    ASSERT_TRUE(tela.esperar([&] {
        return teste::textoDe(tela, "campoNome") == "Carla";
    }));
    // The start is now; with no end the end picker opens two hours later.
    ASSERT_TRUE(tela.esperarTexto("Começa 05/01/2026 10:00"));
    ASSERT_TRUE(tela.esperarTexto("Sem data para terminar"));
    ASSERT_TRUE(tela.clicar("fim"));
    ASSERT_TRUE(tela.esperarTexto("Selecionar data"));
    // The day from the keyboard: the grid has the keys, the arrow moves the
    // ring one day on, Enter chooses it.
    ASSERT_TRUE(tela.esperar([&] { return tela.foco() == tela.item("grade"); }));
    EXPECT_FALSE(teste::anelVisivel(tela.item("dia_5")));
    tela.tecla(Qt::Key_Right);
    EXPECT_TRUE(teste::anelVisivel(tela.item("dia_6")));
    teste::guardarCaptura(tela, "reservas-data-400x800-claro");
    tela.tecla(Qt::Key_Return);
    EXPECT_TRUE(tela.acessivel("6 de janeiro de 2026"));
    ASSERT_TRUE(tela.clicar("okData"));
    ASSERT_TRUE(tela.esperarTexto("Selecionar horário"));
    teste::guardarCaptura(tela, "reservas-hora-400x800-claro");
    // The hour's wheel has the keys: one hour on with the arrow; Tab then
    // reaches the minutes' wheel, its ring drawn.
    ASSERT_TRUE(tela.esperar([&] {
        return tela.foco() != nullptr && tela.foco()->objectName() == "tumblerHora";
    }));
    tela.tecla(Qt::Key_Down);
    tela.tecla(Qt::Key_Tab);
    ASSERT_NE(tela.foco(), nullptr);
    EXPECT_EQ(tela.foco()->objectName(), "tumblerMinuto");
    EXPECT_TRUE(teste::anelVisivel(tela.foco()));
    ASSERT_TRUE(tela.clicar("okHora"));
    ASSERT_TRUE(tela.esperarTexto("Termina 06/01/2026 13:00"));
    // Removing the end again.
    ASSERT_TRUE(tela.clicar("semFim"));
    ASSERT_TRUE(tela.esperarTexto("Sem data para terminar"));
    // Dismissing the picker leaves the form as it was.
    ASSERT_TRUE(tela.clicar("fim"));
    ASSERT_TRUE(tela.esperarTexto("Selecionar data"));
    tela.tecla(Qt::Key_Escape);
    ASSERT_TRUE(tela.esperar([&] { return tela.item("grade") == nullptr; }));
    EXPECT_FALSE(tela.comTexto("Sem data para terminar").isEmpty());

    ASSERT_TRUE(tela.clicar("reservar"));
    ASSERT_TRUE(tela.esperarTexto("Reserva criada."));
    ASSERT_TRUE(tela.esperar([&] { return tela.item("campoNome") == nullptr; }));
    ASSERT_TRUE(tela.esperarTexto("Valendo agora"));
    ASSERT_TRUE(tela.esperarTexto("Vaga A1 · Carla"));
    EXPECT_TRUE(tela.esperarTexto("05/01/2026 10:00 em diante"));

    // The same spot again: refused in the dialog, which keeps what was typed.
    preencher("bruno");
    ASSERT_TRUE(tela.clicar("reservar"));
    ASSERT_TRUE(tela.esperarTexto("A vaga A1 já está reservada para Carla nesse período."));
    EXPECT_EQ(teste::textoDe(tela, "campoNome"), "Bruno");
    teste::guardarCaptura(tela, "reservas-formulario-400x800-claro");
    ASSERT_TRUE(tela.clicar("cancelarFormulario"));

    // The entry screen of the spot warns about it.
    tela.injector().navigator().abrir(AppRoutePaths::entradaNaVaga(a1.id));
    ASSERT_TRUE(tela.esperarTexto("Vaga reservada para Carla"));
    EXPECT_TRUE(tela.visivel("avisoReserva"));
}

TEST_F(ReservasTela, CancelarPerguntaAntes) {
    const Vaga a1 = novaVaga("A1");
    reservar("Carla", tela.agora() + 1h, std::nullopt, a1);
    ASSERT_TRUE(tela.abrir("/reservas"));
    ASSERT_TRUE(tela.esperarTexto("Próximas"));
    ASSERT_TRUE(tela.clicar("cancelar:Vaga A1 · Carla"));
    ASSERT_TRUE(tela.esperarTexto("Cancelar a reserva de Carla?"));
    ASSERT_TRUE(tela.clicar("voltarCancelar"));
    ASSERT_TRUE(tela.esperar([&] { return tela.item("voltarCancelar") == nullptr; }));
    EXPECT_TRUE(tela.comTexto("Encerradas").isEmpty());

    ASSERT_TRUE(tela.clicar("cancelar:Vaga A1 · Carla"));
    ASSERT_TRUE(tela.clicar("confirmarCancelar"));
    ASSERT_TRUE(tela.esperarTexto("Reserva de Carla cancelada."));
    ASSERT_TRUE(tela.esperarTexto("Encerradas"));
    ASSERT_TRUE(tela.esperarTexto("05/01/2026 11:00 em diante · Cancelada"));
    EXPECT_TRUE(tela.comTexto("Próximas").isEmpty());
    // Closed reservations cannot be cancelled.
    EXPECT_FALSE(tela.visivel("cancelar:Vaga A1 · Carla"));
}

TEST_F(ReservasTela, Capturas) {
    const Vaga a1 = novaVaga("A1");
    const Vaga b2 = novaVaga("B2");
    const Vaga c3 = novaVaga("C3");
    const Instante agora = tela.agora();
    reservar("Carla Souza", agora - 1h, agora + 3h, a1, "ABC1234");
    reservar("Bruno Lima", agora - 2h, std::nullopt, b2);
    reservar("Davi Rocha", agora + 26h, agora + 30h, a1, "XYZ1D23");
    reservar("Elis Prado", agora + 4h, agora + 6h, c3);
    reservar("Fábio Nunes", agora - 30h, agora - 26h, c3);
    ASSERT_TRUE(tela.abrir("/reservas"));
    ASSERT_TRUE(tela.esperarTexto("Vaga A1 · Carla Souza"));
    tela.capturas("reservas", [](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("novaReserva"));
        EXPECT_TRUE(t.esperarTexto("Encerradas"));
        EXPECT_TRUE(t.acessivel("Cancelar reserva. Vaga A1 · Carla Souza"));
    });
}

} // namespace
} // namespace vallora
