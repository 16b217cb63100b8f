/*
 * Checks how database records are described, built, validated and converted, pinning exact SQL,
 * text and JSON so that a change in any stored or exported form shows up. Two builder functions
 * supply a complete vehicle and an open parking movement, both dated from one fixed UTC instant.
 * Records are then pushed through column maps, row reading, copying, integrity checks and JSON,
 * and compared with what went in. SQL uses snake-case column names, while JSON keys and integrity
 * failures use the camel-case field names. The last tests cover rules computed from record fields:
 * reservation periods and count differences.
 */
#include "database/escrita.h"
#include "database/esquema.h"
#include "database/tables/tabelas.h"
#include "database/impressao_registros.h"
#include "domain/impressao.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

// The 120 milliseconds with no leftover microseconds matter: this instant prints with three
// decimals, ending in .120Z, while the same instant plus 5 microseconds prints with six, ending in
// .120005Z. At offset -03:00 it reads 10:45:07.120, which the tests with local dates rely on.
const Instante T0 = Instante::utc(QDate(2026, 1, 5), QTime(13, 45, 7, 120));

// Returns a new value on each call, so a test can change its own copy and still compare it with a
// freshly built one.
Veiculo veiculo() {
    return Veiculo{.id = QStringLiteral("v1"),
                   .criadoEm = T0,
                   .alteradoEm = T0,
                   .autorId = QStringLiteral("u1"),
                   .placa = QStringLiteral("ABC1D23"),
                   .tipo = TipoVeiculo::carro,
                   .formatoPlaca = FormatoPlaca::mercosul};
}

// Five of the 17 fields are null: both exit times, the charged value, the price table and the exit
// author. The column-count test depends on that number, and the JSON tests rely on these nulls
// too. The registered entry is 5 microseconds after the informed one, so a loss of precision below
// the millisecond becomes visible.
Movimentacao movimentacao() {
    return Movimentacao{.id = QStringLiteral("m1"),
                        .criadoEm = T0,
                        .alteradoEm = T0,
                        .autorId = QStringLiteral("u1"),
                        .estacionamentoId = QStringLiteral("e1"),
                        .vagaId = QStringLiteral("g1"),
                        .veiculoId = QStringLiteral("v1"),
                        .entradaInformadaEm = T0,
                        .entradaRegistradaEm = T0 + Duracao(5),
                        .saidaInformadaEm = std::nullopt,
                        .saidaRegistradaEm = std::nullopt,
                        .valorCobrado = std::nullopt,
                        .tabelaPrecoId = std::nullopt,
                        .origemEntrada = OrigemEntrada::manual,
                        .autorEntradaId = QStringLiteral("u1"),
                        .autorSaidaId = std::nullopt,
                        .cor = CorVeiculo::prata};
}

// The expected SQL is compared character by character, including column order and quoting. A
// boolean column becomes INTEGER with a CHECK limiting it to 0 or 1, and the primary key is a
// clause after the last column.
TEST(Definicoes, CreateTableDerivadoDasColunas) {
    EXPECT_EQ(Veiculos::descricao().sqlCriacao(),
              "CREATE TABLE IF NOT EXISTS \"veiculos\" (\"id\" TEXT NOT NULL, \"criado_em\" TEXT "
              "NOT NULL, \"alterado_em\" TEXT NOT NULL, \"autor_id\" TEXT NOT NULL, \"placa\" TEXT "
              "NOT NULL, \"tipo\" TEXT NOT NULL, \"formato_placa\" TEXT NOT NULL, PRIMARY KEY "
              "(\"id\"));");
    EXPECT_EQ(Usuarios::descricao().sqlCriacao(),
              "CREATE TABLE IF NOT EXISTS \"usuarios\" (\"id\" TEXT NOT NULL, \"criado_em\" TEXT "
              "NOT NULL, \"alterado_em\" TEXT NOT NULL, \"autor_id\" TEXT NOT NULL, \"nome\" TEXT "
              "NOT NULL, \"papel\" TEXT NOT NULL, \"estacionamento_id\" TEXT NOT NULL REFERENCES "
              "estacionamentos (id), \"ativo\" INTEGER NOT NULL DEFAULT 1 CHECK (\"ativo\" IN (0, "
              "1)), \"pin_hash\" TEXT NULL, \"pin_sal\" TEXT NULL, PRIMARY KEY (\"id\"));");
    // A NOT NULL column added to a table that already holds rows needs a value for them, so the
    // statement must carry the DEFAULT.
    EXPECT_EQ(Vagas::descricao().sqlAdicionarColuna(QStringLiteral("categoria")),
              "ALTER TABLE \"vagas\" ADD COLUMN \"categoria\" TEXT NOT NULL DEFAULT 'comum';");
    // The real default is written as 0.0, not 0. The lookup by SQL name returns something that is
    // dereferenced, so the name has to exist in the table.
    EXPECT_EQ(Vagas::descricao().coluna(QStringLiteral("rotacao"))->definicaoSql(),
              "\"rotacao\" REAL NOT NULL DEFAULT 0.0");
    // Column counts of every record, as their JSON forms carry them.
    const std::pair<const DescricaoTabela*, size_t> contagens[] = {
        {&Estacionamentos::descricao(), 7},
        {&Usuarios::descricao(), 10},
        {&Vagas::descricao(), 16},
        {&Veiculos::descricao(), 7},
        {&TabelasPreco::descricao(), 8},
        {&FaixasPreco::descricao(), 11},
        {&Movimentacoes::descricao(), 17},
        {&EventosAuditoria::descricao(), 8},
        {&LogsAcesso::descricao(), 5},
        {&BackupsImportacao::descricao(), 6},
        {&ConflitosMesclagem::descricao(), 11},
        {&Mensalistas::descricao(), 12},
        {&PagamentosMensalidade::descricao(), 9},
        {&Turnos::descricao(), 14},
        {&Contagens::descricao(), 10},
        {&ReservasVaga::descricao(), 13},
    };
    // The table name is streamed into the message because the two numbers alone would not tell
    // which of the descriptions failed. Adding a column to a record means raising its count above.
    for (const auto& [d, n] : contagens)
        EXPECT_EQ(d->colunas.size(), n) << d->nomeSql.toStdString();
}

TEST(Registros, ColunasComESemNulos) {
    const Movimentacao m = movimentacao();
    // The flag decides what happens to null fields: true leaves them out, false keeps them as
    // explicit nulls. With five nulls among 17 columns, the two maps hold 12 and 17 entries.
    const MapaColunas comFlag = m.toColumns(true);
    const MapaColunas semFlag = m.toColumns(false);
    EXPECT_EQ(semFlag.size(), 17u);
    EXPECT_EQ(comFlag.size(), 12u);
    // Leaving nulls out keeps the order of the remaining columns, so the last column is still the
    // last entry. The enumeration is stored as its member name.
    EXPECT_EQ(comFlag.back().first, "cor");
    EXPECT_EQ(std::get<QString>(comFlag.back().second), "prata");
    // Positions count from zero in column order: index 9 is the informed exit, which is null here
    // and is held as monostate, and index 8 is the registered entry. The latter reaches SQL as
    // text with all six decimals, because its 5 microseconds would otherwise vanish.
    EXPECT_EQ(semFlag[9].first, "saida_informada_em");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(semFlag[9].second));
    EXPECT_EQ(paraSql(semFlag[8].second), ValorSql(QStringLiteral("2026-01-05T13:45:07.120005Z")));
}

TEST(Registros, IgualdadeTextoECopia) {
    const Veiculo v = veiculo();
    EXPECT_EQ(v, veiculo());
    // Equal records must hash alike, or a lookup in a hash container could miss a record that is
    // present.
    EXPECT_EQ(qHash(v), qHash(veiculo()));
    Veiculo local = v;
    local.criadoEm = v.criadoEm.paraLocal();
    EXPECT_NE(v, local); // same instant, but UTC and local differ

    // Fields not named in the call keep the value of the source record, and the source itself is
    // unchanged, as the later check of its text shows.
    const Veiculo moto = v.copyWith({.alteradoEm = T0 + Duracao(1000), .tipo = TipoVeiculo::moto});
    EXPECT_EQ(moto.tipo, TipoVeiculo::moto);
    EXPECT_EQ(moto.id, v.id);
    EXPECT_EQ(moto.placa, v.placa);
    EXPECT_NE(moto, v);

    // The nullable field needs three states in a copy: not named keeps the old value, a value
    // replaces it, and an explicitly passed empty optional clears it. Here the colour goes from
    // prata to null; if an empty optional were taken as "not given", it would stay prata.
    const Movimentacao m =
        movimentacao().copyWith({.valorCobrado = qint64(1500), .cor = std::optional<CorVeiculo>()});
    EXPECT_EQ(m.valorCobrado, 1500);
    EXPECT_EQ(m.cor, std::nullopt);

    EXPECT_EQ(v.toString(), "Veiculo(id: v1, criadoEm: 2026-01-05T13:45:07.120Z, alteradoEm: "
                            "2026-01-05T13:45:07.120Z, autorId: u1, placa: ABC1D23, tipo: "
                            "TipoVeiculo.carro, formatoPlaca: FormatoPlaca.mercosul)");
    // A companion records for each column whether a value was given. Only the type is set, so the
    // other entries print as absent, including the trailing rowid, which is not a field of the
    // record.
    const VeiculosCompanion c{.tipo = TipoVeiculo::moto};
    EXPECT_EQ(c.toString(), "VeiculosCompanion(id: Valor.ausente(), criadoEm: Valor.ausente(), "
                            "alteradoEm: Valor.ausente(), autorId: Valor.ausente(), placa: "
                            "Valor.ausente(), tipo: Valor(TipoVeiculo.moto), formatoPlaca: "
                            "Valor.ausente(), rowid: Valor.ausente())");
}

TEST(Registros, LeituraDeLinhaPorNomeComPrefixoEFalhas) {
    // The cells are deliberately out of table order, with the plate format first, so a reader that
    // went by position would fail. Each name carries the prefix "x.", as columns do when several
    // tables share one row.
    const Linha linha = linhaDe({
        {QStringLiteral("x.formato_placa"), QStringLiteral("antigo")},
        {QStringLiteral("x.id"), QStringLiteral("v9")},
        {QStringLiteral("x.criado_em"), QStringLiteral("2026-01-05T10:45:07.120 -03:00")},
        {QStringLiteral("x.alterado_em"), QStringLiteral("2026-01-05T13:45:07.120Z")},
        {QStringLiteral("x.autor_id"), QStringLiteral("u")},
        {QStringLiteral("x.placa"), QStringLiteral("ABC1234")},
        {QStringLiteral("x.tipo"), QStringLiteral("moto")},
    });
    const VeiculosTable tabela;
    const Veiculo v = tabela.map(linha, QStringLiteral("x"));
    EXPECT_EQ(v.id, "v9");
    EXPECT_EQ(v.formatoPlaca, FormatoPlaca::antigo);
    // 10:45:07.120 at -03:00 is 13:45:07.120 UTC, so the moment matches. The offset text still
    // gives a value not marked as UTC, while the text ending in Z gives one that is.
    EXPECT_TRUE(v.criadoEm.mesmoMomento(T0));
    EXPECT_FALSE(v.criadoEm.ehUtc());
    EXPECT_TRUE(v.alteradoEm.ehUtc());

    EXPECT_THROW(tabela.map(linha), ErroLeitura); // no prefix: no such columns
    // Here the column names match without a prefix, so the one cause of failure is the type text,
    // which names no member of the enumeration. An unknown name raises the error instead of
    // falling back to a default.
    const Linha enumInvalido = linhaDe({
        {QStringLiteral("id"), QStringLiteral("v9")},
        {QStringLiteral("criado_em"), QStringLiteral("2026-01-05T13:45:07.120Z")},
        {QStringLiteral("alterado_em"), QStringLiteral("2026-01-05T13:45:07.120Z")},
        {QStringLiteral("autor_id"), QStringLiteral("u")},
        {QStringLiteral("placa"), QStringLiteral("ABC1234")},
        {QStringLiteral("tipo"), QStringLiteral("caminhao")},
        {QStringLiteral("formato_placa"), QStringLiteral("antigo")},
    });
    EXPECT_THROW(tabela.map(enumInvalido), ErroLeitura);
}

TEST(Integridade, FalhasEmOrdemDeColunaComNomesDeCampo) {
    using M = ErroIntegridade::Motivo;
    // The plate has 6 characters against a minimum of 7. The third part of the failure is the
    // limit that was broken, not the length found, and the message text uses the same 7.
    Veiculo curto = veiculo();
    curto.placa = QStringLiteral("ABC123");
    const VeiculosTable veiculos;
    EXPECT_EQ(veiculos.validateIntegrity(curto, true),
              (QList<ErroIntegridade::Falha>{{QStringLiteral("placa"), M::muitoCurto, 7}}));
    try {
        // The free function throws where the table method returns a list. The exception also
        // carries the text of the record, so the offending row can be identified from the error
        // alone.
        validarIntegridade(curto, true);
        FAIL();
    } catch (const ErroIntegridade& e) {
        EXPECT_TRUE(e.textoRegistro().startsWith(QStringLiteral("Veiculo(id: v1")));
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("placa: curto demais (mínimo 7)")));
    }

    // The name has 121 characters, one over the limit of 120, and the address is present but null.
    // Id, both dates and author are not given at all.
    const EstacionamentosCompanion lote{.nome = QString(121, u'a'),
                                        .endereco = std::optional<QString>()};
    // With true, as for an insert, absent required columns count as failures with limit 0, and
    // they come before the name because the list follows column order. The null address adds no
    // entry. With false the same companion yields just the name failure.
    EXPECT_EQ(
        Tabela<Estacionamentos>().validateIntegrity(lote, true),
        (QList<ErroIntegridade::Falha>{{QStringLiteral("id"), M::obrigatorioAusente, 0},
                                       {QStringLiteral("criadoEm"), M::obrigatorioAusente, 0},
                                       {QStringLiteral("alteradoEm"), M::obrigatorioAusente, 0},
                                       {QStringLiteral("autorId"), M::obrigatorioAusente, 0},
                                       {QStringLiteral("nome"), M::muitoLongo, 120}}));
    // As an update only the present values count.
    EXPECT_EQ(Tabela<Estacionamentos>().validateIntegrity(lote, false),
              (QList<ErroIntegridade::Falha>{{QStringLiteral("nome"), M::muitoLongo, 120}}));
    // A present NULL in a NOT NULL column.
    const UsuariosCompanion semNome{.nome = Valor<QString>()};
    EXPECT_TRUE(Tabela<Usuarios>().validateIntegrity(semNome, false).isEmpty());

    // The insert builder rejects missing required columns at once, before any database is
    // involved. The second call gives all seven columns and passes.
    EXPECT_THROW(VeiculosCompanion::insert({.id = QStringLiteral("x")}), ErroIntegridade);
    EXPECT_NO_THROW(VeiculosCompanion::insert({.id = QStringLiteral("x"),
                                               .criadoEm = T0,
                                               .alteradoEm = T0,
                                               .autorId = QStringLiteral("u"),
                                               .placa = QStringLiteral("ABC1234"),
                                               .tipo = TipoVeiculo::carro,
                                               .formatoPlaca = FormatoPlaca::antigo}));
}

TEST(Json, ChavesEmOrdemDeColunaRealContinuaReal) {
    // Width, height and rotation are given as whole numbers on purpose: they are real fields, and
    // the JSON below must still show 60.0, 120.0 and 0.0.
    const Vaga vaga{.id = QStringLiteral("g1"),
                    .criadoEm = T0,
                    .alteradoEm = T0,
                    .autorId = QStringLiteral("u1"),
                    .estacionamentoId = QStringLiteral("e1"),
                    .identificador = QStringLiteral("A3"),
                    .tipo = TipoVeiculo::carro,
                    .x = 60.0,
                    .y = 120.5,
                    .largura = 60,
                    .altura = 120,
                    .rotacao = 0,
                    .bloqueada = false,
                    .categoria = CategoriaVaga::pcd,
                    .removida = false,
                    .avulsa = false};
    const std::string texto = vaga.toJson().dump();
    EXPECT_EQ(texto, R"({"id":"g1","criadoEm":"2026-01-05T13:45:07.120Z",)"
                     R"("alteradoEm":"2026-01-05T13:45:07.120Z","autorId":"u1",)"
                     R"("estacionamentoId":"e1","identificador":"A3","tipo":"carro","x":60.0,)"
                     R"("y":120.5,"largura":60.0,"altura":120.0,"rotacao":0.0,"bloqueada":false,)"
                     R"("categoria":"pcd","removida":false,"avulsa":false})");
    // Both directions are checked: the text gives back an equal record, and that record gives back
    // the same text, so key order and number format are stable too.
    EXPECT_EQ(Vaga::fromJson(Json::parse(texto)), vaga);
    EXPECT_EQ(Vaga::fromJson(Json::parse(texto)).toJson().dump(), texto);
    // With false, dates are written as integer milliseconds instead of text.
    EXPECT_EQ(vaga.toJson(false)["criadoEm"], T0.milissegundos());
}

TEST(Json, LeituraDeDatasNulosETiposErrados) {
    const Movimentacao m = movimentacao();
    Json j = m.toJson();
    // Null fields are written as keys with a null value, not left out.
    EXPECT_TRUE(j["saidaInformadaEm"].is_null());
    EXPECT_EQ(Movimentacao::fromJson(j), m);

    Json ms = j;
    ms["criadoEm"] = T0.milissegundos(); // integer milliseconds
    EXPECT_TRUE(Movimentacao::fromJson(ms).criadoEm.mesmoMomento(T0));

    Json semCor = j; // an older package without the later nullable column
    semCor.erase("cor");
    EXPECT_EQ(Movimentacao::fromJson(semCor).cor, std::nullopt);

    // A required member fails both when its key is missing and when it is null, unlike the
    // nullable colour above, whose missing key reads as null. One plain text field and one
    // enumeration are tried.
    for (const char* chave : {"vagaId", "origemEntrada"}) {
        Json faltando = j;
        faltando.erase(chave);
        EXPECT_THROW(Movimentacao::fromJson(faltando), ErroLeitura) << chave;
        Json nulo = j;
        nulo[chave] = nullptr;
        EXPECT_THROW(Movimentacao::fromJson(nulo), ErroLeitura) << chave;
    }
    // Each wrong value starts from a fresh copy of the good object, so only one member is bad at a
    // time: text in an integer field, then a colour name that does not exist. An array in place of
    // the object is refused as well.
    Json errado = j;
    errado["valorCobrado"] = "10";
    EXPECT_THROW(Movimentacao::fromJson(errado), ErroLeitura);
    errado = j;
    errado["cor"] = "rosa";
    EXPECT_THROW(Movimentacao::fromJson(errado), ErroLeitura);
    EXPECT_THROW(Movimentacao::fromJson(Json::array()), ErroLeitura);

    // The two optional minute fields are null, and the record must survive the trip through JSON
    // without gaining a value such as 0.
    Json faixa = FaixaPreco{.id = QStringLiteral("f"),
                            .criadoEm = T0,
                            .alteradoEm = T0,
                            .autorId = QStringLiteral("u"),
                            .tabelaPrecoId = QStringLiteral("t"),
                            .ordem = 0,
                            .tipo = TipoFaixaPreco::pernoite,
                            .minutoInicial = 1200,
                            .minutoFinal = std::nullopt,
                            .intervaloMinutos = std::nullopt,
                            .valor = 2500}
                     .toJson();
    const FaixaPreco lida = FaixaPreco::fromJson(faixa);
    EXPECT_EQ(lida.tipo, TipoFaixaPreco::pernoite);
    EXPECT_EQ(lida.minutoFinal, std::nullopt);

    // An audit entity that is not a member name stays as text.
    Json evento = EventoAuditoria{.id = QStringLiteral("a"),
                                  .entidade = QStringLiteral("coisaNova"),
                                  .entidadeId = QStringLiteral("x"),
                                  .campo = QStringLiteral("registro"),
                                  .valorAnterior = std::nullopt,
                                  .valorNovo = std::nullopt,
                                  .autorId = QStringLiteral("u"),
                                  .ocorridoEm = T0}
                      .toJson();
    EXPECT_EQ(EventoAuditoria::fromJson(evento).entidade, "coisaNova");
}

TEST(Json, CadaTipoSoAceitaValoresDoSeuTipoESemPerda) {
    // One member of a record replaced by `valor`: the member as the record
    // writes it back, or "recusado" when the read fails.
    const Json vagaBase = Vaga{.criadoEm = T0, .alteradoEm = T0}.toJson();
    const Json movBase = movimentacao().toJson();
    const std::string t0ms = std::to_string(T0.milissegundos());
    // Each row gives a key, the raw JSON text put there, and the text expected after reading and
    // writing back. Whole reals pass for integers only below 2^53, so 1.0 becomes 1 but 1.5 is
    // refused; dates are stricter and refuse a real even when whole. Date limits are tested on
    // both sides: 253402300799999 is the last millisecond of year 9999 and one more is refused.
    const struct {
        const char* chave;
        std::string valor;
        std::string lido; // "recusado": the read fails
    } casos[] = {
        // integer (`valorCobrado`, nullable)
        {"valorCobrado", "1500", "1500"},
        {"valorCobrado", "null", "null"},
        {"valorCobrado", "-9223372036854775808", "-9223372036854775808"},
        {"valorCobrado", "9223372036854775807", "9223372036854775807"},
        {"valorCobrado", "9223372036854775808", "recusado"},  // 2^63: was read as -2^63
        {"valorCobrado", "18446744073709551615", "recusado"}, // 2^64 - 1: was read as -1
        {"valorCobrado", "18446744073709551616", "recusado"}, // beyond the parser's integers
        {"valorCobrado", "1.5", "recusado"},
        {"valorCobrado", "-0.5", "recusado"},
        {"valorCobrado", "1.0", "1"},
        {"valorCobrado", "-9007199254740991.0", "-9007199254740991"},
        {"valorCobrado", "9007199254740992.0", "recusado"}, // 2^53 + 1 parses as 2^53
        {"valorCobrado", "1e300", "recusado"},
        {"valorCobrado", "\"10\"", "recusado"},
        {"valorCobrado", "true", "recusado"},
        {"valorCobrado", "[1]", "recusado"},
        // real
        {"x", "60", "60.0"},
        {"x", "60.5", "60.5"},
        {"x", "\"60\"", "recusado"},
        {"x", "false", "recusado"},
        // boolean
        {"bloqueada", "true", "true"},
        {"bloqueada", "1", "recusado"},
        {"bloqueada", "\"false\"", "recusado"},
        // text
        {"identificador", "\"A3\"", "\"A3\""},
        {"identificador", "3", "recusado"},
        // enumeration
        {"tipo", "\"moto\"", "\"moto\""},
        {"tipo", "\"Moto\"", "recusado"},
        {"tipo", "1", "recusado"},
        // date-time: a date text or whole milliseconds, within the years 0000 to 9999
        {"criadoEm", "\"2026-01-05T13:45:07.120500Z\"", "\"2026-01-05T13:45:07.120500Z\""},
        {"criadoEm", t0ms, "\"2026-01-05T13:45:07.120Z\""},
        {"criadoEm", "-62167219200000", "\"0000-01-01T00:00:00.000Z\""},
        {"criadoEm", "253402300799999", "\"9999-12-31T23:59:59.999Z\""},
        {"criadoEm", "-62167219200001", "recusado"},
        {"criadoEm", "253402300800000", "recusado"},           // 10000-01-01: was cut to 0000
        {"criadoEm", "9223372036854775807", "recusado"},       // overflowed as microseconds
        {"criadoEm", "-9223372036854775808", "recusado"},
        {"criadoEm", "9223372036854775808", "recusado"},
        {"criadoEm", t0ms + ".0", "recusado"},
        {"criadoEm", "\"0000-01-01T00:00:00.000Z\"", "\"0000-01-01T00:00:00.000Z\""},
        {"criadoEm", "\"10000-01-01T00:00:00.000Z\"", "recusado"},
        {"criadoEm", "\"2026-01-05t13:45:07.120Z\"", "recusado"},
        {"criadoEm", "\"2026-13-05T13:45:07.120Z\"", "recusado"},
        {"criadoEm", "true", "recusado"},
        {"criadoEm", "null", "recusado"},
    };
    for (const auto& c : casos) {
        // Adds the key and value to any failure inside the loop, since the lines are the same for
        // every row.
        SCOPED_TRACE(std::string(c.chave) + " = " + c.valor);
        // The key chooses the record: if a parking space has it, that type is used, otherwise the
        // movement. Only valorCobrado takes the second path.
        const bool daVaga = vagaBase.contains(c.chave);
        Json j = daVaga ? vagaBase : movBase;
        // The value is parsed from text, not assigned as a C++ value, so 1, 1.0 and "1" reach the
        // reader as different JSON types.
        j[c.chave] = Json::parse(c.valor);
        std::string lido;
        // Only the reading error counts as a refusal; another exception type would escape and fail
        // the test. Comparing dumped text keeps 60 and 60.0 distinct, which a numeric comparison
        // would not.
        try {
            lido = (daVaga ? Vaga::fromJson(j).toJson() : Movimentacao::fromJson(j).toJson())
                       .at(c.chave)
                       .dump();
        } catch (const ErroLeitura&) {
            lido = "recusado";
        }
        EXPECT_EQ(lido, c.lido);
    }
}

TEST(Json, ReaisAceitamInteirosEDatasLocaisVoltam) {
    // Fixes the local zone for this test. A local date is written without an offset, so the
    // expected 10:45 would otherwise depend on the machine's zone.
    FusoHorario::Escopo fuso("America/Sao_Paulo");
    Json j = Vaga{}.toJson();
    j["x"] = 60;
    j["criadoEm"] = "2026-01-05T10:45:07.120 -03:00";
    const Vaga v = Vaga::fromJson(j);
    EXPECT_EQ(v.x, 60.0);
    EXPECT_FALSE(v.criadoEm.ehUtc());
    EXPECT_EQ(v.toJson()["criadoEm"], "2026-01-05T10:45:07.120");
    // The text without an offset is read as local again, so the record stays equal, including its
    // UTC flag.
    EXPECT_EQ(Vaga::fromJson(v.toJson()), v);
}

TEST(Reservas, Vigencia) {
    auto h = [](int hora, int minuto = 0) {
        return Instante::utc(QDate(2026, 1, 5), QTime(hora, minuto));
    };
    // No end is given, so the reservation stays open: it starts exactly at 10:00, is still in the
    // future at 9:59, and has not ended at 23:00.
    ReservaVaga aberta{.inicio = h(10)};
    EXPECT_FALSE(aberta.vigenteEm(h(9, 59)));
    EXPECT_TRUE(aberta.vigenteEm(h(10)));
    EXPECT_TRUE(aberta.futuraEm(h(9, 59)));
    EXPECT_FALSE(aberta.encerradaEm(h(23)));

    // The start is included and the end is not, so at 12:00 it is already over. Periods that only
    // touch do not overlap: 8:00 to 10:00 is free, while 8:00 to 10:01 shares one minute. A null
    // end in the query means no upper limit.
    ReservaVaga ate12{.inicio = h(10), .fim = h(12)};
    EXPECT_FALSE(ate12.vigenteEm(h(12)));
    EXPECT_TRUE(ate12.encerradaEm(h(12)));
    EXPECT_FALSE(ate12.sobrepoe(h(12), std::nullopt));
    EXPECT_FALSE(ate12.sobrepoe(h(8), h(10)));
    EXPECT_TRUE(ate12.sobrepoe(h(8), h(10, 1)));
    EXPECT_TRUE(ate12.sobrepoe(h(11), std::nullopt));

    // Cancelling overrides the times: even at 9:00, before its start, the reservation counts as
    // ended and not as future.
    ReservaVaga cancelada{.inicio = h(10), .cancelada = true};
    for (const Instante t : {h(9), h(10), h(13)}) {
        EXPECT_FALSE(cancelada.vigenteEm(t));
        EXPECT_FALSE(cancelada.futuraEm(t));
        EXPECT_TRUE(cancelada.encerradaEm(t));
    }
}

TEST(Contagens, Divergencia) {
    // The difference is counted minus expected: 10 against 12 gives "Faltam 2", and 15 against 12
    // gives "Sobram 3". The text shows the size without a sign, and both results are computed from
    // the current fields, so changing the count is enough.
    Contagem c{.contados = 10, .esperados = 12};
    EXPECT_EQ(c.situacao(), SituacaoContagem::faltam);
    EXPECT_EQ(c.resumoDivergencia(), "Faltam 2");
    c.contados = 12;
    EXPECT_EQ(c.situacao(), SituacaoContagem::confere);
    EXPECT_EQ(c.resumoDivergencia(), "Confere");
    c.contados = 15;
    EXPECT_EQ(c.situacao(), SituacaoContagem::sobram);
    EXPECT_EQ(c.resumoDivergencia(), "Sobram 3");
}

} // namespace
} // namespace vallora
