/*
 * Tests how a backup package is merged into a database. A typed suite runs five outcomes for
 * twelve record kinds, and other tests cover refusals, warnings, history, rollback and change
 * announcements. A further group compares the bulk load into empty tables with the row-by-row
 * merge, and the last one exchanges packages between two databases until they agree. Throughout,
 * the later alteradoEm wins, a tie keeps the local version, and replaced fields are audited while
 * insertions are not. Times are offsets from P0, 12:00 UTC on 5 January 2026.
 */
#include "dao_teste.h"
#include "database/esquema.h"
#include "mesclagem_teste.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace vallora {
namespace {

using namespace teste;
using namespace pacote_teste;
using std::chrono::minutes;
using std::chrono::seconds;

// The user who runs the import. Events that the merge itself writes must carry this author and not
// the one found in the package.
const QString AUTOR = QStringLiteral("u1");

// Returns the stored conflicts in rowid order, copied into a QList so that tests can use the Qt
// container calls on them.
QList<ConflitoMesclagem> conflitos(const AppDatabase& banco) {
    return esperar(banco.executar([](Sqlite& db) {
        QList<ConflitoMesclagem> l;
        for (auto& c : selecionar<ConflitoMesclagem>(db, QStringLiteral("ORDER BY rowid")))
            l << c;
        return l;
    }));
}

// Gives nullopt when the id is absent, which lets a test tell a missing row from one with
// unexpected content.
template <RegistroTabela R> std::optional<R> ler(const AppDatabase& banco, const QString& id) {
    return esperar(banco.executar([id](Sqlite& db) { return buscarPorId<R>(db, id); }));
}

// A conflict keeps both versions of a record as JSON text. The tests compare those texts exactly,
// so toJson(true) here has to match the form the merge stores.
QString textoJson(const auto& registro) {
    return QString::fromStdString(registro.toJson(true).dump());
}

// ---- one table of cases for every record kind --------------------------------------

// Per kind: its list in the package, a change of one field, a second record
// the device does not have, and what the summary and the conflict show.
template <typename R> struct Especie;

// tipo also says whether a kind is reviewed: with a value, a differing version is stored as a
// conflict of that type; with nullopt no conflict is stored. mudar must change just the field
// named in campo, because the test expects a single audit event for it. descricao is needed for
// the reviewed kinds.
template <> struct Especie<Estacionamento> {
    static QList<Estacionamento>& lista(DadosBackup& d) { return d.estacionamentos; }
    static void mudar(Estacionamento& r) { r.nome = QStringLiteral("Pátio Norte"); }
    static inline const QString rotulo = QStringLiteral("Estacionamento");
    static inline const QString entidade = QStringLiteral("estacionamento");
    static inline const QString campo = QStringLiteral("nome");
    static inline const std::optional<QString> tipo = QStringLiteral("estacionamento");
    static QString descricao(const Estacionamento& r) { return r.nome; }
};
template <> struct Especie<Usuario> {
    static QList<Usuario>& lista(DadosBackup& d) { return d.usuarios; }
    static void mudar(Usuario& r) { r.nome = QStringLiteral("Ana Paula"); }
    static inline const QString rotulo = QStringLiteral("Usuários");
    static inline const QString entidade = QStringLiteral("usuario");
    static inline const QString campo = QStringLiteral("nome");
    static inline const std::optional<QString> tipo = QStringLiteral("usuario");
    static QString descricao(const Usuario& r) { return r.nome; }
};
// The conflict's description puts the word "Vaga" before the name, unlike the lot and the user,
// which are shown by name alone.
template <> struct Especie<Vaga> {
    static QList<Vaga>& lista(DadosBackup& d) { return d.vagas; }
    static void mudar(Vaga& r) { r.identificador = QStringLiteral("B7"); }
    static inline const QString rotulo = QStringLiteral("Vagas");
    static inline const QString entidade = QStringLiteral("vaga");
    static inline const QString campo = QStringLiteral("identificador");
    static inline const std::optional<QString> tipo = QStringLiteral("vaga");
    static QString descricao(const Vaga& r) { return QStringLiteral("Vaga ") + r.identificador; }
};
// Not a reviewed kind: a differing version is settled by date and audited, but leaves no conflict,
// so descricao is not needed.
template <> struct Especie<Mensalista> {
    static QList<Mensalista>& lista(DadosBackup& d) { return d.mensalistas; }
    static void mudar(Mensalista& r) { r.valorMensal = 30000; }
    static inline const QString rotulo = QStringLiteral("Mensalistas");
    static inline const QString entidade = QStringLiteral("mensalista");
    static inline const QString campo = QStringLiteral("valorMensal");
    static inline const std::optional<QString> tipo = std::nullopt;
};
// Audited under the customer's entity name, although the event's entidadeId is the payment's own
// id.
template <> struct Especie<PagamentoMensalidade> {
    static QList<PagamentoMensalidade>& lista(DadosBackup& d) { return d.pagamentosMensalidade; }
    static void mudar(PagamentoMensalidade& r) { r.anulado = true; }
    static inline const QString rotulo = QStringLiteral("Pagamentos de mensalidade");
    static inline const QString entidade = QStringLiteral("mensalista");
    static inline const QString campo = QStringLiteral("anulado");
    static inline const std::optional<QString> tipo = std::nullopt;
};
template <> struct Especie<Turno> {
    static QList<Turno>& lista(DadosBackup& d) { return d.turnos; }
    static void mudar(Turno& r) { r.observacao = QStringLiteral("troca"); }
    static inline const QString rotulo = QStringLiteral("Turnos");
    static inline const QString entidade = QStringLiteral("turno");
    static inline const QString campo = QStringLiteral("observacao");
    static inline const std::optional<QString> tipo = std::nullopt;
};
template <> struct Especie<Contagem> {
    static QList<Contagem>& lista(DadosBackup& d) { return d.contagens; }
    static void mudar(Contagem& r) { r.contados = 4; }
    static inline const QString rotulo = QStringLiteral("Contagens");
    static inline const QString entidade = QStringLiteral("contagem");
    static inline const QString campo = QStringLiteral("contados");
    static inline const std::optional<QString> tipo = std::nullopt;
};
template <> struct Especie<ReservaVaga> {
    static QList<ReservaVaga>& lista(DadosBackup& d) { return d.reservas; }
    static void mudar(ReservaVaga& r) { r.nome = QStringLiteral("Carla Souza"); }
    static inline const QString rotulo = QStringLiteral("Reservas");
    static inline const QString entidade = QStringLiteral("reserva");
    static inline const QString campo = QStringLiteral("nome");
    static inline const std::optional<QString> tipo = std::nullopt;
};
template <> struct Especie<Veiculo> {
    static QList<Veiculo>& lista(DadosBackup& d) { return d.veiculos; }
    static void mudar(Veiculo& r) { r.tipo = TipoVeiculo::moto; }
    static inline const QString rotulo = QStringLiteral("Veículos");
    static inline const QString entidade = QStringLiteral("veiculo");
    static inline const QString campo = QStringLiteral("tipo");
    static inline const std::optional<QString> tipo = std::nullopt;
};
template <> struct Especie<TabelaPreco> {
    static QList<TabelaPreco>& lista(DadosBackup& d) { return d.tabelasPreco; }
    static void mudar(TabelaPreco& r) { r.toleranciaMinutos = 15; }
    static inline const QString rotulo = QStringLiteral("Tabelas de preços");
    static inline const QString entidade = QStringLiteral("tabelaPreco");
    static inline const QString campo = QStringLiteral("toleranciaMinutos");
    static inline const std::optional<QString> tipo = std::nullopt;
};
// As with payments, the entity name is that of the parent, tabelaPreco, while the id is the band's
// own.
template <> struct Especie<FaixaPreco> {
    static QList<FaixaPreco>& lista(DadosBackup& d) { return d.faixasPreco; }
    static void mudar(FaixaPreco& r) { r.valor = 1200; }
    static inline const QString rotulo = QStringLiteral("Faixas de preço");
    static inline const QString entidade = QStringLiteral("tabelaPreco");
    static inline const QString campo = QStringLiteral("valor");
    static inline const std::optional<QString> tipo = std::nullopt;
};
template <> struct Especie<Movimentacao> {
    static QList<Movimentacao>& lista(DadosBackup& d) { return d.movimentacoes; }
    // Changes the charge and leaves the entry time alone, so the description below holds for both
    // versions.
    static void mudar(Movimentacao& r) { r.valorCobrado = 900; }
    static inline const QString rotulo = QStringLiteral("Movimentações");
    static inline const QString entidade = QStringLiteral("movimentacao");
    static inline const QString campo = QStringLiteral("valorCobrado");
    static inline const std::optional<QString> tipo = QStringLiteral("movimentacao");
    // 12:00 UTC on 5 January is 09:00 in São Paulo.
    static QString descricao(const Movimentacao&) {
        return QStringLiteral("Movimentação de 05/01 09:00");
    }
};

// Has no database of its own: the test opens a new one for each outcome. The clock is five hours
// past P0, so the criadoEm of a conflict can be told apart from the times of the records.
template <typename R> class MesclagemPorEspecie : public ::testing::Test {
protected:
    // The description of a movement shows local time, so the zone has to be fixed.
    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    Relogio relogio{P0 + std::chrono::hours(5)};
};

using Especies =
    ::testing::Types<Estacionamento, Usuario, Vaga, Mensalista, PagamentoMensalidade, Turno,
                     Contagem, ReservaVaga, Veiculo, TabelaPreco, FaixaPreco, Movimentacao>;
// A new record kind needs an Especie specialisation, a place in this list and a record in
// pacoteCompleto(). The expected counts of 12 and 11 in the test change with it.
TYPED_TEST_SUITE(MesclagemPorEspecie, Especies);

TYPED_TEST(MesclagemPorEspecie, CadaDesfechoDoRegistro) {
    using R = TypeParam;
    using E = Especie<R>;
    enum class Caso { igual, importadoDepois, importadoAntes, mesmaHora, ausente };
    for (Caso caso : {Caso::igual, Caso::importadoDepois, Caso::importadoAntes, Caso::mesmaHora,
                      Caso::ausente}) {
        // A failure prints the position in Caso: 0 for igual, 1 and 2 for the imported version
        // being later or earlier, 3 for the tie and 4 for ausente.
        SCOPED_TRACE(static_cast<int>(caso));
        // A new database for each outcome keeps the conflicts and events of one from being counted
        // in the next.
        AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
        const DadosBackup local = pacoteCompleto();
        // esperar blocks until the lambda has run, which is what makes capturing local by
        // reference valid. gravar fills the tables without going through the merge, so no event or
        // conflict comes from this step.
        esperar(banco.executar([&](Sqlite& db) { gravar(db, local); }));

        DadosBackup pacote = pacoteCompleto();
        // A reference into the package, so the changes below alter what is merged; original is a
        // copy and keeps the local content.
        R& importado = E::lista(pacote).front();
        const R original = importado;
        switch (caso) {
        case Caso::igual:
            break;
        case Caso::importadoDepois:
            E::mudar(importado);
            // One minute later than the local version, so the import wins. The author changes too,
            // yet one event is expected: alteradoEm and autorId are not audited as fields.
            importado.alteradoEm = P0 + minutes(1);
            importado.autorId = QStringLiteral("u-outro");
            break;
        case Caso::importadoAntes:
            E::mudar(importado);
            // One minute earlier, so the local version stays. This still counts as a resolved
            // conflict, since the date settled it.
            importado.alteradoEm = P0 - minutes(1);
            break;
        case Caso::mesmaHora:
            // The content differs but alteradoEm stays equal, so the date cannot pick a winner.
            E::mudar(importado);
            break;
        case Caso::ausente: {
            // The same content under a new id is a new record: matching goes by id, not by
            // content.
            R novo = original;
            novo.id = QStringLiteral("novo-") + original.id;
            // Two hours away from the original entry. At the same time, plate and spot it would
            // fall within the ten-minute window for possible duplicate entries.
            if constexpr (std::is_same_v<R, Movimentacao>)
                novo.entradaInformadaEm = P0 + std::chrono::hours(2);
            E::lista(pacote).append(novo);
            break;
        }
        }
        // (the list may have grown: take the imported version anew)
        const R versaoImportada = E::lista(pacote).front();
        // The seed data already holds an audit event, so the events from the merge are those after
        // this count in rowid order.
        const qsizetype eventosAntes = esperar(banco.executar([](Sqlite& db) {
            return static_cast<qsizetype>(selecionar<EventoAuditoria>(db).size());
        }));

        // The last argument turns the import history off. With it on, the merge would add an
        // import event of its own to the ones examined below.
        const ResumoImportacao r =
            esperar(BackupDao(banco).mesclar(pacote, AUTOR, QStringLiteral("e1"),
                                             QStringLiteral("h"), OrigemImportacao::wifi, false));

        const auto linha = ler<R>(banco, versaoImportada.id);
        ASSERT_TRUE(linha.has_value());
        const auto novosEventos = esperar(banco.executar([eventosAntes](Sqlite& db) {
            auto todos = selecionar<EventoAuditoria>(db, QStringLiteral("ORDER BY rowid"));
            return std::vector<EventoAuditoria>(todos.begin() + eventosAntes, todos.end());
        }));
        const auto cs = conflitos(banco);
        // True when both sides hold the record with different content, which is the condition for
        // a conflict in the reviewed kinds.
        const bool diferente = caso != Caso::igual && caso != Caso::ausente;

        // What stays in the table.
        if (caso == Caso::importadoDepois)
            EXPECT_EQ(*linha, versaoImportada);
        else
            EXPECT_EQ(*linha, original);

        // The counters: 12 records in the package, one per kind.
        switch (caso) {
        // ignorados counts records that are present with equal content. The package also carries
        // an audit event, which is not in the 12.
        case Caso::igual:
            EXPECT_EQ(r.ignorados, 12);
            EXPECT_EQ(r.conflitosResolvidos, 0);
            EXPECT_TRUE(r.inseridos.isEmpty());
            break;
        // Both directions give the same counters: the date settled one record and the other 11
        // were equal. No warning is needed, because there is a clear winner.
        case Caso::importadoDepois:
        case Caso::importadoAntes:
            EXPECT_EQ(r.ignorados, 11);
            EXPECT_EQ(r.conflitosResolvidos, 1);
            EXPECT_TRUE(r.pendentesRevisao.isEmpty());
            break;
        // A tie is in neither counter: 11 equal records, none resolved and one warning. The
        // warning names the kind and the first eight characters of the id.
        case Caso::mesmaHora:
            EXPECT_EQ(r.ignorados, 11);
            EXPECT_EQ(r.conflitosResolvidos, 0);
            ASSERT_EQ(r.pendentesRevisao.size(), 1);
            EXPECT_EQ(r.pendentesRevisao.front(),
                      E::rotulo +
                          QStringLiteral(": o mesmo registro tem conteúdos diferentes com a "
                                         "mesma data de alteração (") +
                          original.id.left(8) +
                          QStringLiteral("\u2026). Foi mantida a versão deste aparelho."));
            break;
        case Caso::ausente:
            // The package holds 13 records here: 12 equal to local ones and the added copy.
            EXPECT_EQ(r.ignorados, 12);
            EXPECT_EQ(r.inseridos, (QList<QPair<QString, qint64>>{{E::rotulo, 1}}));
            EXPECT_TRUE(ler<R>(banco, QStringLiteral("novo-") + original.id).has_value());
            break;
        }

        // Audit: one event per replaced field, by the importing user.
        if (caso == Caso::importadoDepois) {
            ASSERT_EQ(novosEventos.size(), 1u);
            EXPECT_EQ(novosEventos[0].entidade, E::entidade);
            EXPECT_EQ(novosEventos[0].entidadeId, original.id);
            EXPECT_EQ(novosEventos[0].campo, E::campo);
            EXPECT_EQ(novosEventos[0].autorId, AUTOR);
        } else {
            EXPECT_TRUE(novosEventos.empty());
        }

        // Conflicts: only for the four reviewed kinds, whichever side won.
        if (E::tipo && diferente) {
            ASSERT_EQ(cs.size(), 1);
            EXPECT_EQ(r.conflitosParaRever, 1);
            // The version that stays in the table and the one set aside. They swap just when the
            // import is later; on a tie, as with an older import, the local version stays in
            // force.
            const R& emVigor = caso == Caso::importadoDepois ? versaoImportada : original;
            const R& deLado = caso == Caso::importadoDepois ? original : versaoImportada;
            EXPECT_EQ(cs[0].tipo, *E::tipo);
            EXPECT_EQ(cs[0].entidadeId, original.id);
            // The check on tipo above is made at run time, so this body is compiled for kinds
            // without descricao too. The requires test drops the call for them at compile time.
            if constexpr (requires { E::descricao(emVigor); }) {
                EXPECT_EQ(cs[0].descricao, E::descricao(emVigor));
            }
            EXPECT_EQ(cs[0].versaoAtual, textoJson(emVigor));
            EXPECT_EQ(cs[0].versaoAlternativa, textoJson(deLado));
            EXPECT_EQ(cs[0].origem, OrigemImportacao::wifi);
            EXPECT_EQ(cs[0].status, StatusConflito::pendente);
            EXPECT_EQ(cs[0].criadoEm, P0 + std::chrono::hours(5));
            EXPECT_FALSE(cs[0].decididoEm.has_value());
        } else {
            EXPECT_TRUE(cs.isEmpty());
            EXPECT_EQ(r.conflitosParaRever, 0);
        }
    }
}

// ---- the whole merge -------------------------------------------------------------------

class Mesclagem : public BancoTeste {
protected:
    // Waits for the merge, so a refusal leaves here as an exception. Tests that need the message
    // of a refusal call dao.mesclar and keep the future. History is off by default, which lets a
    // package be merged again under the same hash.
    ResumoImportacao mesclar(const DadosBackup& d, bool historico = false,
                             const QString& hash = QStringLiteral("hash-1"),
                             OrigemImportacao origem = OrigemImportacao::arquivo) {
        return esperar(dao.mesclar(d, AUTOR, QStringLiteral("e1"), hash, origem, historico));
    }

    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    Relogio relogio{P0};
    BackupDao dao{banco};
};

TEST_F(Mesclagem, PacoteDeOutroLoteRecusadoSemTocarEmNada) {
    sql([](Sqlite& db) { gravar(db, pacoteCompleto()); });
    // Puts the hash on record. With history on, the package below then has two reasons to be
    // refused, another lot and a repeated hash, and its message shows that the lot is checked
    // first.
    mesclar(pacoteCompleto(), true, QStringLiteral("ja-importado"));
    const std::string antes = despejo(banco);

    DadosBackup outro = pacoteCompleto();
    outro.estacionamentoId = QStringLiteral("e2");
    // The lot is checked whether or not the import is to be recorded.
    for (bool historico : {true, false}) {
        auto f = dao.mesclar(outro, AUTOR, QStringLiteral("e1"), QStringLiteral("ja-importado"),
                             OrigemImportacao::arquivo, historico);
        EXPECT_EQ(
            mensagemDe(f),
            QStringLiteral("Este backup é de outro estacionamento e não pode ser importado aqui."));
    }
    EXPECT_EQ(despejo(banco), antes);
}

TEST_F(Mesclagem, MesmoPacoteDuasVezesComHistoricoRecusadoSemHistoricoTudoIgual) {
    const DadosBackup d = pacoteCompleto();
    mesclar(d, true);
    // Moves the clock away from the first import, so the 09:00 in the message cannot be the time
    // of the second attempt.
    relogio.avancar(std::chrono::hours(3));
    const std::string antes = despejo(banco);

    auto f = dao.mesclar(d, AUTOR, QStringLiteral("e1"), QStringLiteral("hash-1"),
                         OrigemImportacao::arquivo, true);
    // 12:00 UTC is 09:00 in São Paulo: the first import's local time.
    EXPECT_EQ(mensagemDe(f), QStringLiteral("Este backup já foi importado em 05/01/2026 09:00."));
    // The message alone does not show the exception's type. Waiting on the same finished future
    // raises the stored exception again.
    EXPECT_THROW(f.waitForFinished(), BackupJaImportadoException);
    EXPECT_EQ(despejo(banco), antes);

    // Without history the repeated hash is no obstacle. The 12 records are equal, so nothing
    // changes, and the history keeps its one row from the first import.
    const ResumoImportacao r = mesclar(d, false);
    EXPECT_TRUE(r.inseridos.isEmpty());
    EXPECT_EQ(r.ignorados, 12);
    EXPECT_EQ(r.conflitosResolvidos, 0);
    EXPECT_EQ(contar(QStringLiteral("backups_importacao")), 1);
}

TEST_F(Mesclagem, BancoVazioRecebeTudo) {
    DadosBackup d = pacoteCompleto();
    // A second spot makes one count differ from the others, so the summary has to count rows and
    // not kinds.
    d.vagas << vaga(QStringLiteral("g2"), QStringLiteral("A2"));
    const ResumoImportacao r = mesclar(d);
    const QList<QPair<QString, qint64>> esperado{
        {"Estacionamento", 1},
        {"Usuários", 1},
        {"Vagas", 2},
        {"Mensalistas", 1},
        {"Pagamentos de mensalidade", 1},
        {"Turnos", 1},
        {"Contagens", 1},
        {"Reservas", 1},
        {"Veículos", 1},
        {"Tabelas de preços", 1},
        {"Faixas de preço", 1},
        {"Movimentações", 1},
        {"Eventos de auditoria", 1},
    };
    // The order is compared too: the summary lists the kinds from the lot down to the audit
    // events.
    EXPECT_EQ(r.inseridos, esperado);
    // 14 rows went in, but audit events are left out of the total: the 12 kinds with a second spot
    // give 13.
    EXPECT_EQ(r.totalInseridos(), 13);
    EXPECT_EQ(r.ignorados, 0);
    EXPECT_EQ(r.conflitosResolvidos, 0);
    EXPECT_EQ(r.conflitosParaRever, 0);
    EXPECT_TRUE(r.pendentesRevisao.isEmpty());
    EXPECT_EQ(contar(QStringLiteral("conflitos_mesclagem")), 0);
    // Nothing audited for an insertion: only the package's own event.
    EXPECT_EQ(contar(QStringLiteral("eventos_auditoria")), 1);
    // Collecting the lot from the filled database gives back an equal package, so the merge lost
    // and altered nothing.
    EXPECT_EQ(esperar(dao.coletar(QStringLiteral("e1"))), d);
}

TEST_F(Mesclagem, ConflitoGuardadoUmaVezMesmoComOPacoteRepetido) {
    sql([](Sqlite& db) { gravar(db, pacoteCompleto()); });
    // Changed here later than on the other device.
    sql([](Sqlite& db) {
        auto v = vaga();
        v.identificador = QStringLiteral("A9");
        v.alteradoEm = P0 + minutes(10);
        substituir(db, v);
    });
    DadosBackup d = pacoteCompleto();
    // The other device changed a different field five minutes before the local change. The later
    // local version stays as a whole, and the other is kept for review.
    d.vagas[0].x = 99;
    d.vagas[0].alteradoEm = P0 + minutes(5);

    const ResumoImportacao r1 = mesclar(d);
    EXPECT_EQ(r1.conflitosResolvidos, 1);
    EXPECT_EQ(r1.conflitosParaRever, 1);
    const auto cs = conflitos(banco);
    ASSERT_EQ(cs.size(), 1);
    EXPECT_EQ(cs[0].descricao, QStringLiteral("Vaga A9"));
    EXPECT_EQ(ler<Vaga>(banco, QStringLiteral("g1"))->identificador, QStringLiteral("A9"));

    // The versions still differ, so the date settles them again and the count is 1. The conflict
    // is already stored, so nothing is added for review.
    const ResumoImportacao r2 = mesclar(d);
    EXPECT_EQ(r2.conflitosResolvidos, 1);
    EXPECT_EQ(r2.conflitosParaRever, 0);
    EXPECT_EQ(conflitos(banco).size(), 1);
}

TEST_F(Mesclagem, MesmaDataComValorDiferenteDaUmAvisoEGuardaAVersaoLocal) {
    // Long enough to show the shortening: the warning quotes just the first eight characters,
    // 0194a2b3.
    const QString id = QStringLiteral("0194a2b3-c4d5-7e6f-8a9b-0c1d2e3f4a5b");
    sql([&](Sqlite& db) {
        gravar(db, pacoteCompleto());
        auto m = movimentacao(id);
        m.valorCobrado = 1500;
        inserir(db, m);
    });
    // A package need not hold the other kinds: the lot's id and one movement are enough. The
    // vehicle and spot it refers to are already in the database.
    DadosBackup d;
    d.estacionamentoId = QStringLiteral("e1");
    auto m = movimentacao(id);
    m.valorCobrado = 1700;
    d.movimentacoes = {m};

    const ResumoImportacao r = mesclar(d);
    EXPECT_EQ(r.pendentesRevisao,
              QStringList{QStringLiteral(
                  "Movimentações: o mesmo registro tem conteúdos diferentes com a mesma data de "
                  "alteração (0194a2b3\u2026). Foi mantida a versão deste aparelho.")});
    EXPECT_EQ(r.ignorados, 0);
    EXPECT_EQ(r.conflitosResolvidos, 0);
    // The local charge stays at 1500. The package's 1700 is not lost, since the conflict stores it
    // as the alternative version.
    EXPECT_EQ(ler<Movimentacao>(banco, id)->valorCobrado, 1500);
    const auto cs = conflitos(banco);
    ASSERT_EQ(cs.size(), 1);
    EXPECT_EQ(cs[0].versaoAlternativa, textoJson(m));
}

TEST_F(Mesclagem, EntradasDuplicadasDaMesmaPlacaNaMesmaVaga) {
    // This device entered ABC1D23 at 09:08 local time; the other one entered
    // the same plate (its own vehicle row) in the same spot `depois` later.
    const struct {
        const char* nome;
        // Offset from the local entry; negative when the other device's entry came first. The
        // window is ten minutes on both sides with its ends included: 600 s warns and a
        // microsecond more does not.
        Duracao depois;
        bool mesmaVaga;
        QString placa;
        bool avisa;
        // Listed first in this spot, then again, changed later, where
        // `mesmaVaga` says.
        const char* vagaAntes = nullptr;
    } casos[] = {
        {"quatro minutos", minutes(4), true, "ABC1D23", true},
        {"exatamente 600 s", seconds(600), true, "ABC1D23", true},
        {"600 s e um milissegundo", seconds(600) + std::chrono::milliseconds(1), true, "ABC1D23",
         false},
        // Compared as instants: as stored texts, "…:00.000001Z" would sort
        // before the window's end "…:00.000Z".
        {"600 s e um microssegundo", seconds(600) + std::chrono::microseconds(1), true, "ABC1D23",
         false},
        {"onze minutos", minutes(11), true, "ABC1D23", false},
        {"quatro minutos antes", -minutes(4), true, "ABC1D23", true},
        {"exatamente 600 s antes", -seconds(600), true, "ABC1D23", true},
        {"600 s e um microssegundo antes", -seconds(600) - std::chrono::microseconds(1), true,
         "ABC1D23", false},
        {"outra vaga", minutes(4), false, "ABC1D23", false},
        {"outra placa", minutes(4), true, "ABC1D24", false},
        {"levada para a vaga na mesma mesclagem", minutes(4), true, "ABC1D23", true, "g1"},
        {"tirada da vaga na mesma mesclagem", minutes(4), false, "ABC1D23", false, "g3"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
        const Instante local = P0 + minutes(8);
        esperar(banco.executar([&](Sqlite& db) {
            gravar(db, pacoteCompleto());
            // A spot of its own, apart from the g1 used by the seed movement at 09:00. In the case
            // "outra vaga" the entry lands in g1 at 09:12, twelve minutes from that one and so
            // outside its window as well.
            inserir(db, vaga(QStringLiteral("g3"), QStringLiteral("A3")));
            inserir(db, movimentacao(QStringLiteral("m-local"), QStringLiteral("g3"),
                                     QStringLiteral("v1"), local));
        }));
        DadosBackup d;
        d.estacionamentoId = QStringLiteral("e1");
        // The other device registered the plate under its own vehicle id, so the pair can be found
        // by plate and not by vehicle.
        d.veiculos = {veiculo(QStringLiteral("v-outro"), caso.placa)};
        d.movimentacoes = {movimentacao(
            QStringLiteral("m-outro"), caso.mesmaVaga ? QStringLiteral("g3") : QStringLiteral("g1"),
            QStringLiteral("v-outro"), local + caso.depois)};
        if (caso.vagaAntes) {
            // Copied before alteradoEm moves, so this is the older version. Placed first, it is
            // inserted and then replaced by the later one. The warning must follow the final spot:
            // g1 then g3 warns, g3 then g1 does not.
            Movimentacao antes = d.movimentacoes.front();
            antes.vagaId = QString::fromLatin1(caso.vagaAntes);
            d.movimentacoes.front().alteradoEm = P0 + minutes(60);
            d.movimentacoes.prepend(antes);
        }
        const ResumoImportacao r = esperar(BackupDao(banco).mesclar(
            d, AUTOR, QStringLiteral("e1"), QString(), OrigemImportacao::wifi, false));
        if (caso.avisa) {
            // The warning carries the imported entry's local time and not the local entry's: four
            // minutes after 09:08 gives 09:12.
            const QString hora =
                (local + caso.depois).emFusoLocal().toString(QStringLiteral("dd/MM HH:mm"));
            EXPECT_EQ(r.pendentesRevisao,
                      QStringList{QStringLiteral("Possível entrada duplicada: ABC1D23 perto de ") +
                                  hora +
                                  QStringLiteral(". Nada foi apagado; confira no histórico.")});
        } else {
            EXPECT_TRUE(r.pendentesRevisao.isEmpty())
                << r.pendentesRevisao.join(u'\n').toStdString();
        }
        // The seed movement, the local entry and the imported one. A suspected duplicate is
        // reported but stays in the table, and an entry listed twice is one row.
        EXPECT_EQ(
            esperar(banco.executar([](Sqlite& db) { return selecionar<Movimentacao>(db).size(); })),
            3u);
    }
}

TEST_F(Mesclagem, DuplicataEntreDuasInseridasAvisadaUmaVezComAHoraDaPrimeira) {
    sql([](Sqlite& db) { gravar(db, pacoteCompleto()); });
    DadosBackup d;
    d.estacionamentoId = QStringLiteral("e1");
    // Two vehicle rows that share the default plate, as two devices would create them.
    d.veiculos = {veiculo(QStringLiteral("v2")), veiculo(QStringLiteral("v3"))};
    // The ids sort against the times: m-b entered at 09:12 and m-a at 09:15. The time in the
    // warning therefore cannot come from ordering by id.
    d.movimentacoes = {
        movimentacao(QStringLiteral("m-b"), QStringLiteral("g1"), QStringLiteral("v2"),
                     P0 + minutes(12)),
        movimentacao(QStringLiteral("m-a"), QStringLiteral("g1"), QStringLiteral("v3"),
                     P0 + minutes(15)),
    };
    const ResumoImportacao r = mesclar(d);
    // The local m1 (09:00) is 12 minutes before m-b: not a pair. m-b and m-a
    // are one pair, reported with m-b's time.
    EXPECT_EQ(r.pendentesRevisao,
              QStringList{QStringLiteral("Possível entrada duplicada: ABC1D23 perto de 05/01 "
                                         "09:12. Nada foi apagado; confira no histórico.")});
}

TEST_F(Mesclagem, VagasAvulsasRepetidasAvisadasEmTodaMesclagem) {
    // Two devices can each create a spot with this name under different ids. Both rows then
    // remain, since records are matched by id.
    auto avulsa = [](const QString& id) {
        Vaga v = vaga(id, QStringLiteral("AVULSO"));
        v.avulsa = true;
        return v;
    };
    sql([&](Sqlite& db) {
        gravar(db, pacoteCompleto());
        inserir(db, avulsa(QStringLiteral("g-av1")));
        // A removed spot does not count.
        Vaga removida = vaga(QStringLiteral("g-rem"), QStringLiteral("A1"));
        // Shares the name A1 with the seed spot g1. A1 is absent from the first warnings because
        // this one is marked as removed.
        removida.removida = true;
        inserir(db, removida);
    });
    DadosBackup d;
    d.estacionamentoId = QStringLiteral("e1");
    d.vagas = {avulsa(QStringLiteral("g-av2"))};
    const QString aviso =
        QStringLiteral("Vagas com o mesmo nome: AVULSO. Renomeie ou exclua na planta.");
    EXPECT_EQ(mesclar(d).pendentesRevisao, QStringList{aviso});
    // The second merge inserts nothing and still warns: the check reads the spots as they stand
    // after the merge and not just the new ones.
    EXPECT_EQ(mesclar(d).pendentesRevisao, QStringList{aviso});

    // Several names: sorted by code unit, after every other warning.
    sql([](Sqlite& db) { inserir(db, vaga(QStringLiteral("g-a1b"), QStringLiteral("A1"))); });
    const QString id = QStringLiteral("abcdef0123");
    sql([&](Sqlite& db) { inserir(db, movimentacao(id)); });
    DadosBackup empate = d;
    auto m = movimentacao(id);
    // Makes a tie with the movement inserted above, which yields a second kind of warning to order
    // against.
    m.valorCobrado = 1;
    empate.movimentacoes = {m};
    const auto avisos = mesclar(empate).pendentesRevisao;
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Movimentações: ")));
    EXPECT_EQ(avisos[1],
              QStringLiteral("Vagas com o mesmo nome: A1, AVULSO. Renomeie ou exclua na planta."));
}

TEST_F(Mesclagem, EventosSoSaoAcrescentados) {
    sql([](Sqlite& db) {
        gravar(db, pacoteCompleto());
        inserir(db, evento(QStringLiteral("ev-ja")));
    });
    DadosBackup d;
    d.estacionamentoId = QStringLiteral("e1");
    // Zero padding makes the ids sort like their numbers, from ev-0000 to ev-1000.
    for (int i = 0; i < 1001; ++i)
        d.eventosAuditoria << evento(QStringLiteral("ev-%1").arg(i, 4, 10, QLatin1Char('0')),
                                     P0 + seconds(i));
    // The id is already stored with another text. Events are matched by id alone, and the stored
    // text must survive, as the last check confirms.
    auto jaPresente = evento(QStringLiteral("ev-ja"));
    jaPresente.valorNovo = QStringLiteral("outro texto, nunca comparado");
    // A package that lists an event twice inserts it once.
    d.eventosAuditoria << jaPresente << evento(QStringLiteral("ev1")) << d.eventosAuditoria.front();

    const ResumoImportacao r = mesclar(d);
    EXPECT_EQ(r.inseridos, (QList<QPair<QString, qint64>>{{"Eventos de auditoria", 1001}}));
    // Audit events have their own line in the summary but count neither in the total nor among the
    // ignored records, even when some were already present.
    EXPECT_EQ(r.totalInseridos(), 0);
    EXPECT_EQ(r.ignorados, 0);
    // The 1001 new events plus ev1 and ev-ja, which were there before. The three extra entries in
    // the package add no row.
    EXPECT_EQ(contar(QStringLiteral("eventos_auditoria")), 1003);
    EXPECT_EQ(esperar(banco.executar([](Sqlite& db) {
                  return buscarPorId<EventoAuditoria>(db, QStringLiteral("ev-ja"))->valorNovo;
              })),
              QStringLiteral("A1"));
}

TEST_F(Mesclagem, HistoricoGuardaOResumoEOEventoDeImportacao) {
    sql([](Sqlite& db) { gravar(db, pacoteCompleto()); });
    DadosBackup d = pacoteCompleto();
    d.vagas << vaga(QStringLiteral("g2"), QStringLiteral("A2"));
    // One spot is new, one shift is changed later than here and the other 11 records are equal,
    // which gives the numbers in the import event's text.
    d.turnos[0].observacao = QStringLiteral("fechado");
    d.turnos[0].alteradoEm = P0 + minutes(1);
    const QString hash(64, u'a');

    const ResumoImportacao r = mesclar(d, true, hash, OrigemImportacao::wifi);
    const auto historico =
        esperar(banco.executar([](Sqlite& db) { return selecionar<BackupImportacao>(db); }));
    ASSERT_EQ(historico.size(), 1u);
    EXPECT_EQ(historico[0].hashArquivo, hash);
    EXPECT_EQ(historico[0].origem, OrigemImportacao::wifi);
    EXPECT_EQ(historico[0].importadoEm, P0);
    EXPECT_EQ(historico[0].autorId, AUTOR);
    // The history stores the summary as JSON, and reading it back must give the same summary the
    // caller received.
    EXPECT_EQ(ResumoImportacao::fromJson(Json::parse(historico[0].resumo.toStdString())), r);

    const auto evs = eventos();
    ASSERT_FALSE(evs.empty());
    // The import event is written after the events of the replaced fields, so it is the last by
    // rowid. Its entidadeId is the file's hash.
    const EventoAuditoria& ultimo = evs.back();
    EXPECT_EQ(ultimo.campo, QStringLiteral("importacao"));
    EXPECT_EQ(ultimo.entidade, QStringLiteral("backup"));
    EXPECT_EQ(ultimo.entidadeId, hash);
    EXPECT_EQ(ultimo.autorId, AUTOR);
    EXPECT_EQ(ultimo.valorAnterior, std::nullopt);
    EXPECT_EQ(ultimo.valorNovo, QStringLiteral("Wi-Fi: 1 novos, 11 iguais, 1 conflitos"));
}

TEST_F(Mesclagem, FalhaNoMeioDesfazTudo) {
    sql([](Sqlite& db) { gravar(db, pacoteCompleto()); });
    const std::string antes = despejo(banco);

    // A movement naming a vehicle neither side has (foreign key), after
    // records that were already written.
    DadosBackup semVeiculo = pacoteCompleto();
    semVeiculo.vagas << vaga(QStringLiteral("g2"), QStringLiteral("A2"));
    semVeiculo.movimentacoes << movimentacao(QStringLiteral("m2"), QStringLiteral("g2"),
                                             QStringLiteral("v-nenhum"));
    // The snapshot covers the spot g2 and the history as well, so the merge has to undo records it
    // had written before the movement failed.
    EXPECT_THROW(mesclar(semVeiculo, true), ErroBancoDados);
    EXPECT_EQ(despejo(banco), antes);

    // A text too long for its column.
    DadosBackup longo = pacoteCompleto();
    longo.usuarios << usuario(QStringLiteral("u2"));
    // The name breaks a rule on the record and raises ErroIntegridade, where the missing vehicle
    // was a database error. The valid user u2 must disappear with it.
    longo.vagas << vaga(QStringLiteral("g2"), QStringLiteral("NOME-LONGO-DEMAIS"));
    EXPECT_THROW(mesclar(longo, true), ErroIntegridade);
    EXPECT_EQ(despejo(banco), antes);
}

TEST_F(Mesclagem, UmSoAnuncioDeTabelasAoConfirmar) {
    QList<QSet<QString>> anuncios;
    // No table is named in the set, and the listener still hears of the tables checked below. What
    // it collects is one set of table names for each announcement.
    auto ouvinte = banco.conexao().observarTabelas(
        &contexto, {}, [&](const QSet<QString>& t) { anuncios.append(t); });
    mesclar(pacoteCompleto(), true);
    ASSERT_TRUE(aguardar([&] { return !anuncios.isEmpty(); }));
    // Lets announcements still on their way arrive before counting; otherwise a second one could
    // come after the check and go unnoticed.
    drenar();
    ASSERT_EQ(anuncios.size(), 1);
    for (const char* t : {"estacionamentos", "vagas", "movimentacoes", "eventos_auditoria",
                          "backups_importacao", "reservas_vaga"})
        EXPECT_TRUE(anuncios[0].contains(QString::fromLatin1(t))) << t;
}

// The statements are prepared once and reused record after record: a
// package ten times larger leaves as many prepared statements behind.
TEST_F(Mesclagem, DeclaracoesPreparadasReusadasEntreRegistros) {
    // Counts the statements that exist on the connection. sqlite3_next_stmt starts at the first
    // one when given a null pointer, and returns null after the last.
    auto preparadas = [](const AppDatabase& b) {
        return esperar(b.executar([](Sqlite& db) {
            int n = 0;
            for (sqlite3_stmt* s = sqlite3_next_stmt(db.bruto(), nullptr); s;
                 s = sqlite3_next_stmt(db.bruto(), s))
                ++n;
            return n;
        }));
    };
    // Builds a package of adjustable size. Entries are 30 minutes apart and have different plates,
    // so the duplicate check yields no warnings that grow with the size.
    auto pacoteCom = [](int movimentos) {
        DadosBackup d = pacoteCompleto();
        for (int i = 0; i < movimentos; ++i) {
            const QString n = QString::number(i);
            d.veiculos << veiculo(QStringLiteral("v-") + n,
                                  QStringLiteral("BCD%1").arg(i, 4, 10, QLatin1Char('0')));
            d.movimentacoes << movimentacao(QStringLiteral("m-") + n, QStringLiteral("g1"),
                                            QStringLiteral("v-") + n, P0 + minutes(30 * (i + 1)));
            d.eventosAuditoria << evento(QStringLiteral("ev-") + n);
        }
        return d;
    };
    QList<int> contagens;
    for (int movimentos : {20, 200}) {
        AppDatabase b{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
        const DadosBackup d = pacoteCom(movimentos);
        esperar(BackupDao(b).mesclar(d, AUTOR, QStringLiteral("e1"), QStringLiteral("h"),
                                     OrigemImportacao::arquivo, true));
        // The first merge inserts the records and this one finds them present, so both paths are
        // covered. Another hash is needed, because history is on and a repeated one would be
        // refused.
        esperar(BackupDao(b).mesclar(d, AUTOR, QStringLiteral("e1"), QStringLiteral("h2"),
                                     OrigemImportacao::arquivo, true));
        contagens << preparadas(b);
    }
    // With a statement prepared per record, the run with 200 movements would leave far more behind
    // than the run with 20.
    EXPECT_EQ(contagens[0], contagens[1]);
}

// ---- a load into empty tables ------------------------------------------------------------

// The indexes of every table as SQLite weighs them (its list order) with
// their definitions.
std::string indicesDe(const AppDatabase& b) {
    return esperar(b.executar([](Sqlite& db) {
        std::string texto;
        for (const auto* tabela : esquema::tabelas()) {
            // The left join keeps an index even without a matching schema row. Indexes that SQLite
            // makes for a key have no SQL of their own, so their name is what identifies them.
            // Ordering by seq makes a rebuild in a different order visible.
            db.percorrer(
                QStringLiteral("SELECT \"il\".\"name\", \"s\".\"sql\" FROM "
                               "pragma_index_list(?) AS \"il\" LEFT JOIN \"sqlite_schema\" "
                               "AS \"s\" ON \"s\".\"name\" = \"il\".\"name\" ORDER BY "
                               "\"il\".\"seq\""),
                {tabela->nomeSql}, [&](const Cursor& c) {
                    texto += c.texto(0).toStdString() + " " + c.texto(1).toStdString() + "\n";
                });
        }
        return texto;
    }));
}

// A package of entries in two spots, some of them the same plate within the
// duplicate window, a movement and an event listed twice, events of several
// entities.
DadosBackup pacoteParaCarga() {
    DadosBackup d = pacoteCompleto();
    d.vagas << vaga(QStringLiteral("g2"), QStringLiteral("A2"));
    for (int i = 0; i < 60; ++i) {
        const QString n = QString::number(i);
        // Plates repeat every four entries and spots every two, so entries i and i + 4 share both.
        // Entries 0 and 4 are both BCD0000 in g2, four minutes apart and therefore a possible
        // duplicate.
        d.veiculos << veiculo(QStringLiteral("v-") + n,
                              QStringLiteral("BCD%1").arg(i % 4, 4, 10, QLatin1Char('0')));
        Movimentacao m = movimentacao(QStringLiteral("m-") + n,
                                      i % 2 ? QStringLiteral("g1") : QStringLiteral("g2"),
                                      QStringLiteral("v-") + n, P0 + minutes(i));
        // One entry in three has already left, after 40 minutes and with a charge, so the rows
        // loaded are a mix of open and closed movements.
        if (i % 3 == 0) {
            m.saidaInformadaEm = m.saidaRegistradaEm = P0 + minutes(i + 40);
            m.valorCobrado = 1500;
        }
        d.movimentacoes << m;
        d.eventosAuditoria << evento(QStringLiteral("ev-") + n, P0 + minutes(i));
    }
    // Index 0 is the record from pacoteCompleto(), so this repeats m-4, and the next line repeats
    // ev-6.
    d.movimentacoes << d.movimentacoes[5];
    d.eventosAuditoria << d.eventosAuditoria[7];
    // Records listed again: the same (left alone) and changed at the same
    // instant (this device's version kept, with a warning). (One changed
    // later would write its audit events before the events' list comes.)
    d.mensalistas << d.mensalistas[0];
    // This is v-1 with another plate and an unchanged alteradoEm. The version listed first must
    // stay, so QRS1T24 may not appear in the result.
    Veiculo empate = d.veiculos[2];
    empate.placa = QStringLiteral("QRS1T24");
    d.veiculos << empate;
    return d;
}

// Into empty tables the merge builds the movements' and the events'
// secondary indexes after their rows and inserts records without looking
// them up first: the same rows, the same summary, the same indexes in the
// same order as a merge that looks up every record and writes every index
// row by row, records listed twice included; a failure halfway leaves the
// file, indexes too, as it was.
TEST_F(Mesclagem, CargaEmTabelasVaziasIgualAMesclagemLinhaALinha) {
    const DadosBackup d = pacoteParaCarga();
    // The fixture's own database is still empty here. It serves as the reference for the index
    // list and later as the target of the failing merge.
    const std::string indicesAntes = indicesDe(banco);
    std::string conteudo[2], indices[2];
    ResumoImportacao resumos[2];
    // The run without the bulk load comes first and fills index 0 of the arrays, the reference for
    // the other run.
    for (const bool carga : {false, true}) {
        AppDatabase b{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
        BackupDao dao(b);
        // Both databases start out empty, so this switch is what makes the two runs take different
        // paths.
        dao.definirCargaEmTabelaVazia(carga);
        int indicesAdiados = 0;
        esperar(b.executar([&](Sqlite& db) {
            // The observer sees the SQL text of the statements. A true comparison adds 1, so the
            // sum is the number of indexes dropped to be built later.
            db.definirObservador([&](const QString& sql, const Parametros&) {
                indicesAdiados += sql.startsWith(QStringLiteral("DROP INDEX"));
            });
        }));
        resumos[carga] = esperar(
            dao.mesclar(d, AUTOR, QStringLiteral("e1"), QString(), OrigemImportacao::wifi, false));
        // Removed in time: the observer refers to indicesAdiados, which is destroyed before b
        // because it was declared after it.
        esperar(b.executar([](Sqlite& db) { db.definirObservador({}); }));
        // Both tables' indexes but the unique ones (the primary keys').
        const qint64 secundarios = esperar(b.executar([](Sqlite& db) {
            return db
                .consultarUm(QStringLiteral(
                    "SELECT count(*) AS n FROM sqlite_schema WHERE type = 'index' AND tbl_name IN "
                    "('movimentacoes', 'eventos_auditoria') AND sql LIKE 'CREATE INDEX %'"))
                ->inteiro(QStringLiteral("n"))
                .value_or(0);
        }));
        // Guards the next check. If the query matched no index, 0 dropped of 0 would pass without
        // showing anything.
        EXPECT_GE(secundarios, 11);
        // The bulk load drops each secondary index once, and the row-by-row run drops none.
        EXPECT_EQ(indicesAdiados, carga ? secundarios : 0);
        conteudo[carga] = despejo(b);
        indices[carga] = indicesDe(b);
        // SQLite compares the indexes with their rows here, which the snapshot cannot show, since
        // it reads just the tables.
        EXPECT_EQ(esperar(b.executar([](Sqlite& db) {
                      return db.consultarUm(QStringLiteral("PRAGMA integrity_check"))
                          ->texto(QStringLiteral("integrity_check"))
                          .value_or(QString());
                  })),
                  QStringLiteral("ok"));
    }
    EXPECT_EQ(conteudo[1], conteudo[0]);
    // Both runs must end with the index list of an untouched database, in definitions and in
    // order.
    EXPECT_EQ(indices[0], indicesAntes);
    EXPECT_EQ(indices[1], indicesAntes);
    // The JSON text covers counts and warnings together, including the order of the warnings.
    EXPECT_EQ(resumos[1].toJsonTexto(), resumos[0].toJsonTexto());
    EXPECT_FALSE(resumos[1].pendentesRevisao.isEmpty()); // duplicates were found
    EXPECT_EQ(resumos[1].ignorados, 2); // the movement and the customer listed twice
    EXPECT_EQ(conteudo[1].find("QRS1T24"), std::string::npos);
    EXPECT_TRUE(resumos[1].pendentesRevisao.filter(QStringLiteral("Veículos:")).size() == 1);

    // A movement naming a vehicle nobody has, after rows already loaded.
    DadosBackup falha = d;
    falha.movimentacoes << movimentacao(QStringLiteral("m-zz"), QStringLiteral("g1"),
                                        QStringLiteral("v-nenhum"));
    const std::string vazio = despejo(banco);
    EXPECT_THROW(mesclar(falha, true), ErroBancoDados);
    EXPECT_EQ(despejo(banco), vazio);
    // In SQLite dropping an index is part of the transaction, so rolling back restores the dropped
    // indexes along with the rows.
    EXPECT_EQ(indicesDe(banco), indicesAntes);
    // And the next merge into the same file loads as the first would have,
    // leaving the connection's page cache and sorting threads as they were.
    const auto pragma = [&](const char* nome) {
        // Reads a connection setting in its raw form. The values are taken after the failed merge
        // and compared again after the successful one.
        return sql([nome](Sqlite& db) {
            return db.consultarUm(QStringLiteral("PRAGMA ") + QString::fromLatin1(nome))
                ->valores()
                .at(0);
        });
    };
    const ValorSql cacheAntes = pragma("cache_size");
    const ValorSql threadsAntes = pragma("threads");
    mesclar(d);
    // The earlier runs named another origin, which does not show in the snapshot: with history off
    // and no reviewed conflict in this package, no row records it.
    EXPECT_EQ(despejo(banco), conteudo[1]);
    EXPECT_EQ(indicesDe(banco), indicesAntes);
    EXPECT_EQ(pragma("cache_size"), cacheAntes);
    EXPECT_EQ(pragma("threads"), threadsAntes);
}

// Into a file without movements the load goes through the rollback journal
// instead of the WAL: the same rows, indexes and summary as the merge that
// looks up every record; a failure halfway leaves the file as it was; the
// file is in WAL again after either, with no journal left beside it, and
// opens again with what was committed.
TEST_F(Mesclagem, CargaEmArquivoVazioPeloDiarioDeReversao) {
    const DadosBackup d = pacoteParaCarga();
    std::string esperado;
    ResumoImportacao resumoEsperado;
    {
        AppDatabase b{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
        BackupDao dao(b);
        // The expected result comes from the row-by-row path in a separate in-memory database, so
        // it owes nothing to the load under test.
        dao.definirCargaEmTabelaVazia(false);
        resumoEsperado = esperar(
            dao.mesclar(d, AUTOR, QStringLiteral("e1"), QString(), OrigemImportacao::wifi, false));
        esperado = despejo(b);
    }
    const std::string indicesAntes = indicesDe(banco);

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("db.sqlite"));
    const auto modo = [](const AppDatabase& b) {
        return esperar(b.executar([](Sqlite& db) {
            return db.consultarUm(QStringLiteral("PRAGMA journal_mode"))
                ->texto(QStringLiteral("journal_mode"))
                .value_or(QString());
        }));
    };
    {
        AppDatabase b{AppDatabase::abrirConexao(caminho)};
        BackupDao dao(b);
        QStringList modos;
        esperar(b.executar([&](Sqlite& db) {
            // The text includes the equals sign, so changes of mode are recorded while the reads
            // made by modo() are not.
            db.definirObservador([&](const QString& sql, const Parametros&) {
                if (sql.startsWith(QStringLiteral("PRAGMA journal_mode =")))
                    modos << sql;
            });
        }));
        const std::string vazio = despejo(b);
        DadosBackup falha = d;
        falha.movimentacoes << movimentacao(QStringLiteral("m-zz"), QStringLiteral("g1"),
                                            QStringLiteral("v-nenhum"));
        // The failing merge comes first on this connection, so the successful one also shows that
        // the failure left it usable.
        EXPECT_THROW(esperar(dao.mesclar(falha, AUTOR, QStringLiteral("e1"), QString(),
                                         OrigemImportacao::wifi, false)),
                     ErroBancoDados);
        EXPECT_EQ(despejo(b), vazio);
        EXPECT_EQ(modo(b), QStringLiteral("wal"));
        // SQLite treats a leftover journal as an interrupted transaction and may roll the database
        // back when the file is next opened.
        EXPECT_FALSE(QFile::exists(caminho + QStringLiteral("-journal")));

        const ResumoImportacao resumo = esperar(
            dao.mesclar(d, AUTOR, QStringLiteral("e1"), QString(), OrigemImportacao::wifi, false));
        esperar(b.executar([](Sqlite& db) { db.definirObservador({}); }));
        // One pair per merge: away from WAL and back for the failed one, then the same for the
        // successful one.
        EXPECT_EQ(modos, QStringList({QStringLiteral("PRAGMA journal_mode = DELETE"),
                                      QStringLiteral("PRAGMA journal_mode = WAL"),
                                      QStringLiteral("PRAGMA journal_mode = DELETE"),
                                      QStringLiteral("PRAGMA journal_mode = WAL")}));
        EXPECT_EQ(resumo.toJsonTexto(), resumoEsperado.toJsonTexto());
        EXPECT_EQ(despejo(b), esperado);
        EXPECT_EQ(indicesDe(b), indicesAntes);
        EXPECT_EQ(modo(b), QStringLiteral("wal"));
        EXPECT_FALSE(QFile::exists(caminho + QStringLiteral("-journal")));

        // A file that already has movements is merged through the WAL.
        modos.clear();
        esperar(b.executar([&](Sqlite& db) {
            db.definirObservador([&](const QString& sql, const Parametros&) {
                if (sql.startsWith(QStringLiteral("PRAGMA journal_mode")))
                    modos << sql;
            });
        }));
        esperar(
            dao.mesclar(d, AUTOR, QStringLiteral("e1"), QString(), OrigemImportacao::wifi, false));
        esperar(b.executar([](Sqlite& db) { db.definirObservador({}); }));
        EXPECT_EQ(modos, QStringList());
    }
    // The block above has closed the first connection, so this one reads what is in the file. The
    // last merge brought nothing new, which is why the expected content is still the same.
    AppDatabase reaberto{AppDatabase::abrirConexao(caminho)};
    EXPECT_EQ(despejo(reaberto), esperado);
    EXPECT_EQ(modo(reaberto), QStringLiteral("wal"));
}

// ---- two devices -------------------------------------------------------------------------

class DoisAparelhos : public ::testing::Test {
protected:
    DadosBackup coletar(const AppDatabase& b) {
        return esperar(BackupDao(b).coletar(QStringLiteral("e1")));
    }
    // A one-way transfer: the second database is collected and merged into the first. History is
    // off, so equal packages can be received repeatedly, and no import event is added that would
    // make the two sides differ.
    ResumoImportacao receber(const AppDatabase& destino, const AppDatabase& origem) {
        const DadosBackup d = coletar(origem);
        return esperar(BackupDao(destino).mesclar(d, AUTOR, QStringLiteral("e1"), hashDe(d),
                                                  OrigemImportacao::wifi, false));
    }

    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    // An hour after P0, so edits made in the test are later than the seed records and win over
    // them.
    Relogio relogio{P0 + std::chrono::hours(1)};
    // Two separate in-memory databases stand for the two devices; packages are the one path
    // between them.
    AppDatabase a{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    AppDatabase b{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
};

TEST_F(DoisAparelhos, IdaEVoltaDaOMesmoHashEDepoisDeMudancasConvergem) {
    DadosBackup inicial = pacoteCompleto();
    // g2 will be changed in A and g0 in B, while g1 stays as it is.
    inicial.vagas << vaga(QStringLiteral("g2"), QStringLiteral("A2"))
                  << vaga(QStringLiteral("g0"), QStringLiteral("A0"));
    esperar(a.executar([&](Sqlite& db) { gravar(db, inicial); }));

    receber(b, a);
    EXPECT_EQ(hashDe(coletar(b)), hashDe(coletar(a)));

    // A change on each side, written as the app writes them (new alteradoEm,
    // author and audit events), then exchanged both ways.
    relogio.avancar(minutes(5));
    // A transaction, so the changed row and its audit event are committed together. The old
    // version is kept in v because registrarDiferencas works out the event from the two versions.
    esperar(a.transacao([&](Sqlite& db) {
        auto v = *buscarPorId<Vaga>(db, QStringLiteral("g2"));
        auto nova = v;
        nova.identificador = QStringLiteral("B2");
        nova.alteradoEm = agoraUtc();
        substituir(db, nova);
        a.auditoriaDao().registrarDiferencas(db, v, AUTOR, nova, EntidadeAuditada::vaga, v.id);
    }));
    relogio.avancar(minutes(1));
    // B changes a different spot, a minute later. Each spot then has just one changed side, and
    // its later date decides in both directions.
    esperar(b.transacao([&](Sqlite& db) {
        auto v = *buscarPorId<Vaga>(db, QStringLiteral("g0"));
        auto nova = v;
        nova.identificador = QStringLiteral("B0");
        nova.alteradoEm = agoraUtc();
        substituir(db, nova);
        b.auditoriaDao().registrarDiferencas(db, v, AUTOR, nova, EntidadeAuditada::vaga, v.id);
        // The vehicle goes in before the movement that refers to it, as the foreign key requires.
        inserir(db, veiculo(QStringLiteral("v7"), QStringLiteral("QWE4R56")));
        inserir(db, movimentacao(QStringLiteral("m7"), QStringLiteral("g0"), QStringLiteral("v7"),
                                 agoraUtc()));
        b.auditoriaDao().registrarCriacao(db, EntidadeAuditada::movimentacao, QStringLiteral("m7"),
                                          AUTOR, QStringLiteral("QWE4R56"));
    }));

    relogio.avancar(minutes(1));
    const ResumoImportacao emB = receber(b, a);
    // Both spots differ between the sides, and a kept local version counts as resolved just like a
    // replaced one.
    EXPECT_EQ(emB.conflitosResolvidos, 2); // g2 taken from A, g0 kept
    const ResumoImportacao emA = receber(a, b);
    // g2 is already equal by now, so g0 is the one difference left. The movement that B entered
    // comes along as an insertion.
    EXPECT_EQ(emA.conflitosResolvidos, 1); // g0 taken from B
    EXPECT_EQ(emA.inseridosDe(QStringLiteral("Movimentações")), 1);
    // B's event about g2 reached A in this last transfer, so A is ahead by one event, its own
    // about g0.
    EXPECT_NE(hashDe(coletar(a)), hashDe(coletar(b)));
    // A's merge audited the spot it replaced; that event reaches B with the
    // next exchange, and nothing is replaced any more.
    const ResumoImportacao deNovoEmB = receber(b, a);
    EXPECT_EQ(deNovoEmB.conflitosResolvidos, 0);
    EXPECT_EQ(deNovoEmB.inseridos,
              (QList<QPair<QString, qint64>>{{BackupDao::rotuloEventos(), 1}}));
    EXPECT_EQ(hashDe(coletar(a)), hashDe(coletar(b)));
    EXPECT_EQ(coletar(a), coletar(b));
    EXPECT_EQ(coletar(a).vagas.size(), 3);

    // Nothing new either way once converged.
    const ResumoImportacao nada = receber(a, b);
    EXPECT_EQ(nada.totalInseridos(), 0);
    EXPECT_EQ(nada.inseridosDe(BackupDao::rotuloEventos()), 0);
    EXPECT_EQ(nada.conflitosResolvidos, 0);
}

} // namespace
} // namespace vallora
