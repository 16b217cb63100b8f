/*
 * Describes two tables through column lists that are each written once and handed to three macros:
 * one for the row record, one for its companion and one for the definition. `Tabela` takes the
 * definition as its parameter and reaches the other two types through it, so a column is added or
 * changed in the list alone. The definitions don't derive from `EntidadeBase`, so each list names
 * its own `id`, the column `Tabela::chavePrimaria` returns.
 */
#pragma once

// The append-only audit trail (`eventos_auditoria`) and the access log
// (`logs_acesso`). Neither has the base columns.

#include "database/tabela.h"

namespace vallora {

// Both value columns are optional, so an event can be stored with no earlier value, no new value
// or neither. `entidade` and `entidadeId` are plain texts without a REFERENCES clause, so the list
// ties an event to no particular table.
#define VALLORA_COLUNAS_EVENTOS_AUDITORIA(X)                                                       \
    X(id, "id", QString, "", "", -1, -1, 1)                                                        \
    X(entidade, "entidade", QString, "", "", -1, -1, 1)                                            \
    X(entidadeId, "entidade_id", QString, "", "", -1, -1, 1)                                       \
    X(campo, "campo", QString, "", "", -1, -1, 1)                                                  \
    X(valorAnterior, "valor_anterior", std::optional<QString>, "", "", -1, -1, 1)                  \
    X(valorNovo, "valor_novo", std::optional<QString>, "", "", -1, -1, 1)                          \
    X(autorId, "autor_id", QString, "", "", -1, -1, 1)                                             \
    X(ocorridoEm, "ocorrido_em", Instante, "", "", -1, -1, 1)

// Declared ahead because the record's macro below already names both types.
struct EventosAuditoriaCompanion;
struct EventosAuditoria;

struct EventoAuditoria {
    VALLORA_REGISTRO(EventoAuditoria, EventosAuditoriaCompanion, EventosAuditoria,
                     VALLORA_COLUNAS_EVENTOS_AUDITORIA)
};

struct EventosAuditoriaCompanion {
    VALLORA_COMPANION(EventosAuditoriaCompanion, EventoAuditoria, EventosAuditoria,
                      VALLORA_COLUNAS_EVENTOS_AUDITORIA)
};

struct EventosAuditoria {
    VALLORA_DEFINICAO(EventosAuditoria, EventoAuditoria, EventosAuditoriaCompanion,
                      "eventos_auditoria", 1, VALLORA_COLUNAS_EVENTOS_AUDITORIA)
    // Rows are only ever inserted: `substituir` and `atualizar` (escrita.h)
    // do not accept this table, and the database's triggers refuse it too.
    static constexpr bool somenteInsercao = true;
};

using EventosAuditoriaTable = Tabela<EventosAuditoria>;

#define VALLORA_COLUNAS_LOGS_ACESSO(X)                                                             \
    X(id, "id", QString, "", "", -1, -1, 1)                                                        \
    X(usuarioId, "usuario_id", QString, "", "", -1, -1, 1)                                         \
    X(acao, "acao", QString, "", "", -1, -1, 1)                                                    \
    X(recurso, "recurso", QString, "", "", -1, -1, 1)                                              \
    X(ocorridoEm, "ocorrido_em", Instante, "", "", -1, -1, 1)

struct LogsAcessoCompanion;
struct LogsAcesso;

struct LogAcesso {
    VALLORA_REGISTRO(LogAcesso, LogsAcessoCompanion, LogsAcesso, VALLORA_COLUNAS_LOGS_ACESSO)
};

struct LogsAcessoCompanion {
    VALLORA_COMPANION(LogsAcessoCompanion, LogAcesso, LogsAcesso, VALLORA_COLUNAS_LOGS_ACESSO)
};

// Unlike `EventosAuditoria`, this definition carries no `somenteInsercao` mark.
struct LogsAcesso {
    VALLORA_DEFINICAO(LogsAcesso, LogAcesso, LogsAcessoCompanion, "logs_acesso", 1,
                      VALLORA_COLUNAS_LOGS_ACESSO)
};

using LogsAcessoTable = Tabela<LogsAcesso>;

} // namespace vallora
