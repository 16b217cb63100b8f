/*
 * Renders a price configuration as Portuguese text, one line per rule that has an effect. The
 * order is fixed: tolerance, then either the bands and fraction or the fixed amount, then the
 * daily cap and the overnight rule. Nothing is validated here.
 */
#include "domain/precos/descricao_preco.h"

#include "shared/formatters/formatadores.h"

namespace vallora {

namespace {

// Minutes after midnight as a clock time: 65 gives 01:05.
QString horario(int minutos) {
    const auto dois = [](int n) {
        return QString::number(n).rightJustified(2, u'0');
    };
    return dois(minutos / 60) + u':' + dois(minutos % 60);
}

} // namespace

QStringList DescricaoPreco::linhas(const ConfiguracaoPreco& c) {
    QStringList linhas;
    if (c.tolerancia > 0)
        linhas << QStringLiteral("Tolerância: %1 min grátis").arg(c.tolerancia);

    // A fixed amount hides bands and fraction because `CalculadoraPreco::_parcial` returns it
    // before looking at them.
    if (!c.valorFixo) {
        int anterior = 0;
        for (const FaixaTempo& f : c.faixas) {
            // Limits are inclusive, so the next band starts one minute later: 60 and 180 read as
            // "Até 60 min" and "61 a 180 min".
            const QString rotulo = anterior == 0
                                       ? QStringLiteral("Até %1 min").arg(f.ate)
                                       : QStringLiteral("%1 a %2 min").arg(anterior + 1).arg(f.ate);
            linhas << rotulo + QStringLiteral(": ") + Formatadores::moeda(f.valor);
            anterior = f.ate;
        }
        if (c.fracao) {
            const QString inicio =
                c.faixas.isEmpty() ? QStringLiteral("A cada") : QStringLiteral("Depois, a cada");
            linhas << QStringLiteral("%1 %2 min: %3")
                          .arg(inicio, QString::number(c.fracao->minutos),
                               Formatadores::moeda(c.fracao->valor));
        }
    } else {
        linhas << QStringLiteral("Valor fixo por entrada: ") + Formatadores::moeda(*c.valorFixo);
    }

    // Outside the branch above, since the daily and overnight rules also apply alongside a fixed
    // amount.
    if (c.diaria)
        linhas << QStringLiteral("Diária (teto por 24h): ") + Formatadores::moeda(*c.diaria);

    if (c.pernoite) {
        const Pernoite& p = *c.pernoite;
        linhas << QStringLiteral("Pernoite (%1 às %2, ao menos %3): %4 por noite")
                      .arg(horario(p.inicio), horario(p.fim),
                           Formatadores::duracao(std::chrono::minutes(p.minimo)),
                           Formatadores::moeda(p.valor));
    }
    return linhas;
}

} // namespace vallora
