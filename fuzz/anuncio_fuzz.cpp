// The announcement datagram: any bytes read as a teammate's announcement or
// as none, never a crash; an announcement read writes one that reads back
// the same.

#include "apoio_fuzz.h"
#include "shared/sync/automatica/anuncio.h"

using namespace vallora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QString etiqueta = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QString eu = QStringLiteral("este-aparelho");
    const std::optional<Anuncio> a = lerAnuncio(fuzz::bytesDe(dados, tamanho), etiqueta, eu);
    if (!a)
        return 0;
    fuzz::verificar(a->porta >= 1, "an announcement of port 0");
    const std::optional<Anuncio> volta =
        lerAnuncio(montarAnuncio(etiqueta, a->porta, QStringLiteral("outro"), a->hub), etiqueta, eu);
    fuzz::verificar(volta && volta->porta == a->porta && volta->hub == a->hub,
                    "a written announcement reads back as another");
    return 0;
}
