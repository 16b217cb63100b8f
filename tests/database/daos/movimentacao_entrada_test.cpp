/*
 * Drives vehicle entries and exits through the movement DAO and checks the refusal text, the
 * stored row and the audit event each one leaves. Most tests build their calls with the fixture's
 * entrada, entrar and sair on spots A3 and B1, taking times from relogio. Several refusals are
 * bracketed by two dumps of the database, which must match for the refusal to count as having
 * written nothing. The last test sets up its own database in a file and compares raw bytes
 * instead, so it must wait for the connection to go idle before each read.
 */
#include "movimentacao_teste.h"

#include <QFile>
#include <QTemporaryDir>

namespace vallora {
namespace {

using namespace teste;

// Adds nothing to the fixture, but gives these tests their own suite name and the case lambdas a
// type to take by reference.
class EntradaSaidaTest : public MovimentacaoTeste {};

// Cases that break two rules at once fix which check answers first: removed wins over blocked,
// blocked over a future time, and an occupied spot over a plate parked elsewhere. Reordering the
// checks in the DAO changes the message and fails here.
TEST_F(EntradaSaidaTest, OrdemDasVerificacoesDaEntrada) {
    struct Caso {
        const char* nome;
        // May be empty when a case needs no setup; calling an empty std::function throws, so the
        // loop tests it first.
        std::function<void(EntradaSaidaTest&)> preparar;
        // A function rather than a ready entry, so that ids and the clock are read after preparar
        // has run.
        std::function<NovaEntrada(EntradaSaidaTest&)> tentar;
        QString mensagem;
    };
    // With both spots taken, sending XYZ9876 to A3 breaks two rules: the spot is occupied and the
    // plate is already in B1.
    const auto ocuparA3EB1 = [](EntradaSaidaTest& t) {
        t.entrar("ABC1234", t.a3.id);
        t.entrar("XYZ9876", t.b1.id);
    };
    const std::vector<Caso> casos{
        {"vaga inexistente",
         {},
         [](auto& t) { return t.entrada("ABC1234", "nenhuma"); },
         "Vaga não encontrada."},
        {"vaga removida", [](auto& t) { t.marcar(t.a3.id, "removida"); },
         [](auto& t) { return t.entrada("ABC1234", t.a3.id); }, "Vaga não encontrada."},
        {"removida e bloqueada",
         [](auto& t) {
             t.marcar(t.a3.id, "removida");
             t.marcar(t.a3.id, "bloqueada");
         },
         [](auto& t) { return t.entrada("ABC1234", t.a3.id); }, "Vaga não encontrada."},
        {"bloqueada", [](auto& t) { t.marcar(t.a3.id, "bloqueada"); },
         [](auto& t) { return t.entrada("ABC1234", t.a3.id); }, "A vaga A3 está bloqueada."},
        {"bloqueada e no futuro", [](auto& t) { t.marcar(t.a3.id, "bloqueada"); },
         [](auto& t) { return t.entrada("ABC1234", t.a3.id, t.relogio.agora() + minutos(10)); },
         "A vaga A3 está bloqueada."},
        // The occupied spot comes before the plate already in the yard.
        {"ocupada, placa também no pátio", ocuparA3EB1,
         [](auto& t) { return t.entrada("XYZ9876", t.a3.id); },
         "A vaga A3 já está ocupada por ABC-1234."},
        {"placa em outra vaga", [](auto& t) { t.entrar("ABC1234", t.b1.id); },
         [](auto& t) { return t.entrada("abc-1234", t.a3.id); },
         "ABC-1234 já está no pátio, na vaga B1."},
        {"placa sem vaga na planta",
         [](auto& t) { esperar(t.dao.registrarEntradaAvulsa(t.entrada("BRA2E19", {}))); },
         [](auto& t) { return t.entrada("BRA2E19", t.a3.id); },
         "BRA2E19 já está no pátio, sem vaga na planta."},
        {"61 s no futuro",
         {},
         [](auto& t) { return t.entrada("ABC1234", t.a3.id, t.relogio.agora() + segundos(61)); },
         "O horário de entrada não pode ficar no futuro."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparar)
            c.preparar(*this);
        // Taken after preparar, so the setup rows belong to the baseline and only the refused call
        // could make a difference.
        const auto antes = despejo(banco);
        EXPECT_EQ(mensagemDe(dao.registrarEntrada(c.tentar(*this))), c.mensagem);
        EXPECT_EQ(despejo(banco), antes);
        // Leave the yard empty and the spots usable for the next case.
        sql([](Sqlite& db) {
            // Copying the entry times into the exit closes every stay with zero length, which
            // frees both the spots and the plates. The rows themselves remain, so later cases run
            // on a table that is no longer empty.
            db.executar("UPDATE movimentacoes SET saida_registrada_em = entrada_registrada_em, "
                        "saida_informada_em = entrada_informada_em");
            db.executar("UPDATE vagas SET removida = 0, bloqueada = 0");
        });
    }
}

// The limit is inclusive: exactly 60 s ahead passes, and one tick of Duracao more is refused. A
// time a week in the past also passes. The accepted 60 s case then leaves at that same instant,
// which puts the exit on its own limit too.
TEST_F(EntradaSaidaTest, LimiteDoFuturoNaEntradaENaSaida) {
    struct Caso {
        Duracao deslocamento;
        bool aceita;
    };
    const std::vector<Caso> casos{{segundos(60), true},
                                  {segundos(61), false},
                                  {segundos(60) + Duracao(1), false},
                                  {-std::chrono::hours(24 * 7), true},
                                  {Duracao(0), true}};
    int i = 0;
    for (const auto& c : casos) {
        // Each case gets its own plate, ABC1000, ABC1001 and so on, so none can be refused for a
        // plate left by another.
        const QString p = QStringLiteral("ABC%1").arg(1000 + i++);
        const Instante quando = relogio.agora() + c.deslocamento;
        auto e = entrada("ABC1234", a3.id, quando);
        // Only the text is replaced; the other plate fields stay as parsed from ABC1234, which has
        // the same three letters and four digits.
        e.placa.texto = p;
        const QString m = mensagemDe(dao.registrarEntrada(e));
        EXPECT_EQ(m.isEmpty(), c.aceita) << m.toStdString();
        // Leaving at the current time would fail in the 60 s case, since the exit would come
        // before the entry. Without this exit A3 would stay occupied and the next case would be
        // refused for that.
        if (m.isEmpty()) // free the spot at the informed time
            sair(esperar(dao.ativaPorPlaca(lote, p))->movimentacao, 0, quando);
    }
}

TEST_F(EntradaSaidaTest, EntradaGravaALinhaEOEvento) {
    relogio.avancar(minutos(5));
    // Twenty minutes apart from the registered time, so swapping the two fields would show.
    const Instante informada = relogio.agora() - minutos(20);
    // No price table yet: no id.
    auto e = entrada("ABC1234", a3.id, informada.paraLocal());
    e.cor = CorVeiculo::prata;
    const auto m = esperar(dao.registrarEntrada(e));
    EXPECT_EQ(m.tabelaPrecoId, std::nullopt);
    EXPECT_EQ(m.entradaInformadaEm, informada); // stored in UTC
    EXPECT_EQ(m.entradaRegistradaEm, relogio.agora());
    EXPECT_EQ(m.criadoEm, relogio.agora());
    EXPECT_EQ(m.autorEntradaId, dono);
    EXPECT_EQ(m.autorId, dono);
    EXPECT_EQ(m.vagaId, a3.id);
    EXPECT_EQ(m.estacionamentoId, lote);
    EXPECT_EQ(m.cor, CorVeiculo::prata);
    EXPECT_EQ(m.origemEntrada, OrigemEntrada::manual);
    EXPECT_TRUE(m.aberta());
    EXPECT_EQ(m.valorCobrado, std::nullopt);
    EXPECT_EQ(m.autorSaidaId, std::nullopt);

    auto ev = eventos();
    // Stops here if events are missing, because size() - 2 is unsigned and would wrap around to a
    // huge index.
    ASSERT_GE(ev.size(), 2u);
    EXPECT_EQ(ev[ev.size() - 2].campo, "registro"); // the vehicle's
    EXPECT_EQ(ev[ev.size() - 2].valorNovo, "Carro ABC-1234");
    EXPECT_EQ(ev.back().entidade, "movimentacao");
    EXPECT_EQ(ev.back().entidadeId, m.id);
    EXPECT_EQ(ev.back().valorNovo, "Entrada de ABC-1234 na vaga A3 (manual)");

    // With prices: the id of the highest version.
    esperar(precos.salvarNovaVersao(lote, valorFixo(100), dono));
    // Two versions are saved so that the entry below has to pick the later one, not just the one
    // that exists.
    const auto v2 = esperar(precos.salvarNovaVersao(lote, valorFixo(200), dono));
    auto foto = entrada("BRA2E19", b1.id);
    foto.origem = OrigemEntrada::foto;
    const auto m2 = esperar(dao.registrarEntrada(foto));
    EXPECT_EQ(m2.tabelaPrecoId, v2.tabela.id);
    EXPECT_EQ(m2.cor, std::nullopt);
    EXPECT_EQ(eventos().back().valorNovo, "Entrada de BRA2E19 na vaga B1 (foto)");
}

TEST_F(EntradaSaidaTest, VeiculoConhecidoComOutroTipoEAtualizadoAntes) {
    const auto m = entrar("ABC1234", a3.id);
    sair(m);
    // Index of the first event the next entry will add.
    const size_t n = eventos().size();
    // The same plate comes back as a motorcycle. Event n must be the vehicle's type change and n +
    // 1 the entry, and the vehicle row is reused rather than added again.
    esperar(dao.registrarEntrada(entrada("ABC1234", b1.id, std::nullopt, TipoVeiculo::moto)));
    const auto ev = eventos();
    ASSERT_EQ(ev.size(), n + 2);
    EXPECT_EQ(ev[n].entidade, "veiculo");
    EXPECT_EQ(ev[n].campo, "tipo");
    EXPECT_EQ(ev[n].valorNovo, "moto");
    EXPECT_EQ(ev[n + 1].entidade, "movimentacao");
    EXPECT_EQ(contar("veiculos"), 1);
}

TEST_F(EntradaSaidaTest, EntradasAvulsas) {
    // No spot id is given: the walk-in call finds its spot by itself.
    const auto m1 = esperar(dao.registrarEntradaAvulsa(entrada("ABC1234", {})));
    const auto m2 = esperar(dao.registrarEntradaAvulsa(entrada("BRA2E19", {})));
    EXPECT_EQ(m1.vagaId, m2.vagaId); // one walk-in spot holds both
    const auto avulsa = *esperar(vagas.obter(m1.vagaId));
    EXPECT_TRUE(avulsa.avulsa);
    EXPECT_EQ(eventos().back().valorNovo, "Entrada de BRA2E19 na vaga AVULSO (manual)");

    // The duplicate check also covers walk-ins, and its text depends on where the vehicle stands:
    // off the plan here, in A3 below.
    EXPECT_EQ(mensagemDe(dao.registrarEntradaAvulsa(entrada("abc1234", {}))),
              "ABC-1234 já está no pátio, sem vaga na planta.");
    entrar("XYZ9876", a3.id);
    EXPECT_EQ(mensagemDe(dao.registrarEntradaAvulsa(entrada("XYZ9876", {}))),
              "XYZ-9876 já está no pátio, na vaga A3.");

    sair(m1, 0);
    EXPECT_EQ(eventos().back().valorNovo,
              QStringLiteral("Saída de ABC-1234 da vaga AVULSO, R$\u00A00,00"));
}

TEST_F(EntradaSaidaTest, VagaAvulsaFicaMesmoComEntradaRecusada) {
    EXPECT_EQ(mensagemDe(
                  dao.registrarEntradaAvulsa(entrada("ABC1234", {}, relogio.agora() + minutos(5)))),
              "O horário de entrada não pode ficar no futuro.");
    // Two spots come from SetUp and the third is the walk-in spot, which outlives the refusal; the
    // movement and the vehicle do not.
    EXPECT_EQ(contar("vagas"), 3);
    EXPECT_EQ(contar("movimentacoes"), 0);
    EXPECT_EQ(contar("veiculos"), 0);
}

TEST_F(EntradaSaidaTest, DuasEntradasJuntasNaMesmaVagaOuPlaca) {
    // Issued together, the second runs after the first has committed.
    auto primeira = dao.registrarEntrada(entrada("ABC1234", a3.id));
    // Nothing is awaited until all three calls are issued. Both refusals must name the first
    // entry, so its row has to be visible to the checks of the other two.
    auto mesmaVaga = dao.registrarEntrada(entrada("XYZ9876", a3.id));
    auto mesmaPlaca = dao.registrarEntrada(entrada("ABC1234", b1.id));
    EXPECT_NO_THROW(esperar(primeira));
    EXPECT_EQ(mensagemDe(mesmaVaga), "A vaga A3 já está ocupada por ABC-1234.");
    EXPECT_EQ(mensagemDe(mesmaPlaca), "ABC-1234 já está no pátio, na vaga A3.");
    EXPECT_EQ(contar("movimentacoes"), 1);
}

TEST_F(EntradaSaidaTest, FalhaNoMeioDesfazTudo) {
    const auto antes = despejo(banco);
    auto e = entrada("ABC1234", a3.id);
    e.placa.texto = "ABC12345"; // eight characters: the vehicle insert fails
    // The error comes from the database and not from a business rule, hence the other exception
    // type. The equal dump then shows that no part of the entry was kept.
    EXPECT_THROW(esperar(dao.registrarEntrada(e)), ErroIntegridade);
    EXPECT_EQ(despejo(banco), antes);
}

TEST_F(EntradaSaidaTest, SaidaVerificacoesEValores) {
    // Far enough back that one second before it is still in the past, so that case breaks only the
    // entry rule.
    const Instante entradaEm = relogio.agora() - minutos(90);
    const auto m = entrar("ABC1234", a3.id, entradaEm);
    const auto antes = despejo(banco);
    struct Caso {
        QString id;
        Instante saida;
        qint64 valor;
        QString mensagem;
    };
    for (const auto& c : std::vector<Caso>{
             {"nenhuma", relogio.agora(), 100, "Movimentação não encontrada."},
             {m.id, entradaEm - segundos(1), 100, "A saída não pode ser antes da entrada."},
             {m.id, relogio.agora() + segundos(61), 100,
              "O horário de saída não pode ficar no futuro."},
             {m.id, relogio.agora(), -1, "O valor não pode ser negativo."},
         }) {
        EXPECT_EQ(mensagemDe(dao.registrarSaida(dono, c.id, c.saida, std::nullopt, c.valor)),
                  c.mensagem);
    }
    EXPECT_EQ(despejo(banco), antes);
    // 60 s ahead is still accepted.
    const auto outra = entrar("XYZ9876", b1.id);
    EXPECT_EQ(sair(outra, 0, relogio.agora() + segundos(60)).saidaInformadaEm,
              relogio.agora() + segundos(60));

    // Moves the clock off the time of the entry call, so the registered exit time cannot match by
    // accident.
    relogio.avancar(minutos(1));
    // The exit at the very instant of the entry is accepted.
    const auto fechada =
        esperar(dao.registrarSaida("u-saida", m.id, entradaEm.paraLocal(), std::nullopt, 1250));
    EXPECT_EQ(fechada.saidaInformadaEm, entradaEm);
    EXPECT_EQ(fechada.saidaRegistradaEm, relogio.agora());
    EXPECT_EQ(fechada.valorCobrado, 1250);
    // No user with this id is created here; the author is stored as given, separate from the
    // entry's author.
    EXPECT_EQ(fechada.autorSaidaId, "u-saida");
    EXPECT_EQ(fechada.autorId, "u-saida");
    EXPECT_EQ(fechada.alteradoEm, relogio.agora());
    EXPECT_EQ(fechada.tabelaPrecoId, std::nullopt);
    // The exit must leave what the entry recorded untouched.
    EXPECT_EQ(fechada.criadoEm, m.criadoEm);
    EXPECT_EQ(fechada.autorEntradaId, m.autorEntradaId);
    const auto ev = eventos().back();
    EXPECT_EQ(ev.campo, "saida");
    EXPECT_EQ(ev.entidadeId, m.id);
    EXPECT_EQ(ev.valorAnterior, std::nullopt);
    // The amount is held in hundredths: 1250 is written as 12,50, with a no-break space after R$.
    EXPECT_EQ(ev.valorNovo, QStringLiteral("Saída de ABC-1234 da vaga A3, R$\u00A012,50"));
    EXPECT_EQ(ev.ocorridoEm, relogio.agora());
    EXPECT_EQ(ev.autorId, "u-saida");

    // Time and amount are both valid here, so only the exit already recorded can cause the
    // refusal.
    EXPECT_EQ(mensagemDe(dao.registrarSaida(dono, m.id, relogio.agora(), std::nullopt, 0)),
              "A saída deste veículo já foi registrada.");
}

TEST_F(EntradaSaidaTest, SaidaMantemOuTrocaATabelaDePreco) {
    const auto v1 = esperar(precos.salvarNovaVersao(lote, valorFixo(100), dono));
    const auto m1 = entrar("ABC1234", a3.id);
    const auto m2 = entrar("BRA2E19", b1.id);
    // The sair helper passes no price table id, and the one stored at entry is kept.
    EXPECT_EQ(sair(m1, 0).tabelaPrecoId, v1.tabela.id);
    const auto v2 = esperar(precos.salvarNovaVersao(lote, valorFixo(200), dono));
    // An id given at the exit replaces the stored one: m2 entered under v1 and ends with v2.
    EXPECT_EQ(
        esperar(dao.registrarSaida(dono, m2.id, relogio.agora(), v2.tabela.id, 200)).tabelaPrecoId,
        v2.tabela.id);
}

TEST_F(EntradaSaidaTest, LeituraDetalhada) {
    const auto m = entrar("ABC1234", a3.id);
    auto d = *esperar(dao.obterDetalhada(m.id));
    EXPECT_EQ(d.movimentacao, m);
    EXPECT_EQ(d.veiculo.placa, "ABC1234");
    EXPECT_EQ(d.vaga, a3);
    EXPECT_EQ(d.autorEntradaNome, "Ana");
    EXPECT_EQ(d.autorSaidaNome, std::nullopt);
    esperar(dao.registrarSaida("fantasma", m.id, relogio.agora(), std::nullopt, 0));
    d = *esperar(dao.obterDetalhada(m.id));
    EXPECT_EQ(d.autorSaidaNome, std::nullopt); // no such user
    sql([](Sqlite& db) {
        // Swaps the situation: the entry's author now matches no user and the exit's author is
        // Ana. An unknown entry author reads as a dash, while an unknown exit author above reads
        // as no name.
        db.executar("UPDATE movimentacoes SET autor_entrada_id = 'x', autor_saida_id = ?",
                    {db.consultarUm("SELECT id FROM usuarios")->texto("id").value()});
    });
    d = *esperar(dao.obterDetalhada(m.id));
    EXPECT_EQ(d.autorEntradaNome, "—");
    EXPECT_EQ(d.autorSaidaNome, "Ana");
    // A removed spot still joins; a movement without its vehicle row does not.
    marcar(a3.id, "removida");
    EXPECT_TRUE(esperar(dao.obterDetalhada(m.id)).has_value());
    EXPECT_EQ(esperar(dao.obterDetalhada("nenhuma")), std::nullopt);
}

TEST_F(EntradaSaidaTest, AtivaPorPlacaNormalizaEOlhaSoOLote) {
    const auto m = entrar("ABC1D23", a3.id);
    // Case, hyphen and spaces in the typed plate must not matter.
    for (const char* digitada : {"ABC1D23", "abc1d23", "abc-1d23", " ABC 1D23 "})
        EXPECT_EQ(esperar(dao.ativaPorPlaca(lote, digitada))->movimentacao.id, m.id) << digitada;
    EXPECT_EQ(esperar(dao.ativaPorPlaca("outro", "ABC1D23")), std::nullopt);
    sair(m);
    EXPECT_EQ(esperar(dao.ativaPorPlaca(lote, "ABC1D23")), std::nullopt);
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

using namespace teste;

// The same refusals against a file: the database file and its write-ahead
// log keep every byte.
TEST(RecusaEmArquivo, ArquivoELogFicamIdenticos) {
    // Declared before the database so that it is destroyed after it, once the file is closed.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("db.sqlite"));
    AppDatabase banco{AppDatabase::abrirConexao(caminho)};
    Relogio relogio;
    MovimentacaoDao dao{banco};
    const auto r = esperar(EstacionamentoDao(banco).criarComDono("", "Ana", "Pátio"));
    const auto vaga = esperar(VagaDao(banco).criar(
        r.dono.id, r.estacionamento.id, {.identificador = "A3", .largura = 60, .altura = 120}));
    NovaEntrada e{.autorId = r.dono.id,
                  .entradaInformadaEm = relogio.agora(),
                  .estacionamentoId = r.estacionamento.id,
                  .placa = *Placa::validar(QStringLiteral("ABC1234")),
                  .vagaId = vaga.id};
    const auto m = esperar(dao.registrarEntrada(e));
    // Work still queued on the connection could change the files while they are being read.
    banco.conexao().aguardarOcioso();

    auto bytes = [&] {
        QByteArray tudo;
        for (const QString& sufixo : {QString(), QStringLiteral("-wal")}) {
            QFile f(caminho + sufixo);
            // A file that cannot be opened adds nothing, not even the separator, so a log that
            // appears or vanishes also changes the result.
            if (f.open(QIODevice::ReadOnly))
                tudo += f.readAll() + "|";
        }
        return tudo;
    };
    const QByteArray antes = bytes();
    // Two empty reads would compare equal and prove nothing.
    ASSERT_FALSE(antes.isEmpty());

    NovaEntrada outra = e;
    outra.placa = *Placa::validar(QStringLiteral("XYZ9876"));
    EXPECT_EQ(mensagemDe(dao.registrarEntrada(outra)), "A vaga A3 já está ocupada por ABC-1234.");
    // The clock has not moved since the entry, so one minute earlier falls before it.
    EXPECT_EQ(mensagemDe(dao.registrarSaida(r.dono.id, m.id, relogio.agora() - minutos(1),
                                            std::nullopt, 100)),
              "A saída não pode ser antes da entrada.");
    // A charge cannot be corrected while the movement is still open.
    EXPECT_EQ(mensagemDe(dao.corrigir(r.dono.id, m.id, {.valorCobrado = 100})),
              "O veículo ainda está no pátio.");
    banco.conexao().aguardarOcioso();
    EXPECT_EQ(bytes(), antes);
}

} // namespace
} // namespace vallora
