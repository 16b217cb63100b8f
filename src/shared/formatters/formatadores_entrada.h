#pragma once

// Input filters of text fields. Each edit of a field hands the filters, in
// list order, the value before the edit and the value the edit proposes; each
// filter returns the value to go on with, and the last one's result is shown.

#include <QList>
#include <QString>
#include <memory>

namespace vallora {

// A text field's value: its text and its selection (a collapsed selection is
// the caret). Positions count UTF-16 units.
struct ValorEdicao {
    QString texto;
    qsizetype inicioSelecao = 0;
    qsizetype fimSelecao = 0;

    // A value whose caret stands at the end of `texto`.
    static ValorEdicao comCursorNoFim(const QString& texto) {
        return {texto, texto.size(), texto.size()};
    }

    friend bool operator==(const ValorEdicao&, const ValorEdicao&) = default;
};

class FormatadorEntrada {
public:
    virtual ~FormatadorEntrada() = default;
    virtual ValorEdicao formatEditUpdate(const ValorEdicao& anterior,
                                         const ValorEdicao& novo) const = 0;
};

using FiltrosEntrada = QList<std::shared_ptr<const FormatadorEntrada>>;

// Keeps only the characters that `permitido` accepts; the selection keeps
// its place among the characters that remain.
class FiltroCaracteres : public FormatadorEntrada {
public:
    using Predicado = bool (*)(QChar);
    explicit FiltroCaracteres(Predicado permitido)
        : _permitido(permitido) {}
    ValorEdicao formatEditUpdate(const ValorEdicao& anterior,
                                 const ValorEdicao& novo) const override;

private:
    Predicado _permitido;
};

// Limits the text to `maximo` UTF-16 units: an edit that would pass the limit
// of a field already full is refused, otherwise the text is cut at the limit.
class LimiteTamanho : public FormatadorEntrada {
public:
    explicit LimiteTamanho(qsizetype maximo)
        : _maximo(maximo) {}
    ValorEdicao formatEditUpdate(const ValorEdicao& anterior,
                                 const ValorEdicao& novo) const override;

private:
    qsizetype _maximo;
};

// Upper-cases the proposed text (full Unicode, no locale); the selection is
// kept (only pulled back to the end when the text got shorter).
class MaiusculasFormatter : public FormatadorEntrada {
public:
    ValorEdicao formatEditUpdate(const ValorEdicao& anterior,
                                 const ValorEdicao& novo) const override;
};

// Live money input: the digits typed are cents, shown as 1.234,56 with the
// caret at the end; more than nine digits are refused.
class MoedaFormatter : public FormatadorEntrada {
public:
    ValorEdicao formatEditUpdate(const ValorEdicao& anterior,
                                 const ValorEdicao& novo) const override;
};

class FormatadoresEntrada {
public:
    // Digits 0-9 only.
    static const FiltrosEntrada& inteiro();
    // Letters, digits, hyphen and space; at most 8 characters; upper case.
    static const FiltrosEntrada& placa();

    // Runs `filtros` in order over one edit.
    static ValorEdicao aplicar(const FiltrosEntrada& filtros, const ValorEdicao& anterior,
                               const ValorEdicao& novo);
};

} // namespace vallora
