#pragma once

// The texts of a merge's summary (`ResumoImportacao`) as the screens show
// them: the backup screen's card right after an import, and an entry of the
// import history. The card lists every added kind, audit events included;
// the history leaves audit events out.

#include "domain/models/resumo_importacao.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vallora {

struct LinhasResumo {
    // "Novos: 3" or "Registros novos: 3" (audit events never counted).
    QString novos;
    // One "   <label>: <count>" per added kind whose count is above 0.
    QStringList porTipo;
    // "Já existiam (iguais): 4".
    QString iguais;
    // "Conflitos resolvidos: 1" or "Conflitos: 1".
    QString conflitos;
    // The conflicts button ("Rever 2 conflitos"), empty without conflicts to
    // review (the history has none).
    QString rever;
    // The items to check, as they stand.
    QStringList conferir;

    friend bool operator==(const LinhasResumo&, const LinhasResumo&) = default;
};

// The backup screen's summary card.
LinhasResumo linhasResumoBackup(const ResumoImportacao& resumo);
// An import history entry, opened.
LinhasResumo linhasResumoHistorico(const ResumoImportacao& resumo);
// A Wi-Fi exchange's card: "Recebido do outro aparelho: 3 novo(s)" (or
// "Este aparelho já estava em dia." when nothing was added and no conflict
// resolved), the kinds without audit events, "Conflitos resolvidos: 1" only
// when there were any, no "iguais" line.
LinhasResumo linhasResumoWifi(const ResumoImportacao& resumo);

// "Rever 1 conflito", "Rever 3 conflitos"; empty for 0.
QString textoRever(qint64 conflitos);

// The history entry's one-line summary: "Resultado indisponível" without a
// summary; else "Nada novo" or "3 novo(s)", then "1 conflito(s)" and
// "2 para conferir" when there are any, joined by " · ".
QString linhaResumo(const std::optional<ResumoImportacao>& resumo);

} // namespace vallora
