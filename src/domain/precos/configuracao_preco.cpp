/*
 * Checks, derives and hashes the parts of a price configuration. `validar` gathers every problem
 * instead of stopping at the first, and leans on `temRegra` and `duracaoJanela` for its tests. The
 * hashes cover the same fields that the defaulted equality compares, so a field added to a struct
 * belongs in its hash too.
 */
#include "domain/precos/configuracao_preco.h"

#include <QHashFunctions>

namespace vallora {

namespace {

constexpr int minutosDoDia = 1440;

template <typename T> size_t hashOpcional(const std::optional<T>& v, size_t seed) {
    // The leading 1 sets a present value apart from an absent one, so an amount of 0 is not hashed
    // like no amount.
    return v ? qHashMulti(seed, 1, *v) : ::qHash(0, seed);
}

} // namespace

// Bands ending at 60 and 180 minutes, the last costing 1200, give 120 minutes for 1200. The result
// is not checked: limits that do not ascend yield an interval below 1, which `validar` reports.
std::optional<FracaoAdicional> FracaoAdicional::repetindo(const QList<FaixaTempo>& faixas) {
    if (faixas.isEmpty())
        return std::nullopt;
    const FaixaTempo& ultima = faixas.last();
    const int anterior = faixas.size() > 1 ? faixas[faixas.size() - 2].ate : 0;
    return FracaoAdicional{ultima.ate - anterior, ultima.valor};
}

int Pernoite::duracaoJanela() const {
    // From 22:00 to 06:00 this is 360 - 1320 + 1440 = 480. Equal times would give a full 1440, so
    // callers rule them out first.
    return fim > inicio ? fim - inicio : fim - inicio + minutosDoDia;
}

bool Pernoite::horariosValidos() const {
    const auto noRelogio = [](int m) {
        // 1440 is rejected because midnight is written as 0.
        return m >= 0 && m < minutosDoDia;
    };
    return noRelogio(inicio) && noRelogio(fim) && inicio != fim;
}

bool ConfiguracaoPreco::temRegra() const {
    return !faixas.isEmpty() || fracao || diaria || valorFixo || pernoite;
}

QStringList ConfiguracaoPreco::validar() const {
    QStringList erros;
    if (!temRegra())
        erros << QStringLiteral("Defina pelo menos uma regra de cobrança.");
    if (tolerancia < 0)
        erros << QStringLiteral("Tolerância não pode ser negativa.");

    // Starting from 0 forces the first band to end at minute 1 or later.
    int limiteAnterior = 0;
    for (qsizetype i = 0; i < faixas.size(); ++i) {
        const FaixaTempo& f = faixas[i];
        const QString numero = QString::number(i + 1);
        if (limiteAnterior >= f.ate) {
            erros << QStringLiteral("Faixa %1: o limite deve ser maior que %2 min.")
                         .arg(numero, QString::number(limiteAnterior));
        }
        if (f.valor < 0)
            erros << QStringLiteral("Faixa %1: valor não pode ser negativo.").arg(numero);
        // Moves on even after an error, so each band is judged against its direct neighbour:
        // limits 60, 30, 45 report only the second.
        limiteAnterior = f.ate;
    }

    if (fracao) {
        if (fracao->minutos < 1)
            erros << QStringLiteral("Fração: informe o intervalo em minutos.");
        if (fracao->valor < 0)
            erros << QStringLiteral("Fração: valor não pode ser negativo.");
    }
    if (diaria && *diaria < 0)
        erros << QStringLiteral("Diária não pode ser negativa.");
    if (valorFixo && *valorFixo < 0)
        erros << QStringLiteral("Valor fixo não pode ser negativo.");

    if (pernoite) {
        const Pernoite& p = *pernoite;
        const auto foraDoRelogio = [](int m) {
            return m < 0 || m >= minutosDoDia;
        };
        if (foraDoRelogio(p.inicio) || foraDoRelogio(p.fim)) {
            erros << QStringLiteral("Pernoite: horário inválido.");
        } else if (p.inicio == p.fim) {
            erros << QStringLiteral("Pernoite: o início e o fim não podem ser o mesmo horário.");
        } else {
            // Both times are known to be valid and different here, so the window is between 1 and
            // 1439 minutes long.
            const int janela = p.duracaoJanela();
            if (p.minimo < 1 || p.minimo > janela) {
                erros << QStringLiteral("Pernoite: o tempo mínimo precisa caber dentro da "
                                        "janela (até %1 h).")
                             .arg(QString::number(janela / 60));
            }
        }
        if (p.valor < 0)
            erros << QStringLiteral("Pernoite: valor não pode ser negativo.");
    }
    return erros;
}

size_t qHash(const FaixaTempo& f, size_t seed) noexcept {
    return qHashMulti(seed, f.ate, f.valor);
}

size_t qHash(const FracaoAdicional& f, size_t seed) noexcept {
    return qHashMulti(seed, f.minutos, f.valor);
}

size_t qHash(const Pernoite& p, size_t seed) noexcept {
    return qHashMulti(seed, p.inicio, p.fim, p.minimo, p.valor);
}

size_t qHash(const ConfiguracaoPreco& c, size_t seed) noexcept {
    seed = qHashMulti(seed, c.tolerancia, c.faixas.size());
    // Each band's hash seeds the next, so the order of the bands matters, as it does in list
    // equality.
    for (const FaixaTempo& f : c.faixas)
        seed = qHash(f, seed);
    seed = hashOpcional(c.fracao, seed);
    seed = hashOpcional(c.diaria, seed);
    seed = hashOpcional(c.valorFixo, seed);
    return hashOpcional(c.pernoite, seed);
}

} // namespace vallora
