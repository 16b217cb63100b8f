/*
 * Computes a reminder list from the state passed in, without scheduling anything itself. Long
 * stays, the open shift and overdue fees each add their entries in turn, and a setting that is off
 * or an empty input adds none. Each entry is kept only if its time is strictly after `agora`, and
 * one final sort merges the three groups by time.
 */
#include "domain/lembretes/planejador_lembretes.h"

#include <algorithm>

namespace vallora {

namespace {

Duracao horas(int n) {
    return std::chrono::hours(n);
}

} // namespace

QString LembretePlanejado::paraTexto() const {
    return QStringLiteral("LembretePlanejado(%1, %2)")
        .arg(id, quando.paraQDateTime().toString(Qt::ISODateWithMs));
}

QList<LembretePlanejado> PlanejadorLembretes::planejar(const Instante& agora,
                                                       const ConfigLembretes& config,
                                                       const QStringList& atrasados,
                                                       const std::optional<Instante>& turnoAbertoEm,
                                                       const QList<VeiculoNoPatio>& veiculos) {
    QList<LembretePlanejado> plano;

    if (config.horasPermanencia > 0) {
        const int n = config.horasPermanencia;
        for (const VeiculoNoPatio& v : veiculos) {
            const Instante quando = v.entrada + horas(n);
            // A reminder due exactly now is dropped too: entry at 08:00 with a 4 h limit gives
            // nothing at 12:00.
            if (!(quando > agora))
                continue;
            plano.append({QStringLiteral("perm:") + v.movimentacaoId, quando,
                          QStringLiteral("Permanência longa"),
                          QStringLiteral("%1 está há %2 h na vaga %3.")
                              .arg(v.placa, QString::number(n), v.vaga)});
        }
    }

    if (config.horasTurno > 0 && turnoAbertoEm) {
        const int h = config.horasTurno;
        const Instante quando = *turnoAbertoEm + horas(h);
        if (quando > agora) {
            plano.append({QStringLiteral("turno"), quando,
                          QStringLiteral("Turno aberto há %1 h").arg(h),
                          QStringLiteral("Não esqueça de fechar o turno quando terminar.")});
        }
    }

    if (config.mensalidades && !atrasados.isEmpty()) {
        const qsizetype n = atrasados.size();
        const QString nomes = atrasados.mid(0, 3).join(QStringLiteral(", "));
        // Five names list the first three and then "e mais 2"; up to three are all listed.
        const QString texto =
            n <= 3 ? nomes + u'.' : QStringLiteral("%1 e mais %2.").arg(nomes).arg(n - 3);
        const QString titulo = n == 1 ? QStringLiteral("1 mensalidade em atraso")
                                      : QStringLiteral("%1 mensalidades em atraso").arg(n);
        const QTimeZone fuso = FusoHorario::atual();
        const QDate hoje = agora.emFusoLocal().date();
        // Covers today and the next six days; planned at 10:00, today's 09:00 has passed and six
        // remain.
        for (int d = 0; d <= 6; ++d) {
            const QDate dia = hoje.addDays(d);
            const Instante quando = Instante::local(dia, QTime(9, 0), fuso);
            if (!(quando > agora))
                continue;
            // The date in the id keeps the daily reminders distinct; month and day are not
            // zero-padded, as in mensal:2026-3-5.
            plano.append(
                {QStringLiteral("mensal:%1-%2-%3").arg(dia.year()).arg(dia.month()).arg(dia.day()),
                 quando, titulo, texto});
        }
    }

    // Being stable, the sort keeps equal times in the order added: stays, shift, fees.
    std::stable_sort(
        plano.begin(), plano.end(),
        [](const LembretePlanejado& a, const LembretePlanejado& b) { return a.quando < b.quando; });
    return plano;
}

} // namespace vallora
