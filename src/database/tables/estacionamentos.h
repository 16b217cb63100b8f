/*
 * Describes two related tables, where each user row points to a lot row through
 * `estacionamento_id`. Each column list starts with the shared base columns and feeds a record, a
 * companion and a definition, which `Tabela` then turns into the working table class. Both
 * definitions derive from `EntidadeBase`, whose flag has to agree with the use of
 * `VALLORA_COLUNAS_BASE` in the list.
 */
#pragma once

// The lot (`estacionamentos`) and its users (`usuarios`).

#include "database/tabela.h"
#include "domain/enums/enums.h"

namespace vallora {

// Only `nome` is required among the lot's own columns; `endereco` and `segredoSync` may be empty.
// `Tabela::selecao` lists every column, so a joined read of the lot also brings `segredo_sync`
// along.
#define VALLORA_COLUNAS_ESTACIONAMENTOS(X)                                                         \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(nome, "nome", QString, "", "", 1, 120, 1)                                                    \
    X(endereco, "endereco", std::optional<QString>, "", "", -1, -1, 1)                             \
    X(segredoSync, "segredo_sync", std::optional<QString>, "", "", -1, -1, 11)

struct EstacionamentosCompanion;
struct Estacionamentos;

struct Estacionamento {
    VALLORA_REGISTRO(Estacionamento, EstacionamentosCompanion, Estacionamentos,
                     VALLORA_COLUNAS_ESTACIONAMENTOS)
};

struct EstacionamentosCompanion {
    VALLORA_COMPANION(EstacionamentosCompanion, Estacionamento, Estacionamentos,
                      VALLORA_COLUNAS_ESTACIONAMENTOS)
};

struct Estacionamentos : EntidadeBase {
    VALLORA_DEFINICAO(Estacionamentos, Estacionamento, EstacionamentosCompanion, "estacionamentos",
                      1, VALLORA_COLUNAS_ESTACIONAMENTOS)
};

using EstacionamentosTable = Tabela<Estacionamentos>;

// `ativo` has the default 1, while `papel` has none and must be supplied. `pinHash` and `pinSal`
// are separately optional, so the types alone don't ensure that both are present or both absent.
#define VALLORA_COLUNAS_USUARIOS(X)                                                                \
    VALLORA_COLUNAS_BASE(X)                                                                        \
    X(nome, "nome", QString, "", "", 1, 80, 1)                                                     \
    X(papel, "papel", PapelUsuario, "", "", -1, -1, 1)                                             \
    X(estacionamentoId, "estacionamento_id", QString, "", "REFERENCES estacionamentos (id)", -1,   \
      -1, 1)                                                                                       \
    X(ativo, "ativo", bool, "1", "", -1, -1, 3)                                                    \
    X(pinHash, "pin_hash", std::optional<QString>, "", "", -1, -1, 3)                              \
    X(pinSal, "pin_sal", std::optional<QString>, "", "", -1, -1, 3)

struct UsuariosCompanion;
struct Usuarios;

struct Usuario {
    VALLORA_REGISTRO(Usuario, UsuariosCompanion, Usuarios, VALLORA_COLUNAS_USUARIOS)
};

struct UsuariosCompanion {
    VALLORA_COMPANION(UsuariosCompanion, Usuario, Usuarios, VALLORA_COLUNAS_USUARIOS)
};

struct Usuarios : EntidadeBase {
    VALLORA_DEFINICAO(Usuarios, Usuario, UsuariosCompanion, "usuarios", 1, VALLORA_COLUNAS_USUARIOS)
};

using UsuariosTable = Tabela<Usuarios>;

} // namespace vallora
