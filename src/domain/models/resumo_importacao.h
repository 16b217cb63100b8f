#pragma once

// The summary of one merge of imported data, shown to the user and kept as
// JSON text in the import history.

#include "database/registro.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace vallora {

struct ResumoImportacao {
    // Records inserted per kind, under the kind's plural label ("Vagas",
    // "Movimentações", "Eventos de auditoria"), in the order they were added.
    QList<QPair<QString, qint64>> inseridos{};
    qint64 ignorados = 0;
    qint64 conflitosResolvidos = 0;
    QStringList pendentesRevisao{};
    qint64 conflitosParaRever = 0;

    // Adds `n` to the count of `rotulo`, appending it when new.
    void somarInseridos(const QString& rotulo, qint64 n);
    // The count of `rotulo`, 0 when absent.
    qint64 inseridosDe(const QString& rotulo) const;
    // Every insert except the audit events.
    qint64 totalInseridos() const;

    Json toJson() const;
    // Compact JSON text, as the import history keeps it.
    QString toJsonTexto() const;
    // Throws `ErroLeitura` for anything that is not a summary;
    // "conflitosParaRever" may be absent (older versions).
    static ResumoImportacao fromJson(const Json& json);

    friend bool operator==(const ResumoImportacao&, const ResumoImportacao&) = default;
};

} // namespace vallora
