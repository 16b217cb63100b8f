/*
 * Turns the counts of a merge summary into the Portuguese lines that the screens show. The backup,
 * history and Wi-Fi variants start from one shared builder, which fills the per-kind lines, the
 * line of equal records and the items to check; each variant then adds its own wording or clears
 * what it does not show. A field nobody fills stays empty.
 */
#include "presentation/views/backup/textos_resumo.h"

#include "database/daos/backup_dao.h"

namespace vallora {

namespace {

QString contagem(qint64 n) {
    return QString::number(n);
}

// `comEventos` filters only the per-kind lines, by comparing labels with the DAO's own; the total
// added comes from `totalInseridos()` in the callers.
LinhasResumo linhas(const ResumoImportacao& resumo, bool comEventos) {
    LinhasResumo l;
    for (const auto& [rotulo, n] : resumo.inseridos) {
        if (n <= 0 || (!comEventos && rotulo == BackupDao::rotuloEventos()))
            continue;
        l.porTipo << QStringLiteral("   ") + rotulo + QStringLiteral(": ") + contagem(n);
    }
    l.iguais = QStringLiteral("Já existiam (iguais): ") + contagem(resumo.ignorados);
    l.conferir = resumo.pendentesRevisao;
    return l;
}

} // namespace

LinhasResumo linhasResumoBackup(const ResumoImportacao& resumo) {
    LinhasResumo l = linhas(resumo, true);
    l.novos = QStringLiteral("Novos: ") + contagem(resumo.totalInseridos());
    l.conflitos = QStringLiteral("Conflitos resolvidos: ") + contagem(resumo.conflitosResolvidos);
    l.rever = textoRever(resumo.conflitosParaRever);
    return l;
}

LinhasResumo linhasResumoHistorico(const ResumoImportacao& resumo) {
    LinhasResumo l = linhas(resumo, false);
    l.novos = QStringLiteral("Registros novos: ") + contagem(resumo.totalInseridos());
    l.conflitos = QStringLiteral("Conflitos: ") + contagem(resumo.conflitosResolvidos);
    return l;
}

LinhasResumo linhasResumoWifi(const ResumoImportacao& resumo) {
    LinhasResumo l = linhas(resumo, false);
    const qint64 novos = resumo.totalInseridos();
    // Resolved conflicts count as activity too: 0 new and 2 resolved gives "Recebido do outro
    // aparelho: 0 novo(s)", not the up-to-date sentence.
    l.novos = novos != 0 || resumo.conflitosResolvidos != 0
                  ? QStringLiteral("Recebido do outro aparelho: ") + contagem(novos) +
                        QStringLiteral(" novo(s)")
                  : QStringLiteral("Este aparelho já estava em dia.");
    // The shared builder has already written this line, so it must be cleared here.
    l.iguais.clear();
    if (resumo.conflitosResolvidos > 0)
        l.conflitos =
            QStringLiteral("Conflitos resolvidos: ") + contagem(resumo.conflitosResolvidos);
    l.rever = textoRever(resumo.conflitosParaRever);
    return l;
}

QString textoRever(qint64 conflitos) {
    if (conflitos <= 0)
        return {};
    return QStringLiteral("Rever ") + contagem(conflitos) + (conflitos == 1 ? QStringLiteral(" conflito") : QStringLiteral(" conflitos"));
}

QString linhaResumo(const std::optional<ResumoImportacao>& resumo) {
    if (!resumo)
        return QStringLiteral("Resultado indisponível");
    // The first part is present in each case, so the join is never empty: 3 new, 0 conflicts and 2
    // to check give "3 novo(s) · 2 para conferir".
    QStringList partes;
    const qint64 novos = resumo->totalInseridos();
    partes << (novos != 0 ? contagem(novos) + QStringLiteral(" novo(s)") : QStringLiteral("Nada novo"));
    if (resumo->conflitosResolvidos > 0)
        partes << contagem(resumo->conflitosResolvidos) + QStringLiteral(" conflito(s)");
    if (!resumo->pendentesRevisao.isEmpty())
        partes << contagem(resumo->pendentesRevisao.size()) + QStringLiteral(" para conferir");
    return partes.join(QStringLiteral(" · "));
}

} // namespace vallora
