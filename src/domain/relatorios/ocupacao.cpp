/*
 * Joins the spots with the open movements to give every spot one state, then counts those states
 * per vehicle type. The result of `calcular` feeds `resumir`, whose map `geral` adds up. No state
 * is kept between calls.
 */
#include "domain/relatorios/ocupacao.h"

#include <QHash>

namespace vallora {

ContagemVagas ResumoOcupacao::geral() const {
    ContagemVagas total;
    for (const auto& [tipo, c] : porTipo) {
        total.livres += c.livres;
        total.ocupadas += c.ocupadas;
        total.bloqueadas += c.bloqueadas;
    }
    return total;
}

QList<OcupacaoVaga> Ocupacao::calcular(const QList<Vaga>& vagas,
                                       const QList<MovimentacaoDetalhada>& ativas) {
    // Position in `ativas` by spot id. `insert` replaces an existing key, so with movements at 0
    // and 3 for one spot, 3 remains. A movement whose spot is not in `vagas` is never looked up.
    QHash<QString, qsizetype> porVaga;
    for (qsizetype i = 0; i < ativas.size(); ++i)
        porVaga.insert(ativas[i].movimentacao.vagaId, i);

    QList<OcupacaoVaga> saida;
    saida.reserve(vagas.size());
    for (const Vaga& v : vagas) {
        const auto it = porVaga.constFind(v.id);
        if (it != porVaga.cend())
            saida.append({v, EstadoVaga::ocupada, ativas[*it]});
        else
            saida.append({v, v.bloqueada ? EstadoVaga::bloqueada : EstadoVaga::livre, {}});
    }
    return saida;
}

ResumoOcupacao Ocupacao::resumir(const QList<OcupacaoVaga>& ocupacao) {
    ResumoOcupacao resumo;
    // Looping over the types first gives a type without spots its own entry of zeros.
    for (const TipoVeiculo tipo : membrosDe<TipoVeiculo>()) {
        ContagemVagas c;
        for (const OcupacaoVaga& o : ocupacao) {
            if (o.vaga.tipo != tipo)
                continue;
            switch (o.estado) {
            case EstadoVaga::livre:
                ++c.livres;
                break;
            case EstadoVaga::ocupada:
                ++c.ocupadas;
                break;
            case EstadoVaga::bloqueada:
                ++c.bloqueadas;
                break;
            }
        }
        resumo.porTipo.emplace(tipo, c);
    }
    return resumo;
}

} // namespace vallora
