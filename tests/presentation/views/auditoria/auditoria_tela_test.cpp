// The audit trail through the real window: the events of a seeded lot, the
// kinds' chips from the keyboard, a movement's event opening its detail and
// a price-table event opening nothing; pictures at three sizes in both
// themes.

#include "database/daos/auditoria_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "shared/injector/injector.h"
#include "support/harness_tela.h"
#include "support/movimentos_semeados.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace vallora {
namespace {

using teste::HarnessTela;

// The first event row on the list.
QQuickItem* primeiroEvento(QQuickItem* raiz) {
    for (QQuickItem* i : raiz->childItems()) {
        if (i->objectName().startsWith(QStringLiteral("evento:")) && i->isVisible())
            return i;
        if (QQuickItem* achado = primeiroEvento(i))
            return achado;
    }
    return nullptr;
}

// Gives a chip the keyboard focus and presses Space on it.
void escolherPeloTeclado(HarnessTela& tela, const QString& nome) {
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel(nome); })) << nome.toStdString();
    tela.item(nome)->forceActiveFocus(Qt::TabFocusReason);
    tela.tecla(Qt::Key_Space);
}

struct Eventos {
    QString movimentacao;
};

Eventos semear(HarnessTela& tela) {
    const auto lote = tela.criarLote();
    const auto s = teste::semearMovimentos(tela.injector().banco(), lote.estacionamento.id,
                                           {lote.dono.id}, tela.agora(), 2);
    const AuditoriaDao& a = tela.injector().auditoria();
    const auto evento = [&](EntidadeAuditada e, const QString& id, const QString& campo,
                            std::optional<QString> antes, const QString& depois, int minutos) {
        a.registrar(lote.dono.id, campo, e, id, depois,
                    {.valorAnterior = antes, .ocorridoEm = tela.agora() - std::chrono::minutes(minutos)})
            .waitForFinished();
    };
    const QString mov = s.movimentacoes.last();
    evento(EntidadeAuditada::vaga, s.vagas[0], QStringLiteral("bloqueada"), QStringLiteral("false"),
           QStringLiteral("true"), 40);
    evento(EntidadeAuditada::tabelaPreco, QStringLiteral("tp1"), QStringLiteral("registro"),
           std::nullopt, QStringLiteral("Versão 2"), 30);
    evento(EntidadeAuditada::movimentacao, mov, QStringLiteral("registro"), std::nullopt,
           QStringLiteral("Entrada de RLT1000 na vaga A1"), 20);
    evento(EntidadeAuditada::movimentacao, mov, QStringLiteral("valorCobrado"),
           QStringLiteral("1500"), QStringLiteral("2000"), 10);
    return {mov};
}

TEST(AuditoriaTela, EscolhasEDetalhe) {
    HarnessTela tela;
    const Eventos e = semear(tela);
    ASSERT_TRUE(tela.abrir("/auditoria"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("lista"); }));
    EXPECT_TRUE(tela.acessivel("Tudo"));
    EXPECT_TRUE(tela.acessivel("Tabela de preços"));

    // "Vaga" from the keyboard: only the spot's event.
    escolherPeloTeclado(tela, QStringLiteral("filtro:vaga"));
    ASSERT_TRUE(tela.esperar([&] {
        return tela.visivel("lista") && tela.item("lista")->property("count").toInt() == 1;
    }));

    // A price-table event does nothing. (The spot's list has one row too:
    // wait for the price table's row itself.)
    escolherPeloTeclado(tela, QStringLiteral("filtro:tabelaPreco"));
    QQuickItem* preco = nullptr;
    ASSERT_TRUE(tela.esperar([&] {
        QQuickItem* lista = tela.item("lista");
        preco = lista != nullptr && lista->property("count").toInt() == 1 ? primeiroEvento(lista)
                                                                          : nullptr;
        QQuickItem* titulo = preco ? preco->findChild<QQuickItem*>("titulo") : nullptr;
        return titulo && titulo->property("text").toString().startsWith("Tabela de preços");
    }));
    const QString rota = tela.rotaAtual();
    EXPECT_FALSE(preco->property("acionavel").toBool());
    tela.clicar(preco);
    tela.assentar();
    EXPECT_EQ(tela.rotaAtual(), rota);

    // A movement's event, from the keyboard, opens its detail.
    escolherPeloTeclado(tela, QStringLiteral("filtro:movimentacao"));
    ASSERT_TRUE(tela.esperar([&] {
        return tela.visivel("lista") && tela.item("lista")->property("count").toInt() == 2;
    }));
    // Past the other chips, Tab reaches the events.
    const auto noEvento = [&] {
        return tela.foco() && tela.foco()->objectName().startsWith(QStringLiteral("evento:"));
    };
    for (int i = 0; i < 6 && !noEvento(); ++i)
        tela.tecla(Qt::Key_Tab);
    ASSERT_TRUE(noEvento()) << (tela.foco() ? tela.foco()->objectName().toStdString() : "nothing");
    tela.tecla(Qt::Key_Return);
    ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/movimentacao/" + e.movimentacao; }));
}

TEST(AuditoriaTela, Capturas) {
    HarnessTela tela;
    semear(tela);
    ASSERT_TRUE(tela.abrir("/auditoria"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("lista"); }));
    tela.capturas("auditoria", [](HarnessTela& t) {
        EXPECT_TRUE(t.visivel("filtros"));
        EXPECT_TRUE(t.acessivel("Auditoria"));
    });
}

} // namespace
} // namespace vallora
