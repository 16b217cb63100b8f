// The sealed body under a fixed secret: any bytes open or fail with the one
// opening failure; a payload sealed opens to itself, and not in the other
// direction.

#include "apoio_fuzz.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/sync/canal_sync.h"

using namespace vallora;

namespace {

const CanalSync& canal() {
    static const CanalSync c(QByteArray(32, '\x2a'));
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QByteArray entrada = fuzz::bytesDe(dados, tamanho);
    try {
        const QByteArray aberto = canal().decifrarAgora(entrada, CanalSync::direcaoPedido);
        fuzz::verificar(aberto.size() <= CanalSync::limiteDescomprimidoPara(entrada.size()),
                        "a body opened past its inflation limit");
    } catch (const RegraNegocioException& e) {
        fuzz::verificar(e.mensagem() == CanalSync::mensagemFalhaAbertura,
                        "a body failed with another message");
    }
    const QByteArray selado = canal().cifrarComNonce(entrada, CanalSync::direcaoResposta,
                                                     QByteArray(12, '\x07'));
    fuzz::verificar(canal().decifrarAgora(selado, CanalSync::direcaoResposta) == entrada,
                    "a sealed payload does not open to itself");
    try {
        canal().decifrarAgora(selado, CanalSync::direcaoPedido);
        fuzz::falhar("a response opened as a request");
    } catch (const RegraNegocioException&) {
    }
    return 0;
}
