#pragma once

// What a screen says about a failure. A broken business rule
// (`RegraNegocioException`) is shown as its own message; a failure of this
// device's storage that the user can act on (a full disk, a folder without
// write permission, a damaged data file) has its own sentence; anything else
// is the screen's fixed sentence. Internal texts (SQLite's messages, paths,
// exception texts) never reach the screen.

#include <QString>
#include <exception>
#include <optional>

namespace vallora {

class ErroBancoDados;

enum class FalhaArmazenamento {
    semEspaco,     // SQLITE_FULL
    somenteLeitura, // a read-only file or a folder where it cannot be written
    danificado,    // not a database, or a database whose pages are corrupt
};

// "Não foi possível concluir.": the fixed sentence when a screen has none of
// its own.
QString fraseConcluir();

// The sentence of each storage failure.
QString fraseDe(FalhaArmazenamento falha);

// The kind of a storage failure, when it is one of the above.
std::optional<FalhaArmazenamento> falhaArmazenamento(const ErroBancoDados& erro);
std::optional<FalhaArmazenamento> falhaArmazenamento(std::exception_ptr erro);

// The sentence of a storage failure, or none when `erro` is not one of them.
std::optional<QString> fraseArmazenamento(std::exception_ptr erro);

// The text to show for `erro`: the rule's message, the storage sentence, or
// `frase` for anything else.
QString mensagemDeFalha(std::exception_ptr erro, const QString& frase = fraseConcluir());

} // namespace vallora
