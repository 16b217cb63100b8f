// The lists whose order the indexes could change keep the order they always
// had, also among movements with the same entry time: each list is compared
// with the same query as it was written before the indexes, run on the same
// rows without them (so SQLite takes the plan it always took).

#include "movimentacao_teste.h"

#include "database/daos/estadias_dao.h"

#include <random>

// The history filters below name only the criteria they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vallora {
namespace {

using namespace teste;

class OrdemConsultas : public MovimentacaoTeste {
public:
    // Movements in two spots and four vehicles whose plates share "C1",
    // entered at only three distinct times, exits at many times and in an
    // order unrelated to their rows, some still open; ids drawn at random
    // so that id order is not row order.
    void SetUp() override {
        MovimentacaoTeste::SetUp();
        std::mt19937 sorteio(7);
        const QString placas[] = {"ABC1234", "XBC1D23", "QWC1E55", "ZZZ9999"};
        sql([&](Sqlite& db) {
            for (int v = 0; v < 4; ++v)
                inserir(db, Veiculo{.id = QStringLiteral("v%1").arg(v),
                                    .criadoEm = T0,
                                    .alteradoEm = T0,
                                    .autorId = dono,
                                    .placa = placas[v],
                                    .tipo = TipoVeiculo::carro,
                                    .formatoPlaca = FormatoPlaca::antigo});
            for (int i = 0; i < 240; ++i) {
                const Instante entrada = T0 - minutos(10 * (sorteio() % 3));
                const bool aberta = sorteio() % 5 == 0;
                const auto saida =
                    aberta ? std::nullopt : std::optional(T0 + minutos(sorteio() % 50));
                inserir(db, Movimentacao{
                                .id = QStringLiteral("%1").arg(sorteio(), 10, 10, QChar(u'0')),
                                .criadoEm = T0,
                                .alteradoEm = T0,
                                .autorId = dono,
                                .estacionamentoId = lote,
                                .vagaId = sorteio() % 2 ? a3.id : b1.id,
                                .veiculoId = QStringLiteral("v%1").arg(sorteio() % 4),
                                .entradaInformadaEm = entrada,
                                .entradaRegistradaEm = entrada,
                                .saidaInformadaEm = saida,
                                .saidaRegistradaEm = saida,
                                .valorCobrado = aberta ? std::nullopt : std::optional<qint64>(100),
                                .tabelaPrecoId = std::nullopt,
                                .origemEntrada = OrigemEntrada::manual,
                                .autorEntradaId = dono,
                                .autorSaidaId = aberta ? std::nullopt : std::optional(dono),
                                .cor = std::nullopt});
            }
        });
    }

    // The ids a query lists on the same rows without the query indexes.
    QStringList semIndices(const QString& sql, const Parametros& p) {
        return this->sql([&](Sqlite& db) {
            db.executar(QStringLiteral("SAVEPOINT sem_indices"));
            for (const auto& i : esquema::indicesConsulta())
                db.executar(QStringLiteral("DROP INDEX %1").arg(i.nome));
            QStringList ids;
            for (const auto& l : db.consultar(sql, p))
                ids << *l.texto(QStringLiteral("id"));
            db.executar(QStringLiteral("ROLLBACK TO sem_indices"));
            db.executar(QStringLiteral("RELEASE sem_indices"));
            return ids;
        });
    }

    template <typename L> static QStringList ids(const L& lista) {
        QStringList r;
        for (const auto& m : lista) {
            if constexpr (requires { m.movimentacao; })
                r << m.movimentacao.id;
            else
                r << m.id;
        }
        return r;
    }
};

// The joined query as the history and the yard were read before.
const QString juncao = QStringLiteral(
    "SELECT \"movimentacoes\".*, \"veiculos\".\"placa\", \"vagas\".\"identificador\" FROM "
    "\"movimentacoes\" INNER JOIN \"veiculos\" ON \"veiculos\".\"id\" = "
    "\"movimentacoes\".\"veiculo_id\" INNER JOIN \"vagas\" ON \"vagas\".\"id\" = "
    "\"movimentacoes\".\"vaga_id\" ");
const QString juncaoPorVeiculo = QStringLiteral(
    "SELECT \"movimentacoes\".*, \"veiculos\".\"placa\", \"vagas\".\"identificador\" FROM "
    "\"veiculos\" CROSS JOIN \"movimentacoes\" ON \"veiculos\".\"id\" = "
    "\"movimentacoes\".\"veiculo_id\" INNER JOIN \"vagas\" ON \"vagas\".\"id\" = "
    "\"movimentacoes\".\"vaga_id\" ");

TEST_F(OrdemConsultas, HistoricoPatioEPeriodoNaOrdemDeSempre) {
    const QString porEntrada =
        QStringLiteral(" ORDER BY \"movimentacoes\".\"entrada_informada_em\" DESC LIMIT 500");
    struct Caso {
        const char* nome;
        FiltroHistorico filtro;
        QString sql;
        Parametros parametros;
    };
    const Caso casos[] = {
        {"sem filtro",
         {},
         juncao + "WHERE \"movimentacoes\".\"estacionamento_id\" = ?" + porEntrada,
         {lote}},
        {"por vaga",
         {.vagaId = a3.id},
         juncao +
             "WHERE \"movimentacoes\".\"estacionamento_id\" = ? AND "
             "\"movimentacoes\".\"vaga_id\" = ?" +
             porEntrada,
         {lote, a3.id}},
        {"por placa",
         {.placa = "c1"},
         juncaoPorVeiculo +
             "WHERE \"movimentacoes\".\"estacionamento_id\" = ? AND "
             "\"veiculos\".\"placa\" LIKE ?" +
             porEntrada,
         {lote, QStringLiteral("%C1%")}},
        {"por placa e vaga",
         {.placa = "c1", .vagaId = b1.id},
         juncaoPorVeiculo +
             "WHERE \"movimentacoes\".\"estacionamento_id\" = ? AND "
             "\"veiculos\".\"placa\" LIKE ? AND \"movimentacoes\".\"vaga_id\" = ?" +
             porEntrada,
         {lote, QStringLiteral("%C1%"), b1.id}},
        {"por usuário",
         {.usuarioId = dono},
         juncao +
             "WHERE \"movimentacoes\".\"estacionamento_id\" = ? AND "
             "(\"movimentacoes\".\"autor_entrada_id\" = ? OR "
             "\"movimentacoes\".\"autor_saida_id\" = ?)" +
             porEntrada,
         {lote, dono, dono}},
    };
    for (const Caso& c : casos) {
        const auto lista = esperar(dao.buscarHistorico(lote, c.filtro));
        EXPECT_EQ(ids(lista), semIndices(c.sql, c.parametros)) << c.nome;
        EXPECT_GT(lista.size(), 20) << c.nome;
    }

    EXPECT_EQ(ids(esperar(banco.executar([&](Sqlite& db) { return dao.listarAtivas(db, lote); }))),
              semIndices(juncao + "WHERE \"movimentacoes\".\"estacionamento_id\" = ? AND "
                                  "\"movimentacoes\".\"saida_registrada_em\" IS NULL ORDER BY "
                                  "\"movimentacoes\".\"entrada_informada_em\"",
                         {lote}));

    // The period: every movement open or closed after the start, in the
    // order of the lot's exit index (the period's bounds compared exactly).
    const Instante inicio = T0 + minutos(20);
    const Instante fim = T0 + minutos(30);
    const auto periodo = esperar(dao.listarNoPeriodo(lote, inicio, fim));
    Parametros p{lote};
    const QString antes =
        condicaoInstante(QStringLiteral("\"entrada_informada_em\""), Comparacao::menor, fim, p);
    const QString depois =
        condicaoInstante(QStringLiteral("\"saida_registrada_em\""), Comparacao::maior, inicio, p);
    EXPECT_EQ(ids(periodo), semIndices(QStringLiteral("SELECT * FROM \"movimentacoes\" WHERE "
                                                      "\"estacionamento_id\" = ? AND %1 AND "
                                                      "(\"saida_registrada_em\" IS NULL OR %2)")
                                           .arg(antes, depois),
                                       p));
    EXPECT_GT(periodo.size(), 40);

    // The reports' read from the period index gives the same rows in the
    // same order, exits of one instant included (the index itself orders
    // those by their entry).
    QList<EstadiaPeriodo> esperadas;
    for (const auto& m : periodo)
        esperadas.append({m.entradaInformadaEm, m.entradaRegistradaEm, m.saidaInformadaEm,
                          m.saidaRegistradaEm, m.valorCobrado, m.autorEntradaId, m.autorSaidaId,
                          m.origemEntrada == OrigemEntrada::foto});
    EXPECT_EQ(esperar(EstadiasDao(banco).listarNoPeriodo(lote, inicio, fim)), esperadas);
}

} // namespace
} // namespace vallora
