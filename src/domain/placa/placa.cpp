/*
 * Recognises vehicle plates in typed or scanned text and confirms a reading once it has repeated
 * enough. Input is first reduced to upper-case ASCII letters and digits, then compared position by
 * position with the pattern of each format. Validation accepts exact matches, while the OCR path
 * slides a window over the text and swaps look-alike characters, counting each swap. The confirmer
 * then counts consecutive readings that have the same text.
 */
#include "domain/placa/placa.h"

#include <QHashFunctions>
#include <array>

namespace vallora {

namespace {

// Plain ASCII range, so accented letters do not count and normalisation drops them.
bool ehLetra(QChar c) {
    return c >= u'A' && c <= u'Z';
}

bool ehDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool ehAlfanumerico(QChar c) {
    return ehLetra(c) || ehDigito(c);
}

// The usual confusions of text recognition, read in both directions: where a
// digit is required the letter becomes the digit, and the other way round.
struct Troca {
    char16_t letra;
    char16_t digito;
};
constexpr std::array<Troca, 5> trocas{{
    {u'O', u'0'},
    {u'I', u'1'},
    {u'B', u'8'},
    {u'S', u'5'},
    {u'Z', u'2'},
}};

// Empty when the letter has no look-alike digit, which makes the whole window fail in `_corrigir`.
std::optional<QChar> comoDigito(QChar c) {
    for (const auto& t : trocas) {
        if (c == t.letra)
            return QChar(t.digito);
    }
    return std::nullopt;
}

std::optional<QChar> comoLetra(QChar c) {
    for (const auto& t : trocas) {
        if (c == t.digito)
            return QChar(t.letra);
    }
    return std::nullopt;
}

constexpr qsizetype tamanhoPlaca = 7;

} // namespace

QString ResultadoPlaca::formatada() const {
    return Placa::formatar(texto, formato);
}

QString ResultadoPlaca::paraTexto() const {
    return QStringLiteral("ResultadoPlaca(%1, %2, correcoes: %3)")
        .arg(texto, nomeDe(formato), QString::number(correcoes));
}

size_t qHash(const ResultadoPlaca& r, size_t seed) noexcept {
    return qHashMulti(seed, r.texto, static_cast<int>(r.formato), r.correcoes);
}

QString Placa::normalizar(QStringView texto) {
    // Upper-casing must come before the filter, which would otherwise discard lower-case letters:
    // "abc-1234" becomes "ABC1234".
    const QString maiusculo = texto.toString().toUpper();
    QString saida;
    saida.reserve(maiusculo.size());
    for (const QChar c : maiusculo) {
        if (ehAlfanumerico(c))
            saida += c;
    }
    return saida;
}

bool Placa::_casa(QStringView texto, FormatoPlaca formato) {
    const std::string_view p = padraoAscii(formato);
    // The length is checked before the loop indexes the text.
    if (texto.size() != tamanhoPlaca)
        return false;
    for (qsizetype i = 0; i < tamanhoPlaca; ++i) {
        const bool ok = p[i] == 'L' ? ehLetra(texto[i]) : ehDigito(texto[i]);
        if (!ok)
            return false;
    }
    return true;
}

std::optional<ResultadoPlaca> Placa::validar(QStringView texto) {
    const QString t = normalizar(texto);
    if (t.size() != tamanhoPlaca)
        return std::nullopt;
    for (const FormatoPlaca f : {FormatoPlaca::antigo, FormatoPlaca::mercosul}) {
        if (_casa(t, f))
            return ResultadoPlaca{t, f, 0};
    }
    return std::nullopt;
}

QString Placa::formatar(const QString& texto, FormatoPlaca formato) {
    if (formato == FormatoPlaca::antigo && texto.size() == tamanhoPlaca)
        return texto.left(3) + u'-' + texto.mid(3);
    return texto;
}

// Expects a normalised window of exactly seven characters. Characters that already fit are kept;
// an "O" where a digit is required becomes "0" and adds one correction.
std::optional<ResultadoPlaca> Placa::_corrigir(QStringView janela, FormatoPlaca formato) {
    const std::string_view p = padraoAscii(formato);
    QString saida(tamanhoPlaca, Qt::Uninitialized);
    int correcoes = 0;
    for (qsizetype i = 0; i < tamanhoPlaca; ++i) {
        const QChar c = janela[i];
        const bool querLetra = p[i] == 'L';
        if (querLetra ? ehLetra(c) : ehDigito(c)) {
            saida[i] = c;
            continue;
        }
        const std::optional<QChar> troca = querLetra ? comoLetra(c) : comoDigito(c);
        if (!troca)
            return std::nullopt;
        saida[i] = *troca;
        ++correcoes;
    }
    return ResultadoPlaca{saida, formato, correcoes};
}

std::optional<ResultadoPlaca> Placa::interpretarOcr(QStringView texto) {
    const QString t = normalizar(texto);
    std::optional<ResultadoPlaca> melhor;
    // Nine characters give windows starting at 0, 1 and 2; fewer than seven give none, so the
    // result is empty.
    for (qsizetype i = 0; i + tamanhoPlaca <= t.size(); ++i) {
        const QStringView janela = QStringView(t).mid(i, tamanhoPlaca);
        for (const FormatoPlaca f : {FormatoPlaca::mercosul, FormatoPlaca::antigo}) {
            auto r = _corrigir(janela, f);
            // The strict comparison keeps the earlier candidate on a tie, so the leftmost window
            // wins and, within it, mercosul goes before antigo.
            if (r && (!melhor || r->correcoes < melhor->correcoes))
                melhor = std::move(r);
        }
        // No later window can beat zero corrections.
        if (melhor && melhor->correcoes == 0)
            return melhor;
    }
    return melhor;
}

// A missing reading breaks the streak. Only the text is compared, so a differing format or
// correction count does not. Once the threshold is reached, further equal readings keep returning
// true until a different or missing one.
bool ConfirmadorPlaca::registrar(const std::optional<ResultadoPlaca>& resultado) {
    if (!resultado) {
        reiniciar();
        return false;
    }
    if (_ultimo && *_ultimo == resultado->texto) {
        ++_repeticoes;
    } else {
        _ultimo = resultado->texto;
        // The new text counts as its own first reading.
        _repeticoes = 1;
    }
    return _repeticoes >= _necessarias;
}

void ConfirmadorPlaca::reiniciar() {
    _ultimo.reset();
    _repeticoes = 0;
}

} // namespace vallora
