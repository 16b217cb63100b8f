/*
 * Works out the report's two adjacent periods from the local calendar and formats its figures as
 * short texts. Comparisons come in two steps: `pontos` or `variacao` gives an optional text, and
 * `linhaComparacao` turns it into the card's line. Rounding goes through `arredondar`, so figures
 * and comparisons treat halves alike.
 */
#include "presentation/views/relatorios/textos_relatorios.h"

#include "shared/formatters/formatadores.h"

#include <array>
#include <cmath>

namespace vallora {

PeriodosRelatorio periodosRelatorio(const Instante& agora, int dias) {
    const QTimeZone fuso = FusoHorario::atual();
    const QDate hoje = QDateTime::fromMSecsSinceEpoch(agora.milissegundos(), fuso).date();
    const auto meiaNoite = [&fuso](QDate d) { return Instante::local(d, QTime(0, 0), fuso).paraUtc(); };
    // With 7 days the midnights are those of today minus 13, today minus 6 and tomorrow, which
    // makes seven days on each side.
    return {meiaNoite(hoje.addDays(-(2 * dias - 1))), meiaNoite(hoje.addDays(-(dias - 1))),
            meiaNoite(hoje.addDays(1))};
}

namespace TextosRelatorio {

qint64 arredondar(double valor) {
    // The nudge takes the sign of the value, so negative halves also move away from zero: -2.5
    // becomes -3.
    return qint64(std::round(valor + std::copysign(1e-9, valor)));
}

QString porcentagem(double taxa) {
    return QString::number(arredondar(taxa * 100)) + u'%';
}

std::optional<QString> pontos(double atual, const std::optional<double>& anterior) {
    if (!anterior)
        return std::nullopt;
    // Rounded before the test for zero, so a change of 0.004 reads "igual". Negative numbers bring
    // their own sign; only the plus is added.
    const qint64 d = arredondar((atual - *anterior) * 100);
    if (d == 0)
        return QStringLiteral("igual");
    return (d > 0 ? QStringLiteral("+") : QString()) + QString::number(d) +
           QStringLiteral(" pontos");
}

std::optional<QString> variacao(double atual, const std::optional<double>& anterior) {
    if (!anterior)
        return std::nullopt;
    // Handled apart because the division below needs a previous value other than zero.
    if (*anterior == 0)
        return atual > 0 ? std::optional<QString>(QStringLiteral("novo")) : std::nullopt;
    // From 40 to 46 this is 6 / 40 * 100, shown as "+15%".
    const qint64 r = arredondar((atual - *anterior) / *anterior * 100);
    if (r == 0)
        return QStringLiteral("igual");
    return (r > 0 ? QStringLiteral("+") : QString()) + QString::number(r) + u'%';
}

QString linhaComparacao(const std::optional<QString>& comparacao) {
    return comparacao ? *comparacao + QStringLiteral(" vs. anterior") : QStringLiteral(" ");
}

QString diaDaSemana(int indice) {
    static const std::array<QString, 7> dias{
        QStringLiteral("Seg"), QStringLiteral("Ter"), QStringLiteral("Qua"),
        QStringLiteral("Qui"), QStringLiteral("Sex"), QStringLiteral("Sáb"),
        QStringLiteral("Dom")};
    // An index outside 0..6 gives an empty label.
    return indice >= 0 && indice < 7 ? dias[size_t(indice)] : QString();
}

QString linhaPico(const RelatorioOcupacao& relatorio) {
    const std::optional<int> hora = relatorio.horaDePico();
    if (!hora)
        return {};
    QString texto = QStringLiteral("Mais cheio: ") + QString::number(*hora) + u'h';
    if (const std::optional<int> dia = relatorio.diaDePico())
        texto += QStringLiteral(" · ") + diaDaSemana(*dia);
    return texto;
}

QString linhaPeriodo(const RelatorioOcupacao& relatorio) {
    // The last day is the day before the end's midnight, by the calendar.
    const QTimeZone fuso = FusoHorario::atual();
    const QDate ultimo =
        QDateTime::fromMSecsSinceEpoch(relatorio.fim.milissegundos(), fuso).date().addDays(-1);
    // Midday places the instant well inside the last day, away from either midnight.
    return Formatadores::data(relatorio.inicio) + QStringLiteral(" a ") +
           Formatadores::data(Instante::local(ultimo, QTime(12, 0), fuso)) + QStringLiteral(" · ") +
           QString::number(relatorio.vagas) + QStringLiteral(" vagas na planta");
}

} // namespace TextosRelatorio

} // namespace vallora
