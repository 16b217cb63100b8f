/*
 * Turns two stored JSON versions of a record into the rows and captions of a conflict card.
 * compararVersoes parses both, walks the keys of the version in force and turns each value into
 * text before comparing, so JSON types play no part in what counts as a difference. The authors
 * and change times are read apart, from keys that the walk leaves out.
 */
#include "presentation/views/conflitos/diferencas_conflito.h"

#include "domain/models/instante.h"
#include "presentation/widgets/rotulos_auditoria.h"
#include "shared/formatters/formatadores.h"

#include <QDateTime>
#include <cmath>
#include <nlohmann/json.hpp>

namespace vallora {

namespace {

// Keys keep the order they were written in.
using Json = nlohmann::ordered_json;

Json objeto(const QString& texto) {
    // The false argument turns off exceptions: bad text gives a discarded value, which is not an
    // object and so reads as empty below.
    Json j = Json::parse(texto.toStdString(), nullptr, false);
    return j.is_object() ? j : Json::object();
}

std::optional<QString> texto(const Json& valor) {
    // A discarded value comes from text that did not parse, so textoDoValor gives none for it too.
    if (valor.is_null() || valor.is_discarded())
        return std::nullopt;
    if (valor.is_string())
        return QString::fromStdString(valor.get<std::string>());
    if (valor.is_number_float()) {
        const double d = valor.get<double>();
        // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing: 12.0 gives
        // "12", while 12.5 goes on to dump().
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
    }
    return QString::fromStdString(valor.dump());
}

std::optional<QString> campoTexto(const Json& versao, const char* chave) {
    const auto it = versao.find(chave);
    if (it == versao.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

std::optional<QString> textoDoValor(const QString& json) {
    return texto(Json::parse(json.toStdString(), nullptr, false));
}

bool chaveInterna(const QString& chave) {
    static const QStringList internas{QStringLiteral("id"),
                                      QStringLiteral("criadoEm"),
                                      QStringLiteral("alteradoEm"),
                                      QStringLiteral("autorId"),
                                      QStringLiteral("pinHash"),
                                      QStringLiteral("pinSal"),
                                      QStringLiteral("estacionamentoId"),
                                      QStringLiteral("segredoSync")};
    return internas.contains(chave);
}

VersoesConflito compararVersoes(const QString& atual, const QString& outra) {
    const Json a = objeto(atual);
    const Json b = objeto(outra);
    VersoesConflito v;
    for (auto it = a.begin(); it != a.end(); ++it) {
        const QString chave = QString::fromStdString(it.key());
        if (chaveInterna(chave))
            continue;
        const std::optional<QString> ta = texto(it.value());
        const auto ib = b.find(it.key());
        const std::optional<QString> tb = ib == b.end() ? std::nullopt : texto(*ib);
        // Equal texts are no difference: 12 matches 12.0 and the string "12", and a null matches a
        // key that `outra` lacks.
        if (ta == tb)
            continue;
        v.campos.append({RotulosAuditoria::campo(chave), RotulosAuditoria::valor(chave, ta),
                         RotulosAuditoria::valor(chave, tb)});
    }
    // chaveInterna keeps these keys out of the rows, so they are fetched directly.
    v.autorAtual = campoTexto(a, "autorId");
    v.autorOutra = campoTexto(b, "autorId");
    v.quandoAtual = quandoConflito(campoTexto(a, "alteradoEm"));
    v.quandoOutra = quandoConflito(campoTexto(b, "alteradoEm"));
    return v;
}

QString quandoConflito(const std::optional<QString>& valor) {
    if (!valor)
        return QStringLiteral("—");
    const QDateTime dt = QDateTime::fromString(*valor, Qt::ISODateWithMs);
    if (!dt.isValid())
        return QStringLiteral("—");
    return Formatadores::dataHora(Instante::deQDateTime(dt));
}

} // namespace vallora
