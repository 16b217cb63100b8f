// Rows read straight from the statement (by position, texts from SQLite's
// UTF-8) give exactly what the reading by column name of a whole row, with
// every text taken through SQLite's own UTF-16, always gave: the same record,
// or the same failure with the same message, for every odd value a file can
// hold.

#include "database/escrita.h"
#include "database/impressao_registros.h"
#include "database/tables/tabelas.h"
#include "domain/impressao.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vallora {
namespace {

// A row as the reading by name had it: every value through the UTF-16
// interface, columns looked up by name.
Linha linhaComoAntes(sqlite3_stmt* s) {
    // Pairs in a vector keep the statement's column order; the lookup by name comes later, in the
    // row linhaDe builds.
    std::vector<std::pair<QString, ValorSql>> colunas;
    for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const QString nome =
            QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(s, i)));
        ValorSql v;
        // The type is asked before any value is fetched, because after SQLite converts a value the
        // type it reports is no longer defined.
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER:
            v = qint64(sqlite3_column_int64(s, i));
            break;
        case SQLITE_FLOAT:
            v = sqlite3_column_double(s, i);
            break;
        case SQLITE_TEXT: {
            // The text is fetched first and its size second: the first call makes the UTF-16 form
            // and the second measures it. The size is in bytes, so it is halved; 'A', NUL, 'B'
            // gives 6 bytes and 3 characters, and the explicit length keeps the NUL from ending
            // the text.
            const auto* p = static_cast<const QChar*>(sqlite3_column_text16(s, i));
            v = QString(p, sqlite3_column_bytes16(s, i) / 2);
            break;
        }
        case SQLITE_BLOB:
            // This constructor copies the bytes, which matters because SQLite's pointer dies when
            // the statement is stepped or finalized.
            v = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)),
                           sqlite3_column_bytes(s, i));
            break;
        // NULL becomes the empty alternative, distinct from an empty text or a zero.
        default:
            v = std::monostate{};
        }
        colunas.emplace_back(nome, std::move(v));
    }
    return linhaDe(std::move(colunas));
}

// The record or the failure's message, as text.
template <typename F> std::string resultado(F&& ler) {
    // Turning records and reading failures into one type lets a single comparison cover both. Just
    // ErroLeitura is caught; a different exception type on either path fails the test.
    try {
        return ler().toString().toStdString();
    } catch (const ErroLeitura& e) {
        return "falha: " + e.mensagem().toStdString();
    }
}

// Holds an in-memory database for each test. The usual order is umaLinha, which rebuilds the
// record's table with one row, then comparar, which reads that row both ways and compares the
// results as text.
class LeituraPorPosicao : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so tables made in one test never reach the
    // next.
    void SetUp() override { db = Sqlite::abrir(QStringLiteral(":memory:")); }

    // A table with the record's columns and no types or checks, so that it
    // can hold anything, with one row of the given SQL literals.
    template <RegistroTabela R> void umaLinha(const std::vector<std::string>& literais) {
        // The table name comes from the record's description, so a second call for the same record
        // must drop the table of the previous case first.
        const auto& d = descricaoDe<R>();
        db->executar(QStringLiteral("DROP TABLE IF EXISTS %1").arg(entreAspas(d.nomeSql)));
        QStringList colunas;
        // Columns follow the description's order, and the INSERT names none, so the literals must
        // come in that same order and number.
        for (const auto& c : d.colunas)
            colunas << entreAspas(c.nomeSql);
        // A column declared without a type has no conversion to apply in SQLite: '11.5' stays text
        // and 42 stays an integer, which is what lets a case put a value of the wrong kind before
        // the reader.
        db->executar(QStringLiteral("CREATE TABLE %1 (%2)")
                         .arg(entreAspas(d.nomeSql), colunas.join(QStringLiteral(", "))));
        // Literals are pasted into the statement as SQL, not bound, so expressions such as
        // CAST(x'c0af' AS TEXT) or char(0) are evaluated by SQLite.
        QStringList valores;
        for (const auto& l : literais)
            valores << QString::fromStdString(l);
        db->executar(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                         .arg(entreAspas(d.nomeSql), valores.join(QStringLiteral(", "))));
    }

    // An ASSERT here leaves this method alone, not the test, so the caller's loop goes on to its
    // next case.
    template <RegistroTabela R> void comparar(const std::string& caso, const QString& sql) {
        const std::string agora = resultado([&] {
            std::vector<R> r;
            paraCadaRegistro<R>(*db, sql, {}, [&](R&& lido) { r.push_back(std::move(lido)); });
            // A row count other than one becomes a failure text, which then shows up in the
            // comparison; without this, front() on an empty vector would be undefined.
            if (r.size() != 1)
                throw ErroLeitura(QStringLiteral("linhas: %1").arg(r.size()));
            return r.front();
        });
        // The same statement runs again on the raw handle, bypassing Cursor, so the expected side
        // shares no column-fetching code with the reading under test.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare16_v2(db->bruto(), sql.utf16(), -1, &s, nullptr);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW) << caso;
        // The row is copied in full before the statement is finalized, and the record is built
        // from that copy afterwards.
        const Linha antes = linhaComoAntes(s);
        sqlite3_finalize(s);
        EXPECT_EQ(agora, resultado([&] { return registroDeLinha<R>(antes); })) << caso;
    }

    std::unique_ptr<Sqlite> db;
};

TEST_F(LeituraPorPosicao, VagaComCadaValorEstranhoComoAntes) {
    // id, criado_em, alterado_em, autor_id, estacionamento_id, identificador,
    // tipo, x, y, largura, altura, rotacao, bloqueada, categoria, removida,
    // avulsa
    const std::vector<std::string> base = {"'g1'",
                                           "'2026-01-05T13:45:07.120Z'",
                                           "'2026-01-05T13:45:07.120500Z'",
                                           "'u1'",
                                           "'e1'",
                                           "'A1'",
                                           "'carro'",
                                           "10.5",
                                           "20",
                                           "60",
                                           "120",
                                           "0.0",
                                           "0",
                                           "'comum'",
                                           "0",
                                           "1"};
    // One odd value: nome labels a failure, coluna is the zero-based position in base, and literal
    // is SQL source, so a text carries its own quotes.
    struct Caso {
        const char* nome;
        int coluna;
        std::string literal;
    };
    // The first case leaves the base row as it is, to show that it reads well. Among the malformed
    // texts, f4908080 would be U+110000, one past the last code point, and e282 is a three-byte
    // sequence missing its last byte. The integer 1767620707120 is the same instant as the base
    // text in milliseconds, so that case differs from the base in storage kind alone.
    const Caso casos[] = {
        {"tudo certo", 0, "'g1'"},
        {"acentos", 5, "'Vaga Ú1'"},
        {"emoji", 5, "'🚗'"},
        {"marca de ordem de bytes no início", 5, "char(65279) || 'A1'"},
        {"UTF-8 inválido", 5, "CAST(x'41eda080' AS TEXT)"},
        {"sequência cortada", 5, "CAST(x'41e282' AS TEXT)"},
        {"forma longa", 5, "CAST(x'c0af' AS TEXT)"},
        {"acima de U+10FFFF", 5, "CAST(x'f4908080' AS TEXT)"},
        {"NUL no meio", 5, "'A' || char(0) || 'B'"},
        {"inteiro num texto", 5, "42"},
        {"real num texto", 5, "4.25"},
        {"blob num texto", 5, "x'4142'"},
        {"nulo num texto obrigatório", 5, "NULL"},
        {"data local com fuso", 1, "'2026-01-05T10:45:07.120 -03:00'"},
        {"data sem Z", 1, "'2026-01-05T13:45:07.120'"},
        {"data com espaço", 1, "'2026-01-05 13:45:07'"},
        {"data inexistente", 1, "'2026-02-30T00:00:00.000Z'"},
        {"data não ISO", 1, "'ontem'"},
        {"data com acento", 1, "'2026-01-05T13:45:07.120Zé'"},
        {"data longa demais", 1, "'2026-01-05T13:45:07." + std::string(80, '1') + "Z'"},
        {"data como inteiro", 1, "1767620707120"},
        {"data nula", 1, "NULL"},
        {"membro desconhecido", 6, "'caminhão'"},
        {"membro em maiúsculas", 6, "'Carro'"},
        {"membro como número", 6, "3"},
        {"real como inteiro", 7, "11"},
        {"real como texto", 7, "'11.5'"},
        {"booleano 2", 12, "2"},
        {"booleano real", 12, "0.5"},
        {"booleano texto", 12, "'sim'"},
        {"booleano nulo", 12, "NULL"},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case, so exactly one column departs from the base row.
        auto linha = base;
        linha[size_t(c.coluna)] = c.literal;
        umaLinha<Vaga>(linha);
        comparar<Vaga>(c.nome, QStringLiteral("SELECT * FROM \"vagas\" "));
    }
}

TEST_F(LeituraPorPosicao, MovimentacaoComNulosInteirosEColunasFaltandoComoAntes) {
    // An open movement: the exit instants, the charge, the price table and the exit author are
    // NULL, at positions 9 to 12 and 15.
    const std::vector<std::string> base = {"'m1'",
                                           "'2026-01-05T13:45:07.120Z'",
                                           "'2026-01-05T13:45:07.120Z'",
                                           "'u1'",
                                           "'e1'",
                                           "'g1'",
                                           "'v1'",
                                           "'2026-01-05T13:45:07.120Z'",
                                           "'2026-01-05T13:45:07.125Z'",
                                           "NULL",
                                           "NULL",
                                           "NULL",
                                           "NULL",
                                           "'manual'",
                                           "'u1'",
                                           "NULL",
                                           "'prata'"};
    struct Caso {
        const char* nome;
        int coluna;
        std::string literal;
    };
    // Nullable columns now get values: an integer, a real and a text in the charge, the largest
    // qint64, and a number where an id text belongs. What each should give is not written here;
    // the reading by name decides.
    const Caso casos[] = {
        {"aberta", 0, "'m1'"},
        {"valor inteiro", 11, "1250"},
        {"valor real", 11, "1250.9"},
        {"valor texto", 11, "'1250'"},
        {"valor enorme", 11, "9223372036854775807"},
        {"saída com microssegundos", 10, "'2026-01-05T13:45:07.000001Z'"},
        {"cor nula", 16, "NULL"},
        {"cor desconhecida", 16, "'rosa'"},
        {"tabela como número", 12, "7"},
    };
    for (const Caso& c : casos) {
        auto linha = base;
        linha[size_t(c.coluna)] = c.literal;
        umaLinha<Movimentacao>(linha);
        comparar<Movimentacao>(c.nome, QStringLiteral("SELECT * FROM \"movimentacoes\" "));
    }
    // A column the statement lacks, and the record read under a prefix.
    umaLinha<Movimentacao>(base);
    // Six nullable columns are left out, not just the color, and origem_entrada moves from
    // position 13 to 9. Positions therefore have to come from the statement, not from the table's
    // description. The stored row does hold 'prata', which neither reading can see.
    comparar<Movimentacao>("sem a cor",
                           QStringLiteral("SELECT \"id\", \"criado_em\", \"alterado_em\", "
                                          "\"autor_id\", \"estacionamento_id\", \"vaga_id\", "
                                          "\"veiculo_id\", \"entrada_informada_em\", "
                                          "\"entrada_registrada_em\", \"origem_entrada\", "
                                          "\"autor_entrada_id\" FROM \"movimentacoes\" "));
    // selecao() supplies the column list, and both readings below get the same prefix to find the
    // columns by.
    const QString comPrefixo =
        QStringLiteral("SELECT %1 FROM \"movimentacoes\"").arg(Tabela<Movimentacoes>().selecao());
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare16_v2(db->bruto(), comPrefixo.utf16(), -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const Linha antes = linhaComoAntes(s);
    sqlite3_finalize(s);
    // Stays empty if no row is visited, and an empty optional is not equal to a record, so a query
    // without rows fails the comparison below.
    std::optional<Movimentacao> agora;
    db->percorrer(comPrefixo, {}, [&](const Cursor& c) {
        agora = LeitorRegistro<Movimentacao>(c, QStringLiteral("movimentacoes"))(c);
    });
    EXPECT_EQ(agora, registroDeLinha<Movimentacao>(antes, QStringLiteral("movimentacoes")));
}

// Each statement finds its columns once: a second statement over other
// columns, and the first again, each read right.
TEST_F(LeituraPorPosicao, PosicoesGuardadasPorComandoELeitor) {
    db->executar(QStringLiteral("CREATE TABLE a (x, y)"));
    db->executar(QStringLiteral("INSERT INTO a VALUES (1, 'um'), (2, 'dois')"));
    // Looks both columns up by name through the cursor on each row and joins them, so a row (1,
    // 'um') gives "1um".
    auto ler = [&](const QString& sql) {
        QStringList r;
        db->percorrer(sql, {}, [&](const Cursor& c) {
            r << QString::number(c.inteiro(c.posicao(u"x"))) + c.texto(c.posicao(u"y"));
        });
        return r;
    };
    EXPECT_EQ(ler(QStringLiteral("SELECT x, y FROM a ORDER BY x")), QStringList({"1um", "2dois"}));
    // Here x moves from position 0 to 1. Positions kept from the first statement would read the
    // text as the number and the number as the text.
    EXPECT_EQ(ler(QStringLiteral("SELECT y, x FROM a ORDER BY x DESC")),
              QStringList({"2dois", "1um"}));
    // A reader that stops early leaves the statement reusable.
    int vistas = 0;
    // Returning false ends the walk: the table has two rows and one is counted. Callbacks that
    // return nothing, as in ler, visit every row.
    db->percorrer(QStringLiteral("SELECT x FROM a"), {}, [&](const Cursor&) {
        ++vistas;
        return false;
    });
    EXPECT_EQ(vistas, 1);
    // The same text as the first query, run after the interrupted one, so rows left over or
    // positions kept wrongly would change this list.
    EXPECT_EQ(ler(QStringLiteral("SELECT x, y FROM a ORDER BY x")), QStringList({"1um", "2dois"}));
}

} // namespace
} // namespace vallora
