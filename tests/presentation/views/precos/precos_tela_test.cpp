// The price editor through the real window: a first table from an empty lot
// and a change that makes the second version (the table in force that the
// home screen's warning follows), the form's sections as the bands change,
// the overnight rule's times through the time picker, keyboard use and the
// accessibility tree; pictures at three sizes in both themes.

#include "database/daos/estacionamento_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "shared/injector/injector.h"
#include "support/harness_tela.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <optional>

namespace vallora {
namespace {

using teste::HarnessTela;

// Clicks the field `nome` and types `teclas` into it.
void preencher(HarnessTela& t, const QString& nome, const QString& teclas) {
    ASSERT_TRUE(t.clicar(nome)) << nome.toStdString();
    // Keys go to whatever item has focus, so the typing waits until focus is on an item inside the
    // field. isAncestorOf is false for the field itself, so it is the inner text input that must
    // hold it.
    ASSERT_TRUE(t.esperar([&] {
        QQuickItem* campo = t.item(nome);
        return campo != nullptr && t.foco() != nullptr && campo->isAncestorOf(t.foco());
    })) << nome.toStdString();
    // The typed keys add to what the field already holds: "5" typed into a tolerance of "10" gives
    // "105". Fields that start without an amount need no clearing.
    t.digitar(teclas);
}

// A missing item reads as an empty string, so a comparison with a non-empty text fails as an
// ordinary expectation instead of dereferencing null.
QString textoDe(HarnessTela& t, const QString& nome) {
    QQuickItem* i = t.item(nome);
    return i ? i->property("text").toString() : QString();
}

// A missing item counts as not enabled. A false result therefore doesn't prove that the item
// exists; the tests also read the button's text or see it enabled at another step.
bool habilitado(HarnessTela& t, const QString& nome) {
    QQuickItem* i = t.item(nome);
    return i != nullptr && i->isEnabled();
}

// The lot's table in force as the home screen follows it.
class TabelaEmVigor {
public:
    // The callback captures `this`, so the object has to stay where it was built; the QObject
    // member already rules out copying and moving it.
    TabelaEmVigor(HarnessTela& t, const QString& lote)
        : _inscricao(t.injector().tabelasPreco().observarVigente(
              &_contexto, lote, [this](const std::optional<TabelaPrecoCompleta>& v) {
                  _ultima = v;
                  ++_entregas;
              })) {}
    int entregas() const { return _entregas; }
    // Empty both before the first delivery and after a delivery without a table. Wait for
    // entregas() to reach 1 before reading an empty result as "no table".
    std::optional<int> versao() const {
        return _ultima ? std::optional<int>(_ultima->tabela.versao) : std::nullopt;
    }

private:
    QObject _contexto;
    std::optional<TabelaPrecoCompleta> _ultima;
    int _entregas = 0;
    // Declared last on purpose: _ultima and _entregas are initialised before the subscription can
    // call back into them, and the subscription is destroyed before the state it writes to.
    Inscricao _inscricao;
};

// GoogleTest builds a new fixture for each test, so every one begins with its own harness and an
// empty `lote` until abrirEditor() fills it.
class PrecosTela : public ::testing::Test {
protected:
    // Creates the lot first and keeps its id for observers such as TabelaEmVigor, then opens the
    // route and waits for the intro text. A failed ASSERT here returns from this helper only, not
    // from the test that called it.
    void abrirEditor() {
        lote = tela.criarLote().estacionamento.id;
        ASSERT_TRUE(tela.abrir("/precos"));
        ASSERT_TRUE(tela.esperarTexto(
            "Defina como cobrar. O estacionamento tem uma tabela só, que vale para carros e "
            "motos."));
    }

    HarnessTela tela;
    QString lote;
};

TEST_F(PrecosTela, PrimeiraTabelaDeUmLoteVazioEDepoisUmaSegundaVersao) {
    abrirEditor();
    TabelaEmVigor emVigor(tela, lote);
    // Without this wait the next check would pass trivially, because versao() is also empty before
    // anything is delivered.
    ASSERT_TRUE(tela.esperar([&] { return emVigor.entregas() >= 1; }));
    EXPECT_EQ(emVigor.versao(), std::nullopt) << "the home screen warns: no table yet";

    // A new table: 10 minutes free, one band of 15 minutes still without an
    // amount. Nothing to save yet, and the simulator has no price.
    EXPECT_EQ(textoDe(tela, "tolerancia"), "10");
    EXPECT_EQ(textoDe(tela, "faixaMinutos0"), "15");
    EXPECT_TRUE(tela.esperarTexto("• Faixa 1: informe os minutos e o valor."));
    EXPECT_TRUE(tela.esperarTexto("1h 30min → —"));
    EXPECT_EQ(textoDe(tela, "salvar"), "Salvar tabela");
    EXPECT_FALSE(habilitado(tela, "salvar"));
    EXPECT_FALSE(tela.visivel("descartar"));
    EXPECT_TRUE(tela.esperarTexto("Passou da faixa"));
    EXPECT_TRUE(tela.esperarTexto("Repetir a faixa"));
    EXPECT_TRUE(tela.esperarTexto("Cobra o valor dela de novo a cada período igual."));

    // The amount typed as cents: the band repeats every 15 minutes.
    preencher(tela, "faixaValor0", "1000");
    // The digits are read as cents: 1000 becomes 10,00.
    EXPECT_EQ(textoDe(tela, "faixaValor0"), "10,00");
    // The currency sign and the amount are joined by a no-break space, so an ordinary space here
    // would not match.
    ASSERT_TRUE(tela.esperarTexto("+ R$\u00A010,00 a cada 15 min"));
    // 1h 30min is 90 minutes, six periods of 15, and 6 x 10,00 = 60,00.
    ASSERT_TRUE(tela.esperarTexto("1h 30min → R$\u00A060,00"));
    EXPECT_TRUE(tela.comTexto("• Faixa 1: informe os minutos e o valor.").isEmpty());
    ASSERT_TRUE(habilitado(tela, "salvar"));

    ASSERT_TRUE(tela.clicar("salvar"));
    ASSERT_TRUE(tela.esperarTexto("Tabela de preços salva."));
    ASSERT_TRUE(tela.esperar([&] { return emVigor.versao() == 1; }))
        << "the home screen's warning is gone";
    // 13:00 UTC is 10:00 in São Paulo.
    ASSERT_TRUE(tela.esperarTexto("Desde 05/01/2026 10:00 · em uso"));
    // The button's label tells the two states apart: "Salvar tabela" while the lot has no table,
    // "Salvar alterações" once one is in force.
    EXPECT_TRUE(tela.esperar([&] { return textoDe(tela, "salvar") == "Salvar alterações"; }));
    EXPECT_FALSE(habilitado(tela, "salvar")) << "the form is the table in force";
    EXPECT_FALSE(tela.visivel("descartar"));

    // A second band: the section now speaks of the last band.
    tela.definirAgora(tela.agora() + std::chrono::hours(2));
    ASSERT_TRUE(tela.clicar("adicionarFaixa"));
    ASSERT_TRUE(tela.esperarTexto("Passou da última faixa"));
    EXPECT_TRUE(tela.esperarTexto("Repetir a última faixa"));
    // The new band proposes 30 minutes more than the one before it: 15 + 30 = 45. With no band
    // before it the proposal is 30, as the next test checks.
    EXPECT_EQ(textoDe(tela, "faixaMinutos1"), "45");
    EXPECT_TRUE(tela.esperarTexto("• Faixa 2: informe os minutos e o valor."));
    EXPECT_FALSE(habilitado(tela, "salvar"));
    EXPECT_TRUE(tela.visivel("descartar")) << "a form with messages is a change";
    preencher(tela, "faixaValor1", "2500");
    // The repeated period is the length of the last band alone, 45 - 15 = 30 minutes, while the
    // amount is that band's full 25,00 and not the difference from the first band.
    ASSERT_TRUE(tela.esperarTexto("+ R$\u00A025,00 a cada 30 min"));
    ASSERT_TRUE(habilitado(tela, "salvar"));
    ASSERT_TRUE(tela.clicar("salvar"));
    ASSERT_TRUE(tela.esperarTexto(
        "Preços atualizados. Valem para os carros que entrarem a partir de agora."));
    ASSERT_TRUE(tela.esperar([&] { return emVigor.versao() == 2; }));
    // The clock was moved two hours before this save, which gives the two versions different times
    // to be told apart by.
    ASSERT_TRUE(tela.esperarTexto("Desde 05/01/2026 12:00 · em uso"));
    EXPECT_TRUE(tela.esperarTexto("Desde 05/01/2026 10:00"));

    // Only the older version can be brought back.
    ASSERT_TRUE(tela.clicar("versao1"));
    // The number in these names is the position in the list, newest first, and not the version:
    // versao1 is the first table and versao0 the one in force.
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("voltarPrecos1"); }));
    ASSERT_TRUE(tela.clicar("versao0"));
    EXPECT_FALSE(tela.visivel("voltarPrecos0"));
    ASSERT_TRUE(tela.clicar("voltarPrecos1"));
    ASSERT_TRUE(tela.esperarTexto(
        "Preços de 05/01/2026 copiados para o editor. Salve para voltar a usá-los."));
    // The first table had a single band, so the second band's field disappears when it is copied
    // in.
    EXPECT_TRUE(tela.esperar([&] { return !tela.visivel("faixaMinutos1"); }));
    // Copying only fills the form. It differs from the table in force, so it can be saved, or
    // discarded as below to get the two bands back.
    EXPECT_TRUE(habilitado(tela, "salvar"));
    ASSERT_TRUE(tela.clicar("descartar"));
    EXPECT_TRUE(tela.esperar([&] { return tela.visivel("faixaMinutos1"); }));
    EXPECT_FALSE(tela.visivel("descartar"));
}

TEST_F(PrecosTela, SecoesSeguemAsFaixasEAsEscolhas) {
    abrirEditor();
    // Without bands the choice after the last band is gone.
    ASSERT_TRUE(tela.clicar("removerFaixa0"));
    ASSERT_TRUE(tela.esperarTexto("Nenhuma faixa. Ex.: até 15 min = R$ 10,00."));
    EXPECT_FALSE(tela.visivel("aposRepetir"));
    EXPECT_TRUE(tela.comTexto("Passou da faixa").isEmpty());
    ASSERT_TRUE(tela.clicar("adicionarFaixa"));
    ASSERT_TRUE(tela.esperarTexto(
        "Valor de cada faixa = total a pagar até aquele tempo. Uma faixa só basta: ela se "
        "repete."));
    EXPECT_EQ(textoDe(tela, "faixaMinutos0"), "30");

    // "Cobrar outro valor" shows its two fields at once; another choice hides
    // them and keeps what was typed.
    EXPECT_FALSE(tela.visivel("camposOutroValor"));
    ASSERT_TRUE(tela.clicar("aposOutroValor"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("camposOutroValor"); }));
    EXPECT_EQ(textoDe(tela, "fracaoMinutos"), "60");
    preencher(tela, "fracaoValor", "500");
    ASSERT_TRUE(tela.clicar("aposNada"));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("camposOutroValor"); }));
    ASSERT_TRUE(tela.clicar("aposOutroValor"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("camposOutroValor"); }));
    // The 500 typed before the section was hidden is still there as 5,00.
    EXPECT_EQ(textoDe(tela, "fracaoValor"), "5,00");

    // The daily cap and the fixed value show their fields while on.
    for (const char* opcao : {"diaria", "fixo"}) {
        const QString chave = QString::fromLatin1(opcao) + "Chave";
        const QString campo = QString::fromLatin1(opcao) + "Valor";
        // Checked before the click, so that the field's appearance is known to come from the
        // switch.
        EXPECT_FALSE(tela.visivel(campo)) << opcao;
        ASSERT_TRUE(tela.clicar(chave)) << opcao;
        ASSERT_TRUE(tela.esperar([&] { return tela.visivel(campo); })) << opcao;
    }
    EXPECT_TRUE(tela.esperarTexto("• Diária: informe o valor."));
    EXPECT_TRUE(tela.esperarTexto("• Valor fixo: informe o valor."));
    ASSERT_TRUE(tela.clicar("fixoChave"));
    ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("fixoValor"); }));
    // A rule that is switched off no longer asks for its amount.
    EXPECT_TRUE(tela.comTexto("• Valor fixo: informe o valor.").isEmpty());
}

TEST_F(PrecosTela, PernoitePeloSeletorDeHora) {
    abrirEditor();
    preencher(tela, "faixaValor0", "1000");
    EXPECT_FALSE(tela.visivel("simulacaoChegada")) << "only with the overnight rule";
    EXPECT_FALSE(tela.visivel("pernoiteInicio"));
    ASSERT_TRUE(tela.clicar("pernoiteChave"));
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("pernoiteInicio"); }));
    EXPECT_EQ(textoDe(tela, "pernoiteInicio"), "Começa às 20:00");
    EXPECT_EQ(textoDe(tela, "pernoiteFim"), "Termina às 06:00");
    EXPECT_EQ(textoDe(tela, "pernoiteHoras"), "3");
    EXPECT_EQ(textoDe(tela, "simulacaoChegada"), "Chegou às 18:00");
    // The hours already hold 3, so the missing amount alone is enough to bring up this message.
    EXPECT_TRUE(tela.esperarTexto(
        "• Pernoite: informe o valor e as horas mínimas (pelo menos 1)."));

    // Opens the picker from `botao`, sets both tumblers and closes it with OK or, when `confirmar`
    // is false, with Escape.
    auto escolher = [&](const QString& botao, int hora, int minuto, bool confirmar) {
        ASSERT_TRUE(tela.clicar(botao));
        ASSERT_TRUE(tela.esperar([&] { return tela.visivel("tumblerHora"); }));
        // Sets the index directly instead of spinning the wheel. Index and value coincide: 22 and
        // 30 give 22:30, and a minute index of 5 gives 05.
        tela.item("tumblerHora")->setProperty("currentIndex", hora);
        tela.item("tumblerMinuto")->setProperty("currentIndex", minuto);
        if (confirmar)
            ASSERT_TRUE(tela.clicar("okHora"));
        else
            tela.tecla(Qt::Key_Escape);
        // The picker must be gone before the next call clicks a button of the form behind it.
        ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("tumblerHora"); }));
    };
    escolher("pernoiteInicio", 22, 30, true);
    EXPECT_TRUE(tela.esperar([&] { return textoDe(tela, "pernoiteInicio") == "Começa às 22:30"; }));
    escolher("pernoiteFim", 7, 0, false);
    EXPECT_EQ(textoDe(tela, "pernoiteFim"), "Termina às 06:00") << "a dismissed picker keeps it";
    escolher("simulacaoChegada", 23, 5, true);
    EXPECT_TRUE(
        tela.esperar([&] { return textoDe(tela, "simulacaoChegada") == "Chegou às 23:05"; }));
}

TEST_F(PrecosTela, TecladoEArvoreAcessivel) {
    abrirEditor();
    // Every control and every text to read is on the tree by its name.
    for (const char* nome :
         {"Grátis se sair em até (min)", "Faixa 1: até (min)", "Faixa 1: valor",
          "Remover faixa 1", "Adicionar faixa", "Repetir a faixa", "Cobrar outro valor",
          "Não cobrar mais", "Diária máxima", "Valor fixo por entrada", "Pernoite",
          "Tempo simulado", "Salvar tabela", "1h 30min → —",
          "• Faixa 1: informe os minutos e o valor."})
        EXPECT_TRUE(tela.acessivel(QString::fromUtf8(nome)))
            << nome << "\n"
            << tela.arvoreAcessivel().join('\n').toStdString();

    // From the tolerance field, Tab reaches the band's fields in order, and
    // the switch of the daily cap turns on with Space.
    preencher(tela, "tolerancia", "5");
    EXPECT_EQ(textoDe(tela, "tolerancia"), "105");
    tela.tecla(Qt::Key_Tab);
    // The null check comes first because the focus may be nowhere; the focused item is again one
    // inside the field.
    ASSERT_TRUE(tela.foco() != nullptr && tela.item("faixaMinutos0")->isAncestorOf(tela.foco()));
    tela.tecla(Qt::Key_Tab);
    ASSERT_TRUE(tela.foco() != nullptr && tela.item("faixaValor0")->isAncestorOf(tela.foco()));
    tela.digitar("750");
    EXPECT_EQ(textoDe(tela, "faixaValor0"), "7,50");
    // The limit of 30 ends the loop if Tab never reaches the switch, and the two assertions after
    // it report which way it ended.
    for (int i = 0; i < 30 && tela.foco() && tela.foco()->objectName() != "diariaChave"; ++i)
        tela.tecla(Qt::Key_Tab);
    ASSERT_NE(tela.foco(), nullptr);
    ASSERT_EQ(tela.foco()->objectName(), "diariaChave");
    // visualFocus is true only for focus that came from the keyboard, so reaching the switch by a
    // click would not do here.
    EXPECT_TRUE(tela.foco()->property("visualFocus").toBool()) << "focus is drawn";
    tela.tecla(Qt::Key_Space);
    ASSERT_TRUE(tela.esperar([&] { return tela.visivel("diariaValor"); }));
}

TEST_F(PrecosTela, Capturas) {
    abrirEditor();
    // The first set shows the untouched form of a new table; the callback checks that its first
    // field and the save button fit in the window.
    tela.capturas("precos-nova", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("salvar"));
        EXPECT_TRUE(t.dentroDaJanela("tolerancia"));
    });
    preencher(tela, "faixaValor0", "1000");
    ASSERT_TRUE(tela.clicar("adicionarFaixa"));
    preencher(tela, "faixaValor1", "1800");
    ASSERT_TRUE(tela.clicar("diariaChave"));
    preencher(tela, "diariaValor", "6000");
    ASSERT_TRUE(tela.clicar("pernoiteChave"));
    // The amount completes the overnight rule, since its times and minimum hours come already
    // filled in.
    preencher(tela, "pernoiteValor", "3000");
    ASSERT_TRUE(tela.clicar("salvar"));
    // Saving has to finish before the click on versao0, because the list has no entry until the
    // first table exists.
    ASSERT_TRUE(tela.esperarTexto("Desde 05/01/2026 10:00 · em uso"));
    ASSERT_TRUE(tela.clicar("versao0"));
    tela.capturas("precos-em-uso", [](HarnessTela& t) {
        EXPECT_TRUE(t.dentroDaJanela("salvar"));
        EXPECT_TRUE(t.visivel("simulador"));
    });
}

} // namespace
} // namespace vallora
