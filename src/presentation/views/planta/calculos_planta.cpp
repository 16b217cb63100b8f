/*
 * Derives what the floor plan shows from the list of spots and their occupants, with no state of
 * its own: each result depends only on the arguments. The sets from `reservadasEm` and
 * `emAlertaEm` have the form `linhas` takes to mark its rows. `transicao` compares two deliveries
 * by spot id, and its caller hands back the last generation for the count to go on. Hit testing
 * and framing leave the shapes to `GeometriaPlanta`.
 */
#include "presentation/views/planta/calculos_planta.h"

#include "domain/placa/placa.h"
#include "presentation/views/planta/geometria_planta.h"

#include <algorithm>

namespace vallora {

qsizetype CalculosPlanta::vagaNoPonto(const QList<OcupacaoVaga>& ocupacao,
                                      const std::optional<Vaga>& rascunho, QPointF ponto) {
    // Runs backwards because later entries lie on top. The signed index lets the loop end below
    // zero, and an empty list goes straight to -1.
    for (qsizetype i = ocupacao.size() - 1; i >= 0; --i) {
        const Vaga& armazenada = ocupacao[i].vaga;
        // The draft replaces the stored spot's geometry but keeps its place in the order, so a
        // spot being edited is hit where it is now drawn.
        const Vaga& vaga = rascunho && rascunho->id == armazenada.id ? *rascunho : armazenada;
        if (GeometriaPlanta::contem(vaga, ponto))
            return i;
    }
    return -1;
}

std::optional<TransicaoVagas> CalculosPlanta::transicao(const QList<OcupacaoVaga>& antes,
                                                        const QList<OcupacaoVaga>& depois,
                                                        int geracaoAtual) {
    if (antes.isEmpty())
        return std::nullopt;
    // The pointers refer into `antes`, which outlives this map. Free spots are not entered, so a
    // null lookup below means either free before or not in the list before.
    QHash<QString, const MovimentacaoDetalhada*> anteriores;
    anteriores.reserve(antes.size());
    for (const OcupacaoVaga& o : antes) {
        if (o.movimentacao)
            anteriores.insert(o.vaga.id, &*o.movimentacao);
    }
    TransicaoVagas t;
    for (const OcupacaoVaga& o : depois) {
        const MovimentacaoDetalhada* anterior = anteriores.value(o.vaga.id, nullptr);
        // Movements are compared by id, not by mere presence: a spot going from movement A
        // straight to movement B counts as an arrival only, with no departure.
        if (o.movimentacao) {
            if (!anterior || anterior->movimentacao.id != o.movimentacao->movimentacao.id)
                t.chegando.insert(o.vaga.id);
        } else if (anterior) {
            t.saindo.insert(o.vaga.id, {anterior->veiculo.tipo,
                                        anterior->movimentacao.cor.value_or(
                                            corVeiculoPelaPlaca(anterior->veiculo.placa))});
        }
    }
    if (t.chegando.isEmpty() && t.saindo.isEmpty())
        return std::nullopt;
    // The number grows only when something changed, so two equal deliveries in a row don't use up
    // a generation.
    t.geracao = geracaoAtual + 1;
    return t;
}

QSet<QString> CalculosPlanta::reservadasEm(const QList<ReservaVaga>& reservas,
                                           const Instante& agora) {
    QSet<QString> ids;
    for (const ReservaVaga& r : reservas) {
        if (r.vigenteEm(agora))
            ids.insert(r.vagaId);
    }
    return ids;
}

QSet<QString> CalculosPlanta::emAlertaEm(const QList<OcupacaoVaga>& ocupacao,
                                         const std::optional<Duracao>& limite,
                                         const Instante& agora) {
    QSet<QString> ids;
    if (!limite)
        return ids;
    for (const OcupacaoVaga& o : ocupacao) {
        // The limit is inclusive: with two hours, an entry at 10:00 is in the set from 12:00 on.
        if (o.movimentacao && agora - o.movimentacao->movimentacao.entradaInformadaEm >= *limite)
            ids.insert(o.vaga.id);
    }
    return ids;
}

QList<LinhaVagaPlanta> CalculosPlanta::linhas(const QList<OcupacaoVaga>& ocupacao,
                                              const QSet<QString>& reservadas,
                                              const QSet<QString>& emAlerta) {
    QList<LinhaVagaPlanta> linhas;
    linhas.reserve(ocupacao.size());
    for (const OcupacaoVaga& o : ocupacao) {
        const Vaga& v = o.vaga;
        linhas.append({.vagaId = v.id,
                       .identificador = v.identificador,
                       .estado = o.estado,
                       .tipo = v.tipo,
                       .categoria = v.categoria,
                       .placa = o.movimentacao
                                    ? Placa::formatar(o.movimentacao->veiculo.placa,
                                                      o.movimentacao->veiculo.formatoPlaca)
                                    : QString(),
                       .reservada = reservadas.contains(v.id),
                       .emAlerta = emAlerta.contains(v.id),
                       .x = v.x,
                       .y = v.y,
                       .largura = v.largura,
                       .altura = v.altura,
                       .rotacao = v.rotacao});
    }
    return linhas;
}

std::optional<Enquadramento>
CalculosPlanta::enquadramento(QSizeF viewport, const QList<OcupacaoVaga>& ocupacao,
                              const std::optional<QString>& destacadaId) {
    // Written as a negation so that a NaN size, which fails every comparison, is turned away along
    // with zero and negative ones.
    if (!(viewport.width() > 0 && viewport.height() > 0))
        return std::nullopt;
    // A highlighted id that isn't in the list falls through to the general framing.
    if (destacadaId) {
        for (const OcupacaoVaga& o : ocupacao) {
            if (o.vaga.id == *destacadaId)
                return Enquadramento{GeometriaPlanta::centro(o.vaga), 1.6};
        }
    }
    QList<Vaga> vagas;
    vagas.reserve(ocupacao.size());
    for (const OcupacaoVaga& o : ocupacao)
        vagas.append(o.vaga);
    const auto limites = GeometriaPlanta::limites(vagas);
    // No bounds means no spots. A viewport 720 wide gives 720 / 900 = 0.8, while 1350 gives 1.5,
    // held to 1.2.
    if (!limites)
        return Enquadramento{GeometriaPlanta::centroCanvas,
                             std::clamp(viewport.width() / 900.0, 0.3, 1.2)};
    // The margin also keeps the divisors below above zero, even for bounds without any extent.
    const QRectF area = limites->adjusted(-60, -60, 60, 60);
    // The smaller ratio makes both sides fit. Bounds of 400 by 200 grow to 520 by 320; in a
    // viewport of 780 by 960 the ratios are 1.5 and 3, so the scale is 1.5. Below 0.2 the clamp
    // wins, and a very large plan then extends past the viewport.
    const double escala =
        std::min(viewport.width() / area.width(), viewport.height() / area.height());
    return Enquadramento{area.center(), std::clamp(escala, 0.2, 2.0)};
}

} // namespace vallora
