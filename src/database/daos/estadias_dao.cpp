#include "database/daos/estadias_dao.h"

#include "database/daos/dao_comum.h"
#include "database/leitura.h"
#include "database/sqlite.h"

#include <QStringList>
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vallora {

namespace {

std::optional<Instante> instanteOpcional(const Cursor& c, int i) {
    if (c.nulo(i))
        return std::nullopt;
    return detalhe::dataDeUtf8(c, i);
}

// The few user ids of a lot's stays, each made a QString once: every later
// row shares it instead of converting and allocating its own copy.
class Autores {
public:
    QString de(const Cursor& c, int coluna) {
        const QByteArrayView utf8 = c.utf8(coluna);
        for (const auto& [bytes, id] : _vistos)
            if (bytes == utf8)
                return id;
        QByteArray bytes(utf8.data(), utf8.size());
        QString id = c.texto(coluna);
        if (_vistos.size() < 64)
            _vistos.push_back({std::move(bytes), id});
        return id;
    }

private:
    std::vector<std::pair<QByteArray, QString>> _vistos;
};

// One column of the read: its name and how it fills a row.
struct Coluna {
    const char* nome;
    void (*ler)(const Cursor& c, int i, EstadiaPeriodo& e, Autores& autores);
};

// A stored row always has both entry times (NOT NULL columns).
const Coluna entradaInformada{
    "entrada_informada_em", [](const Cursor& c, int i, EstadiaPeriodo& e, Autores&) {
        e.entradaInformadaEm = detalhe::dataDeUtf8(c, i).value_or(Instante());
    }};
const Coluna entradaRegistrada{
    "entrada_registrada_em", [](const Cursor& c, int i, EstadiaPeriodo& e, Autores&) {
        e.entradaRegistradaEm = detalhe::dataDeUtf8(c, i).value_or(Instante());
    }};
const Coluna saidaInformada{"saida_informada_em",
                            [](const Cursor& c, int i, EstadiaPeriodo& e, Autores&) {
                                e.saidaInformadaEm = instanteOpcional(c, i);
                            }};
const Coluna saidaRegistrada{"saida_registrada_em",
                             [](const Cursor& c, int i, EstadiaPeriodo& e, Autores&) {
                                 e.saidaRegistradaEm = instanteOpcional(c, i);
                             }};
const Coluna valor{"valor_cobrado", [](const Cursor& c, int i, EstadiaPeriodo& e, Autores&) {
                       if (!c.nulo(i))
                           e.valorCobrado = c.inteiro(i);
                   }};
const Coluna autorEntrada{"autor_entrada_id",
                          [](const Cursor& c, int i, EstadiaPeriodo& e, Autores& autores) {
                              e.autorEntradaId = autores.de(c, i);
                          }};
const Coluna autorSaida{"autor_saida_id",
                        [](const Cursor& c, int i, EstadiaPeriodo& e, Autores& autores) {
                            if (!c.nulo(i))
                                e.autorSaidaId = autores.de(c, i);
                        }};
const Coluna origem{"origem_entrada", [](const Cursor& c, int i, EstadiaPeriodo& e, Autores&) {
                        e.porFoto = c.utf8(i) == QByteArrayView("foto");
                    }};

std::vector<Coluna> colunasDe(UsoEstadias uso) {
    switch (uso) {
    case UsoEstadias::ocupacao:
        return {entradaInformada, saidaInformada, saidaRegistrada, valor};
    case UsoEstadias::ranking:
        return {entradaRegistrada, saidaRegistrada, valor, autorEntrada, autorSaida, origem};
    case UsoEstadias::todas:
        break;
    }
    return {entradaInformada, entradaRegistrada, saidaInformada, saidaRegistrada, valor,
            autorEntrada,     autorSaida,        origem};
}

// The reads of a lot's stays that overlap a period, as conditions and
// orders after "WHERE", in the order their rows are listed.
struct Leitura {
    QString condicao;
    Parametros parametros;
};

std::vector<Leitura> leiturasDoPeriodo(const QString& estacionamentoId, const Instante& inicio,
                                       const Instante& fim) {
    std::vector<Leitura> leituras;
    // The entry is only a filter: its column is written "+" so no index on
    // it is taken, and the condition stays a term SQLite checks piece by
    // piece, stopping at the first that decides (a "+" before the whole
    // condition would make it a value worked out in full on every row).
    const auto entrouAntes = [&](Parametros& p) {
        return condicaoInstante(QStringLiteral("+\"entrada_informada_em\""), Comparacao::menor,
                                fim, p);
    };
    // The open stays through the exit index's key (lot, no exit), filtered
    // by the entry: a few rows, already in rowid order.
    Leitura abertas{{}, {estacionamentoId}};
    abertas.condicao = QStringLiteral("\"estacionamento_id\" = ? AND \"saida_registrada_em\" IS "
                                      "NULL AND %1 ORDER BY \"rowid\"")
                           .arg(entrouAntes(abertas.parametros));
    leituras.push_back(std::move(abertas));
    // The closed ones from the start on, in the period index's own order
    // (its columns, then the rowid), so SQLite sorts nothing; stays whose
    // exits carry the same text are put back in rowid order as they come.
    // The exits within the start's own millisecond are read first, compared
    // exactly; the months after it are the index range alone.
    const CondicaoEmDuasPartes saiu = condicaoInstanteEmDuasPartes(
        QStringLiteral("\"saida_registrada_em\""), Comparacao::maior, inicio);
    for (const auto& [condicao, parametros] :
         {std::pair{saiu.noMilissegundo, saiu.parametrosNoMilissegundo},
          std::pair{saiu.depois, saiu.parametrosDepois}}) {
        Leitura fechadas{{}, {estacionamentoId}};
        fechadas.parametros.insert(fechadas.parametros.end(), parametros.begin(), parametros.end());
        fechadas.condicao =
            QStringLiteral("\"estacionamento_id\" = ? AND %1 AND %2 ORDER BY "
                           "\"saida_registrada_em\", \"entrada_informada_em\", "
                           "\"entrada_registrada_em\", \"saida_informada_em\", "
                           "\"valor_cobrado\", \"autor_entrada_id\", \"autor_saida_id\", "
                           "\"origem_entrada\", \"rowid\"")
                .arg(condicao, entrouAntes(fechadas.parametros));
        leituras.push_back(std::move(fechadas));
    }
    return leituras;
}

// The stays of the period with the columns `nomes` (at 0 to n-1 of each
// row `ler` makes a line of). The open stays come first by rowid, then the
// closed ones by the text of the recorded exit and the rowid: the order of
// the movements' own read of the period. With `naOrdem` false the lines
// keep whatever order SQLite gives them.
template <typename Linha, typename Ler>
QList<Linha> lerPeriodo(Sqlite& db, const QString& estacionamentoId, const Instante& inicio,
                        const Instante& fim, const QStringList& nomes, bool naOrdem, Ler&& ler) {
    // In order, the last two columns read, the exit's text and the rowid,
    // come from the index too.
    QStringList selecionadas;
    for (const QString& n : nomes)
        selecionadas << u'"' + n + u'"';
    if (naOrdem)
        selecionadas << QStringLiteral("\"saida_registrada_em\"") << QStringLiteral("\"rowid\"");
    const QString selecao = QStringLiteral("SELECT %1 FROM \"movimentacoes\" WHERE ")
                                .arg(selecionadas.join(u", "));
    const int colunaSaida = int(nomes.size());
    const int colunaRowid = colunaSaida + 1;

    QList<Linha> lista;
    const std::vector<Leitura> leituras = leiturasDoPeriodo(estacionamentoId, inicio, fim);
    if (!naOrdem) {
        for (const Leitura& l : leituras)
            db.percorrer(selecao + l.condicao, l.parametros,
                         [&](const Cursor& c) { lista.append(ler(c)); });
        return lista;
    }

    // A run of stays with one exit text, with their rowids: sorted by rowid
    // when it ends (a run of closed stays is nearly always a single one; the
    // open stays come already in rowid order).
    qsizetype inicioCorrida = 0;
    std::string saidaCorrida;
    std::vector<qint64> rowids;
    const auto fecharCorrida = [&] {
        if (rowids.size() > 1) {
            std::vector<std::pair<qint64, Linha>> corrida;
            corrida.reserve(rowids.size());
            for (size_t k = 0; k < rowids.size(); ++k)
                corrida.push_back({rowids[k], std::move(lista[inicioCorrida + qsizetype(k)])});
            std::sort(corrida.begin(), corrida.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t k = 0; k < corrida.size(); ++k)
                lista[inicioCorrida + qsizetype(k)] = std::move(corrida[k].second);
        }
        rowids.clear();
        inicioCorrida = lista.size();
    };
    for (const Leitura& l : leituras) {
        db.percorrer(selecao + l.condicao, l.parametros, [&](const Cursor& c) {
            const QByteArrayView saida = c.utf8(colunaSaida);
            if (std::string_view(saida.data(), size_t(saida.size())) != saidaCorrida) {
                fecharCorrida();
                saidaCorrida.assign(saida.data(), size_t(saida.size()));
            }
            lista.append(ler(c));
            rowids.push_back(c.inteiro(colunaRowid));
        });
        fecharCorrida();
    }
    return lista;
}

Instante instanteObrigatorio(const Cursor& c, int i) {
    return detalhe::dataDeUtf8(c, i).value_or(Instante());
}

} // namespace

QList<EstadiaPeriodo> EstadiasDao::listarNoPeriodo(Sqlite& db, const QString& estacionamentoId,
                                                   const Instante& inicio, const Instante& fim,
                                                   UsoEstadias uso) const {
    const std::vector<Coluna> colunas = colunasDe(uso);
    QStringList nomes;
    for (const Coluna& c : colunas)
        nomes << QString::fromLatin1(c.nome);
    Autores autores;
    return lerPeriodo<EstadiaPeriodo>(db, estacionamentoId, inicio, fim, nomes, true,
                                      [&](const Cursor& c) {
                                          EstadiaPeriodo e;
                                          for (size_t i = 0; i < colunas.size(); ++i)
                                              colunas[i].ler(c, int(i), e, autores);
                                          return e;
                                      });
}

QList<RegistroOcupacao> EstadiasDao::listarParaOcupacao(Sqlite& db,
                                                        const QString& estacionamentoId,
                                                        const Instante& inicio,
                                                        const Instante& fim) const {
    const QStringList nomes = {QStringLiteral("entrada_informada_em"),
                               QStringLiteral("saida_informada_em"),
                               QStringLiteral("saida_registrada_em"),
                               QStringLiteral("valor_cobrado")};
    return lerPeriodo<RegistroOcupacao>(
        db, estacionamentoId, inicio, fim, nomes, false, [](const Cursor& c) {
            RegistroOcupacao r{instanteObrigatorio(c, 0).paraLocal(), std::nullopt, std::nullopt};
            std::optional<Instante> saida = instanteOpcional(c, 1);
            if (!saida)
                saida = instanteOpcional(c, 2);
            if (saida)
                r.saida = saida->paraLocal();
            if (!c.nulo(3))
                r.valor = c.inteiro(3);
            return r;
        });
}

QList<RegistroRanking> EstadiasDao::listarParaRanking(Sqlite& db, const QString& estacionamentoId,
                                                      const Instante& inicio,
                                                      const Instante& fim) const {
    const QStringList nomes = {QStringLiteral("autor_entrada_id"),
                               QStringLiteral("entrada_registrada_em"),
                               QStringLiteral("autor_saida_id"),
                               QStringLiteral("saida_registrada_em"),
                               QStringLiteral("valor_cobrado"),
                               QStringLiteral("origem_entrada")};
    Autores autores;
    return lerPeriodo<RegistroRanking>(
        db, estacionamentoId, inicio, fim, nomes, true, [&](const Cursor& c) {
            RegistroRanking r{autores.de(c, 0), instanteObrigatorio(c, 1).paraUtc(),
                              std::nullopt, std::nullopt, std::nullopt, false};
            if (!c.nulo(2))
                r.autorSaidaId = autores.de(c, 2);
            if (const std::optional<Instante> saida = instanteOpcional(c, 3))
                r.saida = saida->paraUtc();
            if (!c.nulo(4))
                r.valorCobrado = c.inteiro(4);
            r.porFoto = c.utf8(5) == QByteArrayView("foto");
            return r;
        });
}

QFuture<QList<EstadiaPeriodo>> EstadiasDao::listarNoPeriodo(const QString& estacionamentoId,
                                                            const Instante& inicio,
                                                            const Instante& fim,
                                                            UsoEstadias uso) const {
    return _banco->executar([self = *this, estacionamentoId, inicio, fim, uso](Sqlite& db) {
        return self.listarNoPeriodo(db, estacionamentoId, inicio, fim, uso);
    });
}

QFuture<QList<RegistroOcupacao>>
EstadiasDao::listarParaOcupacao(const QString& estacionamentoId, const Instante& inicio,
                                const Instante& fim) const {
    return _banco->executar([self = *this, estacionamentoId, inicio, fim](Sqlite& db) {
        return self.listarParaOcupacao(db, estacionamentoId, inicio, fim);
    });
}

QFuture<QList<RegistroRanking>> EstadiasDao::listarParaRanking(const QString& estacionamentoId,
                                                               const Instante& inicio,
                                                               const Instante& fim) const {
    return _banco->executar([self = *this, estacionamentoId, inicio, fim](Sqlite& db) {
        return self.listarParaRanking(db, estacionamentoId, inicio, fim);
    });
}

} // namespace vallora
