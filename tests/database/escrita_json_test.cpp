// The JSON written straight from records is, byte for byte, what nlohmann's
// ordered_json writes for the same records' `toJson(true)`: texts with every
// kind of character, reals of every form, integers at their limits, instants
// across the years and with microseconds, local instants and nulls.

#include "database/escrita_json.h"
#include "database/tables/tabelas.h"

#include <gtest/gtest.h>
#include <random>

namespace vallora {
namespace {

// The bytes, or the failure's message (an instant that cannot be written
// fails both ways alike).
template <RegistroTabela R> std::string escrito(const R& r, qsizetype bloco = 1 << 16) {
    // A failure midway drops the bytes already written and returns the message alone, so a record
    // that cannot be written compares equal when both ways fail with the same words. Other
    // exception types escape and fail the test.
    try {
        QByteArray saida;
        // The destination writes into saida, so saida is declared first and outlives both the
        // destination and the writer.
        SaidaEmMemoria destino(saida);
        EscritorJson e(destino, bloco);
        e.registro(r);
        // Flushed before saida is read: the end of the text may still sit in the writer's block.
        e.descarregar();
        return saida.toStdString();
    } catch (const ErroBancoDados& e) {
        return "falha: " + e.mensagem().toStdString();
    }
}

template <RegistroTabela R> std::string serializado(const R& r) {
    try {
        // The reference text: dump() without arguments writes no spaces or line breaks, which is
        // the form the direct writer has to match.
        return r.toJson(true).dump();
    } catch (const ErroBancoDados& e) {
        return "falha: " + e.mensagem().toStdString();
    }
}

// Units are drawn independently, so 0xD83D is followed by 0xDE97 (together U+1F697) just by
// chance; mostly each half stands alone.
QString textoEstranho(std::mt19937& sorteio) {
    // ASCII, control characters, quotes and backslashes, accents, the
    // characters nlohmann leaves alone (0x7F, U+2028), outside the BMP, and
    // lone surrogates (which Qt writes as '?').
    static const char16_t pecas[] = {u'a',   u'Z',   u'"',   u'\\',  u'/',   0x00,   0x01,   0x08,
                                     0x09,   0x0A,   0x0C,   0x0D,   0x1F,   0x7F,   0x80,   0xE1,
                                     0x2028, 0x20AC, 0xFEFF, 0xD83D, 0xDE97, 0xDC00, 0xD800, u' '};
    QString s;
    // From 0 to 11 units, so about one text in twelve is empty.
    const int n = int(sorteio() % 12);
    for (int i = 0; i < n; ++i)
        s.append(QChar(pecas[sorteio() % std::size(pecas)]));
    return s;
}

// Takes the 64-bit generator because the ranges below are far wider than the 32 bits std::mt19937
// gives per draw.
Instante instanteEstranho(std::mt19937_64& sorteio) {
    switch (sorteio() % 6) {
    case 0: // whole milliseconds
        return Instante::deMilissegundos(qint64(sorteio() % 4'000'000'000'000ULL));
    case 1: // microseconds, also before 1970
        // The draw becomes signed before the subtraction, giving -4e15 to 4e15 - 1 microseconds,
        // roughly the years 1843 to 2096. Subtracting while still unsigned would not give a plain
        // negative number.
        return Instante::deMicrossegundos(qint64(sorteio() % 8'000'000'000'000'000ULL) -
                                          4'000'000'000'000'000LL);
    case 2: // the first and the last instants of the four-digit years
        // In seconds, -62135596800 is 0001-01-01T00:00:00Z; the other value is
        // 9999-12-31T23:59:59.999999Z in microseconds.
        return Instante::deMicrossegundos(sorteio() % 2 ? -62135596800LL * 1'000'000
                                                        : 253402300799999999LL);
    case 3: // past the year 9999 and before the year 1
        // Five microseconds into the year 10000, or one microsecond before the year 1. The test
        // does not say which outcome is right, just that both writers agree on it.
        return Instante::deMicrossegundos(sorteio() % 2 ? 253402300800000000LL + 5
                                                        : -62135596800LL * 1'000'000 - 1);
    case 4: // a local time
        // Starts at 2026-01-05T08:00:00Z, with 0 to 999 ms added; false marks the instant as
        // local, so its text depends on the zone in force.
        return Instante::deMilissegundos(1'767'600'000'000LL + qint64(sorteio() % 1000), false);
    default:
        return Instante::deMicrossegundos(0);
    }
}

TEST(EscritaJson, RegistrosIguaisAoSerializadorByteAByte) {
    // Local instants need a zone, and this one holds while the test runs, so the result does not
    // depend on the machine's own setting.
    const FusoHorario::Escopo fuso("America/Sao_Paulo");
    // Fixed seeds repeat the same records on every run, so the index i printed by a failure is
    // enough to find the record again.
    std::mt19937 sorteio(11);
    std::mt19937_64 sorteio64(13);
    // Whole values, negative zero, a fraction without an exact binary form, large and small
    // exponents, and 5e-324, the smallest positive double: places where two number formatters tend
    // to part ways.
    const double reais[] = {0.0,
                            -0.0,
                            60.0,
                            120.5,
                            0.1,
                            1e20,
                            1e-7,
                            1.5e300,
                            -2.25,
                            1 / 3.0,
                            123456789.123456789,
                            5e-324,
                            1e21,
                            1e15 + 0.3};
    const qint64 inteiros[] = {0, -1, 1250, std::numeric_limits<qint64>::max(),
                               std::numeric_limits<qint64>::min()};
    for (int i = 0; i < 3000; ++i) {
        // Braced initializers are evaluated in order, so the draws fall on the same fields in
        // every run. Adding or moving a drawn field changes the records that follow it.
        const Vaga v{.id = textoEstranho(sorteio),
                     .criadoEm = instanteEstranho(sorteio64),
                     .alteradoEm = instanteEstranho(sorteio64),
                     .autorId = QStringLiteral("u1"),
                     .estacionamentoId = textoEstranho(sorteio),
                     .identificador = textoEstranho(sorteio),
                     .tipo = TipoVeiculo(sorteio() % 2),
                     .x = reais[sorteio() % std::size(reais)],
                     .y = reais[sorteio() % std::size(reais)],
                     .largura = double(sorteio()) / 7,
                     .altura = reais[sorteio() % std::size(reais)],
                     .rotacao = 0,
                     .bloqueada = sorteio() % 2 == 0,
                     .categoria = CategoriaVaga::comum,
                     .removida = false,
                     .avulsa = sorteio() % 2 == 0};
        // ASSERT rather than EXPECT: the first difference ends the test instead of printing up to
        // 3000 of them.
        ASSERT_EQ(escrito(v), serializado(v)) << i;
        const Movimentacao m{
            .id = textoEstranho(sorteio),
            .criadoEm = instanteEstranho(sorteio64),
            .alteradoEm = instanteEstranho(sorteio64),
            .autorId = textoEstranho(sorteio),
            .estacionamentoId = QStringLiteral("e1"),
            .vagaId = QStringLiteral("g1"),
            .veiculoId = QStringLiteral("v1"),
            .entradaInformadaEm = instanteEstranho(sorteio64),
            .entradaRegistradaEm = instanteEstranho(sorteio64),
            .saidaInformadaEm =
                sorteio() % 2 ? std::nullopt : std::optional(instanteEstranho(sorteio64)),
            .saidaRegistradaEm = std::nullopt,
            .valorCobrado = sorteio() % 3 ? std::optional(inteiros[sorteio() % std::size(inteiros)])
                                          : std::nullopt,
            .tabelaPrecoId = sorteio() % 2 ? std::optional(textoEstranho(sorteio)) : std::nullopt,
            .origemEntrada = OrigemEntrada::foto,
            .autorEntradaId = QStringLiteral("u1"),
            .autorSaidaId = std::nullopt,
            .cor = sorteio() % 2 ? std::optional(CorVeiculo::prata) : std::nullopt};
        // A small block, so that texts and values cross block boundaries.
        ASSERT_EQ(escrito(m, 256), serializado(m)) << i;
    }
}

TEST(EscritaJson, TextosGrandesEUtf8JaConvertido) {
    // A repeating quote, é and x: two bytes, two bytes and one byte once written, so 20000
    // characters become 33334 bytes, over a hundred blocks of the 300 bytes used below. Escapes
    // and two-byte characters therefore meet block ends at varying offsets.
    QString longo;
    for (int i = 0; i < 20000; ++i)
        longo += QChar(i % 3 == 0 ? u'"' : i % 3 == 1 ? u'é' : u'x');
    const EventoAuditoria e{.id = QStringLiteral("a1"),
                            .entidade = QStringLiteral("vaga"),
                            .entidadeId = QStringLiteral("g1"),
                            .campo = QStringLiteral("registro"),
                            .valorAnterior = std::nullopt,
                            .valorNovo = longo,
                            .autorId = QStringLiteral("u1"),
                            .ocorridoEm = Instante::deMicrossegundos(1)};
    EXPECT_EQ(escrito(e, 300), serializado(e));

    QByteArray saida;
    SaidaEmMemoria destino(saida);
    EscritorJson j(destino);
    j.texto(std::string_view("a\"b\\c\x01\x7f\xc3\xa9"));
    j.descarregar();
    EXPECT_EQ(saida.toStdString(), Json(std::string("a\"b\\c\x01\x7f\xc3\xa9")).dump());
}

} // namespace
} // namespace vallora
