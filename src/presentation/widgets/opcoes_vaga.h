#pragma once

#include "database/tables/vagas.h"
#include "packages/view_model/modelo_lista.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace vallora {

struct OpcaoVaga {
    QString vagaId;
    QString rotulo;
    friend bool operator==(const OpcaoVaga&, const OpcaoVaga&) = default;
};

// The lot's spots as the choices of a drop-down ("Vaga A1"; roles `vagaId`
// and `rotulo`), kept in place when the spots change so an open list keeps
// its scroll. `nenhuma`, when not empty, is a first choice of no spot (an
// empty `vagaId`).
class OpcoesVaga : public ModeloLista<OpcaoVaga> {
public:
    explicit OpcoesVaga(QString nenhuma = {}, QObject* parent = nullptr)
        : ModeloLista<OpcaoVaga>(
              [](const OpcaoVaga& o) { return o.vagaId; },
              {{"vagaId", [](const OpcaoVaga& o) { return QVariant(o.vagaId); }},
               {"rotulo", [](const OpcaoVaga& o) { return QVariant(o.rotulo); }}},
              parent)
        , _nenhuma(std::move(nenhuma)) {
        definirVagas({});
    }

    void definirVagas(const QList<Vaga>& vagas) {
        QList<OpcaoVaga> opcoes;
        opcoes.reserve(vagas.size() + 1);
        if (!_nenhuma.isEmpty())
            opcoes.append({QString(), _nenhuma});
        for (const Vaga& v : vagas)
            opcoes.append({v.id, QStringLiteral("Vaga ") + v.identificador});
        definir(std::move(opcoes));
    }

private:
    QString _nenhuma;
};

} // namespace vallora
