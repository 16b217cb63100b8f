/*
 * Describes two independent tables, one for imports and one for merge conflicts; neither list has
 * a column that references the other table. Each list produces a record, a companion and a
 * definition with the same columns, and `Tabela` uses the definition to select, map and check
 * rows. Neither definition derives from `EntidadeBase`, so `id` and the time and author columns
 * are spelled out where they are wanted.
 */
#pragma once

// The import history (`backups_importacao`) and the merge conflicts
// (`conflitos_mesclagem`). Both stay on the device.

#include "database/tabela.h"
#include "domain/enums/enums.h"

namespace vallora {

// No column here is optional or has a default, so a complete row needs all six values. The list
// puts no unique constraint on `hash_arquivo`, so it doesn't by itself stop the same hash from
// being recorded twice.
#define VALLORA_COLUNAS_BACKUPS_IMPORTACAO(X)                                                      \
    X(id, "id", QString, "", "", -1, -1, 2)                                                        \
    X(hashArquivo, "hash_arquivo", QString, "", "", -1, -1, 2)                                     \
    X(origem, "origem", OrigemImportacao, "", "", -1, -1, 2)                                       \
    X(importadoEm, "importado_em", Instante, "", "", -1, -1, 2)                                    \
    X(resumo, "resumo", QString, "", "", -1, -1, 2)                                                \
    X(autorId, "autor_id", QString, "", "", -1, -1, 2)

struct BackupsImportacaoCompanion;
struct BackupsImportacao;

struct BackupImportacao {
    VALLORA_REGISTRO(BackupImportacao, BackupsImportacaoCompanion, BackupsImportacao,
                     VALLORA_COLUNAS_BACKUPS_IMPORTACAO)
};

struct BackupsImportacaoCompanion {
    VALLORA_COMPANION(BackupsImportacaoCompanion, BackupImportacao, BackupsImportacao,
                      VALLORA_COLUNAS_BACKUPS_IMPORTACAO)
};

struct BackupsImportacao {
    VALLORA_DEFINICAO(BackupsImportacao, BackupImportacao, BackupsImportacaoCompanion,
                      "backups_importacao", 2, VALLORA_COLUNAS_BACKUPS_IMPORTACAO)
};

using BackupsImportacaoTable = Tabela<BackupsImportacao>;

// The default of `status` is SQL text, hence the single quotes inside the C++ string: they make
// `pendente` a text literal. `decididoEm` and `decididoPor` are optional, so a conflict can be
// stored before anyone has decided it. `criadoEm` is listed by hand because this table has only
// part of the base columns.
#define VALLORA_COLUNAS_CONFLITOS_MESCLAGEM(X)                                                     \
    X(id, "id", QString, "", "", -1, -1, 5)                                                        \
    X(tipo, "tipo", QString, "", "", -1, -1, 5)                                                    \
    X(entidadeId, "entidade_id", QString, "", "", -1, -1, 5)                                       \
    X(descricao, "descricao", QString, "", "", -1, -1, 5)                                          \
    X(versaoAtual, "versao_atual", QString, "", "", -1, -1, 5)                                     \
    X(versaoAlternativa, "versao_alternativa", QString, "", "", -1, -1, 5)                         \
    X(origem, "origem", OrigemImportacao, "", "", -1, -1, 5)                                       \
    X(status, "status", StatusConflito, "'pendente'", "", -1, -1, 5)                               \
    X(criadoEm, "criado_em", Instante, "", "", -1, -1, 5)                                          \
    X(decididoEm, "decidido_em", std::optional<Instante>, "", "", -1, -1, 5)                       \
    X(decididoPor, "decidido_por", std::optional<QString>, "", "", -1, -1, 5)

// The record, companion and definition refer to one another, so two of the names must be known
// before the first struct.
struct ConflitosMesclagemCompanion;
struct ConflitosMesclagem;

struct ConflitoMesclagem {
    VALLORA_REGISTRO(ConflitoMesclagem, ConflitosMesclagemCompanion, ConflitosMesclagem,
                     VALLORA_COLUNAS_CONFLITOS_MESCLAGEM)
};

struct ConflitosMesclagemCompanion {
    VALLORA_COMPANION(ConflitosMesclagemCompanion, ConflitoMesclagem, ConflitosMesclagem,
                      VALLORA_COLUNAS_CONFLITOS_MESCLAGEM)
};

struct ConflitosMesclagem {
    VALLORA_DEFINICAO(ConflitosMesclagem, ConflitoMesclagem, ConflitosMesclagemCompanion,
                      "conflitos_mesclagem", 5, VALLORA_COLUNAS_CONFLITOS_MESCLAGEM)
};

using ConflitosMesclagemTable = Tabela<ConflitosMesclagem>;

} // namespace vallora
