/*
 * Keeps the prices of a lot as numbered versions: saving inserts a new version with its price rows
 * and leaves the earlier ones untouched. A configuration is flattened into typed rows on the way
 * in and rebuilt from them on the way out, so those two conversions have to change together. Reads
 * pick the version rows first, highest number first where several are read, and then complete each
 * with its configuration and its author's name. The overloads without a database argument run the
 * same methods as jobs or live queries.
 */
#include "database/daos/tabela_preco_dao.h"

#include "database/daos/dao_comum.h"
#include "domain/exceptions/regra_negocio_exception.h"

namespace vallora {

// Flattens a configuration into rows that still lack id, dates, author and table id;
// salvarNovaVersao fills those in. For example, ranges up to 60 and up to 120 plus a fraction of
// 30 minutes give row 0 from 0 to 60, row 1 from 60 to 120, and row 2 from 120 with no end and an
// interval of 30.
std::vector<FaixasPrecoCompanion> TabelaPrecoDao::_paraFaixas(const ConfiguracaoPreco& c) {
    std::vector<FaixasPrecoCompanion> linhas;
    auto linha = [&](TipoFaixaPreco tipo, qint64 valor, qint64 minutoInicial = 0,
                     std::optional<qint64> minutoFinal = std::nullopt,
                     std::optional<qint64> intervalo = std::nullopt) {
        // The size is read before the row is added, so the order runs 0, 1, 2 without gaps.
        linhas.push_back(FaixasPrecoCompanion{
            .ordem = qint64(linhas.size()),
            .tipo = tipo,
            .minutoInicial = minutoInicial,
            .minutoFinal = minutoFinal,
            .intervaloMinutos = intervalo,
            .valor = valor,
        });
    };
    // Carries the end of one range into the start of the next, since the configuration stores only
    // where each range ends. With no ranges, the fraction starts at minute 0.
    qint64 anterior = 0;
    for (const auto& faixa : c.faixas) {
        linha(TipoFaixaPreco::faixa, faixa.valor, anterior, faixa.ate);
        anterior = faixa.ate;
    }
    if (c.fracao)
        linha(TipoFaixaPreco::fracao, c.fracao->valor, anterior, std::nullopt, c.fracao->minutos);
    // 1440 is the number of minutes in a day. Reading back uses just the value of this row, not
    // its limits.
    if (c.diaria)
        linha(TipoFaixaPreco::diaria, *c.diaria, 0, 1440);
    if (c.valorFixo)
        linha(TipoFaixaPreco::fixo, *c.valorFixo);
    // The overnight row reuses the general columns: start and end go into the minute limits, and
    // the minimum goes into the interval column. Reading back relies on the same mapping.
    if (c.pernoite)
        linha(TipoFaixaPreco::pernoite, c.pernoite->valor, c.pernoite->inicio, c.pernoite->fim,
              c.pernoite->minimo);
    return linhas;
}

// Rebuilds the configuration that _paraFaixas flattened. Ranges are appended in the order given,
// so the rows have to arrive sorted by their order column, as _completar reads them. For the other
// types a later row of the same type would replace the earlier one.
ConfiguracaoPreco TabelaPrecoDao::_paraConfiguracao(const TabelaPreco& tabela,
                                                    const std::vector<FaixaPreco>& faixas) {
    ConfiguracaoPreco c;
    c.tolerancia = int(tabela.toleranciaMinutos);
    for (const auto& f : faixas) {
        switch (f.tipo) {
        case TipoFaixaPreco::faixa:
            // Only the end is restored; the start is implied by the previous range. A row without
            // an end falls back to its own start.
            c.faixas.append(
                {.ate = int(f.minutoFinal.value_or(f.minutoInicial)), .valor = f.valor});
            break;
        case TipoFaixaPreco::fracao:
            // A missing interval becomes 1 minute, not 0.
            c.fracao =
                FracaoAdicional{.minutos = int(f.intervaloMinutos.value_or(1)), .valor = f.valor};
            break;
        case TipoFaixaPreco::diaria:
            c.diaria = f.valor;
            break;
        case TipoFaixaPreco::fixo:
            c.valorFixo = f.valor;
            break;
        case TipoFaixaPreco::pernoite:
            c.pernoite = Pernoite{.inicio = int(f.minutoInicial),
                                  .fim = int(f.minutoFinal.value_or(0)),
                                  .minimo = int(f.intervaloMinutos.value_or(1)),
                                  .valor = f.valor};
            break;
        }
    }
    return c;
}

// Every lookup by lot goes through here. The highest version comes first, so a limit of 1 yields
// the newest version that meets the condition. The condition is joined with AND and no
// parentheses, so one containing OR has to bring its own, or it would reach other lots.
std::vector<TabelaPreco> TabelaPrecoDao::_versoes(Sqlite& db, const QString& estacionamentoId,
                                                  const QString& condicao,
                                                  const Parametros& parametros,
                                                  std::optional<int> limite) const {
    QString resto = QStringLiteral("WHERE \"estacionamento_id\" = ?");
    if (!condicao.isEmpty())
        resto += QStringLiteral(" AND ") + condicao;
    resto += QStringLiteral(" ORDER BY \"versao\" DESC");
    if (limite)
        resto += QStringLiteral(" LIMIT %1").arg(*limite);
    // Placeholders are bound by position: the lot comes first in the SQL, then those of the
    // condition.
    Parametros todos{estacionamentoId};
    todos.insert(todos.end(), parametros.begin(), parametros.end());
    return selecionar<TabelaPreco>(db, resto, todos);
}

TabelaPrecoCompleta TabelaPrecoDao::_completar(Sqlite& db, const TabelaPreco& tabela) const {
    const auto faixas = selecionar<FaixaPreco>(
        db, QStringLiteral("WHERE \"tabela_preco_id\" = ? ORDER BY \"ordem\""), {tabela.id});
    // A missing user row or an empty name column shows as a dash, so a version stays readable
    // without its author.
    const auto autor =
        db.consultarUm(QStringLiteral("SELECT \"nome\" FROM \"usuarios\" WHERE \"id\" = ? LIMIT 1"),
                       {tabela.autorId});
    return TabelaPrecoCompleta{
        .tabela = tabela,
        .configuracao = _paraConfiguracao(tabela, faixas),
        .autorNome = autor ? autor->texto(QStringLiteral("nome")).value_or(QStringLiteral("—"))
                           : QStringLiteral("—"),
    };
}

// An invalid configuration is refused before the transaction opens, and only the first problem is
// reported. The result is read back from the stored rows, so it has the same form as any later
// read.
TabelaPrecoCompleta TabelaPrecoDao::salvarNovaVersao(Sqlite& db, const QString& estacionamentoId,
                                                     const ConfiguracaoPreco& configuracao,
                                                     const QString& autorId) const {
    const QStringList problemas = configuracao.validar();
    if (!problemas.isEmpty())
        throw RegraNegocioException(problemas.first());
    // Reading the last number, inserting the version, its price rows and the audit entry form one
    // unit: two saves cannot take the same number, and no version is left with part of its prices.
    const TabelaPreco salva = db.transacao([&] {
        const auto ultima = _versoes(db, estacionamentoId, {}, {}, 1);
        // The first version of a lot is 1; after version 4 comes 5.
        const qint64 numero = (ultima.empty() ? 0 : ultima.front().versao) + 1;
        // One instant serves the table and all its rows, and the version applies from that moment.
        const Instante agora = agoraUtc();
        const TabelaPreco tabela =
            inserirRetornando(db, TabelasPrecoCompanion::insert({
                                      .id = novoId(),
                                      .criadoEm = agora,
                                      .alteradoEm = agora,
                                      .autorId = autorId,
                                      .estacionamentoId = estacionamentoId,
                                      .versao = numero,
                                      .toleranciaMinutos = qint64(configuracao.tolerancia),
                                      .vigenteDesde = agora,
                                  }));
        // Each row is taken by copy and completed here, after the table insert, because it needs
        // the id of the new table.
        for (auto linha : _paraFaixas(configuracao)) {
            linha.id = novoId();
            linha.criadoEm = agora;
            linha.alteradoEm = agora;
            linha.autorId = autorId;
            linha.tabelaPrecoId = tabela.id;
            inserir(db, FaixasPrecoCompanion::insert(linha));
        }
        _auditoria.registrarCriacao(db, EntidadeAuditada::tabelaPreco, tabela.id, autorId,
                                    QStringLiteral("Versão %1").arg(numero));
        return tabela;
    });
    return _completar(db, salva);
}

// Picks by highest number alone, without looking at the start date; vigenteEm is the one that
// compares dates.
std::optional<TabelaPrecoCompleta> TabelaPrecoDao::vigente(Sqlite& db,
                                                           const QString& estacionamentoId) const {
    const auto v = _versoes(db, estacionamentoId, {}, {}, 1);
    if (v.empty())
        return std::nullopt;
    return _completar(db, v.front());
}

// With version 1 valid from 08:00 and version 2 from 10:00, 09:59 gives version 1, 10:00 gives
// version 2 and 07:00 gives none.
std::optional<TabelaPrecoCompleta> TabelaPrecoDao::vigenteEm(Sqlite& db,
                                                             const QString& estacionamentoId,
                                                             const Instante& instante) const {
    Parametros parametros;
    // This call also fills the parameters, so it has to come before the query that uses them.
    const QString condicao = condicaoInstante(QStringLiteral("\"vigente_desde\""),
                                              Comparacao::menorOuIgual, instante, parametros);
    const auto v = _versoes(db, estacionamentoId, condicao, parametros, 1);
    if (v.empty())
        return std::nullopt;
    return _completar(db, v.front());
}

// Finds any version by its id, current or superseded, with no check of the lot.
std::optional<TabelaPrecoCompleta> TabelaPrecoDao::obter(Sqlite& db, const QString& id) const {
    const auto t = buscarPorId<TabelaPreco>(db, id);
    if (!t)
        return std::nullopt;
    return _completar(db, *t);
}

// Completing a version costs two further reads, so 10 versions take 21 queries in all.
QList<TabelaPrecoCompleta> TabelaPrecoDao::versoes(Sqlite& db,
                                                   const QString& estacionamentoId) const {
    QList<TabelaPrecoCompleta> lista;
    for (const auto& t : _versoes(db, estacionamentoId))
        lista.append(_completar(db, t));
    return lista;
}

QFuture<TabelaPrecoCompleta> TabelaPrecoDao::salvarNovaVersao(const QString& estacionamentoId,
                                                              const ConfiguracaoPreco& configuracao,
                                                              const QString& autorId) const {
    // The arguments are captured by copy because the job may run after the caller has returned.
    return _banco->executar([self = *this, estacionamentoId, configuracao, autorId](Sqlite& db) {
        return self.salvarNovaVersao(db, estacionamentoId, configuracao, autorId);
    });
}

QFuture<std::optional<TabelaPrecoCompleta>>
TabelaPrecoDao::vigente(const QString& estacionamentoId) const {
    return _banco->executar([self = *this, estacionamentoId](Sqlite& db) {
        return self.vigente(db, estacionamentoId);
    });
}

QFuture<std::optional<TabelaPrecoCompleta>>
TabelaPrecoDao::vigenteEm(const QString& estacionamentoId, const Instante& instante) const {
    return _banco->executar([self = *this, estacionamentoId, instante](Sqlite& db) {
        return self.vigenteEm(db, estacionamentoId, instante);
    });
}

QFuture<std::optional<TabelaPrecoCompleta>> TabelaPrecoDao::obter(const QString& id) const {
    return _banco->executar([self = *this, id](Sqlite& db) { return self.obter(db, id); });
}

Inscricao TabelaPrecoDao::observarVigente(
    QObject* contexto, const QString& estacionamentoId,
    std::function<void(const std::optional<TabelaPrecoCompleta>&)> aoResultado,
    std::function<void(const QString&)> aoErro) const {
    // Watching the versions table is enough to notice a save, since salvarNovaVersao commits the
    // price rows together with their version row. A change to the author's name alone does not
    // trigger a new run.
    return _banco->observar<std::optional<TabelaPrecoCompleta>>(
        contexto, {TabelasPreco::descricao().nomeSql},
        [self = *this, estacionamentoId](Sqlite& db) { return self.vigente(db, estacionamentoId); },
        std::move(aoResultado), std::move(aoErro));
}

Inscricao
TabelaPrecoDao::observarVersoes(QObject* contexto, const QString& estacionamentoId,
                                std::function<void(const QList<TabelaPrecoCompleta>&)> aoResultado,
                                std::function<void(const QString&)> aoErro) const {
    // Each run rebuilds the whole history, not just the version that was added.
    return _banco->observar<QList<TabelaPrecoCompleta>>(
        contexto, {TabelasPreco::descricao().nomeSql},
        [self = *this, estacionamentoId](Sqlite& db) { return self.versoes(db, estacionamentoId); },
        std::move(aoResultado), std::move(aoErro));
}

} // namespace vallora
