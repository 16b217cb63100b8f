#pragma once

// How GoogleTest prints Qt texts and the business enumerations in failure
// messages.

#include "domain/enums/enum_nomeado.h"

#include <QString>
#include <optional>
#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace vallora {

template <EnumNomeado E> void PrintTo(const E& valor, std::ostream* os) {
    *os << textoDe(valor).toStdString();
}

} // namespace vallora
