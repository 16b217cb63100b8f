// The head count's view model over a real database: the blind form's
// refusals, the result with its hint for a match, a shortfall and a surplus,
// the yard listed only on a divergence and always the one the count was
// compared with, one count per double tap, the history by user, and nothing
// after the screen went away.

#include "database/daos/contagem_dao.h"
#include "presentation/views/contagens/contagens_view_model.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/patio_teste.h"

namespace vallora {
namespace {

using namespace teste;
using namespace std::chrono_literals;

// Holds a DAO on the same database the view model writes to, so a test can read back what was
// really stored.
class ContagensTest : public PatioTeste {
protected:
    // Returns once the first load has ended, so tests can read the history at once. It must run
    // before a BancoOcupado is created, or the wait would depend on a database that is being held.
    std::unique_ptr<ContagensViewModel> criar() {
        auto vm = std::make_unique<ContagensViewModel>(
            ContagensViewModel::Dependencias{contagens, movimentacoes, sessao, usuarios});
        EXPECT_TRUE(aguardar([&] { return !vm->carregando().valor(); }));
        return vm;
    }
    // `n` vehicles in the yard, one per spot, entered 10 minutes apart from 08:00.
    void patio(int n) {
        // Five plates, so `n` may be at most 5; a larger value would read past the array.
        const char* placas[] = {"ABC1D23", "BRA2E19", "XYZ9K87", "QWE4R56", "JKL7M89"};
        // Goes from the last spot to the first, so the order of insertion is the reverse of the
        // order of entry. With n = 5, A5 (08:40) is stored first and A1 (08:00) last, which lets a
        // test tell sorting by entry time from plain insertion order.
        for (int i = n - 1; i >= 0; --i)
            entrar(placas[i], novaVaga(QStringLiteral("A%1").arg(i + 1)), local(8, 10 * i));
    }
    // Reads through the DAO and not the view model, so it shows what was written whatever the
    // screen says.
    QList<Contagem> guardadas() {
        return sql([this](Sqlite& db) { return contagens.listar(db, lote.id); });
    }
    // Finds the role number by searching the role names backwards. A name the model lacks gives
    // role 0 instead of a failure here, so a misspelt role shows up as a wrong value in the
    // caller.
    static QVariant papel(ModeloListaBase& m, int linha, const char* nome) {
        return m.data(m.index(linha), m.roleNames().key(nome));
    }

    ContagemDao contagens{banco};
};

TEST_F(ContagensTest, ResultadoPorSituacao) {
    struct Caso {
        int noPatio;
        const char* contados;
        QString resumo;
        QString comparacao;
        QString dica;
    };
    // Covers both signs of the difference (3 against 5 is "Faltam 2", 4 against 1 is "Sobram 3"),
    // a match on an empty yard, and a number typed with spaces around it.
    const Caso casos[] = {
        {0, "0", "Confere", "Você contou 0 · o sistema indicava 0",
         "Você contou o mesmo número que o sistema indica."},
        {2, " 2 ", "Confere", "Você contou 2 · o sistema indicava 2",
         "Você contou o mesmo número que o sistema indica."},
        {5, "3", "Faltam 2", "Você contou 3 · o sistema indicava 5",
         "O sistema indica mais veículos do que você contou. Pode haver uma saída que não foi "
         "registrada."},
        {1, "4", "Sobram 3", "Você contou 4 · o sistema indicava 1",
         "Você contou mais veículos do que o sistema indica. Pode haver uma entrada que não foi "
         "registrada."},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resumo.toStdString());
        // Each case in a lot of its own.
        const auto r =
            esperar(estacionamentos.criarComDono("", "Ana", QStringLiteral("Pátio %1").arg(++n)));
        // The fixture's lot and owner are replaced and the session restarted before the view model
        // is made. In a shared lot the repeated plates and earlier counts would pile up, and the
        // history total below would not be 1.
        lote = r.estacionamento;
        dono = r.dono;
        esperar(sessao.iniciar(dono, lote));
        patio(c.noPatio);
        auto vm = criar();
        vm->contados().definirTexto(c.contados);
        // Blind until stored.
        EXPECT_FALSE(vm->temResultado());
        EXPECT_EQ(vm->comparacao(), "");
        ASSERT_TRUE(desfechoDe(vm->registrar()).ok());
        EXPECT_TRUE(vm->temResultado());
        EXPECT_EQ(vm->resumo(), c.resumo);
        EXPECT_EQ(vm->comparacao(), c.comparacao);
        EXPECT_EQ(vm->dica(), c.dica);
        const bool confere = c.resumo == "Confere";
        EXPECT_EQ(vm->confere(), confere);
        EXPECT_EQ(vm->mostrarPatio(), !confere && c.noPatio > 0);
        // The rows are filled on a match too: with 2 counted and 2 in the yard there are 2 rows,
        // and it is mostrarPatio() that keeps them hidden.
        EXPECT_EQ(vm->linhasPatio().quantidade(), c.noPatio);
        EXPECT_FALSE(vm->salvando().valor());
        // The history lists it too.
        ASSERT_TRUE(aguardar([&] { return vm->total() == 1; }));
        EXPECT_EQ(papel(vm->linhas(), 0, "confere").toBool(), confere);
    }
}

TEST_F(ContagensTest, DivergenciaListaOPatioPorEntrada) {
    patio(5);
    auto vm = criar();
    vm->contados().definirTexto("3");
    ASSERT_TRUE(desfechoDe(vm->registrar()).ok());
    ASSERT_TRUE(vm->mostrarPatio());
    // The reference is kept across novaContagem(), which has to empty this same model.
    auto& p = vm->linhasPatio();
    ASSERT_EQ(p.quantidade(), 5);
    EXPECT_EQ(papel(p, 0, "placa").toString(), "ABC1D23");
    EXPECT_EQ(papel(p, 0, "linha").toString(), "Vaga A1 · entrou 08:00");
    EXPECT_EQ(papel(p, 4, "linha").toString(), "Vaga A5 · entrou 08:40");

    // Written after the count was stored, so the empty note below can only come from
    // novaContagem().
    vm->observacao().definirTexto("portão");
    vm->novaContagem();
    EXPECT_FALSE(vm->temResultado());
    EXPECT_FALSE(vm->mostrarPatio());
    EXPECT_EQ(p.quantidade(), 0);
    EXPECT_EQ(vm->contados().texto(), "");
    EXPECT_EQ(vm->observacao().texto(), "");
    EXPECT_EQ(vm->erro().valor(), "");
}

TEST_F(ContagensTest, NumeroRecusadoNaoGravaEMantemOFormulario) {
    // This message covers blank text, letters and digits too long for a 64-bit integer; the other
    // is for a readable number outside the range, here 10000, one past the top.
    const QString vazio = "Informe quantos veículos você contou.";
    const QString faixa = "Informe quantos veículos você contou (de 0 a 9999).";
    const std::pair<QString, QString> casos[] = {
        {"", vazio}, {"   ", vazio}, {"abc", vazio}, {"99999999999999999999", vazio},
        {"10000", faixa},
    };
    auto vm = criar();
    // The note must survive every refusal, so the user corrects just the number.
    vm->observacao().definirTexto("nota");
    for (const auto& [texto, mensagem] : casos) {
        SCOPED_TRACE(texto.toStdString());
        vm->contados().definirTexto(texto);
        EXPECT_EQ(desfechoDe(vm->registrar()).erro(), mensagem);
        EXPECT_EQ(vm->erro().valor(), mensagem);
        EXPECT_FALSE(vm->temResultado());
        EXPECT_EQ(vm->contados().texto(), texto);
        EXPECT_EQ(vm->observacao().texto(), "nota");
    }
    EXPECT_TRUE(guardadas().isEmpty());
    // A good number clears the error.
    vm->contados().definirTexto("0");
    // Zero is a valid count, distinct from an empty field, and it matches the empty yard.
    ASSERT_TRUE(desfechoDe(vm->registrar()).ok());
    EXPECT_EQ(vm->erro().valor(), "");
}

TEST_F(ContagensTest, ToqueDuploRegistraUmaContagem) {
    auto vm = criar();
    vm->contados().definirTexto("0");
    // Keeps the first count pending, so the second tap surely lands while it is still being saved.
    BancoOcupado ocupado(banco);
    auto primeira = vm->registrar();
    EXPECT_TRUE(vm->salvando().valor());
    // The outcome arrives while the database is still held, so the refusal cannot depend on a
    // query.
    EXPECT_EQ(desfechoDe(vm->registrar()).tipo, Desfecho::Tipo::recusada);
    ocupado.liberar();
    EXPECT_TRUE(desfechoDe(primeira).ok());
    EXPECT_FALSE(vm->salvando().valor());
    EXPECT_EQ(guardadas().size(), 1);
}

TEST_F(ContagensTest, PatioMostradoEhOQueAContagemComparou) {
    patio(5);
    auto vm = criar();
    vm->contados().definirTexto("3");
    BancoOcupado ocupado(banco);
    // The order matters: the count is requested first, the entry second, and then both are let go.
    // A yard read separately after the count could list 6 vehicles beside an expected 5.
    auto registro = vm->registrar();
    // An entry right behind the count, before the screen could read the yard.
    QFuture<Movimentacao> outra = movimentacoes.registrarEntradaAvulsa(
        NovaEntrada{.autorId = dono.id,
                    .entradaInformadaEm = relogio.agora(),
                    .estacionamentoId = lote.id,
                    .placa = placa("MNO5P67")});
    ocupado.liberar();
    ASSERT_TRUE(desfechoDe(registro).ok());
    esperar(outra);
    EXPECT_EQ(vm->resultado().valor()->esperados, 5);
    EXPECT_EQ(vm->linhasPatio().quantidade(), 5);
    EXPECT_EQ(vm->resumo(), "Faltam 2");
    // Proves that the late entry did go in, so the 5 rows above are those of the count's moment
    // and not a yard that never changed.
    EXPECT_EQ(ativas().size(), 6);
}

TEST_F(ContagensTest, HistoricoPorUsuario) {
    const Usuario bia = esperar(usuarios.criarFuncionario(dono.id, lote.id, std::nullopt, "Bia"));
    esperar(contagens.registrar(1, lote.id, "", dono.id));
    relogio.avancar(5min);
    esperar(contagens.registrar(0, lote.id, "  chuva  ", bia.id));
    relogio.avancar(5min);
    // No user has this id: the row stays in the history with "—" in place of a name.
    esperar(contagens.registrar(0, lote.id, "", "removido"));

    auto dela = criar();
    EXPECT_EQ(dela->tituloHistorico(), "Contagens da equipe");
    // Newest first, with counts five minutes apart: row 0 is the 10:55 one, row 1 is Bia's at
    // 10:50 with its note trimmed, and row 2 is the owner's, 1 against 0.
    ASSERT_EQ(dela->total(), 3);
    EXPECT_EQ(papel(dela->linhas(), 0, "subtitulo").toString(), "05/01/2026 10:55 · —");
    EXPECT_EQ(papel(dela->linhas(), 1, "titulo").toString(), "Confere · contou 0, sistema 0");
    EXPECT_EQ(papel(dela->linhas(), 1, "subtitulo").toString(), "05/01/2026 10:50 · Bia\nchuva");
    EXPECT_EQ(papel(dela->linhas(), 2, "titulo").toString(), "Sobram 1 · contou 1, sistema 0");
    EXPECT_FALSE(papel(dela->linhas(), 2, "confere").toBool());

    // The session's user decides the scope, so it changes before the second view model is made;
    // Bia then gets 1 of the 3 counts.
    esperar(sessao.iniciar(bia, lote));
    auto suas = criar();
    EXPECT_EQ(suas->tituloHistorico(), "Suas contagens");
    ASSERT_EQ(suas->total(), 1);
    EXPECT_EQ(papel(suas->linhas(), 0, "subtitulo").toString(), "05/01/2026 10:50 · Bia\nchuva");
}

TEST_F(ContagensTest, NadaDepoisDoDescarte) {
    auto vm = criar();
    vm->contados().definirTexto("0");
    BancoOcupado ocupado(banco);
    auto registro = vm->registrar();
    // Disposed while the count is pending: the future must still finish, as interrupted, so that
    // whoever waits on it is not left hanging.
    vm->dispose();
    ocupado.liberar();
    EXPECT_EQ(desfechoDe(registro).tipo, Desfecho::Tipo::interrompida);
    EXPECT_FALSE(vm->temResultado());
    // Still true because nothing touches the state after dispose(), not even the reset that
    // normally ends a save.
    EXPECT_TRUE(vm->salvando().valor());
}

} // namespace
} // namespace vallora
