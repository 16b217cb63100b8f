// The history tab and a movement's detail through the real window: today
// with a vehicle in the yard and a finished stay, the detail of the finished
// one, the owner correcting its amount, and the history showing the new
// amount on return; an employee's detail without edit buttons; the choosers
// and the period picker; pictures of both screens at three sizes in both
// themes, each checked for what it must show.

#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/vaga_dao.h"
#include "shared/injector/injector.h"
#include "support/harness_tela.h"
#include "support/verificacoes_tela.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::anelVisivel;
using teste::HarnessTela;

const QString nbsp = QString(QChar(0x00a0));


template <typename T> T concluir(HarnessTela& t, QFuture<T> f) {
    EXPECT_TRUE(t.esperar([&] { return f.isFinished(); }));
    return f.result();
}

// 10:00 in São Paulo on Monday 5 January 2026 (the harness's clock): a
// finished stay from 08:00 to 09:30 charged R$ 12,50 and a car in the yard
// since 09:15, both registered by the owner.
struct Patio {
    Movimentacao encerrada;
    Movimentacao aberta;
};

Patio semear(HarnessTela& t) {
    const auto lote = t.criarLote();
    Injector& inj = t.injector();
    const auto vaga = [&](const char* id) {
        return concluir(t, inj.vagas().criar(lote.dono.id, lote.estacionamento.id,
                                             {.identificador = QString::fromLatin1(id),
                                              .x = 100,
                                              .y = 100,
                                              .largura = 60,
                                              .altura = 120}));
    };
    const Vaga a1 = vaga("A1");
    const Vaga a2 = vaga("A2");
    const auto local = [](int h, int m) {
        return Instante::local(QDate(2026, 1, 5), QTime(h, m)).paraUtc();
    };
    const auto entrar = [&](const char* placa, const Vaga& v, Instante quando) {
        return concluir(t, inj.movimentacoes().registrarEntrada(
                               NovaEntrada{.autorId = lote.dono.id,
                                           .entradaInformadaEm = quando,
                                           .estacionamentoId = lote.estacionamento.id,
                                           .origem = OrigemEntrada::manual,
                                           .placa = *Placa::validar(QString::fromLatin1(placa)),
                                           .tipo = TipoVeiculo::carro,
                                           .vagaId = v.id}));
    };
    Patio p;
    p.encerrada = entrar("ABC1234", a1, local(8, 0));
    p.encerrada = concluir(t, inj.movimentacoes().registrarSaida(
                                  lote.dono.id, p.encerrada.id, local(9, 30), std::nullopt, 1250));
    p.aberta = entrar("BRA2E19", a2, local(9, 15));
    return p;
}

TEST(HistoricoTela, HojeDetalheCorrecaoDoValorEVolta) {
    HarnessTela tela;
    const Patio p = semear(tela);
    ASSERT_TRUE(tela.abrir("/historico"));
    ASSERT_TRUE(tela.esperarTexto("2 movimentações · R$" + nbsp + "12,50 cobrados"));
    // The newest entry first: the car in the yard, then the finished stay.
    ASSERT_TRUE(tela.esperar([&] {
        return tela.visivel("movimentacao_" + p.aberta.id) &&
               tela.visivel("movimentacao_" + p.encerrada.id);
    }));
    EXPECT_TRUE(tela.acessivel("BRA2E19, Vaga A2 · Marta, 05/01/2026 09:15 → no pátio, No pátio"))
        << tela.arvoreAcessivel().join('\n').toStdString();
    EXPECT_TRUE(tela.acessivel(
        "ABC-1234, Vaga A1 · Marta, 05/01/2026 08:00 → 09:30 · 1h 30min, R$" + nbsp + "12,50"));
    QQuickItem* aberta = tela.item("movimentacao_" + p.aberta.id);
    QQuickItem* encerrada = tela.item("movimentacao_" + p.encerrada.id);
    ASSERT_TRUE(aberta && encerrada);
    EXPECT_LT(aberta->mapToScene({0, 0}).y(), encerrada->mapToScene({0, 0}).y());

    tela.clicar(encerrada);
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/movimentacao/" + p.encerrada.id; }));
    ASSERT_TRUE(tela.esperarTexto("Trilha de alterações"));
    EXPECT_TRUE(tela.esperarTexto("Finalizada"));
    EXPECT_TRUE(tela.esperarTexto("Entrada 05/01/2026 08:00"));
    EXPECT_TRUE(tela.esperarTexto("Permanência 1h 30min"));

    // The owner corrects the amount: the field opens with the amount
    // selected, and 3000 typed over it reads 30,00.
    ASSERT_TRUE(tela.clicar("Corrigir R$" + nbsp + "12,50"));
    ASSERT_TRUE(tela.esperarTexto("Corrigir valor cobrado"));
    ASSERT_TRUE(tela.esperar([&] {
        return tela.foco() != nullptr && tela.item("campoCorrecaoValor") != nullptr &&
               tela.item("campoCorrecaoValor")->isAncestorOf(tela.foco());
    }));
    tela.digitar("3000");
    ASSERT_TRUE(tela.esperarTexto("30,00"));
    tela.clicar("salvarValor");
    ASSERT_TRUE(tela.esperarTexto("R$" + nbsp + "30,00"));
    EXPECT_TRUE(tela.esperarTexto("Correção salva e registrada na auditoria."));
    // The trail shows the change on top by itself.
    EXPECT_TRUE(tela.esperarTexto("Valor cobrado"));

    ASSERT_TRUE(tela.clicar("voltar"));
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/historico"; }));
    ASSERT_TRUE(tela.esperarTexto("2 movimentações · R$" + nbsp + "30,00 cobrados"));
}


TEST(HistoricoTela, PeloTeclado) {
    HarnessTela tela;
    const Patio p = semear(tela);
    ASSERT_TRUE(tela.abrir("/historico"));
    ASSERT_TRUE(tela.esperarTexto("2 movimentações · R$" + nbsp + "12,50 cobrados"));
    // Part of a plate, in lower case: searched as typed, once.
    ASSERT_TRUE(tela.clicar("campoPlaca"));
    tela.digitar("abc");
    ASSERT_TRUE(tela.esperarTexto("1 movimentações · R$" + nbsp + "12,50 cobrados"));
    EXPECT_EQ(tela.item("campoPlaca")->property("text").toString(), "ABC");
    // Tab reaches the period chips with the focus drawn; Space picks one.
    tela.tecla(Qt::Key_Tab);
    ASSERT_NE(tela.foco(), nullptr);
    EXPECT_EQ(tela.foco()->objectName(), "periodo0");
    EXPECT_TRUE(anelVisivel(tela.foco()));
    for (int i = 0; i < 3; ++i)
        tela.tecla(Qt::Key_Tab);
    ASSERT_NE(tela.foco(), nullptr);
    EXPECT_EQ(tela.foco()->objectName(), "periodo3");
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperar([&] { return tela.item("periodo3")->property("selecionado").toBool(); }));
    // On to the movement, opened with Space.
    QQuickItem* linha = nullptr;
    for (int i = 0; i < 8 && linha == nullptr; ++i) {
        tela.tecla(Qt::Key_Tab);
        if (tela.foco() && tela.foco()->objectName() == "movimentacao_" + p.encerrada.id)
            linha = tela.foco();
    }
    ASSERT_NE(linha, nullptr);
    EXPECT_TRUE(anelVisivel(linha));
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/movimentacao/" + p.encerrada.id; }));
    ASSERT_TRUE(tela.esperarTexto("Trilha de alterações"));
    EXPECT_TRUE(tela.acessivel("Corrigir placa"));
    EXPECT_TRUE(tela.acessivel("Voltar"));
}

TEST(HistoricoTela, FuncionarioNaoVeBotoesDeCorrecao) {
    HarnessTela tela;
    const Patio p = semear(tela);
    const Usuario bia = tela.adicionarFuncionario("Bia");
    tela.entrarComo(bia);
    ASSERT_TRUE(tela.abrir("/movimentacao/" + p.encerrada.id));
    ASSERT_TRUE(tela.esperarTexto("Trilha de alterações"));
    EXPECT_FALSE(tela.visivel("corrigirPlaca"));
    EXPECT_FALSE(tela.visivel("corrigir"));
    EXPECT_FALSE(tela.acessivel("Corrigir placa"));
}

TEST(HistoricoTela, EscolhaDeVagaEPeriodoPersonalizado) {
    HarnessTela tela;
    const Patio p = semear(tela);
    ASSERT_TRUE(tela.abrir("/historico"));
    ASSERT_TRUE(tela.esperarTexto("2 movimentações · R$" + nbsp + "12,50 cobrados"));

    // The spot chooser: "Todas as vagas" checked, then A1 alone.
    ASSERT_TRUE(tela.clicar("filtroVaga"));
    // The sheet slides in; tap once it is in place.
    ASSERT_TRUE(tela.esperar([&] { return tela.dentroDaJanela("opcao_todas"); }));
    tela.assentar();
    ASSERT_TRUE(tela.clicar("Vaga A1"));
    ASSERT_TRUE(tela.esperarTexto("1 movimentações · R$" + nbsp + "12,50 cobrados"));
    // The list drops the other spot's line at its next layout.
    EXPECT_TRUE(tela.esperar([&] { return !tela.visivel("movimentacao_" + p.aberta.id); }));

    // A custom range of one day before today finds nothing; cancelling the
    // picker keeps the period.
    ASSERT_TRUE(tela.clicar("periodo4"));
    ASSERT_TRUE(tela.esperarTexto("Toque no primeiro dia"));
    ASSERT_TRUE(tela.clicar("Cancelar"));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("seletorPeriodo"); }));
    EXPECT_TRUE(tela.esperarTexto("1 movimentações · R$" + nbsp + "12,50 cobrados"));

    ASSERT_TRUE(tela.clicar("periodo4"));
    ASSERT_TRUE(tela.esperarTexto("Toque no primeiro dia"));
    ASSERT_TRUE(tela.clicar("dia_4"));
    ASSERT_TRUE(tela.esperarTexto("04/01/2026 – toque no último dia"));
    ASSERT_TRUE(tela.clicar("okData"));
    ASSERT_TRUE(tela.esperarTexto("04/01 – 04/01"));
    ASSERT_TRUE(tela.esperarTexto("Nenhuma movimentação neste filtro"));
}

// A finished line on a narrow phone: the amount and the stay at the end keep
// to one line each at their own width; the title gives way (elided), the
// times may take a second line, and nothing overlaps.
TEST(HistoricoTela, LinhaEstreitaNaoQuebraValorNemPermanencia) {
    HarnessTela tela;
    const Patio p = semear(tela);
    ASSERT_TRUE(tela.abrir("/historico"));
    ASSERT_TRUE(tela.esperarTexto("2 movimentações · R$" + nbsp + "12,50 cobrados"));
    const auto retangulo = [](QQuickItem* i) {
        return i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
    };
    for (const int largura : {360, 400}) {
        SCOPED_TRACE(largura);
        tela.redimensionar(QSize(largura, 800));
        tela.assentar();
        QQuickItem* linha = nullptr;
        ASSERT_TRUE(tela.esperar([&] {
            linha = tela.item("movimentacao_" + p.encerrada.id);
            return linha != nullptr && linha->width() == largura;
        }));
        const auto dentro = [&](const char* nome) -> QQuickItem* {
            for (QQuickItem* i : tela.itens(nome))
                if (linha->isAncestorOf(i))
                    return i;
            return nullptr;
        };
        QQuickItem* valor = dentro("valor");
        QQuickItem* permanencia = dentro("permanencia");
        QQuickItem* horario = dentro("horario");
        ASSERT_TRUE(valor && permanencia && horario);
        EXPECT_EQ(valor->property("text").toString(), "R$" + nbsp + "12,50");
        EXPECT_EQ(permanencia->property("text").toString(), "1h 30min");
        EXPECT_EQ(horario->property("text").toString(), "05/01/2026 08:00 → 09:30");
        for (QQuickItem* t : {valor, permanencia}) {
            EXPECT_EQ(t->property("lineCount").toInt(), 1) << t->objectName().toStdString();
            EXPECT_FALSE(t->property("truncated").toBool()) << t->objectName().toStdString();
            EXPECT_GE(t->width(), t->implicitWidth() - 0.5) << t->objectName().toStdString();
        }
        EXPECT_FALSE(horario->property("truncated").toBool());
        EXPECT_LE(horario->property("lineCount").toInt(), 2);
        // The middle column ends before the end one begins, all in the line.
        const qreal inicioFim = std::min(retangulo(valor).left(), retangulo(permanencia).left());
        EXPECT_LE(retangulo(horario).right(), inicioFim);
        EXPECT_LE(std::max(retangulo(valor).right(), retangulo(permanencia).right()),
                  retangulo(linha).right());
        EXPECT_TRUE(tela.acessivel(
            "ABC-1234, Vaga A1 · Marta, 05/01/2026 08:00 → 09:30 · 1h 30min, R$" + nbsp + "12,50"));
        teste::guardarCaptura(tela, QStringLiteral("historico-linha-%1x800").arg(largura));
    }
}

TEST(HistoricoTela, CapturasDoHistoricoEDoDetalhe) {
    HarnessTela tela;
    const Patio p = semear(tela);
    ASSERT_TRUE(tela.abrir("/historico"));
    ASSERT_TRUE(tela.esperarTexto("2 movimentações · R$" + nbsp + "12,50 cobrados"));
    tela.capturas("historico", [&](HarnessTela& t) {
        for (const char* nome : {"campoPlaca", "periodo0", "filtroVaga", "filtroUsuario"})
            EXPECT_TRUE(t.dentroDaJanela(nome)) << nome;
        // The other tabs stay in reach: the bottom bar on a phone, the side
        // rail from 600 wide.
        EXPECT_TRUE(t.dentroDaJanela(t.janela().width() >= 600 ? "destino_inicio" : "item_inicio"));
        EXPECT_TRUE(t.visivel("movimentacao_" + p.encerrada.id));
    });
    // The spot chooser and the period picker over the list.
    ASSERT_TRUE(tela.clicar("filtroVaga"));
    ASSERT_TRUE(tela.esperar([&] { return tela.dentroDaJanela("opcao_todas"); }));
    tela.assentar();
    tela.capturas("historico-vagas", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("opcao_todas"));
        EXPECT_TRUE(t.acessivel("Todas as vagas"));
    });
    tela.tecla(Qt::Key_Escape);
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("opcao_todas"); }));
    ASSERT_TRUE(tela.clicar("periodo4"));
    ASSERT_TRUE(tela.esperar([&] { return tela.dentroDaJanela("okData"); }));
    tela.capturas("historico-periodo", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("okData"));
        EXPECT_TRUE(t.dentroDaJanela("dia_5"));
    });
    tela.tecla(Qt::Key_Escape);

    ASSERT_TRUE(tela.abrir("/movimentacao/" + p.encerrada.id));
    ASSERT_TRUE(tela.esperarTexto("Trilha de alterações"));
    tela.capturas("movimentacao", [](HarnessTela& t) {
        for (const char* nome : {"placa", "corrigirPlaca", "situacao", "linhaValor"})
            EXPECT_TRUE(t.dentroDaJanela(nome)) << nome;
    });
    ASSERT_TRUE(tela.abrir("/movimentacao/" + p.aberta.id));
    ASSERT_TRUE(tela.esperarTexto("No pátio"));
    tela.capturas("movimentacao-aberta", [](HarnessTela& t) {
        EXPECT_FALSE(t.visivel("linhaSaida"));
        EXPECT_TRUE(t.dentroDaJanela("linhaEntrada"));
    });
}

} // namespace
} // namespace vallora
