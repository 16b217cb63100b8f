#include "domain/relatorios/calculadora_ranking.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace vallora {

namespace {

// The counts of each user id met, numbered in the order first met. The ids
// of a period's rows are nearly all copies sharing a few texts (one per
// user), so a text already met is found by its address before any hashing.
class Contagens {
public:
    LinhaRanking& de(const QString& id) {
        // The same address and length is the same text: every id looked at
        // lives in the rows for the whole count.
        for (const Endereco& e : _enderecos)
            if (e.dados == id.constData() && e.tamanho == id.size())
                return _linhas[e.indice];
        qsizetype i;
        if (const auto it = _indices.constFind(id); it != _indices.cend()) {
            i = *it;
        } else {
            i = qsizetype(_linhas.size());
            _indices.insert(id, i);
            _linhas.push_back({id, 0, 0, 0, 0});
        }
        if (_enderecos.size() < 32)
            _enderecos.push_back({id.constData(), id.size(), i});
        return _linhas[i];
    }
    const LinhaRanking* procurar(const QString& id) const {
        const auto it = _indices.constFind(id);
        return it == _indices.cend() ? nullptr : &_linhas[*it];
    }

private:
    struct Endereco {
        const QChar* dados;
        qsizetype tamanho;
        qsizetype indice;
    };
    std::vector<Endereco> _enderecos;
    QHash<QString, qsizetype> _indices;
    std::vector<LinhaRanking> _linhas;
};

} // namespace

QList<LinhaRanking> CalculadoraRanking::calcular(const Instante& fim, const Instante& inicio,
                                                 const QList<RegistroRanking>& registros,
                                                 const QStringList& usuarios) {
    Contagens contagens;
    // The authors of entries in the order first counted, then of exits.
    QStringList comEntrada, comSaida;
    for (const RegistroRanking& r : registros) {
        if (noPeriodo(r.entrada, inicio, fim)) {
            LinhaRanking& l = contagens.de(r.autorEntradaId);
            if (l.entradas++ == 0)
                comEntrada << l.usuarioId;
            if (r.porFoto)
                ++l.entradasPorFoto;
        }
        if (r.autorSaidaId && r.saida && noPeriodo(*r.saida, inicio, fim)) {
            LinhaRanking& l = contagens.de(*r.autorSaidaId);
            if (l.saidas++ == 0)
                comSaida << l.usuarioId;
            l.cobrado += r.valorCobrado.value_or(0);
        }
    }

    QStringList ids;
    QSet<QString> vistos;
    const auto listar = [&](const QStringList& origem) {
        for (const QString& id : origem) {
            if (!vistos.contains(id)) {
                vistos.insert(id);
                ids << id;
            }
        }
    };
    listar(comEntrada);
    listar(comSaida);
    listar(usuarios);

    QList<LinhaRanking> linhas;
    linhas.reserve(ids.size());
    for (const QString& id : ids) {
        const LinhaRanking* c = contagens.procurar(id);
        linhas.append(c ? *c : LinhaRanking{id, 0, 0, 0, 0});
    }
    return linhas;
}

QList<LinhaRanking>
CalculadoraRanking::ordenar(const QList<LinhaRanking>& linhas, OrdemRanking ordem,
                            const std::function<QString(const QString&)>& nomeDe) {
    // Each name is looked up once; the comparison runs over the copies.
    struct Chave {
        LinhaRanking linha;
        QString nome;
    };
    QList<Chave> chaves;
    chaves.reserve(linhas.size());
    for (const LinhaRanking& l : linhas)
        chaves.append({l, nomeDe(l.usuarioId).toLower()});

    const auto antes = [ordem](const Chave& a, const Chave& b) {
        if (ordem == OrdemRanking::movimentacoes) {
            const qint64 ma = qint64(a.linha.entradas) + a.linha.saidas;
            const qint64 mb = qint64(b.linha.entradas) + b.linha.saidas;
            if (ma != mb)
                return ma > mb;
        } else if (ordem == OrdemRanking::cobrado) {
            if (a.linha.cobrado != b.linha.cobrado)
                return a.linha.cobrado > b.linha.cobrado;
        }
        // Code-unit order of the UTF-16 texts.
        return QStringView(a.nome).compare(QStringView(b.nome), Qt::CaseSensitive) < 0;
    };
    std::stable_sort(chaves.begin(), chaves.end(), antes);

    QList<LinhaRanking> saida;
    saida.reserve(chaves.size());
    for (const Chave& c : chaves)
        saida.append(c.linha);
    return saida;
}

} // namespace vallora
