/*
 * Rewrites the value proposed by a text field edit, one filter after another. The filters hold
 * only settings fixed at construction, so the ready-made lists are built once and shared by all
 * fields that use them. Each filter works on the output of the one before it, while the value from
 * before the edit stays the same along the chain and serves to refuse an edit.
 */
#include "shared/formatters/formatadores_entrada.h"

#include "shared/formatters/formatadores.h"

#include <algorithm>

namespace vallora {

namespace {

bool ehDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool ehCaracterDePlaca(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || ehDigito(c) || c == u'-' ||
           c == u' ';
}

qsizetype limitado(qsizetype posicao, qsizetype tamanho) {
    return std::clamp<qsizetype>(posicao, 0, tamanho);
}

} // namespace

// The selection is rebuilt by counting. With digits only, "1a2b" and the caret at 3 keep "1" and
// "2", both in front of the caret, which therefore lands at 2 in "12".
ValorEdicao FiltroCaracteres::formatEditUpdate(const ValorEdicao&, const ValorEdicao& novo) const {
    ValorEdicao saida;
    const qsizetype inicio = limitado(novo.inicioSelecao, novo.texto.size());
    const qsizetype fim = limitado(novo.fimSelecao, novo.texto.size());
    saida.inicioSelecao = 0;
    saida.fimSelecao = 0;
    for (qsizetype i = 0; i < novo.texto.size(); ++i) {
        const QChar c = novo.texto[i];
        if (!_permitido(c))
            continue;
        saida.texto += c;
        // A position counts the kept characters in front of it.
        if (i < inicio)
            ++saida.inicioSelecao;
        if (i < fim)
            ++saida.fimSelecao;
    }
    return saida;
}

ValorEdicao LimiteTamanho::formatEditUpdate(const ValorEdicao& anterior,
                                            const ValorEdicao& novo) const {
    // A negative limit means no limit.
    if (_maximo < 0 || novo.texto.size() <= _maximo)
        return novo;
    // Giving back the earlier value keeps a character typed in the middle of a full field from
    // pushing the last one out.
    if (anterior.texto.size() >= _maximo)
        return anterior;
    ValorEdicao saida{novo.texto.left(_maximo), 0, 0};
    saida.inicioSelecao = limitado(novo.inicioSelecao, _maximo);
    saida.fimSelecao = limitado(novo.fimSelecao, _maximo);
    return saida;
}

ValorEdicao MaiusculasFormatter::formatEditUpdate(const ValorEdicao&,
                                                  const ValorEdicao& novo) const {
    ValorEdicao saida = novo;
    saida.texto = novo.texto.toUpper();
    // Measured against the new text, since upper-casing can change the length ("ß" becomes "SS").
    saida.inicioSelecao = limitado(novo.inicioSelecao, saida.texto.size());
    saida.fimSelecao = limitado(novo.fimSelecao, saida.texto.size());
    return saida;
}

// The amount is read afresh from the digits at each edit: typing 4 after "1,23" proposes "1,234",
// whose digits 1234 show as "12,34". Leading zeros are not counted, so deleting the 5 of "0,05"
// leaves no digits and empties the field.
ValorEdicao MoedaFormatter::formatEditUpdate(const ValorEdicao& anterior,
                                             const ValorEdicao& novo) const {
    QString digitos;
    for (const QChar c : novo.texto) {
        if (ehDigito(c) && !(digitos.isEmpty() && c == u'0'))
            digitos += c;
    }
    if (digitos.isEmpty())
        return {};
    if (digitos.size() > 9)
        return anterior;
    return ValorEdicao::comCursorNoFim(Formatadores::moedaSemSimbolo(digitos.toLongLong()));
}

const FiltrosEntrada& FormatadoresEntrada::inteiro() {
    static const FiltrosEntrada filtros{std::make_shared<FiltroCaracteres>(ehDigito)};
    return filtros;
}

const FiltrosEntrada& FormatadoresEntrada::placa() {
    // The order matters: characters that are not allowed are removed before the length is
    // measured, so they take up no place, and what is left is ASCII, whose upper-casing keeps the
    // length.
    static const FiltrosEntrada filtros{
        std::make_shared<FiltroCaracteres>(ehCaracterDePlaca),
        std::make_shared<LimiteTamanho>(8),
        std::make_shared<MaiusculasFormatter>(),
    };
    return filtros;
}

ValorEdicao FormatadoresEntrada::aplicar(const FiltrosEntrada& filtros, const ValorEdicao& anterior,
                                         const ValorEdicao& novo) {
    ValorEdicao valor = novo;
    for (const auto& filtro : filtros)
        valor = filtro->formatEditUpdate(anterior, valor);
    return valor;
}

} // namespace vallora
