#pragma once

// A whole package too big for one body, sent as several: its gzip form (the
// bytes one body would seal) cut into slices, each sealed on its own under a
// direction text that names the transfer, the slice's place, how many there
// are and the size of the whole, so a slice opens only as the one it was
// sealed as. The receiver writes the opened slices, in order, to a file of
// its own and reads the package from there (inflated as it goes, never held)
// only once the last one is in: the package is then checked whole and
// merged, as a package in one body is. Anything out of place drops the
// transfer and its file.
//
// On the wire (optional headers; a device that speaks only whole packages
// answers 404 to the paths and never sends the headers):
// - "x-sync-partes: 1" in an exchange's request: its answer may come in
//   slices;
// - "x-sync-transf: <32 hex digits>" and "x-sync-parte: <i>/<n>/<bytes>" on
//   every slice, in a request to "/sincronia/parte" (a request's slice; the
//   last one is the exchange's request) and in the exchange's answer (slice
//   0 of the answer), the rest of which is fetched from "/sincronia/resposta"
//   with "x-sync-transf" and "x-sync-parte: <i>".

#include "shared/backup/backup_service.h"
#include "shared/sync/canal_sync.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

namespace vallora {

namespace partes {
inline constexpr char cabecalhoAceita[] = "x-sync-partes";
inline constexpr char cabecalhoTransferencia[] = "x-sync-transf";
inline constexpr char cabecalhoParte[] = "x-sync-parte";
inline constexpr char caminhoParte[] = "/sincronia/parte";
inline constexpr char caminhoResposta[] = "/sincronia/resposta";
// Slices of one transfer at most.
inline constexpr int limiteFatias = 1 << 16;
} // namespace partes

// One slice of a transfer as its headers describe it.
struct Fatia {
    QByteArray transferencia;
    int indice = 0;
    int quantas = 0;
    // Bytes of the whole gzip form.
    qint64 total = 0;

    // "<i>/<n>/<bytes>".
    QByteArray cabecalho() const;
    // The direction text of its seal: `direcao` (request or answer) and
    // everything above.
    QString direcaoSelo(QStringView direcao) const;

    // A transfer's slices for a gzip form of `total` bytes cut at `tamanho`.
    static int quantasPara(qint64 total, qint64 tamanho);
    // The slice `indice` of `comprimido` cut at `tamanho`.
    static QByteArrayView de(const QByteArray& comprimido, qint64 tamanho, int indice);
    // A fresh transfer name (random).
    static QByteArray novaTransferencia();
    // The slice the headers describe, when they are well formed, in range and
    // the whole is at most `limiteTotal`.
    static std::optional<Fatia> ler(QByteArrayView transferencia, QByteArrayView parte,
                                    qint64 limiteTotal);
};

// The receiver's side of one transfer: the opened slices in a file of its
// own, removed with the last copy of the object.
class MontagemPacote {
public:
    // Fails (std::runtime_error) when the file cannot be made.
    explicit MontagemPacote(const Fatia& primeira);
    ~MontagemPacote();
    MontagemPacote(const MontagemPacote&) = delete;
    MontagemPacote& operator=(const MontagemPacote&) = delete;

    // Opens `corpo` as the slice `fatia` and writes it: fails with
    // RegraNegocioException `CanalSync::mensagemFalhaAbertura` when it is
    // not the next slice of this transfer, does not open or would pass the
    // whole's size, and with std::runtime_error when the file cannot be
    // written. After a failure the transfer is to be dropped.
    void adicionar(const CanalSync& canal, QStringView direcao, const Fatia& fatia,
                   QByteArrayView corpo);
    bool completa() const;
    int proxima() const;
    const QByteArray& transferencia() const;

    // The package's text inflated from the file (at most
    // `CanalSync::fatorDescompressao` times the whole's size), as often as
    // needed; the reader keeps the file.
    static LeitorPacote leitor(std::shared_ptr<const MontagemPacote> montagem);
    // The text's first `n` bytes at most.
    QByteArray inicio(qsizetype n) const;

private:
    struct Estado;
    std::unique_ptr<Estado> _e;
};

} // namespace vallora
