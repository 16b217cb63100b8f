#include "domain/relatorios/calculadora_ranking.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vallora {

namespace {

// A counter per user id that remembers the order in which ids first came.
class Contador {
public:
    void somar(const QString& id, qint64 quanto) {
        auto it = _valores.find(id);
        if (it == _valores.end()) {
            _ordem << id;
            _valores.insert(id, quanto);
        } else {
            *it += quanto;
        }
    }
    qint64 valor(const QString& id) const { return _valores.value(id, 0); }
    const QStringList& ids() const { return _ordem; }

private:
    QStringList _ordem;
    QHash<QString, qint64> _valores;
};

} // namespace

QList<LinhaRanking> CalculadoraRanking::calcular(const Instante& fim, const Instante& inicio,
                                                 const QList<RegistroRanking>& registros,
                                                 const QStringList& usuarios) {
    Contador entradas, porFoto, saidas, cobrado;
    for (const RegistroRanking& r : registros) {
        if (noPeriodo(r.entrada, inicio, fim)) {
            entradas.somar(r.autorEntradaId, 1);
            if (r.porFoto)
                porFoto.somar(r.autorEntradaId, 1);
        }
        if (r.autorSaidaId && r.saida && noPeriodo(*r.saida, inicio, fim)) {
            saidas.somar(*r.autorSaidaId, 1);
            cobrado.somar(*r.autorSaidaId, r.valorCobrado.value_or(0));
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
    listar(entradas.ids());
    listar(saidas.ids());
    listar(usuarios);

    QList<LinhaRanking> linhas;
    linhas.reserve(ids.size());
    for (const QString& id : ids) {
        linhas.append({id, static_cast<int>(entradas.valor(id)), static_cast<int>(saidas.valor(id)),
                       cobrado.valor(id), static_cast<int>(porFoto.valor(id))});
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
