#include "shared/backup/cabecalho_backup.h"

#include "domain/models/instante.h"

#include <QDateTime>

namespace vallora {

namespace {

const QString traco = QStringLiteral("—");

QString texto(const JsonOrdenado& cabecalho, const char* chave) {
    const auto it = cabecalho.find(chave);
    if (it == cabecalho.end() || !it->is_string()) {
        return traco;
    }
    return QString::fromStdString(it->get<std::string>());
}

// Lenient: with or without fractional seconds (any number of digits) and
// offset; a moment without an offset is read as UTC, as it is written.
QString momento(const JsonOrdenado& cabecalho) {
    const QString bruto = texto(cabecalho, "exportadoEm").trimmed();
    QDateTime dt = QDateTime::fromString(bruto, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        dt = QDateTime::fromString(bruto, Qt::ISODate);
    }
    if (!dt.isValid()) {
        return traco;
    }
    if (dt.timeSpec() == Qt::LocalTime) {
        dt.setTimeZone(QTimeZone::utc());
    }
    return dt.toTimeZone(FusoHorario::atual()).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

CabecalhoBackupVisivel CabecalhoBackupVisivel::de(const JsonOrdenado& cabecalho) {
    if (!cabecalho.is_object()) {
        return {traco, traco, traco};
    }
    return {texto(cabecalho, "estacionamentoNome"), momento(cabecalho),
            texto(cabecalho, "autorNome")};
}

} // namespace vallora
