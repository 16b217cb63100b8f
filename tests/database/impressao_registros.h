#pragma once

// How GoogleTest prints records and change sets in failure messages: their
// text form.

#include "database/registro.h"

#include <ostream>

namespace vallora {

template <RegistroTabela R> void PrintTo(const R& r, std::ostream* os) {
    *os << r.toString().toStdString();
}

template <CompanionTabela C> void PrintTo(const C& c, std::ostream* os) {
    *os << c.toString().toStdString();
}

} // namespace vallora
