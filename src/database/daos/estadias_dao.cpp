#include "database/daos/estadias_dao.h"

#include "database/daos/dao_comum.h"
#include "database/leitura.h"
#include "database/sqlite.h"

namespace vallora {

namespace {

const QString colunas = QStringLiteral(
    "SELECT \"entrada_informada_em\", \"entrada_registrada_em\", \"saida_informada_em\", "
    "\"saida_registrada_em\", \"valor_cobrado\", \"autor_entrada_id\", \"autor_saida_id\", "
    "\"origem_entrada\" FROM \"movimentacoes\" ");

std::optional<Instante> instanteOpcional(const Cursor& c, int i) {
    if (c.nulo(i))
        return std::nullopt;
    return detalhe::dataDeUtf8(c, i);
}

EstadiaPeriodo ler(const Cursor& c) {
    EstadiaPeriodo e;
    // A stored row always has both entry times (NOT NULL columns).
    e.entradaInformadaEm = detalhe::dataDeUtf8(c, 0).value_or(Instante());
    e.entradaRegistradaEm = detalhe::dataDeUtf8(c, 1).value_or(Instante());
    e.saidaInformadaEm = instanteOpcional(c, 2);
    e.saidaRegistradaEm = instanteOpcional(c, 3);
    if (!c.nulo(4))
        e.valorCobrado = c.inteiro(4);
    e.autorEntradaId = c.texto(5);
    if (!c.nulo(6))
        e.autorSaidaId = c.texto(6);
    e.porFoto = c.texto(7) == QLatin1String("foto");
    return e;
}

} // namespace

QList<EstadiaPeriodo> EstadiasDao::listarNoPeriodo(Sqlite& db, const QString& estacionamentoId,
                                                   const Instante& inicio,
                                                   const Instante& fim) const {
    // The two reads of `MovimentacaoDao::listarNoPeriodo`, with the same
    // conditions and order, each served by the lot's exit index.
    QList<EstadiaPeriodo> lista;
    Parametros abertas{estacionamentoId};
    const QString entrouAntes = condicaoInstante(QStringLiteral("\"entrada_informada_em\""),
                                                 Comparacao::menor, fim, abertas);
    db.percorrer(colunas + QStringLiteral("WHERE \"estacionamento_id\" = ? AND "
                                          "\"saida_registrada_em\" IS NULL AND %1 ORDER BY "
                                          "\"rowid\"")
                               .arg(entrouAntes),
                 abertas, [&lista](const Cursor& c) { lista.append(ler(c)); });
    Parametros fechadas{estacionamentoId};
    const QString saiuDepois = condicaoInstante(QStringLiteral("\"saida_registrada_em\""),
                                                Comparacao::maior, inicio, fechadas);
    const QString entrouAntesDoFim = condicaoInstante(QStringLiteral("\"entrada_informada_em\""),
                                                      Comparacao::menor, fim, fechadas);
    db.percorrer(colunas + QStringLiteral("WHERE \"estacionamento_id\" = ? AND %1 AND +%2 ORDER "
                                          "BY \"saida_registrada_em\", \"rowid\"")
                               .arg(saiuDepois, entrouAntesDoFim),
                 fechadas, [&lista](const Cursor& c) { lista.append(ler(c)); });
    return lista;
}

QFuture<QList<EstadiaPeriodo>> EstadiasDao::listarNoPeriodo(const QString& estacionamentoId,
                                                            const Instante& inicio,
                                                            const Instante& fim) const {
    return _banco->executar([self = *this, estacionamentoId, inicio, fim](Sqlite& db) {
        return self.listarNoPeriodo(db, estacionamentoId, inicio, fim);
    });
}

} // namespace vallora
