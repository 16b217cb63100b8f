// The home tab through the real window: the empty lot for the owner and for
// an employee, a lot with spots and vehicles (phone and computer layouts),
// the walk-in sheet from typing to the new row, and the yard list keeping its
// scroll position while entries arrive. Pictures at three sizes in both
// themes, each checked for what it must show.

#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/vaga_dao.h"
#include "domain/placa/placa.h"
#include "presentation/app/my_app.h"
#include "routes/constants/app_route_paths.h"
#include "shared/injector/injector.h"
#include "shared/session/sessao.h"
#include "support/harness_tela.h"
#include "support/verificacoes_tela.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::anelVisivel;
using teste::HarnessTela;

template <typename T> T esperar(HarnessTela& t, QFuture<T> f) {
    EXPECT_TRUE(t.esperar([&] { return f.isFinished(); }, 30000));
    if constexpr (!std::is_void_v<T>)
        return f.result();
}

bool dentroDaJanela(HarnessTela& t, const QString& nome) {
    QQuickItem* i = t.item(nome);
    if (i == nullptr)
        return false;
    const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
    return r.left() >= -0.5 && r.top() >= -0.5 && r.right() <= t.janela().width() + 0.5 &&
           r.bottom() <= t.janela().height() + 0.5;
}

class DashboardTela : public ::testing::Test {
protected:
    // A lot with `carros` car spots and `motos` motorcycle spots.
    void criarVagas(HarnessTela& t, int carros, int motos) {
        const QString lote = t.injector().sessao().estacionamento()->id;
        const QString autor = t.injector().sessao().usuario()->id;
        for (int i = 0; i < carros + motos; ++i) {
            const bool moto = i >= carros;
            const QString id = (moto ? QStringLiteral("M%1") : QStringLiteral("A%1")).arg(i + 1);
            const Vaga v = esperar(t, t.injector().vagas().criar(
                                          autor, lote,
                                          {.identificador = id,
                                           .tipo = moto ? TipoVeiculo::moto : TipoVeiculo::carro,
                                           .largura = 60,
                                           .altura = 120}));
            vagas.append(v);
        }
    }
    Movimentacao entrar(HarnessTela& t, const QString& placa, const QString& vagaId,
                        Duracao ha) {
        NovaEntrada e;
        e.autorId = t.injector().sessao().usuario()->id;
        e.entradaInformadaEm = t.agora() - ha;
        e.estacionamentoId = t.injector().sessao().estacionamento()->id;
        e.placa = *Placa::validar(placa);
        e.vagaId = vagaId;
        return esperar(t, vagaId.isEmpty() ? t.injector().movimentacoes().registrarEntradaAvulsa(e)
                                           : t.injector().movimentacoes().registrarEntrada(e));
    }

    QList<Vaga> vagas;
};

TEST_F(DashboardTela, LoteVazioParaODonoEParaOFuncionario) {
    HarnessTela tela;
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/inicio"));
    ASSERT_TRUE(tela.esperarTexto("Nenhuma vaga na planta"));
    EXPECT_TRUE(tela.visivel("desenharPlanta"));
    EXPECT_TRUE(tela.esperarAcessivel("Desenhar planta"));
    EXPECT_TRUE(tela.esperarAcessivel("Trocar usuário"));
    EXPECT_TRUE(tela.esperarTexto("Nenhum veículo no pátio"));
    EXPECT_TRUE(tela.esperarAcessivel("Nenhum veículo no pátio"));
    tela.capturas("inicio-vazio-dono", [](HarnessTela& t) {
        EXPECT_TRUE(dentroDaJanela(t, "desenharPlanta"));
        EXPECT_TRUE(dentroDaJanela(t, "registrarEntrada"));
    });

    const Usuario bia = tela.adicionarFuncionario("Bia");
    tela.entrarComo(bia);
    ASSERT_TRUE(tela.abrir("/inicio"));
    ASSERT_TRUE(tela.esperarTexto("Peça ao dono para desenhar a planta do estacionamento."));
    EXPECT_FALSE(tela.visivel("desenharPlanta"));
    EXPECT_TRUE(tela.esperarTexto("Olá, Bia"));
    EXPECT_TRUE(tela.esperarTexto("Funcionário · trocar usuário"));
}

TEST_F(DashboardTela, LoteComVagasEVeiculos) {
    HarnessTela tela;
    tela.criarLote();
    criarVagas(tela, 2, 0);
    entrar(tela, "ABC1234", vagas[0].id, std::chrono::minutes(95));
    entrar(tela, "QRS5T67", {}, std::chrono::minutes(10));
    ASSERT_TRUE(tela.abrir("/inicio"));
    ASSERT_TRUE(tela.esperarTexto("No pátio · 2"));
    EXPECT_TRUE(tela.esperarTexto("mais antigos primeiro"));
    EXPECT_TRUE(tela.esperarAcessivel("1 de 2 ocupadas")) << tela.arvoreAcessivel().join('\n').toStdString();
    EXPECT_FALSE(tela.visivel("cartao_moto"));
    EXPECT_TRUE(tela.esperarTexto("Sem vaga · Carro"));
    // No price table: the owner is told, and the desktop shows "—".
    EXPECT_TRUE(tela.esperarTexto("Tabela de preços não configurada"));

    tela.capturas("inicio-patio", [](HarnessTela& t) {
        // The team status' mark sits beside its text, however it wrapped.
        QQuickItem* marca = t.item("iconeStatus");
        QQuickItem* status = t.item("statusEquipe");
        ASSERT_TRUE(marca != nullptr && status != nullptr);
        const QRectF m = marca->mapRectToScene(QRectF(0, 0, marca->width(), marca->height()));
        const QRectF s = status->mapRectToScene(QRectF(0, 0, status->width(), status->height()));
        EXPECT_TRUE(m.center().y() > s.top() && m.center().y() < s.bottom()) << m.y() << " " << s.y();
        // The page opens at its top: the header whole, then the cards.
        EXPECT_TRUE(dentroDaJanela(t, "trocarUsuario"));
        EXPECT_TRUE(dentroDaJanela(t, "cartao_carro"));
        EXPECT_TRUE(dentroDaJanela(t, "busca"));
        EXPECT_TRUE(t.visivel("linha_ABC-1234"));
        const bool desktop = t.janela().width() >= 600 + 88;
        // "Ver na planta" on the computer's rows, except the walk-in vehicle.
        if (desktop)
            EXPECT_EQ(t.itens("verNaPlanta").size(), 1);
        else
            EXPECT_TRUE(t.itens("verNaPlanta").isEmpty());
    });

    // On a phone, "Ver na planta" shows while searching.
    tela.redimensionar(QSize(400, 800));
    ASSERT_TRUE(tela.esperar([&] { return tela.item("busca") != nullptr; }));
    tela.clicar("busca");
    tela.digitar("abc");
    ASSERT_TRUE(tela.esperarTexto("No pátio · 1"));
    EXPECT_EQ(tela.item("busca")->property("text").toString(), QStringLiteral("ABC"));
    // The other row leaves at the list's next layout.
    EXPECT_TRUE(tela.esperar([&] { return tela.itens("verNaPlanta").size() == 1; }));
    EXPECT_TRUE(tela.esperarAcessivel("Limpar"));
    tela.clicar("limparBusca");
    ASSERT_TRUE(tela.esperarTexto("No pátio · 2"));
    // The field follows: empty, and its clear button gone.
    EXPECT_EQ(tela.item("busca")->property("text").toString(), QString());
    EXPECT_FALSE(tela.visivel("limparBusca"));
}

TEST_F(DashboardTela, FolhaAvulsaDaDigitacaoALinhaNova) {
    HarnessTela tela;
    tela.criarLote();
    criarVagas(tela, 1, 1);
    ASSERT_TRUE(tela.abrir("/inicio"));
    ASSERT_TRUE(tela.esperarTexto("No pátio · 0"));
    ASSERT_TRUE(tela.clicar("registrarEntrada"));
    // The sheet has risen once its button is inside the window.
    ASSERT_TRUE(tela.esperar([&] { return dentroDaJanela(tela, "registrarAvulso"); }));
    tela.clicar(tela.item("placaAvulso"));
    tela.digitar("AB12");
    tela.clicar("registrarAvulso");
    // A plate that is not one: the sheet stays, the message under the field.
    ASSERT_TRUE(tela.esperarTexto("Placa inválida. Use o formato ABC1234 ou ABC1D23."));
    EXPECT_TRUE(tela.esperarAcessivel("Placa inválida. Use o formato ABC1234 ou ABC1D23."));
    EXPECT_TRUE(tela.esperarTexto("O veículo entra sem vaga na planta. Para escolher a vaga, toque nela na aba Planta."));
    // The sheet is the page's: the pictures switch between the phone and the
    // computer layouts, and it stays open with what was typed and its message.
    tela.capturas("inicio-folha-erro", [](HarnessTela& t) {
        EXPECT_TRUE(dentroDaJanela(t, "registrarAvulso"));
        EXPECT_FALSE(t.comTexto("AB12").isEmpty());
        EXPECT_FALSE(t.comTexto("Placa inválida. Use o formato ABC1234 ou ABC1D23.").isEmpty());
    });

    // Typing clears the message; the done key registers; the row arrives.
    // (The tap leaves the cursor mid-plate: End first, as after typing.)
    tela.clicar(tela.item("placaAvulso"));
    tela.tecla(Qt::Key_End);
    tela.tecla(Qt::Key_Backspace);
    EXPECT_TRUE(tela.comTexto("Placa inválida. Use o formato ABC1234 ou ABC1D23.").isEmpty());
    tela.tecla(Qt::Key_Backspace);
    tela.digitar("C1D23");
    tela.clicar("segmento_1");
    tela.clicar(tela.item("placaAvulso"));
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperarTexto("No pátio · 1"));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("placaAvulso"); }));
    EXPECT_TRUE(tela.esperarTexto("Sem vaga · Moto"));
}

TEST_F(DashboardTela, ListaDoPatioGuardaARolagemQuandoChegamEntradas) {
    HarnessTela tela;
    tela.criarLote();
    criarVagas(tela, 1, 0);
    for (int i = 0; i < 40; ++i)
        entrar(tela, QStringLiteral("ABC%1").arg(1000 + i), {}, std::chrono::minutes(200 - i));
    ASSERT_TRUE(tela.abrir("/inicio"));
    ASSERT_TRUE(tela.esperarTexto("No pátio · 40"));
    QQuickItem* lista = tela.item("listaPatio");
    ASSERT_NE(lista, nullptr);
    // The count above can be drawn before the list has laid out all its
    // rows: scroll once it holds them, and take the row once it is made.
    ASSERT_TRUE(tela.esperar([&] { return lista->property("count").toInt() == 40; }));
    lista->setProperty("contentY", 1200);
    tela.assentar();
    ASSERT_TRUE(tela.esperar([&] { return tela.item("linha_ABC-1020") != nullptr; }));
    const double antes = lista->property("contentY").toDouble();
    QPointer<QQuickItem> linhaVista = tela.item("linha_ABC-1020");
    ASSERT_FALSE(linhaVista.isNull());

    // A colleague registers two cars: the newest go to the end of the list.
    entrar(tela, "XYZ9K88", {}, std::chrono::minutes(1));
    entrar(tela, "XYZ9K89", {}, std::chrono::minutes(0));
    ASSERT_TRUE(tela.esperarTexto("No pátio · 42"));
    EXPECT_EQ(lista->property("contentY").toDouble(), antes);
    // The rows on screen are the same items, not made again.
    EXPECT_FALSE(linhaVista.isNull());
    EXPECT_EQ(tela.item("linha_ABC-1020"), linhaVista.data());
}

// The reception computer is used from the keyboard: Tab reaches who is
// working, the sync button, "Registrar entrada", the search and each row
// with its "Ver na planta", each with its focus drawn; Space opens the
// user switch, the walk-in sheet (focused on the plate: typing and Enter
// register) and a row's exit. Every one is on the accessibility tree.
TEST_F(DashboardTela, PeloTecladoComOFocoDesenhado) {
    HarnessTela tela(HarnessTela::Opcoes{.tamanho = QSize(1280, 800)});
    tela.criarLote();
    criarVagas(tela, 1, 0);
    const Movimentacao abc = entrar(tela, "ABC1234", vagas[0].id, std::chrono::minutes(40));
    ASSERT_TRUE(tela.abrir("/inicio"));
    ASSERT_TRUE(tela.esperarTexto("No pátio · 1"));
    for (const QString& nome :
         {QStringLiteral("Trocar usuário"), QStringLiteral("Sincronizar por Wi-Fi"),
          QStringLiteral("Registrar entrada"), QStringLiteral("Buscar placa (pode ser parte dela)"),
          QStringLiteral("Ver na planta"), QStringLiteral("1 de 1 ocupadas"),
          QStringLiteral("No pátio · 1")})
        EXPECT_TRUE(tela.esperarAcessivel(nome)) << nome.toStdString();

    // Tab from the start: every stop named, in order, rings drawn.
    const QStringList esperados = {"trocarUsuario", "sincronizar", "registrarEntrada", "busca",
                                   "linha_ABC-1234", "verNaPlanta"};
    QStringList vistos;
    QHash<QString, QQuickItem*> itens;
    for (int i = 0; i < 30 && vistos.size() < esperados.size() + 4; ++i) {
        tela.tecla(Qt::Key_Tab);
        QQuickItem* f = tela.foco();
        if (f == nullptr)
            continue;
        // A field's inner editor has the focus: name it by its field.
        QString nome = f->objectName();
        for (QQuickItem* p = f; nome.isEmpty() && p != nullptr; p = p->parentItem())
            nome = p->objectName();
        if (esperados.contains(nome) && !vistos.contains(nome)) {
            vistos << nome;
            itens.insert(nome, f);
            if (nome != "busca") {
                EXPECT_TRUE(anelVisivel(f)) << nome.toStdString();
            }
        }
    }
    EXPECT_EQ(vistos.join(' ').toStdString(), esperados.join(' ').toStdString());

    // Space on the name block opens the user switch.
    ASSERT_TRUE(itens.value("trocarUsuario"));
    itens.value("trocarUsuario")->forceActiveFocus(Qt::TabFocusReason);
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperarTexto("Quem está usando?"));
    tela.tecla(Qt::Key_Escape);
    ASSERT_TRUE(tela.esperar([&] { return tela.comTexto("Quem está usando?").isEmpty(); }));

    // Space on "Registrar entrada": the sheet, the plate focused; Enter registers.
    itens.value("registrarEntrada")->forceActiveFocus(Qt::TabFocusReason);
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperar([&] { return dentroDaJanela(tela, "registrarAvulso"); }));
    ASSERT_TRUE(tela.esperar([&] {
        return tela.foco() != nullptr && tela.foco()->parentItem() != nullptr &&
               tela.item("placaAvulso") != nullptr &&
               tela.item("placaAvulso")->isAncestorOf(tela.foco());
    }));
    EXPECT_TRUE(tela.esperarAcessivel("Placa"));
    tela.digitar("QRS5T67");
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperarTexto("No pátio · 2"));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("placaAvulso"); }));

    // Space on a row opens its exit.
    QQuickItem* linha = tela.item("linha_ABC-1234");
    ASSERT_NE(linha, nullptr);
    linha->forceActiveFocus(Qt::TabFocusReason);
    tela.tecla(Qt::Key_Space);
    EXPECT_TRUE(tela.esperar([&] { return tela.rotaAtual() == AppRoutePaths::saidaDe(abc.id); }));
}

// The price-table warning is the owner's way to the editor from the
// keyboard: Tab reaches it with its ring drawn, it is a button on the
// accessibility tree, Escape leaves it as it is, and Enter opens the editor.
// An employee's warning has no action: Tab passes it by and the tree reads
// it as text.
TEST_F(DashboardTela, AvisoDaTabelaDePrecosPeloTeclado) {
    HarnessTela tela(HarnessTela::Opcoes{.tamanho = QSize(1280, 800)});
    tela.criarLote();
    ASSERT_TRUE(tela.abrir("/inicio"));
    ASSERT_TRUE(tela.esperarTexto("Tabela de preços não configurada"));
    ASSERT_TRUE(tela.esperarTexto("Configurar"));
    EXPECT_TRUE(tela.arvoreAcessivel().contains("Button: Tabela de preços não configurada"))
        << tela.arvoreAcessivel().join('\n').toStdString();
    QQuickItem* aviso = tela.item("avisoSemTabela");
    ASSERT_NE(aviso, nullptr);
    EXPECT_FALSE(anelVisivel(aviso));
    for (int i = 0; i < 30 && tela.foco() != aviso; ++i)
        tela.tecla(Qt::Key_Tab);
    ASSERT_EQ(tela.foco(), aviso);
    EXPECT_TRUE(anelVisivel(aviso));
    tela.tecla(Qt::Key_Escape);
    EXPECT_EQ(tela.foco(), aviso);
    EXPECT_EQ(tela.rotaAtual(), "/inicio");
    tela.tecla(Qt::Key_Return);
    EXPECT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/precos"; }));

    ASSERT_TRUE(tela.abrir("/inicio"));
    tela.entrarComo(tela.adicionarFuncionario("Bia"));
    ASSERT_TRUE(tela.esperarTexto("As saídas ficarão com valor R$ 0,00. Avise o dono."));
    EXPECT_TRUE(tela.esperar([&] {
        return tela.arvoreAcessivel().contains("StaticText: Tabela de preços não configurada");
    })) << tela.arvoreAcessivel().join('\n').toStdString();
    EXPECT_TRUE(tela.comTexto("Configurar").isEmpty());
    QQuickItem* semAcao = tela.item("avisoSemTabela");
    ASSERT_NE(semAcao, nullptr);
    for (int i = 0; i < 30; ++i) {
        tela.tecla(Qt::Key_Tab);
        ASSERT_NE(tela.foco(), semAcao) << "after " << i + 1 << " tabs";
    }
}

} // namespace
} // namespace vallora
