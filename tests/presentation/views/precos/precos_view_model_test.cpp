// The price editor over a real database: the form read into a configuration
// (every message, in order), filling the form from a saved version and back,
// `alterado`, the simulator against the calculator, band rows, copying an old
// version, and saving (notices, the busy flag, a second tap, dispose).

#include "../onboarding/apoio_telas.h"
#include "database/daos/dao_teste.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/daos/usuario_dao.h"
#include "domain/precos/calculadora_preco.h"
#include "domain/precos/descricao_preco.h"
#include "presentation/views/precos/precos_view_model.h"
#include "shared/formatters/formatadores.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The configurations below name only the rules they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vallora {

void PrintTo(const ConfiguracaoPreco& c, std::ostream* os) {
    *os << "{tolerância " << c.tolerancia << "; "
        << DescricaoPreco::linhas(c).join(QStringLiteral("; ")).toStdString() << "}";
}

namespace {

using namespace teste;

class PrecosTest : public BancoTeste {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        const auto criado = esperar(estacionamentos.criarComDono("", "Zé", "Pátio"));
        dono = criado.dono;
        lote = criado.estacionamento;
        esperar(sessao.iniciar(dono, lote));
    }

    // A view model whose first list has arrived.
    std::unique_ptr<PrecosViewModel> abrir(PrecosViewModel::DepoisDoQuadro depois = {}) {
        auto vm = depois ? std::make_unique<PrecosViewModel>(casca.messenger, casca.navigator,
                                                             sessao, dao, std::move(depois))
                         : std::make_unique<PrecosViewModel>(casca.messenger, casca.navigator,
                                                             sessao, dao);
        EXPECT_TRUE(aguardar([&] { return !vm->carregando().valor(); }));
        return vm;
    }

    TabelaPrecoCompleta salvarDireto(const ConfiguracaoPreco& c) {
        return esperar(dao.salvarNovaVersao(lote.id, c, dono.id));
    }
    qint64 versoesGravadas() const { return contar(QStringLiteral("tabelas_preco")); }

    // Sets band row i (adding rows as needed).
    static void faixa(PrecosViewModel& vm, int i, const QString& minutos, const QString& valor) {
        while (vm.faixas().valor().size() <= i)
            vm.adicionarFaixa();
        vm.faixas().valor()[i]->minutos().definirTexto(minutos);
        vm.faixas().valor()[i]->valor().definirTexto(valor);
    }
    static void semFaixas(PrecosViewModel& vm) {
        while (!vm.faixas().valor().isEmpty())
            vm.removerFaixa(vm.faixas().valor().first());
    }

    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    Relogio relogio;
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    TabelaPrecoDao dao{banco};
    Sessao sessao{usuarios, estacionamentos, prefs.userId};
    CascaTela casca;
    Usuario dono;
    Estacionamento lote;
};

TEST_F(PrecosTest, LoteSemTabelaAbreComOFormularioDeUmaTabelaNova) {
    PrecosViewModel vm(casca.messenger, casca.navigator, sessao, dao);
    EXPECT_TRUE(vm.carregando().valor());
    ASSERT_TRUE(aguardar([&] { return !vm.carregando().valor(); }));

    EXPECT_EQ(vm.tolerancia().texto(), "10");
    ASSERT_EQ(vm.faixas().valor().size(), 1);
    EXPECT_EQ(vm.faixas().valor()[0]->minutos().texto(), "15");
    EXPECT_EQ(vm.faixas().valor()[0]->valor().texto(), "");
    EXPECT_EQ(vm.aposUltima().valor(), AposUltimaFaixa::repetir);
    EXPECT_EQ(vm.fracaoMinutos().texto(), "60");
    EXPECT_FALSE(vm.usarDiaria().valor());
    EXPECT_FALSE(vm.usarFixo().valor());
    EXPECT_FALSE(vm.usarPernoite().valor());
    EXPECT_EQ(vm.pernoiteInicio().valor(), 1200);
    EXPECT_EQ(vm.pernoiteFim().valor(), 360);
    EXPECT_EQ(vm.pernoiteMinimoHoras().texto(), "3");
    EXPECT_EQ(vm.erros().valor(), QStringList{"Faixa 1: informe os minutos e o valor."});
    EXPECT_EQ(vm.simulacaoValor().valor(), std::nullopt);
    EXPECT_EQ(vm.simulacaoTexto(), "1h 30min → —");
    EXPECT_EQ(vm.repeticaoTexto(), "Cobra o valor dela de novo a cada período igual.");
    EXPECT_FALSE(vm.alterado().valor());
    EXPECT_FALSE(vm.temVigente());
    EXPECT_EQ(vm.linhasFaixas().quantidade(), 1);
    EXPECT_EQ(vm.linhasVersoes().quantidade(), 0);
}

// The app bar's back arrow leaves the editor; once disposed, it does nothing.
TEST_F(PrecosTest, VoltarSaiDoEditorSoEnquantoViva) {
    PrecosViewModel vm(casca.messenger, casca.navigator, sessao, dao);
    vm.voltar();
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});
    vm.dispose();
    vm.voltar();
    EXPECT_EQ(casca.caminhos, QStringList{"voltar"});
}

// Every message of the form, in the order it is read, and the rules'
// messages once the form is complete.
TEST_F(PrecosTest, MensagensDoFormularioNaOrdem) {
    struct Caso {
        const char* nome;
        std::function<void(PrecosViewModel&)> preencher;
        QStringList mensagens;
    };
    const auto umaFaixa = [](PrecosViewModel& vm) {
        faixa(vm, 0, "60", "10,00");
    };
    const QList<Caso> casos{
        {"válido", umaFaixa, {}},
        {"tolerância em branco vale 0",
         [&](PrecosViewModel& vm) {
             umaFaixa(vm);
             vm.tolerancia().definirTexto("  ");
         },
         {}},
        {"todas as mensagens do formulário",
         [](PrecosViewModel& vm) {
             vm.tolerancia().definirTexto("dez");
             faixa(vm, 0, "30", "");
             faixa(vm, 1, "60", "8,00");
             faixa(vm, 2, "", "9,00");
             vm.definirAposUltima(AposUltimaFaixa::outroValor);
             vm.fracaoMinutos().definirTexto("");
             vm.definirUsarDiaria(true);
             vm.definirUsarFixo(true);
             vm.definirUsarPernoite(true);
             vm.pernoiteValor().definirTexto("30,00");
             vm.pernoiteMinimoHoras().definirTexto("0");
         },
         {"Tolerância: informe os minutos.", "Faixa 1: informe os minutos e o valor.",
          "Faixa 3: informe os minutos e o valor.",
          "Depois da última faixa: informe o intervalo e o valor.", "Diária: informe o valor.",
          "Valor fixo: informe o valor.",
          "Pernoite: informe o valor e as horas mínimas (pelo menos 1)."}},
        // With no band read there is no fraction to ask about.
        {"outro valor sem nenhuma faixa lida",
         [](PrecosViewModel& vm) {
             faixa(vm, 0, "30", "");
             vm.definirAposUltima(AposUltimaFaixa::outroValor);
             vm.fracaoValor().definirTexto("");
         },
         {"Faixa 1: informe os minutos e o valor."}},
        {"pernoite sem valor",
         [&](PrecosViewModel& vm) {
             umaFaixa(vm);
             vm.definirUsarPernoite(true);
         },
         {"Pernoite: informe o valor e as horas mínimas (pelo menos 1)."}},
        {"faixas fora de ordem",
         [](PrecosViewModel& vm) {
             faixa(vm, 0, "60", "10,00");
             faixa(vm, 1, "30", "15,00");
         },
         {"Faixa 2: o limite deve ser maior que 60 min."}},
        {"nenhuma regra",
         [](PrecosViewModel& vm) { semFaixas(vm); },
         {"Defina pelo menos uma regra de cobrança."}},
        {"mínimo maior que a janela",
         [&](PrecosViewModel& vm) {
             umaFaixa(vm);
             vm.definirUsarPernoite(true);
             vm.pernoiteValor().definirTexto("30,00");
             vm.pernoiteMinimoHoras().definirTexto("11");
         },
         {"Pernoite: o tempo mínimo precisa caber dentro da janela (até 10 h)."}},
        // Hours that would overflow the minutes stay too long for the window.
        {"horas mínimas enormes",
         [&](PrecosViewModel& vm) {
             umaFaixa(vm);
             vm.definirUsarPernoite(true);
             vm.pernoiteValor().definirTexto("30,00");
             vm.pernoiteMinimoHoras().definirTexto("2000000000");
         },
         {"Pernoite: o tempo mínimo precisa caber dentro da janela (até 10 h)."}},
        {"janela vazia",
         [&](PrecosViewModel& vm) {
             umaFaixa(vm);
             vm.definirUsarPernoite(true);
             vm.pernoiteValor().definirTexto("30,00");
             vm.definirPernoiteFim(1200);
         },
         {"Pernoite: o início e o fim não podem ser o mesmo horário."}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto vm = abrir();
        caso.preencher(*vm);
        const LeituraFormulario leitura = vm->lerFormulario();
        EXPECT_EQ(leitura.mensagens, caso.mensagens);
        EXPECT_EQ(vm->erros().valor(), caso.mensagens);
        // A configuration only once every field was read, even when the
        // rules refuse it; a price only when they accept it.
        const bool campoFaltando = caso.mensagens.value(0).contains("informe");
        EXPECT_EQ(leitura.configuracao.has_value(), !campoFaltando);
        EXPECT_EQ(vm->simulacaoValor().valor().has_value(), caso.mensagens.isEmpty());
    }
}

// One band repeated is saved as the fraction alone, and opening it again
// gives back the same form: nothing to save.
TEST_F(PrecosTest, UmaFaixaRepetidaIdaEVolta) {
    {
        auto vm = abrir();
        faixa(*vm, 0, "15", "10,00");
        EXPECT_EQ(vm->repeticaoTexto(), "+ R$\u00A010,00 a cada 15 min");
        const ConfiguracaoPreco esperada{.tolerancia = 10,
                                         .fracao = FracaoAdicional{.minutos = 15, .valor = 1000}};
        EXPECT_EQ(vm->lerFormulario().configuracao, esperada);
        vm->definirSimulacao(40);
        EXPECT_EQ(vm->simulacaoValor().valor(), 3000);
        EXPECT_EQ(vm->simulacaoTexto(), "40min → R$\u00A030,00");
        EXPECT_TRUE(vm->alterado().valor());

        EXPECT_TRUE(desfechoDe(vm->salvar()).ok());
        EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Tabela de preços salva."});
        ASSERT_TRUE(vm->vigente());
        EXPECT_EQ(vm->vigente()->tabela.versao, 1);
        EXPECT_EQ(vm->vigente()->configuracao, esperada);
        EXPECT_FALSE(vm->alterado().valor());
        EXPECT_EQ(esperar(dao.vigente(lote.id))->configuracao, esperada);
    }
    auto vm = abrir();
    ASSERT_EQ(vm->faixas().valor().size(), 1);
    EXPECT_EQ(vm->faixas().valor()[0]->minutos().texto(), "15");
    EXPECT_EQ(vm->faixas().valor()[0]->valor().texto(), "10,00");
    EXPECT_EQ(vm->aposUltima().valor(), AposUltimaFaixa::repetir);
    EXPECT_FALSE(vm->alterado().valor());
    EXPECT_TRUE(vm->erros().valor().isEmpty());
}

// Saved versions open as the form that makes them: reading the form back
// gives the same configuration, so nothing counts as changed.
TEST_F(PrecosTest, VersaoSalvaAbreComoOFormularioQueAFaz) {
    struct Caso {
        const char* nome;
        ConfiguracaoPreco configuracao;
        AposUltimaFaixa escolha;
        int linhas;
    };
    const QList<Caso> casos{
        {"faixas repetindo a última",
         {.tolerancia = 5,
          .faixas = {{60, 1000}, {120, 1500}},
          .fracao = FracaoAdicional{60, 1500}},
         AposUltimaFaixa::repetir,
         2},
        {"faixas e outro valor",
         {.tolerancia = 0, .faixas = {{60, 1000}}, .fracao = FracaoAdicional{30, 500}},
         AposUltimaFaixa::outroValor,
         1},
        {"faixas e nada depois",
         {.tolerancia = 15, .faixas = {{30, 700}, {90, 1200}}},
         AposUltimaFaixa::nada,
         2},
        {"só a fração", {.fracao = FracaoAdicional{20, 400}}, AposUltimaFaixa::repetir, 1},
        {"faixa grátis", {.fracao = FracaoAdicional{30, 0}}, AposUltimaFaixa::repetir, 1},
        {"valor fixo e diária", {.diaria = 5000, .valorFixo = 2000}, AposUltimaFaixa::nada, 0},
        {"pernoite",
         {.tolerancia = 10,
          .fracao = FracaoAdicional{60, 1000},
          .diaria = 6000,
          .pernoite = Pernoite{22 * 60, 6 * 60, 4 * 60, 3500}},
         AposUltimaFaixa::repetir,
         1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        salvarDireto(caso.configuracao);
        auto vm = abrir();
        EXPECT_EQ(vm->aposUltima().valor(), caso.escolha);
        EXPECT_EQ(vm->faixas().valor().size(), caso.linhas);
        EXPECT_EQ(vm->lerFormulario().configuracao, caso.configuracao);
        EXPECT_TRUE(vm->erros().valor().isEmpty());
        EXPECT_FALSE(vm->alterado().valor());
    }

    // A free band can only come from a saved version: it shows as "0,00".
    salvarDireto({.fracao = FracaoAdicional{30, 0}});
    auto vm = abrir();
    EXPECT_EQ(vm->faixas().valor()[0]->valor().texto(), "0,00");

    // A separate fraction shows in "A cada" / "Mais"; the others keep the
    // defaults there.
    salvarDireto({.faixas = {{60, 1000}}, .fracao = FracaoAdicional{30, 550}});
    vm = abrir();
    EXPECT_EQ(vm->fracaoMinutos().texto(), "30");
    EXPECT_EQ(vm->fracaoValor().texto(), "5,50");
    EXPECT_EQ(vm->faixas().valor()[0]->valor().texto(), "10,00");
    vm->definirAposUltima(AposUltimaFaixa::nada);
    EXPECT_TRUE(vm->alterado().valor());
    vm->descartarAlteracoes();
    EXPECT_EQ(vm->aposUltima().valor(), AposUltimaFaixa::outroValor);
    EXPECT_FALSE(vm->alterado().valor());

    // A minimum that is not whole hours opens rounded up: that is a change.
    salvarDireto({.faixas = {{60, 1000}}, .pernoite = Pernoite{1320, 360, 150, 3000}});
    vm = abrir();
    EXPECT_EQ(vm->pernoiteMinimoHoras().texto(), "3");
    EXPECT_EQ(vm->pernoiteValor().texto(), "30,00");
    EXPECT_TRUE(vm->alterado().valor());
}

TEST_F(PrecosTest, DuasFaixasRepetemAUltimaInteira) {
    auto vm = abrir();
    faixa(*vm, 0, "60", "10,00");
    faixa(*vm, 1, "120", "15,00");
    EXPECT_EQ(vm->repeticao().valor(), (FracaoAdicional{60, 1500}));
    EXPECT_EQ(vm->lerFormulario().configuracao,
              (ConfiguracaoPreco{.tolerancia = 10,
                                 .faixas = {{60, 1000}, {120, 1500}},
                                 .fracao = FracaoAdicional{60, 1500}}));
    // An incomplete band leaves no repetition to show.
    vm->faixas().valor()[1]->valor().definirTexto("");
    EXPECT_EQ(vm->repeticao().valor(), std::nullopt);
    EXPECT_EQ(vm->repeticaoTexto(), "Cobra o valor dela de novo a cada período igual.");
}

TEST_F(PrecosTest, AlteradoComESemVersao) {
    auto vm = abrir();
    // No version: only a valid form is a change.
    EXPECT_FALSE(vm->alterado().valor()); // a missing amount
    faixa(*vm, 0, "15", "10,00");
    EXPECT_TRUE(vm->alterado().valor());
    faixa(*vm, 1, "10", "12,00"); // complete, but the rules refuse it
    EXPECT_FALSE(vm->alterado().valor());
    vm->removerFaixa(vm->faixas().valor()[1]);
    EXPECT_TRUE(vm->alterado().valor());

    // A version arriving from elsewhere: the form is kept as typed and now
    // compared with it.
    vm->tolerancia().definirTexto("5");
    salvarDireto({.tolerancia = 5, .fracao = FracaoAdicional{15, 1000}});
    ASSERT_TRUE(aguardar([&] { return vm->temVigente(); }));
    EXPECT_EQ(vm->tolerancia().texto(), "5");
    EXPECT_FALSE(vm->alterado().valor());
    vm->tolerancia().definirTexto("6");
    EXPECT_TRUE(vm->alterado().valor());
    // With a version, a form with messages always counts as changed.
    vm->tolerancia().definirTexto("x");
    EXPECT_TRUE(vm->alterado().valor());
    vm->descartarAlteracoes();
    EXPECT_EQ(vm->tolerancia().texto(), "5");
    EXPECT_FALSE(vm->alterado().valor());
}

// The simulated price is the calculator's, for the slider value rounded to
// whole minutes, arriving on the fixed day at the chosen time.
TEST_F(PrecosTest, SimulacaoSegueACalculadora) {
    const ConfiguracaoPreco c{.tolerancia = 10,
                              .faixas = {{60, 1000}, {120, 1500}},
                              .fracao = FracaoAdicional{30, 500},
                              .diaria = 6000,
                              .pernoite = Pernoite{22 * 60, 6 * 60, 4 * 60, 3500}};
    salvarDireto(c);
    auto vm = abrir();
    EXPECT_TRUE(vm->usarPernoite().valor());
    struct Caso {
        double minutos;
        int chegada;
        qint64 minutosCobrados;
        const char* duracao;
    };
    for (const Caso& caso : QList<Caso>{{0, 1080, 0, "0min"},
                                        {10, 1080, 10, "10min"},
                                        {10.4, 1080, 10, "10min"},
                                        {10.5, 1080, 11, "11min"},
                                        {90, 1080, 90, "1h 30min"},
                                        {125, 1080, 125, "2h 05min"},
                                        {600, 1320, 600, "10h 00min"},
                                        {600, 480, 600, "10h 00min"},
                                        {1445, 1080, 1445, "1d 0h 05min"},
                                        {1500, 60, 1500, "1d 1h 00min"}}) {
        SCOPED_TRACE(caso.minutos);
        vm->definirSimulacaoChegada(caso.chegada);
        vm->definirSimulacao(caso.minutos);
        const Instante entrada =
            Instante::local(QDate(2026, 1, 5), QTime(0, 0)) + std::chrono::minutes(caso.chegada);
        const qint64 esperado =
            CalculadoraPreco::calcular(c, std::chrono::minutes(caso.minutosCobrados), entrada);
        EXPECT_EQ(vm->simulacaoValor().valor(), esperado);
        EXPECT_EQ(vm->simulacaoDuracao(), caso.duracao);
        EXPECT_EQ(vm->simulacaoTexto(),
                  QString::fromUtf8(caso.duracao) + " → " + Formatadores::moeda(esperado));
    }
    // The tolerance and the overnight rule both decide somewhere above.
    vm->definirSimulacaoChegada(1320);
    vm->definirSimulacao(600);
    const qint64 comNoite = *vm->simulacaoValor().valor();
    vm->definirUsarPernoite(false);
    EXPECT_NE(vm->simulacaoValor().valor(), comNoite);
    vm->definirSimulacao(10);
    EXPECT_EQ(vm->simulacaoValor().valor(), 0);
}

TEST_F(PrecosTest, AdicionarERemoverFaixas) {
    QList<std::function<void()>> quadros;
    auto vm = abrir([&](QObject*, std::function<void()> feito) { quadros.append(feito); });
    // After a blank row: 0 + 30; after "45": 75.
    vm->faixas().valor()[0]->minutos().definirTexto("");
    vm->adicionarFaixa();
    EXPECT_EQ(vm->faixas().valor()[1]->minutos().texto(), "30");
    vm->faixas().valor()[1]->minutos().definirTexto("45");
    vm->adicionarFaixa();
    EXPECT_EQ(vm->faixas().valor()[2]->minutos().texto(), "75");
    EXPECT_EQ(vm->faixas().valor()[2]->valor().texto(), "");
    EXPECT_EQ(vm->linhasFaixas().quantidade(), 3);

    // A removed row is still drawable until the frame that no longer shows it.
    FaixaEditavel* meio = vm->faixas().valor()[1];
    bool publicadaSemEla = false;
    QObject::connect(vm.get(), &PrecosViewModel::faixasMudou, vm.get(), [&] {
        publicadaSemEla = !vm->faixas().valor().contains(meio) && !meio->descartada();
    });
    vm->removerFaixa(meio);
    EXPECT_TRUE(publicadaSemEla);
    EXPECT_EQ(vm->linhasFaixas().quantidade(), 2);
    EXPECT_EQ(vm->linhasFaixas().em(1), vm->faixas().valor()[1]);
    EXPECT_FALSE(meio->descartada());
    ASSERT_EQ(quadros.size(), 1);
    quadros.takeFirst()();
    EXPECT_TRUE(meio->descartada());
    // Removing a row that is not there changes nothing.
    vm->removerFaixa(meio);
    EXPECT_EQ(vm->faixas().valor().size(), 2);

    // No rows: no choice, no fraction; adding one brings back "repetir".
    vm->definirAposUltima(AposUltimaFaixa::nada);
    semFaixas(*vm);
    EXPECT_EQ(vm->aposUltima().valor(), AposUltimaFaixa::nada);
    vm->definirAposUltima(AposUltimaFaixa::outroValor);
    vm->definirUsarDiaria(true);
    vm->diaria().definirTexto("50,00");
    EXPECT_EQ(vm->lerFormulario().configuracao,
              (ConfiguracaoPreco{.tolerancia = 10, .diaria = 5000}));
    vm->adicionarFaixa();
    EXPECT_EQ(vm->aposUltima().valor(), AposUltimaFaixa::repetir);
    EXPECT_EQ(vm->faixas().valor()[0]->minutos().texto(), "30");

    // Refilling the form replaces every row, the old ones after the frame.
    const QList<FaixaEditavel*> antigas = vm->faixas().valor();
    quadros.clear();
    vm->descartarAlteracoes();
    EXPECT_FALSE(vm->faixas().valor().contains(antigas[0]));
    EXPECT_FALSE(antigas[0]->descartada());
    for (auto& feito : quadros)
        feito();
    EXPECT_TRUE(antigas[0]->descartada());

    // An index outside the choices is ignored.
    vm->definirAposUltimaIndice(3);
    vm->definirAposUltimaIndice(-1);
    EXPECT_EQ(vm->aposUltima().valor(), AposUltimaFaixa::repetir);
    vm->definirAposUltima(std::nullopt);
    EXPECT_EQ(vm->aposUltima().valor(), AposUltimaFaixa::repetir);
}

// With the app's own frame hook and no window on screen, a removed row is
// released on the next turn of the event loop, and dispose releases the
// rows still waiting.
TEST_F(PrecosTest, LinhasRemovidasLiberadasDepois) {
    auto vm = abrir();
    vm->adicionarFaixa();
    QPointer<FaixaEditavel> primeira = vm->faixas().valor()[0];
    QPointer<FaixaEditavel> segunda = vm->faixas().valor()[1];
    vm->removerFaixa(primeira.data());
    EXPECT_FALSE(primeira->descartada());
    ASSERT_TRUE(aguardar([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return primeira.isNull();
    }));

    vm->removerFaixa(segunda.data());
    vm->dispose();
    ASSERT_FALSE(segunda.isNull());
    EXPECT_TRUE(segunda->descartada());
}

TEST_F(PrecosTest, VersoesEVoltarAPrecosAntigos) {
    const auto v1 = salvarDireto({.tolerancia = 10, .faixas = {{60, 1000}}});
    relogio.avancar(std::chrono::hours(24 * 3));
    salvarDireto({.tolerancia = 5, .faixas = {{60, 1200}}});
    auto vm = abrir();
    EXPECT_EQ(vm->tolerancia().texto(), "5");
    EXPECT_EQ(vm->vigenteDesde(), "08/01/2026 10:45");

    ModeloLista<TabelaPrecoCompleta>& modelo = vm->linhasVersoes();
    ASSERT_EQ(modelo.quantidade(), 2);
    EXPECT_EQ(modelo.valor(0, "desde"), QVariant("08/01/2026 10:45"));
    EXPECT_EQ(modelo.valor(0, "emUso"), QVariant(true));
    EXPECT_EQ(modelo.valor(1, "emUso"), QVariant(false));
    EXPECT_EQ(modelo.valor(1, "autor"), QVariant("Zé"));
    EXPECT_EQ(modelo.valor(1, "linhas"),
              QVariant(QStringList{"Tolerância: 10 min grátis", "Até 60 min: R$\u00A010,00"}));

    // Copying the old version saves nothing and offers saving it.
    vm->usarComoBaseId(v1.tabela.id);
    EXPECT_EQ(casca.host.textos(),
              QStringList{"info: Preços de 05/01/2026 copiados para o editor. Salve para voltar "
                          "a usá-los."});
    EXPECT_EQ(vm->tolerancia().texto(), "10");
    EXPECT_TRUE(vm->alterado().valor());
    EXPECT_EQ(versoesGravadas(), 2);

    // Saving it makes version 3, the one in force.
    QSignalSpy mudadas(&modelo, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(desfechoDe(vm->salvar()).ok());
    EXPECT_EQ(casca.host.textos().last(),
              "sucesso: Preços atualizados. Valem para os carros que entrarem a partir de agora.");
    ASSERT_TRUE(aguardar([&] { return modelo.quantidade() == 3; }));
    EXPECT_EQ(vm->vigente()->tabela.versao, 3);
    EXPECT_EQ(modelo.valor(0, "emUso"), QVariant(true));
    EXPECT_EQ(modelo.valor(1, "emUso"), QVariant(false));
    EXPECT_GE(mudadas.count(), 1);
    EXPECT_FALSE(vm->alterado().valor());
}

TEST_F(PrecosTest, SalvarComMensagensMostraAPrimeiraENadaGrava) {
    auto vm = abrir();
    faixa(*vm, 0, "15", "");
    vm->definirUsarFixo(true);
    QSignalSpy ocupada(vm.get(), &PrecosViewModel::salvandoMudou);
    const Desfecho d = desfechoDe(vm->salvar());
    EXPECT_EQ(d.erro(), "Faixa 1: informe os minutos e o valor.");
    EXPECT_EQ(casca.host.textos(), QStringList{"erro: Faixa 1: informe os minutos e o valor."});
    EXPECT_EQ(ocupada.count(), 0);
    // The rules' messages too.
    faixa(*vm, 0, "0", "1,00");
    vm->definirUsarFixo(false);
    EXPECT_EQ(desfechoDe(vm->salvar()).erro(), "Faixa 1: o limite deve ser maior que 0 min.");
    EXPECT_EQ(versoesGravadas(), 0);
}

// A second tap while the save runs, and a second tap after it ended but
// before the versions stream brought the new version, each save nothing.
TEST_F(PrecosTest, SegundoToqueNaoGravaOutraVersao) {
    auto vm = abrir();
    faixa(*vm, 0, "15", "10,00");
    {
        BancoOcupado ocupado(banco);
        QFuture<Desfecho> primeira = vm->salvar();
        EXPECT_TRUE(vm->salvando().valor());
        EXPECT_EQ(desfechoDe(vm->salvar()).tipo, Desfecho::Tipo::recusada);
        ocupado.liberar();
        EXPECT_TRUE(desfechoDe(primeira).ok());
        EXPECT_FALSE(vm->salvando().valor());
    }
    ASSERT_TRUE(aguardar([&] { return vm->linhasVersoes().quantidade() == 1; }));

    faixa(*vm, 0, "15", "12,00");
    // The save's job, then a held one: the stream's next run waits behind it.
    auto antes = std::make_unique<BancoOcupado>(banco);
    QFuture<Desfecho> segunda = vm->salvar();
    BancoOcupado ocupado(banco);
    antes->liberar();
    EXPECT_TRUE(terminou(segunda));
    EXPECT_EQ(vm->vigente()->tabela.versao, 2);
    EXPECT_FALSE(vm->alterado().valor());
    EXPECT_EQ(desfechoDe(vm->salvar()).tipo, Desfecho::Tipo::recusada);
    ocupado.liberar();
    drenar();
    EXPECT_EQ(versoesGravadas(), 2);
    EXPECT_EQ(vm->linhasVersoes().quantidade(), 2);
    EXPECT_EQ(casca.host.textos(),
              (QStringList{"sucesso: Tabela de preços salva.",
                           "sucesso: Preços atualizados. Valem para os carros que entrarem a "
                           "partir de agora."}));
}

// The form changed while the save ran: the answer shows its notice and the
// new version, and keeps what was typed meanwhile.
TEST_F(PrecosTest, EdicaoDuranteOSalvarFica) {
    auto vm = abrir();
    faixa(*vm, 0, "15", "10,00");
    BancoOcupado ocupado(banco);
    QFuture<Desfecho> f = vm->salvar();
    vm->tolerancia().definirTexto("20");
    ocupado.liberar();
    EXPECT_TRUE(desfechoDe(f).ok());
    EXPECT_EQ(vm->tolerancia().texto(), "20");
    EXPECT_EQ(vm->vigente()->configuracao.tolerancia, 10);
    EXPECT_TRUE(vm->alterado().valor());
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Tabela de preços salva."});
}

TEST_F(PrecosTest, FalhaInesperadaMostraAFraseFixa) {
    auto vm = abrir();
    faixa(*vm, 0, "15", "10,00");
    sql([](Sqlite& db) {
        db.executar("CREATE TRIGGER recusa BEFORE INSERT ON tabelas_preco "
                    "BEGIN SELECT RAISE(ABORT, 'constraint xyz at /data/db.sqlite'); END");
    });
    const Desfecho d = desfechoDe(vm->salvar());
    EXPECT_EQ(d.erro(), "Não foi possível concluir.");
    EXPECT_EQ(casca.host.textos(), QStringList{"erro: Não foi possível concluir."});
    EXPECT_FALSE(vm->salvando().valor());
    // The form is kept and can be saved again once the cause is gone.
    EXPECT_EQ(vm->faixas().valor()[0]->valor().texto(), "10,00");
    sql([](Sqlite& db) { db.executar("DROP TRIGGER recusa"); });
    EXPECT_TRUE(desfechoDe(vm->salvar()).ok());
}

TEST_F(PrecosTest, NadaAconteceDepoisDoDispose) {
    auto vm = abrir();
    faixa(*vm, 0, "15", "10,00");
    BancoOcupado ocupado(banco);
    QFuture<Desfecho> f = vm->salvar();
    vm->dispose();
    ocupado.liberar();
    EXPECT_EQ(desfechoDe(f).tipo, Desfecho::Tipo::interrompida);
    drenar();
    EXPECT_TRUE(casca.host.textos().isEmpty());
    EXPECT_TRUE(vm->salvando().valor()); // no longer touched
    EXPECT_EQ(vm->linhasVersoes().quantidade(), 0);
    // Later edits and lists recalculate nothing.
    const QStringList erros = vm->erros().valor();
    vm->definirUsarFixo(true);
    vm->adicionarFaixa();
    EXPECT_EQ(vm->erros().valor(), erros);
    EXPECT_EQ(vm->faixas().valor().size(), 1);
    EXPECT_TRUE(vm->faixas().valor()[0]->descartada());
    EXPECT_EQ(desfechoDe(vm->salvar()).tipo, Desfecho::Tipo::recusada);
    EXPECT_EQ(versoesGravadas(), 1);
}

} // namespace
} // namespace vallora
