#pragma once

// Helpers shared by every table: the clock, ids, trimmed optional texts and
// the stored text form of an instant.

#include "domain/models/instante.h"

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

namespace vallora {

// The current instant, as UTC, read through one replaceable clock source.
// Every `criadoEm`, `alteradoEm` and `ocorridoEm` the app produces comes from
// here.
Instante agoraUtc();

// Replaces the clock source (tests); an empty function restores the system
// clock. The source's result is taken as UTC whatever its flag.
void definirRelogio(std::function<Instante()> relogio);

// Pins the clock for the life of the object and restores the previous one.
class RelogioFixo {
public:
    explicit RelogioFixo(std::function<Instante()> relogio);
    explicit RelogioFixo(Instante fixo);
    ~RelogioFixo();
    RelogioFixo(const RelogioFixo&) = delete;
    RelogioFixo& operator=(const RelogioFixo&) = delete;

private:
    std::function<Instante()> _anterior;
};

// A new UUID of version 7 (48-bit Unix milliseconds, version, a 12-bit count
// within the millisecond, variant and random bits) as 36 lower-case
// characters. Ids made in one process sort as texts in the order they were
// made, from any thread; ids of later milliseconds sort after earlier ones.
QString novoId();

// Calls `f` with a short text of ASCII alone (a stored date, a member's
// name) widened to UTF-16 in place, without building a QString, and answers
// what `f` answers; nothing for any other text.
template <typename F>
auto comAsciiLargo(std::string_view texto, F&& f) -> std::optional<decltype(f(QStringView()))> {
    constexpr size_t maximo = 64;
    if (texto.size() > maximo)
        return std::nullopt;
    char16_t largo[maximo];
    for (size_t k = 0; k < texto.size(); ++k) {
        const auto b = static_cast<unsigned char>(texto[k]);
        if (b >= 0x80)
            return std::nullopt;
        largo[k] = b;
    }
    return f(QStringView(largo, qsizetype(texto.size())));
}

// The length of the well-formed UTF-8 sequence of a character beyond ASCII
// at `p` (of the `n` bytes there): 2 to 4, or 0 when it is cut short,
// overlong, a surrogate or past U+10FFFF.
size_t sequenciaUtf8(const unsigned char* p, size_t n);

// The text without surrounding white space, or nothing when nothing is left.
std::optional<QString> textoOuNulo(const QString& texto);

// The stored text of an instant: "2026-01-05T13:45:07.120Z" for UTC (three
// more digits only when the microseconds are not zero); for a local time the
// same without "Z" followed by " -03:00", the device zone's offset at that
// instant. Throws `ErroBancoDados` for an offset with a seconds part and for
// an instant that is not `dataRepresentavel`.
QString textoDeData(const Instante& instante);

// The JSON text form: as above for UTC, and for a local time the wall time
// without "Z" and without offset.
QString textoDeDataJson(const Instante& instante);

// Whether the instant can be written as a date text: its wall time (UTC, or
// the device zone's for a local time) lies in the years 0000 to 9999.
bool dataRepresentavel(const Instante& instante);

// The UTC instant of a number of milliseconds since the epoch (the integer
// form of a JSON date); nothing when it is not `dataRepresentavel`.
std::optional<Instante> dataDeMilissegundos(qint64 ms);

// Reads a stored date text, in the ISO-8601 extended form
// "YYYY-MM-DDThh:mm[:ss[.f+]]" (ASCII digits, upper-case "T" and "Z", a comma
// may stand for the point, digits past the microseconds are dropped) followed
// by "Z", by an offset or by nothing. One that ends in an offset (optional
// blank, sign, two digits of hours up to 23, optionally ":" and two digits of
// minutes) is that instant, handed out as local time; one without zone is UTC.
// Nothing for any other text and for an instant that is not
// `dataRepresentavel`.
std::optional<Instante> dataDeTexto(QStringView texto);

// `dataDeTexto` of a text given as UTF-8 bytes. The form UTC instants are
// stored in is read from the bytes themselves, without a QString.
std::optional<Instante> dataDeUtf8(QByteArrayView texto);

// Reads a JSON date text: like `dataDeTexto`, except that a text with neither
// "Z" nor an offset is a wall time of the device's zone, handed out as local
// time (the form `textoDeDataJson` gives local times).
std::optional<Instante> dataDeTextoJson(QStringView texto);

} // namespace vallora
