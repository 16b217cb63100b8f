// The join request a newcomer's device sends: read or refused with the rule
// failure, nothing else; a request read writes one that reads the same.

#include "apoio_fuzz.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/sync/convite_equipe_service.h"

using namespace vallora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    PedidoEntrada pedido;
    try {
        pedido = ConviteEquipeService::lerPedido(fuzz::bytesDe(dados, tamanho));
    } catch (const RegraNegocioException&) {
        return 0;
    }
    const PedidoEntrada volta =
        ConviteEquipeService::lerPedido(ConviteEquipeService::montarPedido(pedido));
    fuzz::verificar(volta.nome == pedido.nome && volta.usuarioId == pedido.usuarioId,
                    "a join request reads back as another");
    return 0;
}
