// The floor-plan tab through the real window: an owner drawing the plan from
// nothing (one spot, a row of motorcycles, the bulk dialog reset each time),
// an employee's empty plan, taps and the keyboard on a plan in use (entry,
// exit, a blocked spot's notice), the drags of edit mode (move, resize, pan
// with nothing selected, wheel zoom), a confirmed deletion, and pictures of
// the plan for the owner and an employee at three sizes in both themes.

#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/vaga_dao.h"
#include "routes/constants/app_route_paths.h"
#include "shared/injector/injector.h"
#include "shared/session/sessao.h"
#include "support/harness_tela.h"
#include "support/verificacoes_tela.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::anelVisivel;
using teste::HarnessTela;

template <typename T> T concluir(HarnessTela& t, QFuture<T> f) {
    EXPECT_TRUE(t.esperar([&] { return f.isFinished(); }));
    return f.result();
}

// The middle of an item, in window coordinates.
QPointF centro(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// A lot with three car spots in a row: A01 free, A02 with a car in it since
// 09:15, A03 blocked.
struct Patio {
    DonoEEstacionamento lote;
    Vaga a01, a02, a03;
    Movimentacao aberta;
};

Patio semear(HarnessTela& t) {
    Patio p;
    p.lote = t.criarLote();
    Injector& inj = t.injector();
    const auto vaga = [&](const char* id, double x) {
        return concluir(t, inj.vagas().criar(p.lote.dono.id, p.lote.estacionamento.id,
                                             {.identificador = QString::fromLatin1(id),
                                              .x = x,
                                              .y = 500,
                                              .largura = 60,
                                              .altura = 120}));
    };
    p.a01 = vaga("A01", 800);
    p.a02 = vaga("A02", 900);
    p.a03 = vaga("A03", 1000);
    Vaga bloqueada = p.a03;
    bloqueada.bloqueada = true;
    p.a03 = concluir(t, inj.vagas().atualizar(bloqueada, p.lote.dono.id));
    p.aberta = concluir(
        t, inj.movimentacoes().registrarEntrada(NovaEntrada{
               .autorId = p.lote.dono.id,
               .entradaInformadaEm = Instante::local(QDate(2026, 1, 5), QTime(9, 15)).paraUtc(),
               .estacionamentoId = p.lote.estacionamento.id,
               .origem = OrigemEntrada::manual,
               .placa = *Placa::validar(QStringLiteral("ABC1D23")),
               .tipo = TipoVeiculo::carro,
               .vagaId = p.a02.id}));
    return p;
}

std::optional<Vaga> guardada(HarnessTela& t, const QString& id) {
    return concluir(t, t.injector().vagas().obter(id));
}

// The plan open in edit mode with `identificador` selected (its field shown).
bool editarVaga(HarnessTela& t, const QString& identificador) {
    if (!t.abrir("/planta") || !t.esperar([&] { return t.visivel("vaga_" + identificador); }) ||
        !t.clicar("editarPlanta") || !t.esperarTexto("Editando planta"))
        return false;
    // The legend's region gave way to the panel: let the plan settle.
    t.assentar();
    return t.clicar("vaga_" + identificador) && t.esperar([&] {
        QQuickItem* campo = t.item("campoIdentificador");
        return campo && campo->property("text").toString() == identificador;
    });
}

TEST(PlantaTela, DonoDesenhaAPlantaDoZero) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/planta"));
    ASSERT_TRUE(tela.esperarTexto("Nenhuma vaga desenhada"));
    EXPECT_TRUE(tela.esperarTexto("Entre no modo de edição e adicione as vagas de carro e moto."));
    EXPECT_TRUE(tela.acessivel("Planta sem vagas"));
    EXPECT_TRUE(tela.visivel("item_inicio")) << "the tab bar in view mode";
    EXPECT_FALSE(tela.visivel("subtitulo")) << "no occupancy line without spots";
    tela.capturas("planta-vazia", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("desenharPlanta"));
    });

    ASSERT_TRUE(tela.clicar("desenharPlanta"));
    ASSERT_TRUE(tela.esperarTexto("Editando planta"));
    // In edit mode an empty plan shows the panel only: no card, no tab bar.
    EXPECT_FALSE(tela.visivel("plantaVazia"));
    EXPECT_FALSE(tela.visivel("item_inicio"));
    EXPECT_TRUE(tela.esperarTexto(
        "Aqui você desenha as vagas do estacionamento (não os carros). A vaga nova aparece no "
        "meio da tela. Toque numa vaga para mover, girar, renomear ou duplicar."));

    // One car spot: it appears selected, and the panel shows its fields.
    ASSERT_TRUE(tela.clicar("adicionarCarro"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("vaga_A01"); }));
    ASSERT_TRUE(tela.esperarTexto(
        "Arraste a vaga para mover. Puxe a bolinha do canto para mudar o tamanho."));
    EXPECT_FALSE(tela.visivel("criarVarias")) << "the compact add buttons with a selection";
    QQuickItem* campo = tela.item("campoIdentificador");
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->property("text").toString(), "A01");
    for (const char* nome : {"Girar 15° para a esquerda", "Girar 15° para a direita",
                             "Duplicar ao lado", "Bloquear (manutenção)", "Excluir vaga", "Fechar",
                             "Carro", "Moto", "Comum", "PCD", "Idoso"})
        EXPECT_TRUE(tela.visivel(QString::fromUtf8(nome))) << nome;

    // A row of motorcycles from the bulk dialog, which opens with 10 cars.
    ASSERT_TRUE(tela.clicar("Fechar"));
    ASSERT_TRUE(tela.clicar("criarVarias"));
    ASSERT_TRUE(tela.esperarTexto("Criar várias vagas"));
    QQuickItem* quantidade = tela.item("campoQuantidade");
    ASSERT_TRUE(quantidade);
    EXPECT_EQ(quantidade->property("text").toString(), "10");
    ASSERT_TRUE(tela.esperar([&] { return tela.foco() && quantidade->isAncestorOf(tela.foco()); }))
        << "the quantity takes the focus";
    tela.tecla(Qt::Key_Backspace);
    tela.tecla(Qt::Key_Backspace);
    tela.digitar("3");
    ASSERT_TRUE(tela.clicar("Moto"));
    ASSERT_TRUE(tela.clicar("criarLote"));
    ASSERT_TRUE(tela.esperarTexto("3 vagas criadas (M01 a M03)."));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("vaga_M03"); }));

    // Opened again: 10 and Carro, whatever was chosen before; cancelled, it
    // creates nothing.
    ASSERT_TRUE(tela.clicar("criarVarias"));
    ASSERT_TRUE(tela.esperarTexto("Criar várias vagas"));
    EXPECT_EQ(tela.item("campoQuantidade")->property("text").toString(), "10");
    QQuickItem* carro = tela.item("Carro");
    ASSERT_TRUE(carro);
    EXPECT_TRUE(carro->property("selecionado").toBool());
    ASSERT_TRUE(tela.clicar("cancelarLote"));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("dialogoLote"); }));

    // Done: view mode, the occupancy line and the legend.
    ASSERT_TRUE(tela.clicar("concluir"));
    ASSERT_TRUE(tela.esperarTexto("0 de 4 ocupadas · 4 livres"));
    EXPECT_TRUE(tela.esperarTexto("Livre 4"));
    EXPECT_TRUE(tela.esperarTexto("Ocupada 0"));
    EXPECT_TRUE(tela.esperarTexto("Bloqueada 0"));
    EXPECT_EQ(concluir(tela, tela.injector().vagas().listarPorEstacionamento(
                                 tela.injector().sessao().estacionamento()->id))
                  .size(),
              4);
}

TEST(PlantaTela, FuncionarioNaoDesenha) {
    HarnessTela tela;
    tela.criarLote();
    tela.entrarComo(tela.adicionarFuncionario("Ana"));
    ASSERT_TRUE(tela.abrir("/planta"));
    ASSERT_TRUE(tela.esperarTexto("Peça ao dono para desenhar a planta."));
    EXPECT_FALSE(tela.visivel("editarPlanta"));
    EXPECT_FALSE(tela.visivel("desenharPlanta"));
    EXPECT_FALSE(tela.acessivel("Editar planta"));
    EXPECT_TRUE(tela.acessivel("Enquadrar vagas"));
}

TEST(PlantaTela, ToquesETecladoNaPlantaEmUso) {
    HarnessTela tela;
    const Patio p = semear(tela);
    ASSERT_TRUE(tela.abrir("/planta"));
    ASSERT_TRUE(tela.esperarTexto("1 de 3 ocupadas · 1 livres"));
    EXPECT_TRUE(tela.esperarTexto("Livre 1"));
    EXPECT_TRUE(tela.esperarTexto("Ocupada 1"));
    EXPECT_TRUE(tela.esperarTexto("Bloqueada 1"));
    EXPECT_TRUE(tela.esperarTexto(
        "Toque numa vaga livre para registrar a entrada; numa ocupada para a saída."));
    // The drawing's summary and each spot on the accessibility tree.
    EXPECT_TRUE(tela.acessivel("Planta com 3 vagas: 1 livres, 1 ocupadas, 1 bloqueadas"))
        << tela.arvoreAcessivel().join('\n').toStdString();
    EXPECT_TRUE(tela.acessivel("Vaga A01, Livre"));
    EXPECT_TRUE(tela.acessivel("Vaga A02, Ocupada, ABC1D23"));
    EXPECT_TRUE(tela.acessivel("Vaga A03, Bloqueada"));
    EXPECT_TRUE(tela.acessivel("Editar planta"));

    // A tap on a blocked spot only tells; on a free one it opens the entry.
    ASSERT_TRUE(tela.clicar("vaga_A03"));
    EXPECT_TRUE(tela.esperarTexto("A vaga A03 está bloqueada. Desbloqueie no modo de edição."));
    EXPECT_EQ(tela.rotaAtual(), "/planta");
    ASSERT_TRUE(tela.clicar("vaga_A01"));
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/entrada/" + p.a01.id; }));

    // From the keyboard: Tab reaches the occupied spot with its ring drawn,
    // Enter opens its exit.
    ASSERT_TRUE(tela.abrir("/planta"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("vaga_A02"); }));
    bool achou = false;
    for (int i = 0; i < 30 && !achou; ++i) {
        tela.tecla(Qt::Key_Tab);
        achou = tela.foco() && tela.foco()->objectName() == "vaga_A02";
    }
    ASSERT_TRUE(achou);
    EXPECT_TRUE(anelVisivel(tela.foco()));
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/saida/" + p.aberta.id; }));
}

// "Ver na planta" opens the plan with the spot highlighted and framed at
// 1.6; the first tap ends the highlight.
TEST(PlantaTela, VagaEmDestaque) {
    HarnessTela tela;
    const Patio p = semear(tela);
    ASSERT_TRUE(tela.abrir(AppRoutePaths::plantaComDestaque(p.a03.id)));
    ASSERT_TRUE(tela.esperar([&] {
        QQuickItem* a03 = tela.item("vaga_A03");
        // The transform reaches QML in single precision.
        return a03 && std::abs(a03->property("escala").toDouble() - 1.6) < 1e-6;
    }));
    auto* desenho = tela.item("desenhoPlanta");
    ASSERT_TRUE(desenho);
    auto* vm = desenho->property("viewModel").value<QObject*>();
    ASSERT_TRUE(vm);
    EXPECT_EQ(vm->property("destacadaId").toString(), p.a03.id);
    ASSERT_TRUE(tela.clicar("vaga_A03"));
    ASSERT_TRUE(tela.esperar([&] { return vm->property("destacadaId").toString().isEmpty(); }));
}

TEST(PlantaTela, ArrastesDoModoEdicao) {
    HarnessTela tela({.tamanho = {700, 1000}});
    const Patio p = semear(tela);
    // Selected by a tap, A01 follows a drag (in scene units: the window
    // distance over the zoom, snapped to 10).
    ASSERT_TRUE(editarVaga(tela, "A01"));
    QQuickItem* a01 = tela.item("vaga_A01");
    ASSERT_TRUE(a01);
    const double escala = a01->property("escala").toDouble();
    ASSERT_GT(escala, 0);
    const QPointF de = centro(a01);
    tela.arrastar(de, de + QPointF(0, -100 * escala));
    ASSERT_TRUE(tela.esperar([&] {
        const auto v = guardada(tela, p.a01.id);
        return v && v->y == 400;
    }));
    EXPECT_EQ(guardada(tela, p.a01.id)->x, 800);

    // The handle at the spot's corner resizes it about its centre: pulled
    // from local (30, 60) to (60, 100), the spot is 120 x 200.
    a01 = tela.item("vaga_A01");

    const QPointF alca = centro(a01) + QPointF(30 * escala, 60 * escala);
    tela.arrastar(alca, alca + QPointF(30 * escala, 40 * escala));
    ASSERT_TRUE(tela.esperar([&] {
        const auto v = guardada(tela, p.a01.id);
        return v && v->largura == 120 && v->altura == 200;
    })) << guardada(tela, p.a01.id)->largura << " x " << guardada(tela, p.a01.id)->altura;
    EXPECT_EQ(guardada(tela, p.a01.id)->y, 400) << "the centre stays";

    // With nothing selected the same drag pans the plan and moves no spot.
    ASSERT_TRUE(tela.clicar("Fechar"));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("campoIdentificador"); }));
    QQuickItem* a02 = tela.item("vaga_A02");
    ASSERT_TRUE(a02);
    const QPointF antes = centro(a02);
    tela.arrastar(antes, antes + QPointF(-60, 40));
    ASSERT_TRUE(tela.esperar([&] {
        const QPointF agora = centro(tela.item("vaga_A02"));
        return std::abs(agora.x() - (antes.x() - 60)) < 1.5 &&
               std::abs(agora.y() - (antes.y() + 40)) < 1.5;
    }));
    EXPECT_EQ(guardada(tela, p.a02.id)->x, 900);
    EXPECT_EQ(guardada(tela, p.a02.id)->y, 500);

    // A notch of the wheel over the plan zooms in.
    const double largura = tela.item("vaga_A02")->width();
    tela.rolar(centro(tela.item("vaga_A02")), 120);
    ASSERT_TRUE(tela.esperar([&] { return tela.item("vaga_A02")->width() > largura * 1.1; }));
}

TEST(PlantaTela, ExcluirPedeConfirmacao) {
    HarnessTela tela;
    const Patio p = semear(tela);
    ASSERT_TRUE(editarVaga(tela, "A01"));

    // Cancelled: nothing deleted.
    ASSERT_TRUE(tela.clicar("excluirVaga"));
    ASSERT_TRUE(tela.esperarTexto("Excluir a vaga A01?"));
    EXPECT_TRUE(tela.esperarTexto("O histórico de movimentações dela continua guardado."));
    ASSERT_TRUE(tela.clicar("cancelarExclusao"));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("confirmarExclusao"); }));
    EXPECT_FALSE(guardada(tela, p.a01.id)->removida);

    // Confirmed: the spot goes, with its notice.
    ASSERT_TRUE(tela.clicar("excluirVaga"));
    ASSERT_TRUE(tela.esperarTexto("Excluir a vaga A01?"));
    ASSERT_TRUE(tela.clicar("confirmarExcluir"));
    ASSERT_TRUE(tela.esperarTexto("Vaga A01 excluída."));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("vaga_A01"); }));
    EXPECT_TRUE(guardada(tela, p.a01.id)->removida);
}

TEST(PlantaTela, RenomearPeloCampo) {
    HarnessTela tela;
    const Patio p = semear(tela);
    ASSERT_TRUE(editarVaga(tela, "A01"));

    // Enter saves the typed name, in capitals.
    ASSERT_TRUE(tela.clicar("campoIdentificador"));
    tela.tecla(Qt::Key_A, Qt::ControlModifier);
    tela.digitar("b7");
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperar([&] { return guardada(tela, p.a01.id)->identificador == "B7"; }));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("vaga_B7"); }));

    // Leaving the field for the plan saves too; another spot's name is
    // refused with its message and the field shows the stored name again.
    tela.tecla(Qt::Key_A, Qt::ControlModifier);
    tela.digitar("A02");
    ASSERT_TRUE(tela.clicar("vaga_A03"));
    ASSERT_TRUE(tela.esperarTexto("Já existe a vaga A02."));
    EXPECT_EQ(guardada(tela, p.a01.id)->identificador, "B7");
}

// The vehicles glide in and drive out only at full motion: the drawing's
// progress runs from 0 back to 1 after a departure; with motion off it
// stays at rest.
TEST(PlantaTela, SaidaAnimadaSoComMovimentoCompleto) {
    for (const NivelAnimacao nivel : {NivelAnimacao::completo, NivelAnimacao::desligado}) {
        SCOPED_TRACE(int(nivel));
        HarnessTela tela({.nivel = nivel});
        const Patio p = semear(tela);
        ASSERT_TRUE(tela.abrir("/planta"));
        ASSERT_TRUE(tela.esperarTexto("1 de 3 ocupadas · 1 livres"));
        QQuickItem* desenho = tela.item("desenhoPlanta");
        ASSERT_TRUE(desenho);
        double menor = 1;
        concluir(tela, tela.injector().movimentacoes().registrarSaida(
                           p.lote.dono.id, p.aberta.id,
                           Instante::local(QDate(2026, 1, 5), QTime(9, 50)).paraUtc(),
                           std::nullopt, 1000));
        ASSERT_TRUE(tela.esperar([&] {
            menor = std::min(menor, desenho->property("progresso").toDouble());
            return tela.comTexto("0 de 3 ocupadas · 2 livres").size() > 0 &&
                   (nivel != NivelAnimacao::completo || menor < 1);
        }));
        ASSERT_TRUE(tela.esperar([&] { return desenho->property("progresso").toDouble() == 1; }));
        if (nivel != NivelAnimacao::completo) {
            EXPECT_EQ(menor, 1);
        }
    }
}

TEST(PlantaTela, Capturas) {
    HarnessTela tela;
    semear(tela);
    ASSERT_TRUE(tela.abrir("/planta"));
    ASSERT_TRUE(tela.esperarTexto("1 de 3 ocupadas · 1 livres"));
    // At each size the plan is framed again ("Enquadrar vagas"), as a person
    // who resized the window would.
    const auto enquadrar = [](HarnessTela& t) { EXPECT_TRUE(t.clicar("enquadrar")); };
    tela.capturas("planta-dono", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("vaga_A01"));
        EXPECT_TRUE(t.dentroDaJanela("vaga_A03"));
        EXPECT_TRUE(t.visivel("legenda"));
    }, enquadrar);
    ASSERT_TRUE(tela.clicar("editarPlanta"));
    ASSERT_TRUE(tela.esperarTexto("Editando planta"));
    enquadrar(tela);
    ASSERT_TRUE(tela.clicar("vaga_A02"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("campoIdentificador"); }));
    tela.capturas("planta-edicao", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("campoIdentificador"));
        EXPECT_TRUE(t.dentroDaJanela("botoesVaga"));
    }, enquadrar);
    ASSERT_TRUE(tela.clicar("Fechar"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("criarVarias"); }));
    tela.capturas("planta-edicao-vazia", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("criarVarias"));
    }, enquadrar);
    ASSERT_TRUE(tela.clicar("concluir"));
    tela.entrarComo(tela.adicionarFuncionario("Ana"));
    ASSERT_TRUE(tela.abrir("/historico"));
    ASSERT_TRUE(tela.abrir("/planta"));
    ASSERT_TRUE(tela.esperarTexto("1 de 3 ocupadas · 1 livres"));
    tela.capturas("planta-funcionario", [](HarnessTela& t) {
        EXPECT_FALSE(t.visivel("editarPlanta"));
        EXPECT_TRUE(t.dentroDaJanela("vaga_A02"));
    }, enquadrar);
}

} // namespace
} // namespace vallora
