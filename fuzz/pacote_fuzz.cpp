// The data package from another device: read whole or refused as corrupt;
// a package read, written again and read again gives the same value and the
// same hash.

#include "apoio_fuzz.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/models/dados_backup.h"
#include "shared/backup/pacote_dados.h"

#include <exception>

using namespace vallora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QByteArray entrada = fuzz::bytesDe(dados, tamanho);
    pacote_dados::Aberto aberto;
    try {
        aberto = pacote_dados::abrir(entrada);
    } catch (const RegraNegocioException&) {
        return 0;
    }
    DadosBackup lidos;
    try {
        lidos = DadosBackup::fromJson(aberto.dados);
    } catch (const RegraNegocioException&) {
        fuzz::falhar("a record refused as a rule failure instead of a read failure");
    } catch (const std::exception&) {
        return 0; // refused as corrupt by the service
    }
    const QByteArray escrito = pacote_dados::empacotar(lidos.toJson());
    const pacote_dados::Aberto denovo = pacote_dados::abrir(escrito);
    const DadosBackup relidos = DadosBackup::fromJson(denovo.dados);
    fuzz::verificar(relidos == lidos, "a package written again reads as another value");
    fuzz::verificar(pacote_dados::empacotar(relidos.toJson()) == escrito,
                    "a package written twice gives other bytes");
    return 0;
}
