/*
 * Exercises the conflicts that a merge leaves behind: deciding them, applying the version set
 * aside, and listing them live. A conflict comes either from a real merge of a changed spot or
 * from a row inserted directly with a chosen JSON version. The test then calls resolverConflito,
 * where false keeps the record as it is and true swaps in the stored alternative. What follows is
 * read back from the record, the conflict's status, the audit events or a dump of the whole
 * database.
 */
#include "dao_teste.h"
#include "mesclagem_teste.h"

namespace vallora {
namespace {

using namespace teste;
using namespace pacote_teste;
using std::chrono::minutes;

const QString DONO = QStringLiteral("u1");

// Each test starts from the full package, written in SetUp. The clock stands two hours after P0,
// so a decision is stamped later than the versions the tests date at P0 plus one or thirty
// minutes.
class Conflitos : public BancoTeste {
protected:
    void SetUp() override {
        sql([](Sqlite& db) { gravar(db, pacoteCompleto()); });
    }

    // A conflict stored directly, as the merge stores them.
    QString guardar(const QString& tipo, const QString& entidadeId, const Json& alternativa,
                    const Json& atual = Json::object()) {
        // The current version may stay an empty object, because the tests that use this helper
        // check what becomes of the alternative, not of that text.
        const QString id = novoId();
        sql([&](Sqlite& db) {
            inserir(db, ConflitosMesclagemCompanion::insert({
                            .id = id,
                            .tipo = tipo,
                            .entidadeId = entidadeId,
                            .descricao = QStringLiteral("x"),
                            .versaoAtual = QString::fromStdString(atual.dump()),
                            .versaoAlternativa = QString::fromStdString(alternativa.dump()),
                            .origem = OrigemImportacao::arquivo,
                            .criadoEm = agoraUtc(),
                        }));
        });
        return id;
    }
    ConflitoMesclagem conflito(const QString& id) {
        return sql([id](Sqlite& db) { return exigirPorId<ConflitoMesclagem>(db, id); });
    }
    template <RegistroTabela R> R ler(const QString& id) {
        return sql([id](Sqlite& db) { return exigirPorId<R>(db, id); });
    }
    // The spot changed on the other device later than here: the merge takes
    // the imported version and sets the local one aside.
    QString conflitoDeVaga() {
        DadosBackup d;
        d.estacionamentoId = QStringLiteral("e1");
        Vaga v = vaga();
        // Two fields differ from the seeded spot, identificador and x, so swapping back later
        // leaves two audit events.
        v.identificador = QStringLiteral("B7");
        v.x = 300;
        v.alteradoEm = P0 + minutes(1);
        v.autorId = QStringLiteral("u-outro");
        d.vagas = {v};
        esperar(
            dao.mesclar(d, DONO, QStringLiteral("e1"), QString(), OrigemImportacao::wifi, false));
        // Takes the first conflict in the table, so call this before a test stores any other one.
        return sql([](Sqlite& db) { return selecionar<ConflitoMesclagem>(db).front().id; });
    }

    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    Relogio relogio{P0 + std::chrono::hours(2)};
    BackupDao dao{banco};
};

TEST_F(Conflitos, ManterSoMarcaOConflito) {
    const QString id = conflitoDeVaga();
    // Taken after the merge, so this is the imported spot, B7 at x 300. Keeping must leave exactly
    // that in place.
    const Vaga antes = ler<Vaga>(QStringLiteral("g1"));
    const auto eventosAntes = eventos().size();
    QList<QList<ConflitoMesclagem>> entregas;
    auto inscricao = dao.observarConflitosPendentes(
        &contexto, [&](const QList<ConflitoMesclagem>& l) { entregas << l; });
    // The first delivery must arrive before the decision. Otherwise both states could reach the
    // observer as one list and the second delivery would not come.
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 1; }));
    EXPECT_EQ(entregas[0].size(), 1);

    // Moving the clock tells the time of the decision apart from the time the conflict was stored.
    relogio.avancar(minutes(3));
    esperar(dao.resolverConflito(id, QStringLiteral("u2"), false));

    const ConflitoMesclagem c = conflito(id);
    EXPECT_EQ(c.status, StatusConflito::mantida);
    EXPECT_EQ(c.decididoEm, relogio.agora());
    EXPECT_EQ(c.decididoPor, QStringLiteral("u2"));
    EXPECT_EQ(ler<Vaga>(QStringLiteral("g1")), antes);
    // No record changes when the version is kept, so no audit event is written.
    EXPECT_EQ(eventos().size(), eventosAntes);
    ASSERT_TRUE(aguardar([&] { return entregas.size() == 2; }));
    EXPECT_TRUE(entregas[1].isEmpty());
}

TEST_F(Conflitos, TrocarAplicaAVersaoDeixadaDeLadoComoMudancaNova) {
    const QString id = conflitoDeVaga();
    const ConflitoMesclagem antes = conflito(id);
    // The version set aside must survive the trip through JSON whole and equal the spot as it was
    // seeded.
    const Vaga deixada = Vaga::fromJson(Json::parse(antes.versaoAlternativa.toStdString()));
    EXPECT_EQ(deixada, vaga());
    const auto eventosAntes = eventos().size();

    relogio.avancar(minutes(3));
    esperar(dao.resolverConflito(id, QStringLiteral("u2"), true));

    // The swap does not bring back the old stamp and author. With the old stamp the record would
    // stay older than the imported version it replaces; with the time of the decision it counts as
    // the newest change.
    Vaga esperada = deixada;
    esperada.alteradoEm = relogio.agora();
    esperada.autorId = QStringLiteral("u2");
    EXPECT_EQ(ler<Vaga>(QStringLiteral("g1")), esperada);

    const auto todos = eventos();
    // One event for each changed field. The new stamp and author are not reported as changes of
    // their own.
    ASSERT_EQ(todos.size(), eventosAntes + 2);
    QStringList campos;
    // Skips the events that were there before the decision, which relies on eventos() listing new
    // ones at the end.
    for (auto it = todos.begin() + static_cast<std::ptrdiff_t>(eventosAntes); it != todos.end();
         ++it) {
        campos << it->campo;
        EXPECT_EQ(it->entidade, QStringLiteral("vaga"));
        EXPECT_EQ(it->entidadeId, QStringLiteral("g1"));
        EXPECT_EQ(it->autorId, QStringLiteral("u2"));
    }
    EXPECT_EQ(campos, (QStringList{"identificador", "x"}));
    // The event runs from the imported x, 300, to the seeded one, 10.
    EXPECT_EQ(todos.back().valorAnterior, QStringLiteral("300"));
    EXPECT_EQ(todos.back().valorNovo, QStringLiteral("10"));

    const ConflitoMesclagem depois = conflito(id);
    EXPECT_EQ(depois.status, StatusConflito::trocada);
    EXPECT_EQ(depois.decididoPor, QStringLiteral("u2"));
    // The version that was in force when the conflict was stored stays.
    EXPECT_EQ(depois.versaoAtual, antes.versaoAtual);
    EXPECT_EQ(depois.versaoAlternativa, antes.versaoAlternativa);
}

TEST_F(Conflitos, DecididoUmaVezSo) {
    // Runs the four pairs of first and second answer, each on a conflict of its own. With false
    // and then true, the late swap must not bring x 77 into the spot.
    for (bool primeira : {false, true})
        for (bool segunda : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(primeira).arg(segunda).toStdString());
            const QString id = guardar(QStringLiteral("vaga"), QStringLiteral("g1"),
                                       vaga().copyWith(VagasCompanion{.x = 77.0}).toJson());
            esperar(dao.resolverConflito(id, DONO, primeira));
            const std::string antes = despejo(banco);
            // The later clock and the other user make a second decision visible in the dump if it
            // rewrote the status, the time or the decider.
            relogio.avancar(minutes(1));
            esperar(dao.resolverConflito(id, QStringLiteral("u2"), segunda));
            EXPECT_EQ(despejo(banco), antes);
        }
}

TEST_F(Conflitos, UsuarioSemAtivoVoltaAtivo) {
    sql([](Sqlite& db) {
        auto u = usuario();
        u.ativo = false;
        substituir(db, u);
    });
    // The stored version has no ativo key while the row holds false. Reading the version must fill
    // in true, not fail and not carry over the value of the row.
    Json versao = usuario().toJson();
    versao.erase("ativo");
    versao["nome"] = "Ana Lima";
    const QString id = guardar(QStringLiteral("usuario"), QStringLiteral("u1"), versao);
    esperar(dao.resolverConflito(id, DONO, true));
    const Usuario u = ler<Usuario>(QStringLiteral("u1"));
    EXPECT_TRUE(u.ativo);
    EXPECT_EQ(u.nome, QStringLiteral("Ana Lima"));
}

TEST_F(Conflitos, LoteTrocadoGuardaOSegredoAtual) {
    // Taken from the seeded lot; value() throws if that lot has no secret, so the comparison below
    // cannot pass on two empty ones.
    const QString segredo = lote().segredoSync.value();
    const struct {
        const char* nome;
        Json segredoDaVersao;
    } casos[] = {{"sem segredo", nullptr}, {"com outro segredo", "b3V0cm8gc2VncmVkbw=="}};
    // Whether the stored version has a null secret or a different one, the swap takes its name but
    // leaves the secret of the row alone.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Json versao = lote().toJson();
        versao["nome"] = "Pátio Velho";
        versao["segredoSync"] = caso.segredoDaVersao;
        const QString id = guardar(QStringLiteral("estacionamento"), QStringLiteral("e1"), versao);
        esperar(dao.resolverConflito(id, DONO, true));
        const Estacionamento e = ler<Estacionamento>(QStringLiteral("e1"));
        EXPECT_EQ(e.nome, QStringLiteral("Pátio Velho"));
        EXPECT_EQ(e.segredoSync, segredo);
        EXPECT_EQ(conflito(id).status, StatusConflito::trocada);
    }
}

TEST_F(Conflitos, MovimentoTrocadoParaVersaoSemSaidaVoltaAAbrir) {
    // Closes the movement first, with an exit at 30 minutes and 1000 charged. The alternative has
    // neither, so the swap must write the empty fields over the filled ones instead of skipping
    // them.
    sql([](Sqlite& db) {
        auto m = movimentacao();
        m.saidaInformadaEm = P0 + minutes(30);
        m.saidaRegistradaEm = P0 + minutes(30);
        m.valorCobrado = 1000;
        m.alteradoEm = P0 + minutes(30);
        substituir(db, m);
    });
    const QString id =
        guardar(QStringLiteral("movimentacao"), QStringLiteral("m1"), movimentacao().toJson());
    esperar(dao.resolverConflito(id, DONO, true));
    const Movimentacao m = ler<Movimentacao>(QStringLiteral("m1"));
    EXPECT_TRUE(m.aberta());
    EXPECT_EQ(m.valorCobrado, std::nullopt);
}

TEST_F(Conflitos, FalhasDesfazemEODeixamPendente) {
    // Returns the message of a database failure, or an empty string when the decision succeeds.
    // Other kinds of exception escape and fail the test.
    auto falha = [&](const QString& id, bool trocar) {
        try {
            esperar(dao.resolverConflito(id, DONO, trocar));
        } catch (const ErroBancoDados& e) {
            return e.mensagem();
        }
        return QString();
    };
    const struct {
        const char* nome;
        QString tipo;
        QString entidadeId;
        // Kept as raw text, because one of the cases is not valid JSON and could not be held as a
        // Json value.
        std::string alternativa;
        // An empty start matches whatever message comes, so in the last case the unchanged dump
        // and the pending status carry the check.
        QString mensagem; // the start of it
    } casos[] = {
        {"tipo desconhecido", "turno", "s1", turno().toJson().dump(),
         "Tipo de conflito desconhecido: turno"},
        {"registro que não existe", "vaga", "g-nenhuma", vaga("g-nenhuma").toJson().dump(),
         "Nenhuma linha de vagas"},
        {"texto que não é JSON", "vaga", "g1", "{não é json", "Versão guardada"},
        {"chave faltando", "vaga", "g1", R"({"id":"g1"})", "Não foi possível ler"},
        {"texto longo demais", "vaga", "g1",
         vaga()
             .copyWith(VagasCompanion{.identificador = QStringLiteral("LONGO-DEMAIS-1")})
             .toJson()
             .dump(),
         ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString id = novoId();
        sql([&](Sqlite& db) {
            inserir(db, ConflitosMesclagemCompanion::insert({
                            .id = id,
                            .tipo = caso.tipo,
                            .entidadeId = caso.entidadeId,
                            .descricao = QStringLiteral("x"),
                            .versaoAtual = QStringLiteral("{}"),
                            .versaoAlternativa = QString::fromStdString(caso.alternativa),
                            .origem = OrigemImportacao::arquivo,
                            .criadoEm = agoraUtc(),
                        }));
        });
        // Taken once the conflict is stored, so the failed swap has to leave both the record and
        // the conflict row untouched.
        const std::string antes = despejo(banco);
        EXPECT_TRUE(falha(id, true).startsWith(caso.mensagem)) << falha(id, true).toStdString();
        EXPECT_EQ(despejo(banco), antes);
        EXPECT_EQ(conflito(id).status, StatusConflito::pendente);
        // Keeping needs nothing of the stored version.
        esperar(dao.resolverConflito(id, DONO, false));
        EXPECT_EQ(conflito(id).status, StatusConflito::mantida);
    }
    // Keeping still has to find the conflict itself, so an unknown id fails even though no version
    // would be applied.
    EXPECT_THROW(esperar(dao.resolverConflito(QStringLiteral("nenhum"), DONO, false)),
                 ErroLinhaAusente);
}

TEST_F(Conflitos, ListasVivasDoMaisNovoParaOMaisAntigo) {
    // Two conflicts stored by one merge, the clock moving between them.
    Instante agora = P0 + std::chrono::hours(3);
    // Replaces the fixture's standing clock with one that moves a millisecond at each reading.
    // Conflicts of one merge thus get different times and their order is settled. The variable
    // agora is captured by reference and must outlive this clock.
    RelogioFixo andando([&agora] {
        agora += std::chrono::milliseconds(1);
        return agora;
    });
    DadosBackup d;
    d.estacionamentoId = QStringLiteral("e1");
    Vaga v = vaga();
    v.x = 1;
    Usuario u = usuario();
    u.nome = QStringLiteral("Outra Ana");
    d.usuarios = {u};
    d.vagas = {v};

    QList<QList<ConflitoMesclagem>> pendentes;
    QList<QList<BackupImportacao>> historico;
    auto i1 = dao.observarConflitosPendentes(
        &contexto, [&](const QList<ConflitoMesclagem>& l) { pendentes << l; });
    auto i2 =
        dao.observarHistorico(&contexto, [&](const QList<BackupImportacao>& l) { historico << l; });
    // The same package goes in three times under different hashes. That gives three history
    // entries, but the repeated differences do not pile up: two conflicts stay pending.
    for (int i = 0; i < 3; ++i)
        esperar(dao.mesclar(d, DONO, QStringLiteral("e1"), QStringLiteral("hash-%1").arg(i),
                            OrigemImportacao::arquivo, true));
    // Looks at the latest delivery alone, since the number of lists delivered on the way is not
    // fixed.
    ASSERT_TRUE(aguardar([&] {
        return !historico.isEmpty() && historico.back().size() == 3 && !pendentes.isEmpty() &&
               pendentes.back().size() == 2;
    }));
    // The user's conflict was stored first, so newest first puts the spot ahead of it.
    EXPECT_EQ(pendentes.back()[0].tipo, QStringLiteral("vaga"));
    EXPECT_EQ(pendentes.back()[1].tipo, QStringLiteral("usuario"));
    QStringList hashes;
    for (const auto& h : historico.back())
        hashes << h.hashArquivo;
    EXPECT_EQ(hashes, (QStringList{"hash-2", "hash-1", "hash-0"}));
}

} // namespace
} // namespace vallora
