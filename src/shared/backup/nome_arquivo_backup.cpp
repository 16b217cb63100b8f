/*
 * Builds the suggested name of a backup file from the lot's name and a moment in local time,
 * reducing the name to plain ASCII letters, digits and underscores.
 */
#include "shared/backup/nome_arquivo_backup.h"

namespace vallora {

namespace {

// "Estação 24h - Sul" gives "esta_o_24h_sul": "çã" and " - " each become a single "_", since
// `emSeparador` stays set until the next accepted character.
QString slug(const QString& nome) {
    QString saida;
    saida.reserve(nome.size());
    bool emSeparador = false;
    for (const QChar c : nome.toLower()) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            saida.append(c);
            emSeparador = false;
        } else if (!emSeparador) {
            saida.append(u'_');
            emSeparador = true;
        }
    }
    // Each end has at most one "_" to trim, as runs were already collapsed.
    qsizetype inicio = 0;
    qsizetype fim = saida.size();
    while (inicio < fim && saida.at(inicio) == u'_') {
        ++inicio;
    }
    while (fim > inicio && saida.at(fim - 1) == u'_') {
        --fim;
    }
    saida = saida.mid(inicio, fim - inicio);
    return saida.isEmpty() ? QStringLiteral("estacionamento") : saida;
}

} // namespace

QString nomeArquivoBackup(const QString& nomeEstacionamento, const Instante& momento) {
    const QDateTime local = momento.emFusoLocal();
    return QStringLiteral("backup_") + slug(nomeEstacionamento) + u'_' +
           local.toString(QStringLiteral("yyyyMMdd")) + u'_' +
           local.toString(QStringLiteral("HHmm")) + QStringLiteral(".estbk");
}

} // namespace vallora
