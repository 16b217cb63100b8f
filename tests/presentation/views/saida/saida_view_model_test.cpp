// The exit screen's view model over a real database and a hand-moved clock:
// the price table chosen for the movement, the amount kept current (every
// 15 s, on a time change, at the instant of confirming), the three bodies,
// the confirmation that closes the screen once, and the failures.

#include "domain/precos/calculadora_preco.h"
#include "presentation/views/saida/saida_view_model.h"
#include "shared/formatters/formatadores.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/patio_teste.h"

#include <QSignalSpy>

namespace vallora {
namespace {

using namespace teste;
using namespace std::chrono_literals;

// Up to 60 min R$ 10,00; up to 120 min R$ 18,00.
ConfiguracaoPreco duasFaixas() {
    ConfiguracaoPreco c;
    c.faixas = {FaixaTempo{60, 1000}, FaixaTempo{120, 1800}};
    return c;
}

ConfiguracaoPreco valorFixo(qint64 valor) {
    ConfiguracaoPreco c;
    c.valorFixo = valor;
    return c;
}

class SaidaTest : public PatioTeste {
protected:
    void SetUp() override {
        PatioTeste::SetUp();
        a1 = novaVaga("A1");
    }

    std::unique_ptr<SaidaViewModel> abrir(const QString& movimentacaoId) {
        auto vm = std::make_unique<SaidaViewModel>(SaidaViewModel::Dependencias{
            casca.messenger, movimentacaoId, movimentacoes, casca.navigator, sessao, tabelas});
        EXPECT_TRUE(terminou(vm->carregamento()));
        return vm;
    }
    // A price version saved at `quando` (the clock then goes back).
    TabelaPrecoCompleta salvarTabela(const ConfiguracaoPreco& c, Instante quando) {
        const Instante agora = relogio.agora();
        relogio.definir(quando);
        auto t = esperar(tabelas.salvarNovaVersao(lote.id, c, dono.id));
        relogio.definir(agora);
        return t;
    }
    // Confirms and, once the confirmation shows, lets its 1100 ms pass.
    Desfecho confirmarEFechar(SaidaViewModel& vm) {
        QFuture<Desfecho> f = vm.confirmar();
        EXPECT_TRUE(aguardar([&] { return f.isFinished() || vm.confirmada(); }));
        if (!f.isFinished())
            timers.avancar(SaidaViewModel::tempoConfirmacao);
        return desfechoDe(f);
    }
    std::optional<MovimentacaoDetalhada> lida(const QString& id) {
        return esperar(movimentacoes.obterDetalhada(id));
    }
    // Moves the clock and the screen's timers on together.
    void passar(std::chrono::milliseconds quanto) {
        relogio.avancar(quanto);
        timers.avancar(quanto);
    }

    Vaga a1;
};

TEST(SaidaTextos, ValorSemSimboloTabela) {
    const std::pair<qint64, QString> casos[] = {
        {0, "0,00"}, {1250, "12,50"}, {123456, "1.234,56"}, {-500, "-R$\u00A05,00"}};
    for (const auto& [centavos, texto] : casos)
        EXPECT_EQ(valorSemSimbolo(centavos), texto) << centavos;
}

TEST(SaidaTextos, LinhaDoRegistroDaEntrada) {
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    const Instante registrada = Instante::local(QDate(2026, 1, 5), QTime(10, 0)).paraUtc();
    struct Caso {
        Duracao antes; // informed this much before it was registered
        QString linha;
    };
    const Caso casos[] = {
        {20min, "Entrada registrada às 10:00 por Ana"},
        {60s, "Entrada registrada às 10:00 por Ana"},
        {59s, "Entrada registrada por Ana"},
        {0s, "Entrada registrada por Ana"},
        // Informed later than registered (within the minute ahead allowed).
        {-60s, "Entrada registrada às 10:00 por Ana"},
    };
    for (const Caso& c : casos) {
        MovimentacaoDetalhada m;
        m.movimentacao.entradaRegistradaEm = registrada;
        m.movimentacao.entradaInformadaEm = registrada - c.antes;
        m.autorEntradaNome = "Ana";
        EXPECT_EQ(linhaRegistroEntrada(m), c.linha) << c.antes.count();
    }
}

// The table of the movement, else the one in force at its entry, else the
// newest; the one used is written with the exit.
TEST_F(SaidaTest, TabelaDaMovimentacaoOuEmVigorNaEntrada) {
    const Instante t0 = relogio.agora();
    const auto v1 = salvarTabela(valorFixo(500), t0 - 3h);
    relogio.definir(t0 - 2h);
    const Movimentacao comId = entrar("ABC1234", a1);
    const auto v2 = salvarTabela(valorFixo(900), t0 - 1h);
    relogio.definir(t0);
    const Vaga b1 = novaVaga("B1");
    const Vaga b2 = novaVaga("B2");
    // Movements without a kept table id (entered before the lot had one, or
    // from an older device).
    const Movimentacao semIdEmVigor = entrar("DEF1234", b1, t0 - 90min);
    const Movimentacao semIdAntes = entrar("GHI1234", b2, t0 - 4h);
    sql([&](Sqlite& db) {
        db.executar("UPDATE movimentacoes SET tabela_preco_id = NULL WHERE id IN (?, ?)",
                    {semIdEmVigor.id, semIdAntes.id});
    });

    struct Caso {
        QString id;
        QString tabela;
        qint64 valor;
    };
    const Caso casos[] = {
        {comId.id, v1.tabela.id, 500},
        {semIdEmVigor.id, v1.tabela.id, 500},
        {semIdAntes.id, v2.tabela.id, 900},
    };
    for (const Caso& c : casos) {
        auto vm = abrir(c.id);
        ASSERT_TRUE(vm->tabela().valor().has_value());
        EXPECT_EQ(vm->tabela().valor()->tabela.id, c.tabela);
        ASSERT_TRUE(vm->calculo().valor().has_value());
        EXPECT_EQ(vm->calculo().valor()->valor, c.valor);
        EXPECT_EQ(vm->precosTitulo(),
                  "Preços de quando entrou · desde " +
                      Formatadores::data(vm->tabela().valor()->tabela.vigenteDesde));
        EXPECT_EQ(vm->precosLinhas(),
                  QStringList{"Valor fixo por entrada: " + Formatadores::moeda(c.valor)});
        EXPECT_TRUE(confirmarEFechar(*vm).ok());
        EXPECT_EQ(lida(c.id)->movimentacao.tabelaPrecoId, c.tabela);
        EXPECT_EQ(lida(c.id)->movimentacao.valorCobrado, c.valor);
    }
}

TEST_F(SaidaTest, SemTabelaCobraZeroEConfirma) {
    const Movimentacao m = entrar("ABC1234", a1, relogio.agora() - 2h);
    auto vm = abrir(m.id);
    EXPECT_FALSE(vm->temTabela());
    EXPECT_EQ(vm->valorTexto(), "0,00");
    EXPECT_EQ(vm->textoConfirmar(), "Confirmar saída · R$\u00A00,00");
    EXPECT_TRUE(confirmarEFechar(*vm).ok());
    EXPECT_EQ(lida(m.id)->movimentacao.valorCobrado, 0);
    EXPECT_EQ(lida(m.id)->movimentacao.tabelaPrecoId, std::nullopt);
}

TEST_F(SaidaTest, TresCorposECabecalho) {
    salvarTabela(duasFaixas(), relogio.agora() - 1h);
    const Movimentacao m = entrar("ABC1234", a1, relogio.agora() - 30min, CorVeiculo::prata);
    const Movimentacao avulsa = entrarAvulsa("BRA2E19");
    const Movimentacao saiu = entrar("XYZ1D23", novaVaga("C1"));
    esperar(movimentacoes.registrarSaida(dono.id, saiu.id, relogio.agora(), std::nullopt, 0));
    const auto outro = esperar(estacionamentos.criarComDono("", "Caio", "Outro Pátio"));
    const Vaga deOutroVaga = esperar(vagas.criar(outro.dono.id, outro.estacionamento.id,
                                                 {.identificador = "Z9", .largura = 60,
                                                  .altura = 120}));
    const Movimentacao deOutro = esperar(movimentacoes.registrarEntrada(
        NovaEntrada{.autorId = outro.dono.id,
                    .entradaInformadaEm = relogio.agora(),
                    .estacionamentoId = outro.estacionamento.id,
                    .placa = placa("QWE1234"),
                    .vagaId = deOutroVaga.id}));

    {
        BancoOcupado ocupado(banco);
        auto carregando = std::make_unique<SaidaViewModel>(SaidaViewModel::Dependencias{
            casca.messenger, m.id, movimentacoes, casca.navigator, sessao, tabelas});
        EXPECT_EQ(carregando->estadoCorpo(), SaidaViewModel::Carregando);
        EXPECT_EQ(carregando->saidaTexto(), "—");
        EXPECT_EQ(carregando->ficouTexto(), "—");
        EXPECT_EQ(carregando->valorTexto(), "0,00");
    }

    for (const QString& id : {QString("nao-existe"), deOutro.id})
        EXPECT_EQ(abrir(id)->estadoCorpo(), SaidaViewModel::NaoEncontrada);

    auto jaSaiu = abrir(saiu.id);
    EXPECT_EQ(jaSaiu->estadoCorpo(), SaidaViewModel::JaRegistrada);
    EXPECT_FALSE(jaSaiu->mostrarConfirmar());
    jaSaiu->verDetalhes();
    EXPECT_EQ(casca.caminhos, QStringList{"abrir /movimentacao/" + saiu.id});

    auto vm = abrir(m.id);
    EXPECT_EQ(vm->estadoCorpo(), SaidaViewModel::Formulario);
    EXPECT_TRUE(vm->mostrarConfirmar());
    EXPECT_EQ(vm->placaTexto(), "ABC-1234");
    EXPECT_EQ(vm->vagaTexto(), "A1");
    EXPECT_EQ(vm->veiculoTexto(), "Carro · prata");
    EXPECT_EQ(vm->entradaTexto(), "10:15");
    EXPECT_EQ(vm->saidaTexto(), "10:45");
    EXPECT_EQ(vm->ficouTexto(), "30min");
    EXPECT_EQ(vm->valorTexto(), "10,00");
    EXPECT_EQ(vm->registroTexto(), "Entrada registrada às 10:45 por Ana");

    auto semVaga = abrir(avulsa.id);
    EXPECT_EQ(semVaga->vagaTexto(), "Sem vaga");
    EXPECT_EQ(semVaga->veiculoTexto(), "Carro");
    EXPECT_EQ(semVaga->registroTexto(), "Entrada registrada por Ana");
}

// Left open across a band boundary: the amount and the times change with the
// 15-second tick, without any action.
TEST_F(SaidaTest, RecalculaACada15sAtravessandoUmaFaixa) {
    salvarTabela(duasFaixas(), local(9, 0));
    relogio.definir(local(10, 59) + 50s);
    const Movimentacao m = entrar("ABC1234", a1, local(10, 0));
    auto vm = abrir(m.id);
    EXPECT_EQ(vm->valorTexto(), "10,00");
    EXPECT_EQ(vm->saidaTexto(), "10:59");
    EXPECT_EQ(vm->ficouTexto(), "59min");

    QSignalSpy calculos(vm.get(), &SaidaViewModel::calculoMudou);
    passar(14s);
    EXPECT_EQ(calculos.count(), 0);
    EXPECT_EQ(vm->valorTexto(), "10,00");
    passar(1s);
    EXPECT_EQ(calculos.count(), 1);
    EXPECT_EQ(vm->valorTexto(), "18,00");
    EXPECT_EQ(vm->saidaTexto(), "11:00");
    EXPECT_EQ(vm->ficouTexto(), "1h 00min");
    EXPECT_EQ(vm->calculo().valor()->valor,
              CalculadoraPreco::calcular(duasFaixas(), relogio.agora() - local(10, 0),
                                         m.entradaInformadaEm));
    // A new calculation every tick, even with nothing else changed.
    passar(15s);
    EXPECT_EQ(calculos.count(), 2);
}

// The amount charged is the one of the instant of the tap, not the one on
// screen since the last tick.
TEST_F(SaidaTest, CobraOValorDoInstanteDeConfirmar) {
    salvarTabela(duasFaixas(), local(9, 0));
    relogio.definir(local(10, 59) + 50s);
    const Movimentacao m = entrar("ABC1234", a1, local(10, 0));
    auto vm = abrir(m.id);
    relogio.avancar(12s);
    EXPECT_EQ(vm->valorTexto(), "10,00");
    EXPECT_TRUE(confirmarEFechar(*vm).ok());
    const auto escrita = lida(m.id);
    EXPECT_EQ(escrita->movimentacao.valorCobrado, 1800);
    EXPECT_EQ(escrita->movimentacao.saidaInformadaEm, relogio.agora());
    EXPECT_EQ(escrita->movimentacao.autorSaidaId, dono.id);
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Saída de ABC-1234 · R$\u00A018,00"});
    EXPECT_TRUE(vm->confirmada());
    EXPECT_EQ(vm->confirmacaoTexto(), "ABC-1234 liberou a vaga A1.\nR$\u00A018,00 a receber.");
}

TEST_F(SaidaTest, HorarioEscolhidoRecalculaELimpaOErro) {
    salvarTabela(duasFaixas(), local(9, 0));
    const Movimentacao m = entrar("ABC1234", a1, relogio.agora() - 3min);
    auto vm = abrir(m.id);
    EXPECT_EQ(vm->valorTexto(), "10,00");

    // Before the entry: a stay of "0min", nothing to charge, and the data
    // access refuses the exit.
    vm->definirHorario(HorarioMinutosAtras{5});
    EXPECT_EQ(vm->ficouTexto(), "0min");
    EXPECT_EQ(vm->valorTexto(), "0,00");
    EXPECT_EQ(desfechoDe(vm->confirmar()).erro(), "A saída não pode ser antes da entrada.");
    EXPECT_EQ(vm->erro().valor(), "A saída não pode ser antes da entrada.");
    EXPECT_FALSE(vm->salvando().valor());
    EXPECT_FALSE(vm->confirmada());
    EXPECT_TRUE(casca.host.textos().isEmpty());

    // Choosing another time clears the line and recomputes.
    vm->escolherHorario(OpcaoHorarioValor(HorarioAgora{}));
    EXPECT_EQ(vm->erro().valor(), "");
    EXPECT_EQ(vm->ficouTexto(), "3min");
    EXPECT_EQ(vm->valorTexto(), "10,00");
}

TEST_F(SaidaTest, ConfirmacaoFechaSoUmaVez) {
    salvarTabela(valorFixo(700), local(9, 0));
    const Movimentacao m = entrar("ABC1234", a1, relogio.agora() - 1h);
    const Movimentacao avulsa = entrarAvulsa("BRA2E19", relogio.agora() - 20min);

    // Alone: the screen closes 1100 ms after the confirmation.
    auto vm = abrir(m.id);
    auto f = vm->confirmar();
    ASSERT_TRUE(aguardar([&] { return vm->confirmada(); }));
    EXPECT_TRUE(vm->salvando().valor());
    timers.avancar(1099ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(casca.caminhos.isEmpty());
    timers.avancar(1ms);
    EXPECT_TRUE(desfechoDe(f).ok());
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});

    // A tap first: it closes at once, and the timer then does nothing.
    casca.caminhos.clear();
    auto semVaga = abrir(avulsa.id);
    auto g = semVaga->confirmar();
    ASSERT_TRUE(aguardar([&] { return semVaga->confirmada(); }));
    EXPECT_EQ(semVaga->confirmacaoTexto(), "BRA2E19\nR$\u00A07,00 a receber.");
    timers.avancar(300ms);
    EXPECT_TRUE(terminou(semVaga->fecharConfirmacao()));
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});
    semVaga->fecharConfirmacao();
    timers.avancar(1s);
    EXPECT_TRUE(desfechoDe(g).ok());
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});

    // The back arrow during the confirmation is the same single close.
    casca.caminhos.clear();
    const Movimentacao outra = entrar("DEF1234", novaVaga("B1"), relogio.agora() - 1h);
    auto tela = abrir(outra.id);
    auto h = tela->confirmar();
    ASSERT_TRUE(aguardar([&] { return tela->confirmada(); }));
    tela->fechar();
    timers.avancar(2s);
    EXPECT_TRUE(desfechoDe(h).ok());
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});
}

// Another device closed the movement while the screen was open.
TEST_F(SaidaTest, SaidaJaRegistradaEmOutroLugar) {
    const Movimentacao m = entrar("ABC1234", a1, relogio.agora() - 1h);
    auto vm = abrir(m.id);
    esperar(movimentacoes.registrarSaida(dono.id, m.id, relogio.agora(), std::nullopt, 0));
    EXPECT_EQ(desfechoDe(vm->confirmar()).erro(), "A saída deste veículo já foi registrada.");
    EXPECT_EQ(vm->erro().valor(), "A saída deste veículo já foi registrada.");
    EXPECT_EQ(vm->estadoCorpo(), SaidaViewModel::Formulario);
    EXPECT_FALSE(vm->salvando().valor());
    EXPECT_FALSE(vm->confirmada());
    EXPECT_TRUE(casca.host.textos().isEmpty());
    EXPECT_TRUE(casca.caminhos.isEmpty());
}

TEST_F(SaidaTest, FalhaInesperadaMostraAFraseDaTela) {
    const Movimentacao m = entrar("ABC1234", a1, relogio.agora() - 1h);
    auto vm = abrir(m.id);
    sql([](Sqlite& db) {
        db.executar("CREATE TRIGGER falha BEFORE UPDATE ON movimentacoes "
                    "BEGIN SELECT RAISE(ABORT, 'interno: movimentacoes'); END");
    });
    EXPECT_EQ(desfechoDe(vm->confirmar()).erro(), "Não foi possível registrar a saída.");
    EXPECT_EQ(vm->erro().valor(), "Não foi possível registrar a saída.");
    EXPECT_FALSE(vm->salvando().valor());
    EXPECT_TRUE(casca.caminhos.isEmpty());
}

// A second tap while the exit is being written does nothing, and a time
// chosen meanwhile does not change what the first tap writes.
TEST_F(SaidaTest, SegundoToqueEnquantoSalvaNaoFazNada) {
    salvarTabela(duasFaixas(), local(9, 0));
    relogio.definir(local(11, 30));
    const Movimentacao m = entrar("ABC1234", a1, local(10, 0));
    auto vm = abrir(m.id);
    QFuture<Desfecho> primeira, segunda;
    {
        BancoOcupado ocupado(banco);
        primeira = vm->confirmar();
        EXPECT_TRUE(vm->salvando().valor());
        segunda = vm->confirmar();
        ASSERT_TRUE(terminou(segunda));
        EXPECT_EQ(segunda.result().tipo, Desfecho::Tipo::recusada);
        vm->definirHorario(HorarioMinutosAtras{60});
        EXPECT_EQ(vm->valorTexto(), "10,00");
    }
    ASSERT_TRUE(aguardar([&] { return vm->confirmada(); }));
    timers.avancar(1100ms);
    EXPECT_TRUE(desfechoDe(primeira).ok());
    const auto escrita = lida(m.id);
    EXPECT_EQ(escrita->movimentacao.valorCobrado, 1800);
    EXPECT_EQ(escrita->movimentacao.saidaInformadaEm, local(11, 30));
    EXPECT_EQ(casca.host.textos().size(), 1);
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});
}

// Left while the exit is being written, or during the confirmation: no
// notice, no layer, no navigation, and the periodic calculation stops.
TEST_F(SaidaTest, DepoisDoDisposeNadaAcontece) {
    const Movimentacao m = entrar("ABC1234", a1, relogio.agora() - 1h);
    auto vm = abrir(m.id);
    QFuture<Desfecho> f;
    {
        BancoOcupado ocupado(banco);
        f = vm->confirmar();
        vm->dispose();
    }
    EXPECT_EQ(desfechoDe(f).tipo, Desfecho::Tipo::interrompida);
    EXPECT_TRUE(casca.host.textos().isEmpty());
    EXPECT_FALSE(vm->confirmada());
    EXPECT_EQ(timers.ativos(), 0);
    QSignalSpy calculos(vm.get(), &SaidaViewModel::calculoMudou);
    passar(30s);
    EXPECT_EQ(calculos.count(), 0);

    const Movimentacao outra = entrar("DEF1234", novaVaga("B1"), relogio.agora() - 1h);
    auto tela = abrir(outra.id);
    auto g = tela->confirmar();
    ASSERT_TRUE(aguardar([&] { return tela->confirmada(); }));
    tela->dispose();
    EXPECT_EQ(desfechoDe(g).tipo, Desfecho::Tipo::interrompida);
    timers.avancar(2s);
    EXPECT_TRUE(casca.caminhos.isEmpty());
    EXPECT_TRUE(terminou(tela->fecharConfirmacao()));
    EXPECT_TRUE(casca.caminhos.isEmpty());
}

} // namespace
} // namespace vallora
