#pragma once

// How two stored versions of a record differ, field by field, as the
// conflicts screen shows them.

#include <QList>
#include <QString>
#include <optional>

namespace vallora {

// One differing field: its label and both values as display texts.
struct CampoDiferente {
    QString rotulo;
    QString atual;
    QString outra;

    friend bool operator==(const CampoDiferente&, const CampoDiferente&) = default;
};

// The two versions (JSON objects) as read for the card: the differing fields
// over the keys of the version in force, in its order; the author ids and
// change times of each version as stored (none when absent or not a text).
struct VersoesConflito {
    QList<CampoDiferente> campos;
    std::optional<QString> autorAtual;
    std::optional<QString> autorOutra;
    QString quandoAtual;
    QString quandoOutra;
};

// A stored JSON value as text: none for absent or null, a float without
// fraction as its integer ("12"), a text as it stands, anything else as JSON.
// `json` is one JSON value's text.
std::optional<QString> textoDoValor(const QString& json);

// Keys never compared nor shown: identity, bookkeeping and secrets.
bool chaveInterna(const QString& chave);

// The differences of `atual` against `outra` (each a JSON object's text; a
// text that is not an object reads as an empty object).
VersoesConflito compararVersoes(const QString& atual, const QString& outra);

// A stored change time as "dd/MM/yyyy HH:mm" in local time; "—" when it does
// not read as a date and time.
QString quandoConflito(const std::optional<QString>& valor);

} // namespace vallora
