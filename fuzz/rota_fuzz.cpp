// The route location and the saved navigation state: the first line is a
// location, the rest the saved state as JSON (what the platform restores).
// Reading never crashes; a location that reads back writes the same text.

#include "apoio_fuzz.h"
#include "path_charter/routing/erros.h"
#include "path_charter/routing/path_charter_parser.h"
#include "path_charter/routing/route_uri.h"

#include <QJsonDocument>
#include <exception>

using namespace vallora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QByteArray entrada = fuzz::bytesDe(dados, tamanho);
    const auto quebra = entrada.indexOf('\n');
    const QString local = QString::fromUtf8(quebra < 0 ? entrada : entrada.left(quebra));
    const QByteArray estado = quebra < 0 ? QByteArray() : entrada.mid(quebra + 1);

    try {
        const RouteUri uri = parseRouteUri(local);
        // The normal form is a fixed point.
        const RouteUri outra = parseRouteUri(uri.toString());
        fuzz::verificar(outra == uri, "a route location does not read back as itself");
        fuzz::verificar(outra.pathSegments() == uri.pathSegments(),
                        "segments change when the location is read again");
    } catch (const std::exception&) {
    }
    try {
        (void)analisarUriRota(local);
    } catch (const std::exception&) {
    }
    (void)RouteUri::semValidar(local).toString();

    const PathCharterParser parser;
    RouteInformation info;
    info.location = local;
    if (!estado.isEmpty())
        info.state = QJsonDocument::fromJson(estado).toVariant();
    try {
        const RouteStack pilha = parser.parseRouteInformation(info);
        // What is restored is saved and restored again to the same stack.
        const RouteInformation salva = parser.restoreRouteInformation(pilha);
        const RouteStack outra = parser.parseRouteInformation(salva);
        fuzz::verificar(outra.locations().size() == pilha.locations().size(),
                        "a saved stack restores with another size");
        for (qsizetype i = 0; i < pilha.locations().size(); ++i) {
            fuzz::verificar(outra.locations()[i].uri == pilha.locations()[i].uri,
                            "a saved stack restores another location");
            fuzz::verificar(outra.locations()[i].id == pilha.locations()[i].id,
                            "a saved stack restores another page id");
        }
    } catch (const std::exception&) {
    }
    return 0;
}
