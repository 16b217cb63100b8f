#pragma once

// An audit event with its author's name.

#include "database/tables/auditoria.h"

namespace vallora {

struct EventoAuditoriaDetalhado {
    EventoAuditoria evento;
    // The author's name, or "—" when not found.
    QString nome;

    friend bool operator==(const EventoAuditoriaDetalhado&,
                           const EventoAuditoriaDetalhado&) = default;
};

} // namespace vallora
