// The QR text of an invitation: any text reads as an invitation or as none,
// never a crash, and an invitation read writes a text that reads back as the
// same invitation.

#include "apoio_fuzz.h"
#include "shared/sync/convite_sync.h"

using namespace vallora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QString texto = QString::fromUtf8(fuzz::bytesDe(dados, tamanho));
    const std::optional<ConviteSync> convite = ConviteSync::interpretar(texto);
    if (!convite)
        return 0;
    fuzz::verificar(convite->segredo.size() == 32, "an invitation without a 32-byte secret");
    fuzz::verificar(convite->porta >= 1 && convite->porta <= 65535, "a port out of range");
    fuzz::verificar(ConviteSync::ipv4Valido(convite->host), "a host that is no IPv4 address");
    const std::optional<ConviteSync> volta = ConviteSync::interpretar(convite->paraQr());
    fuzz::verificar(volta.has_value(), "a written invitation does not read back");
    fuzz::verificar(*volta == *convite, "a written invitation reads back as another");
    return 0;
}
