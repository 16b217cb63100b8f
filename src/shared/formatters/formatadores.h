#pragma once

// How money, dates, times and durations are shown to the user, and how typed
// money is read back. The locale is always pt_BR.

#include "domain/models/instante.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace vallora {

class Formatadores {
public:
    // R$ 1.234,56: the symbol, one no-break space (U+00A0) and the amount;
    // "-" before the symbol when negative.
    static QString moeda(qint64 centavos);
    // 1.234,56: the amount with two decimals and no symbol.
    static QString moedaSemSimbolo(qint64 centavos);
    // Typed money to cents: digits and one optional comma with at most two
    // decimals; every other character is ignored. Nothing when the text holds
    // no number, has more than one comma or more than two decimals, or when
    // the amount does not fit in the cents type.
    static std::optional<qint64> centavos(QStringView texto);

    // The instant in the device's local time: dd/MM/yyyy, dd/MM, HH:mm and
    // dd/MM/yyyy HH:mm.
    static QString data(const Instante& instante);
    static QString dataCurta(const Instante& instante);
    static QString hora(const Instante& instante);
    static QString dataHora(const Instante& instante);

    // 1d 3h 05min, 2h 30min, 7min; a negative span is "0min".
    static QString duracao(Duracao duracao);
};

} // namespace vallora
