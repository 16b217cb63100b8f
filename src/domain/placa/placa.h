#pragma once

// Licence plates: the canonical form (seven upper-case letters and digits),
// the two formats, the display form, reading a plate out of recognised text
// and confirming a camera reading by repetition.

#include "domain/enums/enums.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace vallora {

struct ResultadoPlaca {
    QString texto; // canonical form, seven characters
    FormatoPlaca formato = FormatoPlaca::antigo;
    int correcoes = 0; // characters substituted to fit the format

    // The form shown to the user.
    QString formatada() const;
    // ResultadoPlaca(ABC1234, antigo, correcoes: 0)
    QString paraTexto() const;

    friend bool operator==(const ResultadoPlaca&, const ResultadoPlaca&) = default;
};

size_t qHash(const ResultadoPlaca& r, size_t seed = 0) noexcept;

class Placa {
public:
    // Upper-cased (full Unicode, no locale), then everything outside A-Z and
    // 0-9 removed: abc-1d23 gives ABC1D23.
    static QString normalizar(QStringView texto);
    // A typed plate: the normalised text when it has seven characters and
    // fits the old format or, failing that, the Mercosul one.
    static std::optional<ResultadoPlaca> validar(QStringView texto);
    // ABC-1234 for an old-format plate of seven characters; anything else is
    // returned unchanged (Mercosul plates have no hyphen).
    static QString formatar(const QString& texto, FormatoPlaca formato);
    // The plate in recognised text: the seven-character window and format
    // that need the fewest letter/digit substitutions (earliest window first).
    static std::optional<ResultadoPlaca> interpretarOcr(QStringView texto);

private:
    static bool _casa(QStringView texto, FormatoPlaca formato);
    static std::optional<ResultadoPlaca> _corrigir(QStringView janela, FormatoPlaca formato);
};

// Confirms a camera reading once the same plate is read `necessarias` times
// in a row; a frame without a plate starts over.
class ConfirmadorPlaca {
public:
    explicit ConfirmadorPlaca(int necessarias = 2)
        : _necessarias(necessarias) {}

    bool registrar(const std::optional<ResultadoPlaca>& resultado);
    void reiniciar();

    int necessarias() const { return _necessarias; }
    const std::optional<QString>& ultimo() const { return _ultimo; }
    int repeticoes() const { return _repeticoes; }

private:
    int _necessarias;
    std::optional<QString> _ultimo;
    int _repeticoes = 0;
};

} // namespace vallora
