// The backup file's envelope: the header reads or fails, never a crash, from
// the whole file and from its head; a file opens with its password or fails
// with the file's own sentences, and read a block at a time it opens to the
// same text. Files
// asking for more than 2000 key-derivation rounds only have their header
// read, so that each run stays short.

#include "apoio_fuzz.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/cifra_backup.h"

#include <exception>

using namespace vallora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QByteArray arquivo = fuzz::bytesDe(dados, tamanho);
    try {
        (void)CifraBackup::lerCabecalho(arquivo);
    } catch (const std::exception&) {
    }
    try {
        (void)CifraBackup::lerCabecalho(ArquivoBackup::emMemoria(arquivo));
    } catch (const std::exception&) {
    }
    const JsonOrdenado j = JsonOrdenado::parse(arquivo.begin(), arquivo.end(), nullptr, false);
    if (j.is_object()) {
        const auto kdf = j.find("kdf");
        if (kdf != j.end() && kdf->is_object()) {
            const auto it = kdf->find("iteracoes");
            if (it != kdf->end() && it->is_number_integer() &&
                (it->is_number_unsigned() ? it->get<std::uint64_t>() > 2000
                                          : it->get<std::int64_t>() > 2000))
                return 0;
        }
    }
    try {
        const BackupDecifrado d = CifraBackup::decifrarAgora(arquivo, QStringLiteral("senha-fuzz"));
        // Opened: it must open again to the same bytes.
        fuzz::verificar(CifraBackup::decifrarAgora(arquivo, QStringLiteral("senha-fuzz")).dados ==
                            d.dados,
                        "a file opens to other bytes the second time");
        const BackupCifrado emFluxo =
            BackupCifrado::abrir(ArquivoBackup::emMemoria(arquivo), QStringLiteral("senha-fuzz"));
        QByteArray texto;
        const bool inteiro = emFluxo.ler([&](std::istream& in) {
            char bloco[4096];
            while (in.read(bloco, sizeof bloco) || in.gcount() > 0)
                texto.append(bloco, static_cast<qsizetype>(in.gcount()));
        });
        fuzz::verificar(inteiro && texto == d.dados,
                        "a file read a block at a time opens to other bytes");
    } catch (const RegraNegocioException&) {
    }
    return 0;
}
