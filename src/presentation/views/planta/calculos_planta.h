#pragma once

// The floor plan's computations over the spot states, apart from the screen
// so that they can be measured and tested on their own: which spot lies
// under a point, what changed between two deliveries of the occupants, the
// reserved and long-stay sets and the framing of the spots in a viewport.

#include "database/tables/reservas.h"
#include "domain/relatorios/ocupacao.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <optional>

namespace vallora {

// The vehicle that left a spot, for the departure animation.
struct OcupanteSaindo {
    TipoVeiculo tipo = TipoVeiculo::carro;
    CorVeiculo cor = CorVeiculo::branco;

    friend bool operator==(const OcupanteSaindo&, const OcupanteSaindo&) = default;
};

// The last change of occupants. `geracao` is 0 for the initial value and one
// more at every published change; `chegando` holds the spots whose occupant
// is new, `saindo` the spots that became free with the vehicle that left.
struct TransicaoVagas {
    int geracao = 0;
    QSet<QString> chegando;
    QHash<QString, OcupanteSaindo> saindo;

    friend bool operator==(const TransicaoVagas&, const TransicaoVagas&) = default;
};

// Where the first framing puts the view: `ponto` of the scene in the middle
// of the viewport at `escala`.
struct Enquadramento {
    QPointF ponto;
    double escala = 1;

    friend bool operator==(const Enquadramento&, const Enquadramento&) = default;
};

// One spot as the list model `vagas` holds it: what the accessible items over
// the drawing say and where they stand.
struct LinhaVagaPlanta {
    QString vagaId;
    QString identificador;
    EstadoVaga estado = EstadoVaga::livre;
    TipoVeiculo tipo = TipoVeiculo::carro;
    CategoriaVaga categoria = CategoriaVaga::comum;
    QString placa; // formatted; empty when free or blocked
    bool reservada = false;
    bool emAlerta = false;
    double x = 0, y = 0, largura = 0, altura = 0, rotacao = 0;

    friend bool operator==(const LinhaVagaPlanta&, const LinhaVagaPlanta&) = default;
};

class CalculosPlanta {
public:
    CalculosPlanta() = delete;

    // The index of the entry of `ocupacao` drawn on top at `ponto` (the
    // last one that holds it), with `rascunho` standing in for the entry of
    // its id; -1 when the point is on no spot.
    static qsizetype vagaNoPonto(const QList<OcupacaoVaga>& ocupacao,
                                 const std::optional<Vaga>& rascunho, QPointF ponto);

    // The change from `antes` to `depois`, generation `geracaoAtual` + 1;
    // nothing when there is neither an arrival nor a departure, or when
    // `antes` is empty (the first data is not animated). A spot whose open
    // movement is new (or another one) arrives; a spot that had one and has
    // none departs, with its vehicle's type and colour (by the plate when the
    // movement has none). A spot that left the list gets neither.
    static std::optional<TransicaoVagas> transicao(const QList<OcupacaoVaga>& antes,
                                                   const QList<OcupacaoVaga>& depois,
                                                   int geracaoAtual);

    // The spots with a reservation in force at `agora`.
    static QSet<QString> reservadasEm(const QList<ReservaVaga>& reservas, const Instante& agora);

    // The occupied spots whose vehicle entered at least `limite` before
    // `agora`; empty without a limit.
    static QSet<QString> emAlertaEm(const QList<OcupacaoVaga>& ocupacao,
                                    const std::optional<Duracao>& limite, const Instante& agora);

    // The rows of the spot list model, in the order of `ocupacao`.
    static QList<LinhaVagaPlanta> linhas(const QList<OcupacaoVaga>& ocupacao,
                                         const QSet<QString>& reservadas,
                                         const QSet<QString>& emAlerta);

    // The framing of the spots in a viewport: the highlighted spot at 1.6
    // when it is in the list; else the bounds of all spots grown by 60 at the
    // scale that fits them (0.2 to 2.0); with no spots the canvas centre at
    // viewport width / 900 (0.3 to 1.2). Nothing for an empty viewport.
    static std::optional<Enquadramento> enquadramento(QSizeF viewport,
                                                      const QList<OcupacaoVaga>& ocupacao,
                                                      const std::optional<QString>& destacadaId);
};

} // namespace vallora
