/*
 * Translates a failure into the sentence a screen may show. A database error is first reduced to a
 * `FalhaArmazenamento`, by SQLite code or by text, and `fraseDe` words it. `mensagemDeFalha` puts
 * this together with business rule messages and falls back to the caller's sentence.
 */
#include "packages/view_model/falhas.h"

#include "database/erros.h"
#include "domain/exceptions/regra_negocio_exception.h"

#include <sqlite3.h>

namespace vallora {

QString fraseConcluir() {
    return QStringLiteral("Não foi possível concluir.");
}

QString fraseDe(FalhaArmazenamento falha) {
    switch (falha) {
    case FalhaArmazenamento::semEspaco:
        return QStringLiteral("Não há espaço livre neste aparelho.");
    case FalhaArmazenamento::somenteLeitura:
        return QStringLiteral(
            "Os dados deste aparelho estão em uma pasta sem permissão de escrita.");
    case FalhaArmazenamento::danificado:
        return QStringLiteral("O arquivo de dados deste aparelho está danificado.");
    }
    return fraseConcluir();
}

std::optional<FalhaArmazenamento> falhaArmazenamento(const ErroBancoDados& erro) {
    int codigo = erro.codigoSqlite();
    if (codigo == 0) {
        // A failure that reached us as text only (a live query reports its
        // failure as SQLite's message): SQLite's own texts for these codes.
        const QString& texto = erro.mensagem();
        // The comparison is with the whole text, so a message with anything added around SQLite's
        // wording stays unclassified.
        for (int c : {SQLITE_FULL, SQLITE_READONLY, SQLITE_CANTOPEN, SQLITE_CORRUPT,
                      SQLITE_NOTADB}) {
            if (texto == QString::fromUtf8(sqlite3_errstr(c)))
                codigo = c;
        }
    }
    switch (codigo) {
    case SQLITE_FULL:
        return FalhaArmazenamento::semEspaco;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return FalhaArmazenamento::somenteLeitura;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FalhaArmazenamento::danificado;
    // Other codes, such as `SQLITE_BUSY`, are not storage failures, and the caller picks its own
    // sentence.
    default:
        return std::nullopt;
    }
}

std::optional<FalhaArmazenamento> falhaArmazenamento(std::exception_ptr erro) {
    // Rethrowing a null `exception_ptr` is undefined behaviour, so it is ruled out first.
    if (!erro)
        return std::nullopt;
    try {
        // Rethrowing is how the type behind the pointer is recovered; anything but a database
        // error ends as no result.
        std::rethrow_exception(erro);
    } catch (const ErroBancoDados& e) {
        return falhaArmazenamento(e);
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<QString> fraseArmazenamento(std::exception_ptr erro) {
    if (const auto falha = falhaArmazenamento(erro))
        return fraseDe(*falha);
    return std::nullopt;
}

QString mensagemDeFalha(std::exception_ptr erro, const QString& frase) {
    if (!erro)
        return frase;
    // A rule's message is passed on as it is, but a database error's own text never is:
    // `SQLITE_FULL` gives the sentence about free space, and an unclassified code falls through to
    // `frase`, as does any other exception.
    try {
        std::rethrow_exception(erro);
    } catch (const RegraNegocioException& regra) {
        return regra.mensagem();
    } catch (const ErroBancoDados& banco) {
        if (const auto falha = falhaArmazenamento(banco))
            return fraseDe(*falha);
    } catch (...) {
    }
    return frase;
}

} // namespace vallora
