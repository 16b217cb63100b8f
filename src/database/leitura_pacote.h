#pragma once

// A data package's JSON text read as it arrives, without a JSON tree of the
// whole: a record written as the serialiser writes it is read straight from
// its text, any other is parsed alone into a small tree (either way exactly
// as `DadosBackup::fromJson` reads it), and, on the way, the text the
// serialiser writes for the "dados" object once parsed (what the package's
// hash is taken over) is written to an output.
//
// A package whose root or "dados" object repeats a member, or whose lists
// come out of the package's order, cannot be settled on the fly (the parser
// keeps the last of two members at the first one's place); such a package is
// reported as needing the whole tree, and the caller reads it the old way.

#include "database/escrita_json.h"
#include "domain/models/destino_pacote.h"

#include <QByteArrayView>
#include <bitset>
#include <istream>

namespace vallora {

struct LeituraPacote {
    enum class Situacao {
        valido,   // a package {"hash","dados"} whose "dados" reads whole
        invalido, // not JSON, not such a package, or a record that does not read
        precisaArvore,
    };
    Situacao situacao = Situacao::invalido;
    QString hash; // the "hash" member as received
    QString estacionamentoId;
};

// The lists of a package, by their place in `listasPacote`.
using ListasPacote = std::bitset<std::size(listasPacote)>;

// Reads a package from `entrada` to its end. `canonico` (when given) gets
// the serialiser's text of the parsed "dados" object; `destino` (when given)
// the records, every list opened and closed in the package's order. Stops at
// the first thing that makes the package invalid or needs the whole tree.
//
// Without `canonico`, the records of the lists left out of `listas` are
// passed over unread (neither built nor checked; their lists are still
// opened and closed): a reader that needs the lists in another order than
// the package's reads the text once per run of lists, after a first
// reading has checked the whole.
LeituraPacote lerPacote(std::istream& entrada, SaidaBytes* canonico, DestinoPacote* destino,
                        ListasPacote listas = ListasPacote().set());
LeituraPacote lerPacote(QByteArrayView entrada, SaidaBytes* canonico, DestinoPacote* destino,
                        ListasPacote listas = ListasPacote().set());

} // namespace vallora
