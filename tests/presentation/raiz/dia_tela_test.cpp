// An attendant's day through the real app window, from an empty data folder:
// the first-run setup, the empty home tab, the owner drawing the floor plan
// and making a price table, entries from the plan and from the home tab, an
// exit two hours later charged what the price rules say, the history and a
// corrected amount seen in the audit trail, a shift and a head count, an
// encrypted backup that a second device joins from, and a restart that goes
// straight to work with an employee who may not edit. Every step is checked
// by what is on screen (texts and the accessibility tree) and leaves a
// picture. The run is made at a phone's size in the light theme and at a
// computer's in the dark one; a watchdog on the GUI thread reports the
// longest time the event loop stood still in each step.

#include "database/daos/tabela_preco_dao.h"
#include "domain/precos/calculadora_preco.h"
#include "packages/view_model/temporizadores.h"
#include "shared/formatters/formatadores.h"
#include "shared/injector/injector.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"
#include "support/harness_tela.h"
#include "support/pasta_pessoal.h"
#include "support/verificacoes_tela.h"
#include "support/vigia_laco.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace vallora {
namespace {

using namespace std::chrono_literals;
using teste::HarnessTela;
using teste::PastaPessoal;
using teste::textoDe;
using teste::VigiaLaco;

struct Tamanho {
    const char* nome;
    QSize janela;
    bool escuro;
};

void PrintTo(const Tamanho& t, std::ostream* os) {
    *os << t.nome;
}

QString nomeAcessivel(QQuickItem* item) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(item);
    return i ? i->text(QAccessible::Name) : QString();
}

// Visible items whose objectName starts with `prefixo`, in tree order.
QList<QQuickItem*> comPrefixo(QQuickItem* raiz, const QString& prefixo) {
    QList<QQuickItem*> achados;
    if (!raiz->isVisible() || raiz->opacity() <= 0)
        return achados;
    if (raiz->objectName().startsWith(prefixo))
        achados.append(raiz);
    for (QQuickItem* filho : raiz->childItems())
        achados.append(comPrefixo(filho, prefixo));
    return achados;
}

class DiaTela : public ::testing::TestWithParam<Tamanho> {
protected:
    HarnessTela::Opcoes opcoes(Instante agora, const QString& pastaDados = {}) const {
        HarnessTela::Opcoes o;
        o.tamanho = GetParam().janela;
        o.escuro = GetParam().escuro;
        o.agora = agora;
        o.pastaDados = pastaDados;
        return o;
    }

    // A new step of the run: the watchdog's gaps from now on are its own.
    // (The notices of the last one have had their 4 s.)
    void passo(const QString& nome) {
        timers.avancar(5s);
        vigia.etapa(nome);
    }

    // The picture of what `t` shows now, as dia-<nome>-<size>.png.
    void foto(HarnessTela& t, const QString& nome) {
        teste::guardarCaptura(t, QStringLiteral("dia-%1-%2").arg(nome, GetParam().nome));
    }

    // A tab of the app, from the bottom bar on a phone or the side rail on
    // a computer; from a screen opened over them, its back arrow first.
    static bool aba(HarnessTela& t, const QString& rota) {
        const QString nome = rota.mid(1);
        const auto naAba = [&] { return t.visivel("item_" + nome) || t.visivel("destino_" + nome); };
        for (int i = 0; i < 4 && !naAba() && t.visivel("voltar"); ++i) {
            const QString antes = t.rotaAtual();
            t.clicar("voltar");
            t.esperar([&] { return t.rotaAtual() != antes; });
        }
        const bool ok = t.visivel("item_" + nome) ? t.clicar("item_" + nome)
                                                   : t.clicar("destino_" + nome);
        return ok && t.esperar([&] { return t.rotaAtual() == rota; });
    }

    // A screen from the "Mais" tab's shortcuts.
    static bool atalho(HarnessTela& t, const QString& rota) {
        if (!aba(t, QStringLiteral("/mais")) ||
            !t.esperar([&] { return t.visivel("atalho:" + rota); }))
            return false;
        return t.clicar("atalho:" + rota) && t.esperar([&] { return t.rotaAtual() == rota; });
    }

    static bool focoEm(HarnessTela& t, const QString& nome) {
        return t.esperar([&] {
            QQuickItem* campo = t.item(nome);
            return campo != nullptr && t.foco() != nullptr && campo->isAncestorOf(t.foco());
        });
    }

    static QQuickItem* primeiro(HarnessTela& t, const QString& prefixo) {
        QQuickItem* achado = nullptr;
        t.esperar([&] {
            const auto itens = comPrefixo(t.janela().contentItem(), prefixo);
            achado = itens.isEmpty() ? nullptr : itens.constFirst();
            return achado != nullptr;
        });
        return achado;
    }

    // The longest stall of the run with a window on screen, and of each
    // step, printed and kept in the test's XML report; an app's start (up
    // to its first window, the "abertura" steps) is reported apart. A limit
    // is not asserted: on a shared machine under load the same run's figure
    // moves by hundreds of milliseconds, so it is read from the report
    // instead.
    void TearDown() override {
        VigiaLaco::Etapa maior;
        qint64 abertura = 0;
        for (const VigiaLaco::Etapa& e : vigia.etapas()) {
            if (e.nome.contains(QStringLiteral("abertura")))
                abertura = std::max(abertura, e.maiorMs);
            else if (e.maiorMs > maior.maiorMs)
                maior = e;
        }
        RecordProperty("travamento_maximo_ms", int(maior.maiorMs));
        RecordProperty("travamento_maximo_passo", maior.nome.toStdString());
        RecordProperty("travamento_maximo_depois_de", maior.depoisDe.toStdString());
        RecordProperty("travamento_maximo_abertura_ms", int(abertura));
        std::cout << "Longest GUI-thread stall at " << GetParam().nome << " size: " << maior.maiorMs
                  << " ms (step " << maior.nome.toStdString() << ", after "
                  << maior.depoisDe.toStdString() << "); longest start: " << abertura << " ms\n"
                  << vigia.relatorio().toStdString() << std::flush;
    }

    // The screens' timers (the exit's confirmation layer, the periodic
    // refreshes) move when the run says, like the clock.
    TemporizadoresManuais timers;
    UsarTemporizadores usarTimers{timers};
    PastaPessoal casa;
    VigiaLaco vigia;
};

TEST_P(DiaTela, DoAparelhoVazioAoSegundoAparelho) {
    QTemporaryDir pastaPrimeiro;
    const QString dadosPrimeiro = QDir(pastaPrimeiro.path()).filePath("Vallora");
    const QString senha = QStringLiteral("cofre-forte-26");
    Instante agora = Instante::utc(QDate(2026, 1, 5), QTime(13, 0));
    QString arquivo;
    qint64 cobrado = 0;
    {
        passo("1 abertura");
        HarnessTela tela(opcoes(agora, dadosPrimeiro));
        tela.definirVigia(&vigia);

        // 1. First start: the splash, then the setup; a blank name refused.
        passo("1 primeiro uso");
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/onboarding"; }));
        ASSERT_TRUE(tela.esperarTexto("Bem-vindo"));
        EXPECT_EQ(tela.rotasVisitadas().value(0), "/splash");
        ASSERT_TRUE(focoEm(tela, "campoNome"));
        tela.digitar("   ");
        tela.clicar("continuar");
        ASSERT_TRUE(tela.esperarTexto("Informe seu nome ou apelido."));
        EXPECT_TRUE(tela.acessivel("Informe seu nome ou apelido."));
        foto(tela, "1-nome-recusado");
        ASSERT_TRUE(tela.clicar("campoNome"));
        tela.tecla(Qt::Key_A, Qt::ControlModifier);
        tela.digitar("Ana");
        tela.clicar("continuar");
        ASSERT_TRUE(tela.esperarTexto("Seu estacionamento"));
        ASSERT_TRUE(focoEm(tela, "campoLote"));
        tela.digitar("Pátio Centro");
        tela.clicar("criar");
        ASSERT_TRUE(tela.esperarTexto("Tudo pronto! Agora desenhe as vagas na planta."));
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/inicio"; }));
        foto(tela, "1-tudo-pronto");

        // 2. The empty home tab tells the owner what to do first.
        passo("2 inicio vazio");
        ASSERT_TRUE(tela.esperarTexto("Nenhuma vaga na planta"));
        EXPECT_TRUE(tela.esperarAcessivel("Desenhar planta"));
        EXPECT_TRUE(tela.esperarTexto("Tabela de preços não configurada"));
        EXPECT_TRUE(tela.esperarTexto("Sem ela, as saídas ficam com valor R$ 0,00."));
        EXPECT_TRUE(tela.esperarTexto("Olá, Ana"));
        foto(tela, "2-inicio-vazio");

        // 3. The plan: ten cars and two motorcycles in two bulk creations;
        // then the price table, from the home tab's warning.
        passo("3 planta e precos");
        ASSERT_TRUE(tela.clicar("desenharPlanta"));
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/planta"; }));
        if (!tela.esperarTexto("Editando planta", 2000)) {
            ASSERT_TRUE(tela.clicar("desenharPlanta"));
            ASSERT_TRUE(tela.esperarTexto("Editando planta"));
        }
        ASSERT_TRUE(tela.clicar("criarVarias"));
        ASSERT_TRUE(tela.esperarTexto("Criar várias vagas"));
        EXPECT_EQ(textoDe(tela, "campoQuantidade"), "10");
        ASSERT_TRUE(tela.clicar("criarLote"));
        ASSERT_TRUE(tela.esperarTexto("10 vagas criadas (A01 a A10)."));
        ASSERT_TRUE(tela.esperar([&] { return tela.visivel("criarVarias"); }));
        ASSERT_TRUE(tela.clicar("criarVarias"));
        ASSERT_TRUE(tela.esperarTexto("Criar várias vagas"));
        ASSERT_TRUE(focoEm(tela, "campoQuantidade"));
        tela.tecla(Qt::Key_Backspace);
        tela.tecla(Qt::Key_Backspace);
        tela.digitar("2");
        ASSERT_TRUE(tela.clicar("Moto"));
        ASSERT_TRUE(tela.clicar("criarLote"));
        ASSERT_TRUE(tela.esperarTexto("2 vagas criadas (M01 a M02)."));
        ASSERT_TRUE(tela.esperar([&] { return tela.visivel("vaga_M02"); }));
        foto(tela, "3-planta-editando");
        ASSERT_TRUE(tela.clicar("concluir"));
        ASSERT_TRUE(tela.esperarTexto("0 de 12 ocupadas · 12 livres"));
        EXPECT_TRUE(tela.esperarTexto("Livre 12"));
        EXPECT_TRUE(tela.acessivel("Vaga A10, Livre"));
        EXPECT_TRUE(tela.acessivel("Vaga M02, Livre"));
        foto(tela, "3-planta");

        ASSERT_TRUE(aba(tela, "/inicio"));
        ASSERT_TRUE(tela.esperarTexto("Tabela de preços não configurada"));
        EXPECT_TRUE(tela.esperarTexto("Configurar"));
        ASSERT_TRUE(tela.clicar("avisoSemTabela"));
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/precos"; }));
        ASSERT_TRUE(tela.esperarTexto("• Faixa 1: informe os minutos e o valor."));
        ASSERT_TRUE(tela.clicar("faixaValor0"));
        ASSERT_TRUE(focoEm(tela, "faixaValor0"));
        tela.digitar("1000");
        ASSERT_TRUE(tela.esperarTexto("+ " + Formatadores::moeda(1000) + " a cada 15 min"));
        foto(tela, "3-precos");
        ASSERT_TRUE(tela.clicar("salvar"));
        ASSERT_TRUE(tela.esperarTexto("Tabela de preços salva."));
        ASSERT_TRUE(tela.esperarTexto("Desde 05/01/2026 10:00 · em uso"));
        ASSERT_TRUE(tela.clicar("voltar"));
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/inicio"; }));
        ASSERT_TRUE(tela.esperarTexto("No pátio · 0"));
        EXPECT_TRUE(tela.esperar([&] { return !tela.visivel("avisoSemTabela"); }));
        EXPECT_TRUE(tela.comTexto("Tabela de preços não configurada").isEmpty());
        EXPECT_TRUE(tela.esperarAcessivel("0 de 10 ocupadas"));
        foto(tela, "3-inicio-com-tabela");

        // 4. A car on A01 from the plan, ten minutes ago; a walk-in from the
        // home tab; the first plate again on A02 is refused.
        passo("4 entradas");
        ASSERT_TRUE(aba(tela, "/planta"));
        ASSERT_TRUE(tela.clicar("vaga_A01"));
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual().startsWith("/entrada/"); }));
        ASSERT_TRUE(tela.esperarTexto("Vaga A01"));
        ASSERT_TRUE(focoEm(tela, "campoPlaca"));
        tela.digitar("abc1d23");
        ASSERT_TRUE(tela.esperarTexto("Placa Mercosul · ABC1D23"));
        ASSERT_TRUE(tela.clicar("10 min atrás"));
        foto(tela, "4-entrada-na-vaga");
        ASSERT_TRUE(tela.clicar("botaoRegistrar"));
        ASSERT_TRUE(tela.esperarTexto("Entrada de ABC1D23 na vaga A01."));
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/planta"; }));
        ASSERT_TRUE(tela.esperarTexto("1 de 12 ocupadas · 11 livres"));
        EXPECT_TRUE(tela.esperarAcessivel("Vaga A01, Ocupada, ABC1D23"));

        ASSERT_TRUE(aba(tela, "/inicio"));
        ASSERT_TRUE(tela.clicar("registrarEntrada"));
        ASSERT_TRUE(tela.esperar([&] { return tela.dentroDaJanela("registrarAvulso"); }));
        ASSERT_TRUE(focoEm(tela, "placaAvulso"));
        tela.digitar("QRS5T67");
        foto(tela, "4-avulso");
        ASSERT_TRUE(tela.clicar("registrarAvulso"));
        ASSERT_TRUE(tela.esperarTexto("No pátio · 2"));
        ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("placaAvulso"); }));
        EXPECT_TRUE(tela.esperar([&] { return tela.visivel("linha_QRS5T67"); }));
        EXPECT_TRUE(tela.esperarAcessivel("1 de 10 ocupadas"));

        ASSERT_TRUE(aba(tela, "/planta"));
        ASSERT_TRUE(tela.clicar("vaga_A02"));
        ASSERT_TRUE(tela.esperarTexto("Vaga A02"));
        ASSERT_TRUE(focoEm(tela, "campoPlaca"));
        tela.digitar("ABC1D23");
        const QString noPatio = QStringLiteral("ABC1D23 já está no pátio, na vaga A01.");
        ASSERT_TRUE(tela.esperarTexto(noPatio));
        EXPECT_TRUE(tela.acessivel(noPatio));
        ASSERT_TRUE(tela.clicar("botaoRegistrar"));
        ASSERT_TRUE(tela.esperar([&] { return tela.comTexto(noPatio).size() == 2; }));
        EXPECT_TRUE(tela.rotaAtual().startsWith("/entrada/"));
        foto(tela, "4-placa-recusada");
        ASSERT_TRUE(tela.clicar("Fechar"));
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/planta"; }));
        EXPECT_TRUE(tela.esperarTexto("1 de 12 ocupadas · 11 livres"));

        // 5. Two hours later the walk-in leaves, charged what the price
        // rules say; the confirmation layer; one vehicle less in the yard.
        passo("5 saida");
        agora = agora + 2h;
        tela.definirAgora(agora);
        timers.avancar(60s);
        ASSERT_TRUE(aba(tela, "/inicio"));
        ASSERT_TRUE(tela.esperarTexto("No pátio · 2"));
        // (The rows are made at the list's next layout.)
        ASSERT_TRUE(tela.esperar([&] { return tela.visivel("linha_QRS5T67"); }));
        ASSERT_TRUE(tela.clicar("linha_QRS5T67"));
        ASSERT_TRUE(tela.esperar([&] { return tela.visivel("botaoConfirmar"); }));
        const auto tabela =
            tela.valorDe(tela.injector().tabelasPreco().vigente(
                tela.injector().sessao().estacionamento()->id));
        ASSERT_TRUE(tabela.has_value());
        cobrado = CalculadoraPreco::calcular(tabela->configuracao, 2h, agora - 2h);
        EXPECT_GT(cobrado, 0);
        const QString moeda = Formatadores::moeda(cobrado);
        EXPECT_TRUE(tela.esperarAcessivel("Valor a cobrar " + moeda))
            << tela.arvoreAcessivel().join('\n').toStdString();
        EXPECT_TRUE(tela.acessivel("Confirmar saída · " + moeda));
        EXPECT_TRUE(tela.acessivel("Ficou " + Formatadores::duracao(2h)));
        foto(tela, "5-saida");
        ASSERT_TRUE(tela.clicar("botaoConfirmar"));
        ASSERT_TRUE(tela.esperarTexto("Saída registrada"));
        EXPECT_TRUE(tela.esperarTexto("Saída de QRS5T67 · " + moeda));
        foto(tela, "5-confirmacao");
        timers.avancar(1100ms);
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/inicio"; }));
        ASSERT_TRUE(tela.esperarTexto("No pátio · 1"));
        EXPECT_FALSE(tela.visivel("linha_QRS5T67"));
        EXPECT_TRUE(tela.esperarAcessivel("1 de 10 ocupadas"));
        foto(tela, "5-inicio");

        // 6. Today's history with both and the amount; the owner corrects
        // the amount, seen in the history and in the audit trail.
        passo("6 historico e correcao");
        ASSERT_TRUE(aba(tela, "/historico"));
        ASSERT_TRUE(tela.esperarTexto("2 movimentações · " + moeda + " cobrados"));
        QQuickItem* linha = nullptr;
        ASSERT_TRUE(tela.esperar([&] {
            for (QQuickItem* i : comPrefixo(tela.janela().contentItem(), "movimentacao_")) {
                if (nomeAcessivel(i).startsWith("QRS5T67"))
                    linha = i;
            }
            return linha != nullptr;
        }));
        foto(tela, "6-historico");
        tela.clicar(linha);
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual().startsWith("/movimentacao/"); }));
        ASSERT_TRUE(tela.esperarTexto("Trilha de alterações"));
        ASSERT_TRUE(tela.clicar("Corrigir " + moeda));
        ASSERT_TRUE(tela.esperarTexto("Corrigir valor cobrado"));
        ASSERT_TRUE(focoEm(tela, "campoCorrecaoValor"));
        const qint64 corrigido = cobrado - 500;
        tela.digitar(QString::number(corrigido));
        tela.clicar("salvarValor");
        ASSERT_TRUE(tela.esperarTexto("Correção salva e registrada na auditoria."));
        ASSERT_TRUE(tela.esperarTexto(Formatadores::moeda(corrigido)));
        foto(tela, "6-correcao");
        ASSERT_TRUE(tela.clicar("voltar"));
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/historico"; }));
        ASSERT_TRUE(tela.esperarTexto("2 movimentações · " + Formatadores::moeda(corrigido) +
                                      " cobrados"));
        ASSERT_TRUE(atalho(tela, "/auditoria"));
        ASSERT_TRUE(tela.esperarTexto(moeda + " → " + Formatadores::moeda(corrigido)));
        EXPECT_TRUE(tela.esperarTexto("Movimentação · Valor cobrado"));
        foto(tela, "6-auditoria");

        // 7. A shift opened and closed with the cash it should have; a head
        // count that matches the yard.
        passo("7 turno e contagem");
        agora = agora + 5min;
        tela.definirAgora(agora);
        ASSERT_TRUE(atalho(tela, "/turnos"));
        ASSERT_TRUE(tela.esperarTexto("Você não está em turno"));
        ASSERT_TRUE(tela.clicar("abrirTurno"));
        ASSERT_TRUE(tela.esperarTexto("Turno aberto"));
        const Instante abertura = agora;
        EXPECT_TRUE(tela.esperarTexto("Desde " + Formatadores::dataHora(abertura)));
        agora = agora + 30min;
        tela.definirAgora(agora);
        ASSERT_TRUE(tela.clicar("fecharMeuTurno"));
        ASSERT_TRUE(tela.esperarTexto("Fechar turno de Ana"));
        ASSERT_TRUE(tela.clicar("confirmarFechar"));
        ASSERT_TRUE(tela.esperarTexto("Turno de Ana fechado."));
        EXPECT_TRUE(tela.esperarTexto(Formatadores::dataHora(abertura) + " até " +
                                      Formatadores::hora(agora)));
        EXPECT_TRUE(tela.esperarAcessivel("Entradas: 0"));
        EXPECT_TRUE(tela.esperarTexto("Você não está em turno"));
        foto(tela, "7-turno");
        ASSERT_TRUE(atalho(tela, "/contagens"));
        ASSERT_TRUE(tela.esperarTexto("Nova contagem"));
        ASSERT_TRUE(tela.clicar("contados"));
        tela.digitar("1");
        ASSERT_TRUE(tela.clicar("registrar"));
        ASSERT_TRUE(tela.esperarTexto("Você contou o mesmo número que o sistema indica."));
        foto(tela, "7-contagem");

        // 8. (first half) The backup, with a password, saved to Downloads.
        passo("8 backup");
        ASSERT_TRUE(atalho(tela, "/backup"));
        ASSERT_TRUE(tela.esperarTexto("Gerar backup"));
        ASSERT_TRUE(tela.clicar("senhaExportar"));
        tela.digitar(senha);
        ASSERT_TRUE(tela.clicar("confirmarSenhaExportar"));
        tela.digitar(senha);
        ASSERT_TRUE(tela.clicar("exportar"));
        ASSERT_TRUE(tela.esperar([&] { return tela.visivel("nomeArquivo"); }, 60000));
        arquivo = textoDe(tela, "nomeArquivo");
        foto(tela, "8-salvar-backup");
        ASSERT_TRUE(tela.clicar("confirmarArquivo"));
        ASSERT_TRUE(
            tela.esperarTexto("Backup gerado. Guarde a senha: sem ela o arquivo não abre.", 60000));
        EXPECT_TRUE(QFileInfo(QDir(casa.downloads()).filePath(arquivo)).isFile()) << arquivo.toStdString();
        foto(tela, "8-backup-gerado");
    }

    {
        // 8. (second half) Another device, empty, joins from the file.
        // (Its start, before its window is on screen, is a step of its own.)
        passo("8 abertura do segundo aparelho");
        HarnessTela outro(opcoes(agora));
        outro.definirVigia(&vigia);
        passo("8 segundo aparelho");
        ASSERT_TRUE(outro.esperar([&] { return outro.rotaAtual() == "/onboarding"; }));
        ASSERT_TRUE(outro.clicar("Já uso em outro aparelho"));
        ASSERT_TRUE(outro.esperarTexto("Entrar com um backup"));
        ASSERT_TRUE(outro.clicar("escolherArquivo"));
        ASSERT_TRUE(outro.esperar([&] { return outro.visivel("arquivo:" + arquivo); }));
        ASSERT_TRUE(outro.clicar("arquivo:" + arquivo));
        ASSERT_TRUE(outro.clicar("confirmarArquivo"));
        ASSERT_TRUE(outro.esperar([&] { return outro.visivel("cartaoArquivo"); }));
        EXPECT_TRUE(outro.esperarTexto("Pátio Centro"));
        ASSERT_TRUE(outro.clicar("campoSenha"));
        outro.digitar(senha);
        foto(outro, "8-entrar-com-backup");
        ASSERT_TRUE(outro.clicar("abrirBackup"));
        QQuickItem* ana = primeiro(outro, "candidato_");
        ASSERT_NE(ana, nullptr);
        EXPECT_TRUE(outro.esperarTexto("Ana"));
        foto(outro, "8-quem-e-voce");
        outro.clicar(ana);
        ASSERT_TRUE(outro.esperar([&] { return outro.rotaAtual() == "/inicio"; }, 60000));
        ASSERT_TRUE(outro.esperarTexto("No pátio · 1"));
        EXPECT_TRUE(outro.esperar([&] { return outro.visivel("linha_ABC1D23"); }));
        EXPECT_TRUE(outro.esperarAcessivel("1 de 10 ocupadas"));
        EXPECT_TRUE(outro.esperarTexto("Olá, Ana"));
        foto(outro, "8-segundo-aparelho");
        ASSERT_TRUE(aba(outro, "/planta"));
        EXPECT_TRUE(outro.esperarTexto("1 de 12 ocupadas · 11 livres"));
        EXPECT_TRUE(outro.esperarAcessivel("Vaga A01, Ocupada, ABC1D23"));
        foto(outro, "8-segundo-aparelho-planta");
    }

    {
        // 9. The first device started again goes straight to the home tab;
        // an employee signed in sees no edit buttons and may not open the
        // backup screen.
        passo("9 reabertura");
        HarnessTela tela(opcoes(agora, dadosPrimeiro));
        tela.definirVigia(&vigia);
        passo("9 reinicio e funcionario");
        ASSERT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/inicio"; }));
        EXPECT_FALSE(tela.rotasVisitadas().contains("/onboarding"))
            << tela.rotasVisitadas().join(' ').toStdString();
        ASSERT_TRUE(tela.esperarTexto("No pátio · 1"));
        EXPECT_TRUE(tela.esperarTexto("Olá, Ana"));
        foto(tela, "9-reinicio");

        ASSERT_TRUE(atalho(tela, "/equipe"));
        ASSERT_TRUE(tela.clicar("Adicionar funcionário"));
        ASSERT_TRUE(tela.esperarTexto("Novo funcionário"));
        tela.digitar("Bia");
        ASSERT_TRUE(tela.clicar("salvarNome"));
        ASSERT_TRUE(tela.esperar([&] { return !tela.visivel("dialogoNome"); }));
        ASSERT_TRUE(tela.esperarTexto("Bia"));

        ASSERT_TRUE(aba(tela, "/mais"));
        ASSERT_TRUE(tela.clicar("trocarUsuario"));
        ASSERT_TRUE(tela.esperarTexto("Quem está usando?"));
        QQuickItem* bia = nullptr;
        ASSERT_TRUE(tela.esperar([&] {
            for (QQuickItem* i : comPrefixo(tela.janela().contentItem(), "usuario_")) {
                if (nomeAcessivel(i) == "Bia")
                    bia = i;
            }
            return bia != nullptr;
        }));
        tela.clicar(bia);
        ASSERT_TRUE(tela.esperar([&] {
            return tela.injector().sessao().usuario() &&
                   tela.injector().sessao().usuario()->nome == "Bia";
        }));
        ASSERT_TRUE(aba(tela, "/inicio"));
        ASSERT_TRUE(tela.esperarTexto("Olá, Bia"));
        EXPECT_TRUE(tela.esperarTexto("Funcionário · trocar usuário"));
        EXPECT_FALSE(tela.visivel("desenharPlanta"));
        foto(tela, "9-funcionario");
        ASSERT_TRUE(aba(tela, "/planta"));
        ASSERT_TRUE(tela.esperarTexto("1 de 12 ocupadas · 11 livres"));
        EXPECT_FALSE(tela.visivel("editarPlanta"));
        EXPECT_FALSE(tela.acessivel("Editar planta"));
        ASSERT_TRUE(aba(tela, "/historico"));
        QQuickItem* movimento = primeiro(tela, "movimentacao_");
        ASSERT_NE(movimento, nullptr);
        tela.clicar(movimento);
        ASSERT_TRUE(tela.esperarTexto("Trilha de alterações"));
        EXPECT_FALSE(tela.visivel("corrigir"));
        EXPECT_FALSE(tela.visivel("corrigirPlaca"));
        EXPECT_FALSE(tela.acessivel("Corrigir placa"));
        foto(tela, "9-funcionario-detalhe");
        ASSERT_TRUE(aba(tela, "/mais"));
        ASSERT_TRUE(tela.esperar([&] { return tela.visivel("atalho:/turnos"); }));
        EXPECT_FALSE(tela.visivel("atalho:/backup"));
        // The backup screen is not offered; opened over the menu by its
        // location (as a link would), it is refused, with the way back.
        tela.injector().navigator().abrir("/backup");
        ASSERT_TRUE(tela.esperarTexto("Acesso restrito ao dono"));
        EXPECT_TRUE(tela.acessivel("Acesso restrito ao dono"));
        EXPECT_FALSE(tela.visivel("exportar"));
        foto(tela, "9-backup-recusado");
        ASSERT_TRUE(tela.clicar("botaoVoltar"));
        EXPECT_TRUE(tela.esperar([&] { return tela.rotaAtual() == "/mais"; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Tamanhos, DiaTela,
                         ::testing::Values(Tamanho{"telefone", QSize(400, 800), false},
                                           Tamanho{"computador", QSize(1280, 800), true}),
                         [](const ::testing::TestParamInfo<Tamanho>& i) {
                             return std::string(i.param.nome);
                         });

} // namespace
} // namespace vallora
