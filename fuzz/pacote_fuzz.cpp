// The data package from another device: read whole or refused as corrupt;
// a package read, written again and read again gives the same value and the
// same hash. The stream reader refuses what the whole reading refuses and
// reads the same records and hash (or leaves the package to the whole
// reading); the stream writer writes the serialiser's bytes.

#include "apoio_fuzz.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/models/dados_backup.h"
#include "shared/backup/pacote_dados.h"

#include <exception>
#include <optional>

using namespace vallora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QByteArray entrada = fuzz::bytesDe(dados, tamanho);
    bool recusadoEmFluxo = false;
    std::optional<pacote_dados::Verificado> emFluxo;
    DestinoDados lidosEmFluxo;
    try {
        emFluxo = pacote_dados::verificar(entrada, &lidosEmFluxo);
    } catch (const RegraNegocioException&) {
        recusadoEmFluxo = true;
    }
    pacote_dados::Aberto aberto;
    try {
        aberto = pacote_dados::abrir(entrada);
    } catch (const RegraNegocioException&) {
        fuzz::verificar(recusadoEmFluxo || !emFluxo, "a package read as a stream only");
        return 0;
    }
    DadosBackup lidos;
    try {
        lidos = DadosBackup::fromJson(aberto.dados);
    } catch (const RegraNegocioException&) {
        fuzz::falhar("a record refused as a rule failure instead of a read failure");
    } catch (const std::exception&) {
        fuzz::verificar(recusadoEmFluxo || !emFluxo, "a package read as a stream only");
        return 0; // refused as corrupt by the service
    }
    fuzz::verificar(!recusadoEmFluxo, "a package refused as a stream only");
    if (emFluxo) {
        fuzz::verificar(lidosEmFluxo.dados == lidos, "a package read as a stream as another value");
        fuzz::verificar(emFluxo->hash == aberto.hash, "a package read as a stream with another hash");
    }
    const QByteArray escrito = pacote_dados::empacotar(lidos.toJson());
    fuzz::verificar(pacote_dados::empacotar([&](DestinoPacote& d) { enviarDados(lidos, d); }) ==
                        escrito,
                    "a package written as a stream gives other bytes");
    const pacote_dados::Aberto denovo = pacote_dados::abrir(escrito);
    const DadosBackup relidos = DadosBackup::fromJson(denovo.dados);
    fuzz::verificar(relidos == lidos, "a package written again reads as another value");
    fuzz::verificar(pacote_dados::empacotar(relidos.toJson()) == escrito,
                    "a package written twice gives other bytes");
    return 0;
}
