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

// The two reads of a lot's stays that overlap a period, as conditions and
// orders after "WHERE".
struct LeiturasDoPeriodo {
    QString abertas;
    Parametros parametrosAbertas;
    QString fechadas;
    Parametros parametrosFechadas;
};

LeiturasDoPeriodo leiturasDoPeriodo(const QString& estacionamentoId, const Instante& inicio,
                                    const Instante& fim) {
    LeiturasDoPeriodo l;
    // The open stays through the exit index's key (lot, no exit), filtered
    // by the entry: a few rows, already in rowid order.
    l.parametrosAbertas = {estacionamentoId};
    const QString entrouAntes = condicaoInstante(QStringLiteral("\"entrada_informada_em\""),
                                                 Comparacao::menor, fim, l.parametrosAbertas);
    l.abertas = QStringLiteral("\"estacionamento_id\" = ? AND \"saida_registrada_em\" IS NULL "
                               "AND +%1 ORDER BY \"rowid\"")
                    .arg(entrouAntes);
    // The closed ones from the start on, in the period index's own order
    // (its columns, then the rowid), so SQLite sorts nothing; stays whose
    // exits carry the same text are put back in rowid order as they come.
    l.parametrosFechadas = {estacionamentoId};
    const QString saiuDepois = condicaoInstante(QStringLiteral("\"saida_registrada_em\""),
                                                Comparacao::maior, inicio, l.parametrosFechadas);
    const QString entrouAntesDoFim = condicaoInstante(QStringLiteral("\"entrada_informada_em\""),
                                                      Comparacao::menor, fim, l.parametrosFechadas);
    l.fechadas = QStringLiteral("\"estacionamento_id\" = ? AND %1 AND +%2 ORDER BY "
                                "\"saida_registrada_em\", \"entrada_informada_em\", "
                                "\"entrada_registrada_em\", \"saida_informada_em\", "
                                "\"valor_cobrado\", \"autor_entrada_id\", \"autor_saida_id\", "
                                "\"origem_entrada\", \"rowid\"")
                     .arg(saiuDepois, entrouAntesDoFim);
    return l;
}

} // namespace

QList<EstadiaPeriodo> EstadiasDao::listarNoPeriodo(Sqlite& db, const QString& estacionamentoId,
                                                   const Instante& inicio, const Instante& fim,
                                                   UsoEstadias uso) const {
    // The order is that of the movements' own read of the period: the open
    // stays by rowid, then the closed ones by the text of the recorded exit
    // and the rowid. The last two columns read, the exit's text and the
    // rowid, come from the index too.
    const std::vector<Coluna> colunas = colunasDe(uso);
    QStringList nomes;
    for (const Coluna& c : colunas)
        nomes << u'"' + QString::fromLatin1(c.nome) + u'"';
    const QString selecao =
        QStringLiteral(
            "SELECT %1, \"saida_registrada_em\", \"rowid\" FROM \"movimentacoes\" WHERE ")
            .arg(nomes.join(u", "));
    const int colunaSaida = int(colunas.size());
    const int colunaRowid = colunaSaida + 1;

    QList<EstadiaPeriodo> lista;
    Autores autores;
    const auto ler = [&](const Cursor& c) {
        EstadiaPeriodo e;
        for (int i = 0; i < colunaSaida; ++i)
            colunas[size_t(i)].ler(c, i, e, autores);
        lista.append(std::move(e));
    };
    const LeiturasDoPeriodo l = leiturasDoPeriodo(estacionamentoId, inicio, fim);
    db.percorrer(selecao + l.abertas, l.parametrosAbertas, ler);

    // A run of closed stays with one exit text, with their rowids: sorted
    // by rowid when it ends (a run is nearly always a single stay).
    qsizetype inicioCorrida = lista.size();
    std::string saidaCorrida;
    std::vector<qint64> rowids;
    const auto fecharCorrida = [&] {
        if (rowids.size() > 1) {
            std::vector<std::pair<qint64, EstadiaPeriodo>> corrida;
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
    db.percorrer(selecao + l.fechadas, l.parametrosFechadas, [&](const Cursor& c) {
        const QByteArrayView saida = c.utf8(colunaSaida);
        if (std::string_view(saida.data(), size_t(saida.size())) != saidaCorrida) {
            fecharCorrida();
            saidaCorrida.assign(saida.data(), size_t(saida.size()));
        }
        ler(c);
        rowids.push_back(c.inteiro(colunaRowid));
    });
    fecharCorrida();
    return lista;
}

QFuture<QList<EstadiaPeriodo>> EstadiasDao::listarNoPeriodo(const QString& estacionamentoId,
                                                            const Instante& inicio,
                                                            const Instante& fim,
                                                            UsoEstadias uso) const {
    return _banco->executar([self = *this, estacionamentoId, inicio, fim, uso](Sqlite& db) {
        return self.listarNoPeriodo(db, estacionamentoId, inicio, fim, uso);
    });
}

} // namespace vallora
