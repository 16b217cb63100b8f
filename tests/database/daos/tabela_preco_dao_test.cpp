/*
 * Saves price configurations through the DAO and checks the version returned, the rows written,
 * the audit events and which version is in force at a given instant. Each test starts from the lot
 * and owner made in SetUp. Time comes from `relogio`, which stands still until a test advances it,
 * so instants can be compared for equality. Where a save could not produce the wanted rows, the
 * test writes them with direct SQL and reads them back through the DAO. The last test keeps two
 * live queries open across saves and counts their deliveries.
 */
#include "dao_teste.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/tabela_preco_dao.h"

// The configurations below name only the rules they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vallora {
namespace {

using namespace teste;

class TabelaPrecoDaoTest : public BancoTeste {
protected:
    // Runs after the members are built, so the lot and its owner are already created under the
    // test clock.
    void SetUp() override {
        const auto r = esperar(EstacionamentoDao(banco).criarComDono("", "Ana", "Pátio"));
        lote = r.estacionamento.id;
        autor = r.dono.id;
    }

    // The fraction has no start of its own. A save derives it from the last band, so here it is
    // stored as starting at minute 60.
    static ConfiguracaoPreco faixasEFracao() {
        return {.tolerancia = 10,
                .faixas = {{.ate = 30, .valor = 500}, {.ate = 60, .valor = 800}},
                .fracao = FracaoAdicional{.minutos = 30, .valor = 300}};
    }

    // (ordem, tipo, minuto_inicial, minuto_final, intervalo, valor) of a version.
    using Linha = std::tuple<qint64, TipoFaixaPreco, qint64, std::optional<qint64>,
                             std::optional<qint64>, qint64>;
    // Reads the stored rows without the DAO's decoding, so a mistake made the same way in encoding
    // and decoding still shows. The order by `ordem` makes the result comparable with a fixed
    // list.
    std::vector<Linha> linhas(const QString& tabelaId) {
        std::vector<Linha> l;
        for (const auto& f : sql([tabelaId](Sqlite& db) {
                 return selecionar<FaixaPreco>(
                     db, QStringLiteral("WHERE tabela_preco_id = ? ORDER BY ordem"), {tabelaId});
             }))
            l.emplace_back(f.ordem, f.tipo, f.minutoInicial, f.minutoFinal, f.intervaloMinutos,
                           f.valor);
        return l;
    }

    Relogio relogio;
    TabelaPrecoDao dao{banco};
    QString lote, autor;
};

// Numbers are counted per lot and grow by one with each save, whatever the configuration holds.
TEST_F(TabelaPrecoDaoTest, VersoesNumeradasPorLote) {
    const auto v1 = esperar(dao.salvarNovaVersao(lote, faixasEFracao(), autor));
    EXPECT_EQ(v1.tabela.versao, 1);
    // A version is in force from the instant it is saved: both fields take the same clock reading.
    EXPECT_EQ(v1.tabela.vigenteDesde, relogio.agora());
    EXPECT_EQ(v1.tabela.criadoEm, relogio.agora());
    EXPECT_EQ(v1.tabela.toleranciaMinutos, 10);
    EXPECT_EQ(v1.configuracao, faixasEFracao());
    EXPECT_EQ(v1.autorNome, "Ana");
    relogio.avancar(minutos(1));
    // The same configuration again: still a new version.
    const auto v2 = esperar(dao.salvarNovaVersao(lote, faixasEFracao(), autor));
    EXPECT_EQ(v2.tabela.versao, 2);
    EXPECT_NE(v2.tabela.id, v1.tabela.id);
    // Two saves issued together get consecutive numbers.
    auto a = dao.salvarNovaVersao(lote, {.valorFixo = 1000}, autor);
    auto b = dao.salvarNovaVersao(lote, {.diaria = 5000}, autor);
    EXPECT_EQ(esperar(a).tabela.versao, 3);
    EXPECT_EQ(esperar(b).tabela.versao, 4);
    // Another lot starts at 1.
    const auto outro = esperar(EstacionamentoDao(banco).criarComDono("", "Bia", "Outro"));
    EXPECT_EQ(esperar(dao.salvarNovaVersao(outro.estacionamento.id, {.valorFixo = 1}, autor))
                  .tabela.versao,
              1);
    // The clock moved only once, so versions 2, 3 and 4 share the same `vigenteDesde`. Among equal
    // instants the highest version has to win.
    EXPECT_EQ(esperar(dao.vigente(lote))->tabela.versao, 4);

    QStringList descricoes;
    // Creating the lots and owners leaves events too, hence the filter. The events of both lots
    // come together, which is why the list ends with a second "Versão 1".
    for (const auto& e : eventos())
        if (e.entidade == "tabelaPreco") {
            EXPECT_EQ(e.campo, "registro");
            descricoes << *e.valorNovo;
        }
    EXPECT_EQ(descricoes,
              QStringList({"Versão 1", "Versão 2", "Versão 3", "Versão 4", "Versão 1"}));
}

TEST_F(TabelaPrecoDaoTest, ConfiguracaoInvalidaRecusadaSemGravar) {
    // Taken after SetUp, so equality at the end means the refused saves left neither a table row
    // nor an audit event.
    const auto antes = despejo(banco);
    EXPECT_EQ(mensagemDe(dao.salvarNovaVersao(lote, {.tolerancia = 15}, autor)),
              "Defina pelo menos uma regra de cobrança.");
    // A tolerance alone is not a charging rule. With a negative one the missing rule is still what
    // gets reported.
    EXPECT_EQ(mensagemDe(dao.salvarNovaVersao(lote, {.tolerancia = -1}, autor)),
              "Defina pelo menos uma regra de cobrança.");
    EXPECT_EQ(mensagemDe(dao.salvarNovaVersao(lote, {.valorFixo = -5}, autor)),
              "Valor fixo não pode ser negativo.");
    EXPECT_EQ(despejo(banco), antes);
    EXPECT_EQ(esperar(dao.vigente(lote)), std::nullopt);
}

// Rows follow a fixed order of kinds: bands, fraction, daily, fixed, overnight. `ordem` counts
// from 0 over the rules present, leaving no gaps for absent ones.
TEST_F(TabelaPrecoDaoTest, LinhasDeCadaRegra) {
    using F = TipoFaixaPreco;
    using std::nullopt;
    struct Caso {
        ConfiguracaoPreco configuracao;
        std::vector<Linha> esperadas;
    };
    // Each band starts where the one before it ends: `ate` 30 and 60 give 0 to 30 and 30 to 60.
    // The fraction starts at the last `ate`, or at 0 when there are no bands, and keeps its step
    // in the interval column. The daily row spans 0 to 1440 minutes. The overnight row stores
    // `inicio` and `fim` as given, so its end (360) may be below its start (1320), and its minimum
    // goes into the interval column.
    const std::vector<Caso> casos{
        {faixasEFracao(),
         {{0, F::faixa, 0, 30, nullopt, 500},
          {1, F::faixa, 30, 60, nullopt, 800},
          {2, F::fracao, 60, nullopt, 30, 300}}},
        {{.fracao = FracaoAdicional{.minutos = 15, .valor = 200}},
         {{0, F::fracao, 0, nullopt, 15, 200}}},
        {{.diaria = 4000}, {{0, F::diaria, 0, 1440, nullopt, 4000}}},
        {{.valorFixo = 1500}, {{0, F::fixo, 0, nullopt, nullopt, 1500}}},
        {{.pernoite = Pernoite{.inicio = 1320, .fim = 360, .minimo = 240, .valor = 2000}},
         {{0, F::pernoite, 1320, 360, 240, 2000}}},
        {{.faixas = {{.ate = 60, .valor = 700}},
          .fracao = FracaoAdicional{.minutos = 60, .valor = 400},
          .diaria = 3000,
          .valorFixo = 100,
          .pernoite = Pernoite{.inicio = 1200, .fim = 480, .minimo = 60, .valor = 900}},
         {{0, F::faixa, 0, 60, nullopt, 700},
          {1, F::fracao, 60, nullopt, 60, 400},
          {2, F::diaria, 0, 1440, nullopt, 3000},
          {3, F::fixo, 0, nullopt, nullopt, 100},
          {4, F::pernoite, 1200, 480, 60, 900}}},
    };
    for (const auto& c : casos) {
        // All cases share one lot, each becoming a new version; filtering the rows by the returned
        // id keeps them apart.
        const auto salva = esperar(dao.salvarNovaVersao(lote, c.configuracao, autor));
        EXPECT_EQ(linhas(salva.tabela.id), c.esperadas);
        // Encoding and decoding give back the same configuration.
        EXPECT_EQ(salva.configuracao, c.configuracao);
        // Read again by id, so the check does not rest only on the object handed back by the save.
        EXPECT_EQ(esperar(dao.obter(salva.tabela.id))->configuracao, c.configuracao);
    }
}

TEST_F(TabelaPrecoDaoTest, LinhasComColunasVaziasSaoLidasComOsPadroes) {
    // The save supplies a valid version for the handwritten rows to belong to; its own single row
    // is deleted next.
    const auto t = esperar(dao.salvarNovaVersao(lote, {.valorFixo = 1}, autor));
    sql([id = t.tabela.id](Sqlite& db) {
        db.executar("DELETE FROM faixas_preco");
        using F = TipoFaixaPreco;
        const std::vector<std::tuple<F, qint64, qint64>> linhas{
            {F::faixa, 45, 600}, {F::fracao, 45, 100}, {F::pernoite, 1320, 900},
            {F::fixo, 0, 50},    {F::fixo, 0, 70}, // a later single rule wins
        };
        // Gives the rows their reading order. The fixed value 70 gets `ordem` 4, after 50 with 3,
        // and so replaces it.
        qint64 ordem = 0;
        for (const auto& [tipo, inicial, valor] : linhas)
            inserir(db, FaixaPreco{.id = novoId(),
                                   .criadoEm = T0,
                                   .alteradoEm = T0,
                                   .autorId = "u1",
                                   .tabelaPrecoId = id,
                                   .ordem = ordem++,
                                   .tipo = tipo,
                                   .minutoInicial = inicial,
                                   .minutoFinal = std::nullopt,
                                   .intervaloMinutos = std::nullopt,
                                   .valor = valor});
    });
    const auto lida = *esperar(dao.obter(t.tabela.id));
    // Without an end, a band takes its start as its limit: 45 becomes `ate` 45.
    EXPECT_EQ(lida.configuracao.faixas, (QList<FaixaTempo>{{.ate = 45, .valor = 600}}));
    // An empty interval is read as 1 minute, for the fraction's step as for the overnight minimum
    // below, where an empty end becomes 0.
    EXPECT_EQ(lida.configuracao.fracao, (FracaoAdicional{.minutos = 1, .valor = 100}));
    EXPECT_EQ(lida.configuracao.pernoite,
              (Pernoite{.inicio = 1320, .fim = 0, .minimo = 1, .valor = 900}));
    EXPECT_EQ(lida.configuracao.valorFixo, 70);
}

TEST_F(TabelaPrecoDaoTest, VigenteEmNoLimiteEAutorAusente) {
    const auto v1 = esperar(dao.salvarNovaVersao(lote, {.valorFixo = 100}, autor));
    relogio.avancar(minutos(30));
    // No user has this id. The save is accepted all the same, and the name is later read as a
    // dash.
    const auto v2 = esperar(dao.salvarNovaVersao(lote, {.valorFixo = 200}, "ninguem"));
    const Instante t1 = v1.tabela.vigenteDesde;
    const Instante t2 = v2.tabela.vigenteDesde;

    struct Caso {
        Instante quando;
        std::optional<qint64> versao;
    };
    // A version holds from its own start, inclusive, up to the start of the next, exclusive: one
    // tick before t2 still gives 1, t2 itself gives 2. Before t1 there is none, and the latest has
    // no end.
    for (const auto& c : std::vector<Caso>{{t1 - Duracao(1), std::nullopt},
                                           {t1, 1},
                                           {t1 + Duracao(1), 1},
                                           {t2 - Duracao(1), 1},
                                           {t2, 2},
                                           {t2 + minutos(600), 2},
                                           // a local instant is compared in UTC
                                           {t2.paraLocal(), 2}}) {
        const auto v = esperar(dao.vigenteEm(lote, c.quando));
        EXPECT_EQ(v ? std::optional<qint64>(v->tabela.versao) : std::nullopt, c.versao);
    }
    EXPECT_EQ(esperar(dao.vigente(lote))->autorNome, "—");
    EXPECT_EQ(esperar(dao.obter(v1.tabela.id))->tabela, v1.tabela);
    EXPECT_EQ(esperar(dao.obter("nenhuma")), std::nullopt);
    EXPECT_EQ(esperar(dao.vigenteEm("outro-lote", t2)), std::nullopt);
}

TEST_F(TabelaPrecoDaoTest, ListasVivasSeguemTabelasPreco) {
    // Each delivery is appended rather than overwritten, so the test can also count how many
    // arrived.
    QList<std::optional<TabelaPrecoCompleta>> vigentes;
    QList<QList<TabelaPrecoCompleta>> versoes;
    auto i1 = dao.observarVigente(&contexto, lote, [&](const auto& v) { vigentes.append(v); });
    auto i2 = dao.observarVersoes(&contexto, lote, [&](const auto& l) { versoes.append(l); });
    // A lot without versions still gets a first delivery, holding an empty value and an empty
    // list.
    ASSERT_TRUE(aguardar([&] { return vigentes.size() == 1 && versoes.size() == 1; }));
    EXPECT_EQ(vigentes[0], std::nullopt);
    EXPECT_TRUE(versoes[0].isEmpty());

    // Each save is awaited in the deliveries before the next one: re-runs
    // asked for while one is pending are merged into it.
    const auto entregue = [&](qint64 versao) {
        // The lot began with no versions, so once version n is delivered the list must hold n
        // entries. Both queries are awaited because they deliver separately.
        return aguardar([&] {
            return !vigentes.isEmpty() && vigentes.last() &&
                   vigentes.last()->tabela.versao == versao && versoes.last().size() == versao;
        });
    };
    esperar(dao.salvarNovaVersao(lote, {.valorFixo = 100}, autor));
    ASSERT_TRUE(entregue(1));
    EXPECT_EQ(vigentes.last()->configuracao, (ConfiguracaoPreco{.valorFixo = 100}));
    esperar(dao.salvarNovaVersao(lote, faixasEFracao(), autor));
    ASSERT_TRUE(entregue(2));
    EXPECT_EQ(vigentes.last()->configuracao, faixasEFracao());
    // The list comes newest first.
    EXPECT_EQ(versoes.last()[0].tabela.versao, 2);
    EXPECT_EQ(versoes.last()[1].tabela.versao, 1);
    const auto nVigentes = vigentes.size();
    const auto nVersoes = versoes.size();

    // Only `tabelas_preco` re-runs them: a new name of the author does not.
    sql([](Sqlite& db) { db.executar("UPDATE usuarios SET nome = 'Ana Maria'"); });
    // Lets pending deliveries arrive before the counts are compared; otherwise a late re-run could
    // go unnoticed.
    drenar();
    EXPECT_EQ(vigentes.size(), nVigentes);
    EXPECT_EQ(versoes.size(), nVersoes);
}

} // namespace
} // namespace vallora
