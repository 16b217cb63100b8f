/*
 * Takes a full backup package to JSON and back and checks that nothing changes, then reads altered
 * packages to see which missing members get defaults and which values end in ErroLeitura. Most
 * package tests start from pacoteCompleto, edit one member of its Json and read the result. Import
 * summaries are checked from counts added step by step and from handwritten JSON. The last part
 * sends records outside the package, and its movements, through the same round trip. Several
 * expected texts are worked out from the shared instant T0, so changing it or the sample values
 * means changing those texts too.
 */
#include "database/impressao_registros.h"
#include "domain/impressao.h"
#include "domain/models/dados_backup.h"
#include "domain/models/resumo_importacao.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

// The 120 milliseconds are there to be seen in the texts: T0 alone ends in .120Z, and ninety
// minutes later is 15:15:07.120Z.
const Instante T0 = Instante::utc(QDate(2026, 1, 5), QTime(13, 45, 7, 120));

// One record of every kind, with values in every nullable field somewhere.
DadosBackup pacoteCompleto() {
    // The records refer to one another by id: the movement names spot g1, vehicle v1 and price
    // table t1. Each list has one element, which is why the tests below can edit index 0.
    DadosBackup d;
    d.estacionamentoId = QStringLiteral("e1");
    const QString u = QStringLiteral("u1");
    d.estacionamentos = {{.id = "e1",
                          .criadoEm = T0,
                          .alteradoEm = T0,
                          .autorId = u,
                          .nome = QStringLiteral("Pátio São João"),
                          .endereco = QStringLiteral("Rua A"),
                          .segredoSync = std::nullopt}};
    // ativo is false on purpose. A missing ativo reads as true, so a value that was lost on the
    // way could not pass for one that was kept.
    d.usuarios = {{.id = u,
                   .criadoEm = T0,
                   .alteradoEm = T0,
                   .autorId = u,
                   .nome = QStringLiteral("Ana"),
                   .papel = PapelUsuario::dono,
                   .estacionamentoId = "e1",
                   .ativo = false,
                   .pinHash = QStringLiteral("aGFzaA=="),
                   .pinSal = QStringLiteral("c2Fs")}};
    // x is a real with a whole value, to show that it is written 60.0 and not 60. The category
    // differs from comum, the value a missing category takes, so the default can be told from the
    // stored one.
    d.vagas = {{.id = "g1",
                .criadoEm = T0,
                .alteradoEm = T0,
                .autorId = u,
                .estacionamentoId = "e1",
                .identificador = "A1",
                .tipo = TipoVeiculo::moto,
                .x = 60.0,
                .y = 0.25,
                .largura = 34,
                .altura = 70,
                .rotacao = 90,
                .bloqueada = true,
                .categoria = CategoriaVaga::idoso,
                .removida = false,
                .avulsa = false}};
    d.veiculos = {{.id = "v1",
                   .criadoEm = T0,
                   .alteradoEm = T0,
                   .autorId = u,
                   .placa = "ABC1234",
                   .tipo = TipoVeiculo::carro,
                   .formatoPlaca = FormatoPlaca::antigo}};
    d.tabelasPreco = {{.id = "t1",
                       .criadoEm = T0,
                       .alteradoEm = T0,
                       .autorId = u,
                       .estacionamentoId = "e1",
                       .versao = 2,
                       .toleranciaMinutos = 10,
                       .vigenteDesde = T0}};
    // Covers minutes 0 to 60 with a price of 800; the interval is null, so the round trip includes
    // a missing optional number.
    d.faixasPreco = {{.id = "f1",
                      .criadoEm = T0,
                      .alteradoEm = T0,
                      .autorId = u,
                      .tabelaPrecoId = "t1",
                      .ordem = 0,
                      .tipo = TipoFaixaPreco::faixa,
                      .minutoInicial = 0,
                      .minutoFinal = 60,
                      .intervaloMinutos = std::nullopt,
                      .valor = 800}};
    // A closed movement, with its exit, charge, price table and color present. The 7 microseconds
    // added to alteradoEm force a six-digit fraction, .120007, where the other instants have three
    // digits.
    d.movimentacoes = {{.id = "m1",
                        .criadoEm = T0,
                        .alteradoEm = T0 + Duracao(7),
                        .autorId = u,
                        .estacionamentoId = "e1",
                        .vagaId = "g1",
                        .veiculoId = "v1",
                        .entradaInformadaEm = T0,
                        .entradaRegistradaEm = T0,
                        .saidaInformadaEm = T0 + std::chrono::minutes(90),
                        .saidaRegistradaEm = T0 + std::chrono::minutes(91),
                        .valorCobrado = 1600,
                        .tabelaPrecoId = "t1",
                        .origemEntrada = OrigemEntrada::foto,
                        .autorEntradaId = u,
                        .autorSaidaId = u,
                        .cor = CorVeiculo::vinho}};
    // The new value is the text "1600", not a number, even though the field it reports is numeric;
    // the old value is null.
    d.eventosAuditoria = {{.id = "a1",
                           .entidade = "movimentacao",
                           .entidadeId = "m1",
                           .campo = "valorCobrado",
                           .valorAnterior = std::nullopt,
                           .valorNovo = "1600",
                           .autorId = u,
                           .ocorridoEm = T0}};
    // Phone and spot are null here, while the reservation further down has a phone and no plate,
    // so both states of such fields are covered between the two.
    d.mensalistas = {{.id = "c1",
                      .criadoEm = T0,
                      .alteradoEm = T0,
                      .autorId = u,
                      .estacionamentoId = "e1",
                      .nome = "Bia",
                      .telefone = std::nullopt,
                      .placa = "XYZ9A88",
                      .vagaId = std::nullopt,
                      .valorMensal = 25000,
                      .diaVencimento = 10,
                      .ativo = true}};
    d.pagamentosMensalidade = {{.id = "p1",
                                .criadoEm = T0,
                                .alteradoEm = T0,
                                .autorId = u,
                                .mensalistaId = "c1",
                                .competencia = "2026-01",
                                .valor = 25000,
                                .pagoEm = T0,
                                .anulado = true}};
    // valorInformado is a zero that was really informed, and it has to come back as zero, not as a
    // missing value.
    d.turnos = {{.id = "s1",
                 .criadoEm = T0,
                 .alteradoEm = T0,
                 .autorId = u,
                 .estacionamentoId = "e1",
                 .usuarioId = u,
                 .abertoEm = T0,
                 .fechadoEm = T0 + std::chrono::hours(8),
                 .fechadoPorId = u,
                 .totalEntradas = 3,
                 .totalSaidas = 2,
                 .totalCobrado = 1600,
                 .valorInformado = 0,
                 .observacao = std::nullopt}};
    d.contagens = {{.id = "k1",
                    .criadoEm = T0,
                    .alteradoEm = T0,
                    .autorId = u,
                    .estacionamentoId = "e1",
                    .usuarioId = u,
                    .contadoEm = T0,
                    .contados = 10,
                    .esperados = 12,
                    .observacao = "chuva"}};
    // A reservation without an end: fim is null here, and the test of date limits later gives it a
    // value.
    d.reservas = {{.id = "r1",
                   .criadoEm = T0,
                   .alteradoEm = T0,
                   .autorId = u,
                   .estacionamentoId = "e1",
                   .vagaId = "g1",
                   .nome = "Caio",
                   .telefone = "11987654321",
                   .placa = std::nullopt,
                   .inicio = T0,
                   .fim = std::nullopt,
                   .observacao = std::nullopt,
                   .cancelada = false}};
    return d;
}

// Equality of records and equality of texts are both needed: the first finds a lost or altered
// value, the second finds a change in member order or number form that equal records would hide.
TEST(DadosBackup, IdaEVoltaByteAByte) {
    const DadosBackup d = pacoteCompleto();
    const std::string texto = d.toJson().dump();
    // The text is parsed again instead of reusing the Json value, so numbers and escapes really
    // pass through their written form.
    const DadosBackup lido = DadosBackup::fromJson(Json::parse(texto));
    EXPECT_EQ(lido, d);
    EXPECT_EQ(lido.toJson().dump(), texto);

    // Members in field order; instants as text, reals stay reals.
    QStringList chaves;
    // Kept in a variable because items() refers to the object it walks; called on a temporary, it
    // would be left pointing at a destroyed value.
    const Json json = d.toJson();
    for (const auto& [k, v] : json.items())
        chaves << QString::fromStdString(k);
    // The order is part of the format: it follows the fields, not the alphabet, so a Json type
    // that sorts its keys would fail here.
    EXPECT_EQ(chaves, (QStringList{"estacionamentoId", "estacionamentos", "usuarios", "vagas",
                                   "veiculos", "tabelasPreco", "faixasPreco", "movimentacoes",
                                   "eventosAuditoria", "mensalistas", "pagamentosMensalidade",
                                   "turnos", "contagens", "reservas"}));
    EXPECT_NE(texto.find(R"("x":60.0)"), std::string::npos);
    // The informed exit is T0 plus 90 minutes: 13:45:07.120 becomes 15:15:07.120.
    EXPECT_NE(texto.find(R"("saidaInformadaEm":"2026-01-05T15:15:07.120Z")"), std::string::npos);
    // Six digits appear because 120 ms plus 7 microseconds is not a whole number of milliseconds.
    EXPECT_NE(texto.find(R"("alteradoEm":"2026-01-05T13:45:07.120007Z")"), std::string::npos);
}

TEST(DadosBackup, SoOIdDaTrezeListasVazias) {
    // The id is the one member given, and the thirteen lists are simply absent; the result must
    // equal a package whose other fields were never touched.
    const DadosBackup d = DadosBackup::fromJson(Json::parse(R"({"estacionamentoId":"e1"})"));
    EXPECT_EQ(d, DadosBackup{.estacionamentoId = QStringLiteral("e1")});
    // A list sent as null reads as an empty list, the same as an absent one. An object in its
    // place is refused, as a later test shows.
    const DadosBackup nulos =
        DadosBackup::fromJson(Json::parse(R"({"estacionamentoId":"e1","vagas":null})"));
    EXPECT_TRUE(nulos.vagas.isEmpty());
}

TEST(DadosBackup, PadroesDePacotesAntigos) {
    // Members are erased rather than set to null, because the point is what the reader does when
    // the key is not there.
    Json j = pacoteCompleto().toJson();
    // The package has false here, so the true expected below can come from the default alone.
    j["usuarios"][0].erase("ativo");
    // The stored category is idoso, so reading comum proves that the default was used.
    j["vagas"][0].erase("categoria");
    j["vagas"][0].erase("avulsa");
    j["movimentacoes"][0].erase("cor");
    // Already null in the package; erasing it checks that an absent key and a null one read alike.
    j["estacionamentos"][0].erase("segredoSync");
    const DadosBackup d = DadosBackup::fromJson(j);
    EXPECT_TRUE(d.usuarios[0].ativo);
    EXPECT_EQ(d.vagas[0].categoria, CategoriaVaga::comum);
    EXPECT_FALSE(d.vagas[0].avulsa);
    EXPECT_EQ(d.movimentacoes[0].cor, std::nullopt);
    EXPECT_EQ(d.estacionamentos[0].segredoSync, std::nullopt);

    // A user's own "ativo": false is kept.
    EXPECT_FALSE(DadosBackup::fromJson(pacoteCompleto().toJson()).usuarios[0].ativo);
}

// These packages are valid JSON with the wrong shape or a required member missing. They must end
// in ErroLeitura, not in a half-filled package.
TEST(DadosBackup, PacotesMalformadosFalhamSemSerRegraDeNegocio) {
    // True for ErroLeitura and false when the reading succeeds. Another exception type is not
    // caught, so it fails the test instead of counting as the expected failure.
    const auto falha = [](const Json& j) {
        try {
            DadosBackup::fromJson(j);
        } catch (const ErroLeitura&) {
            return true;
        }
        return false;
    };
    Json semId = pacoteCompleto().toJson();
    semId.erase("estacionamentoId");
    EXPECT_TRUE(falha(semId));
    EXPECT_TRUE(falha(Json::parse(R"({"estacionamentoId":7})")));
    // An object where a list belongs; the next case has a list whose element is a number instead
    // of a record.
    EXPECT_TRUE(falha(Json::parse(R"({"estacionamentoId":"e1","vagas":{}})")));
    EXPECT_TRUE(falha(Json::parse(R"({"estacionamentoId":"e1","vagas":[1]})")));
    // The root itself has the wrong kind, so there is no member to look up.
    EXPECT_TRUE(falha(Json::array()));
    // The id of the parking lot is required in each record of these lists, even though the package
    // carries its own at the top; it is not filled in from there.
    for (const char* lista : {"turnos", "contagens", "reservas", "movimentacoes"}) {
        Json j = pacoteCompleto().toJson();
        j[lista][0].erase("estacionamentoId");
        EXPECT_TRUE(falha(j)) << lista;
    }
    // Counted and expected totals are separate facts, so a missing expected total is refused
    // rather than read as zero.
    Json semEsperados = pacoteCompleto().toJson();
    semEsperados["contagens"][0].erase("esperados");
    EXPECT_TRUE(falha(semEsperados));
    // Unlike ativo or avulsa, cancelada has no default: a reservation that does not say whether it
    // was cancelled is refused.
    Json semCancelada = pacoteCompleto().toJson();
    semCancelada["reservas"][0].erase("cancelada");
    EXPECT_TRUE(falha(semCancelada));
}

TEST(DadosBackup, ValoresQueMudariamAoSeremGuardadosSaoRecusados) {
    // A package from another device, one member replaced by a value that
    // would be kept as another value than the one sent: each fails the
    // reading, whatever the list it is in.
    const struct {
        // lista and chave find the member in the package; valor is JSON source, so a text carries
        // escaped quotes and bare digits are a number.
        const char* lista;
        const char* chave;
        const char* valor;
    } casos[] = {
        {"movimentacoes", "valorCobrado", "9223372036854775808"},
        {"mensalistas", "valorMensal", "18446744073709551615"},
        {"turnos", "totalCobrado", "1.5"},
        {"contagens", "contados", "9007199254740992.0"},
        {"movimentacoes", "entradaInformadaEm", "9223372036854775807"}, // milliseconds
        {"eventosAuditoria", "ocorridoEm", "253402300800000"},          // 10000-01-01
        {"reservas", "inicio", "\"10000-01-01T00:00:00.000Z\""},
        {"pagamentosMensalidade", "pagoEm", "-62167219200001"},          // before 0000
        {"usuarios", "criadoEm", "\"2026-01-05 13:45:07.120Z\""},
    };
    for (const auto& c : casos) {
        // Names the list, the member and the value in a failure, since the cases share the same
        // lines.
        SCOPED_TRACE(std::string(c.lista) + "." + c.chave + " = " + c.valor);
        Json j = pacoteCompleto().toJson();
        // Indexing a missing key of a Json that can be changed would quietly add it, and a
        // misspelled name in the table would then test a member nobody reads. This check stops the
        // test first.
        ASSERT_TRUE(j[c.lista][0].contains(c.chave));
        // The values sit just past what the fields hold. 9223372036854775808 is one more than the
        // largest qint64, and 18446744073709551615 would turn into -1 if forced into one.
        // 9007199254740992.0 is whole but written as a real, and is refused as well. The largest
        // qint64, taken as milliseconds, no longer fits once multiplied by 1000 into microseconds.
        j[c.lista][0][c.chave] = Json::parse(c.valor);
        // Written out and parsed again, so the number reaches the reader as it would from a file,
        // not as the value left in memory.
        EXPECT_THROW(DadosBackup::fromJson(Json::parse(j.dump())), ErroLeitura);
    }

    // The first and last instants a date text holds come back as sent.
    Json limites = pacoteCompleto().toJson();
    // The lower limit is the year 0000, not the year 1: one millisecond earlier is the refused
    // -62167219200001 of the table above.
    limites["reservas"][0]["inicio"] = "0000-01-01T00:00:00.000Z";
    // The last microsecond of 9999; the next one would be the 10000-01-01 refused above.
    limites["reservas"][0]["fim"] = "9999-12-31T23:59:59.999999Z";
    const std::string texto = limites.dump();
    EXPECT_EQ(DadosBackup::fromJson(Json::parse(texto)).toJson().dump(), texto);
}

TEST(ResumoImportacao, JsonTextoOrdemEIdaEVolta) {
    ResumoImportacao r;
    // The first call for a label fixes its place in the text. The second call for Vagas adds to it
    // without moving it: 3 + 1 = 4, still first.
    r.somarInseridos(QStringLiteral("Vagas"), 3);
    r.somarInseridos(QStringLiteral("Eventos de auditoria"), 40);
    r.somarInseridos(QStringLiteral("Movimentações"), 7);
    r.somarInseridos(QStringLiteral("Vagas"), 1);
    r.ignorados = 2;
    r.conflitosResolvidos = 1;
    r.pendentesRevisao = {QStringLiteral("Placa ABC1234 está no pátio duas vezes.")};
    r.conflitosParaRever = 1;
    EXPECT_EQ(r.toJsonTexto(),
              QStringLiteral(R"({"inseridos":{"Vagas":4,"Eventos de auditoria":40,)"
                             R"("Movimentações":7},"ignorados":2,"conflitosResolvidos":1,)"
                             R"("pendentesRevisao":["Placa ABC1234 está no pátio duas vezes."],)"
                             R"("conflitosParaRever":1})"));
    // 4 spots and 7 movements make 11; the 40 audit events are listed in the text but left out of
    // the total.
    EXPECT_EQ(r.totalInseridos(), 11);
    const ResumoImportacao lido =
        ResumoImportacao::fromJson(Json::parse(r.toJsonTexto().toStdString()));
    // Equality and text are both checked, as with the package, so the label order has to survive
    // the reading too.
    EXPECT_EQ(lido, r);
    EXPECT_EQ(lido.toJsonTexto(), r.toJsonTexto());
}

TEST(ResumoImportacao, TotalInseridosSemEventosDeAuditoria) {
    const ResumoImportacao r = ResumoImportacao::fromJson(
        Json::parse(R"({"inseridos":{"Vagas":3,"Eventos de auditoria":40,"Movimentações":7},)"
                    R"("ignorados":0,"conflitosResolvidos":0,"pendentesRevisao":[]})"));
    // 3 + 7, again without the 40 audit events. Here the counts come from parsed text, so the
    // exclusion goes by the label and not by how the counts were added.
    EXPECT_EQ(r.totalInseridos(), 10);
    EXPECT_EQ(r.conflitosParaRever, 0); // absent in older summaries
}

TEST(ResumoImportacao, ResumosInvalidos) {
    // Apart from the last, which is a bare array, each text departs from a good summary in one
    // member: missing, of the wrong kind, fractional, or one that does not fit a qint64.
    const char* casos[] = {
        R"({"ignorados":0,"conflitosResolvidos":0,"pendentesRevisao":[]})",
        R"({"inseridos":{"Vagas":"3"},"ignorados":0,"conflitosResolvidos":0,"pendentesRevisao":[]})",
        R"({"inseridos":{},"ignorados":1.5,"conflitosResolvidos":0,"pendentesRevisao":[]})",
        R"({"inseridos":{"Vagas":9223372036854775808},"ignorados":0,"conflitosResolvidos":0,"pendentesRevisao":[]})",
        R"({"inseridos":{},"ignorados":0,"conflitosResolvidos":18446744073709551615,"pendentesRevisao":[]})",
        R"({"inseridos":{},"ignorados":0,"conflitosResolvidos":0,"pendentesRevisao":[],"conflitosParaRever":9223372036854775808})",
        R"({"inseridos":{},"ignorados":0,"pendentesRevisao":[]})",
        R"({"inseridos":{},"ignorados":0,"conflitosResolvidos":0,"pendentesRevisao":[1]})",
        R"({"inseridos":{},"ignorados":0,"conflitosResolvidos":0,"pendentesRevisao":[],"conflitosParaRever":"1"})",
        R"([])",
    };
    // Each text must stay valid JSON: a syntax error would make the parser throw its own exception
    // type, and the check would fail for the wrong reason.
    for (const char* c : casos)
        EXPECT_THROW(ResumoImportacao::fromJson(Json::parse(c)), ErroLeitura) << c;
    // conflitosParaRever may be null or absent, but once it has a value that value must be a
    // number in range; the text "1" is refused above.
    EXPECT_NO_THROW(ResumoImportacao::fromJson(Json::parse(
        R"({"inseridos":{},"ignorados":0,"conflitosResolvidos":0,"pendentesRevisao":[],"conflitosParaRever":null})")));
}

} // namespace
} // namespace vallora

namespace vallora {
namespace {

// Works for a type with toJson, fromJson and equality. EXPECT lets the text check run even after
// the records differ, so a failure shows both sides.
template <typename R> void idaEVolta(const R& r) {
    const std::string texto = r.toJson().dump();
    const R lido = R::fromJson(Json::parse(texto));
    // The written text is added to the message, to show what the reader was given.
    EXPECT_EQ(lido, r) << texto;
    EXPECT_EQ(lido.toJson().dump(), texto);
}

TEST(Json, IdaEVoltaDosRegistrosForaDoPacote) {
    // resumo is itself JSON kept as a text, so its quotes are escaped inside the outer JSON and
    // must come back as the same string, not as an object. The extra microsecond in importadoEm
    // checks the six-digit fraction here as well.
    idaEVolta(BackupImportacao{.id = "b1",
                               .hashArquivo = "ab12",
                               .origem = OrigemImportacao::wifi,
                               .importadoEm = T0 + Duracao(1),
                               .resumo = R"({"inseridos":{}})",
                               .autorId = "u1"});
    // A decided conflict, with the instant and the author of the decision filled in, so these
    // fields are compared with values and not just as nulls.
    idaEVolta(ConflitoMesclagem{.id = "c1",
                                .tipo = "vaga",
                                .entidadeId = "g1",
                                .descricao = "Vaga A1",
                                .versaoAtual = "{}",
                                .versaoAlternativa = "{}",
                                .origem = OrigemImportacao::arquivo,
                                .status = StatusConflito::mantida,
                                .criadoEm = T0,
                                .decididoEm = T0 + std::chrono::hours(1),
                                .decididoPor = "u1"});
    idaEVolta(LogAcesso{.id = "l1",
                        .usuarioId = "u1",
                        .acao = "consultar",
                        .recurso = "movimentacao:m1",
                        .ocorridoEm = T0});
    // Looping over a member of the returned package is sound: binding the loop to that member
    // keeps the whole temporary alive until the loop ends. A function call in between would not.
    for (const auto& m : pacoteCompleto().movimentacoes)
        idaEVolta(m);
}

} // namespace
} // namespace vallora
