/*
 * Turns arguments into a JSON value, writes that as text, parses it and builds a new QVariant from
 * the result. Both conversions recurse through lists and maps, so one unsupported value at any
 * depth refuses the whole argument.
 */
#include "path_charter/routing/route_arguments_codec.h"

#include "path_charter/routing/erros.h"

#include <QVariantList>
#include <QVariantMap>
#include <cmath>
#include <nlohmann/json.hpp>

namespace vallora {

namespace {

using Json = nlohmann::ordered_json;

// Being noreturn, it can end a switch branch in a function that must return a value.
[[noreturn]] void recusar() {
    throw RouteArgumentException(
        QStringLiteral("Router arguments must be JSON values or use a RouteArgumentsCodec."),
        QStringLiteral("arguments"));
}

Json paraJson(const QVariant& valor) {
    // An invalid variant and one holding nullptr both become JSON null.
    if (!valor.isValid() || valor.isNull())
        return nullptr;
    switch (valor.metaType().id()) {
    case QMetaType::Bool:
        return valor.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return valor.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Stays unsigned, since a value above the qint64 maximum would turn negative through
        // toLongLong().
        return valor.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double numero = valor.toDouble();
        // The JSON writer puts null in place of NaN and infinity, so without this check the number
        // would be lost silently.
        if (!std::isfinite(numero))
            recusar();
        return numero;
    }
    case QMetaType::QString:
        return valor.toString().toStdString();
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        // Starts as an explicit array so that an empty list is written as [] and not as null. A
        // QStringList comes back as a QVariantList.
        Json lista = Json::array();
        for (const QVariant& item : valor.toList())
            lista.push_back(paraJson(item));
        return lista;
    }
    case QMetaType::QVariantMap: {
        Json mapa = Json::object();
        const QVariantMap m = valor.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            mapa[it.key().toStdString()] = paraJson(it.value());
        return mapa;
    }
    // Written as an object like a map, so a hash comes back as a QVariantMap.
    case QMetaType::QVariantHash: {
        Json mapa = Json::object();
        const QVariantHash h = valor.toHash();
        for (auto it = h.cbegin(); it != h.cend(); ++it)
            mapa[it.key().toStdString()] = paraJson(it.value());
        return mapa;
    }
    default:
        recusar();
    }
}

QVariant deJson(const Json& json) {
    switch (json.type()) {
    case Json::value_t::null:
        // Gives a valid variant that holds nullptr, not an invalid one.
        return QVariant::fromValue(nullptr);
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue(json.get<qint64>());
    // The parser reports non-negative integers as unsigned: an int 5 arrives here and leaves as
    // qint64 5. Only values above the qint64 maximum stay quint64.
    case Json::value_t::number_unsigned: {
        const auto numero = json.get<quint64>();
        if (numero <= quint64(std::numeric_limits<qint64>::max()))
            return QVariant::fromValue(qint64(numero));
        return QVariant::fromValue(numero);
    }
    case Json::value_t::number_float:
        return json.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(json.get<std::string>());
    case Json::value_t::array: {
        QVariantList lista;
        for (const Json& item : json)
            lista.append(deJson(item));
        return lista;
    }
    case Json::value_t::object: {
        QVariantMap mapa;
        for (auto it = json.begin(); it != json.end(); ++it)
            mapa.insert(QString::fromStdString(it.key()), deJson(it.value()));
        return mapa;
    }
    default:
        recusar();
    }
}

} // namespace

QVariant JsonRouteArgumentsCodec::encode(const QVariant& value) const {
    const std::string texto = paraJson(value).dump();
    return deJson(Json::parse(texto));
}

} // namespace vallora
