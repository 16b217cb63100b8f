/*
 * Writes and reads the small JSON datagram by which the devices of a team find each other. The
 * reader checks the type and range of a value before using it, and answers with an empty optional
 * when the datagram does not fit.
 */
#include "shared/sync/automatica/anuncio.h"

#include <nlohmann/json.hpp>

namespace vallora {

using json = nlohmann::ordered_json;

QByteArray montarAnuncio(const QString& etiqueta, quint16 porta, const QString& id, bool hub) {
    json anuncio;
    anuncio["v"] = 1;
    anuncio["t"] = etiqueta.toStdString();
    anuncio["p"] = porta;
    anuncio["id"] = id.toStdString();
    // Written for the hub only; the reader takes a missing key as false.
    if (hub)
        anuncio["h"] = 1;
    return QByteArray::fromStdString(anuncio.dump());
}

std::optional<Anuncio> lerAnuncio(QByteArrayView datagrama, const QString& etiqueta,
                                  const QString& idProprio) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and
    // falls out at the next test.
    const json j = json::parse(datagrama.begin(), datagrama.end(), nullptr, false);
    if (!j.is_object())
        return std::nullopt;
    const auto t = j.find("t");
    if (t == j.end() || !t->is_string() || t->get_ref<const std::string&>() != etiqueta.toStdString())
        return std::nullopt;
    const auto id = j.find("id");
    if (id != j.end() && id->is_string() &&
        QString::fromStdString(id->get_ref<const std::string&>()) == idProprio)
        return std::nullopt;
    const auto p = j.find("p");
    // An unsigned integer is one too (the writer may keep it so); a negative
    // one is not a port, nor is anything above 65535.
    if (p == j.end() || !p->is_number_integer())
        return std::nullopt;
    // 70000 is refused as unsigned and -1 as signed; 0 passes the unsigned branch and is refused
    // below.
    if (p->is_number_unsigned() ? p->get<std::uint64_t>() > 65535
                                : (p->get<std::int64_t>() <= 0 || p->get<std::int64_t>() > 65535))
        return std::nullopt;
    const auto numero = p->get<std::uint64_t>();
    if (numero == 0)
        return std::nullopt;
    Anuncio a;
    a.porta = static_cast<quint16>(numero);
    const auto h = j.find("h");
    // Only the integer 1 marks a hub; true or 1.0 leaves a valid announcement with the flag false.
    a.hub = h != j.end() && h->is_number_integer() && !h->is_number_float() &&
            (h->is_number_unsigned() ? h->get<std::uint64_t>() == 1 : h->get<std::int64_t>() == 1);
    return a;
}

} // namespace vallora
