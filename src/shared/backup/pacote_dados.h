#pragma once

// The data package: {"hash": <SHA-256 of the "dados" text>, "dados": {...}}
// in compact JSON, the body of every exchange between devices. The hash is
// taken over the "dados" object as nlohmann's ordered_json writes it, the one
// serialiser of the system, so a receiver that parses and writes it again
// gets the sender's bytes back.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <nlohmann/json.hpp>

namespace vallora {

using JsonOrdenado = nlohmann::ordered_json;

namespace pacote_dados {

// The compact JSON text of `dados`, in UTF-8.
QByteArray texto(const JsonOrdenado& dados);
// 64 lowercase hexadecimal digits of the SHA-256 of `texto(dados)`.
QString hashDe(const JsonOrdenado& dados);

// The package bytes.
QByteArray empacotar(const JsonOrdenado& dados);

// The "hash" a package declares, read from its first bytes when they are
// {"hash":"<64 lowercase hex digits>", as every writer of the format puts
// them; nothing otherwise. Not checked against the content.
std::optional<QString> hashDeclarado(QByteArrayView bytes);

struct Aberto {
    JsonOrdenado dados;
    QString hash;
};

// Parses and checks a package. Bad UTF-8 or JSON, a missing or mistyped
// member and a hash that differs (in case too) all throw
// RegraNegocioException "O conteúdo do backup está corrompido ou foi alterado."
Aberto abrir(const QByteArray& bytes);

} // namespace pacote_dados
} // namespace vallora
