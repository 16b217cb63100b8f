#pragma once

// The ".estbk" backup file: a compact JSON envelope
//   {"formato","versao","cabecalho","kdf","cifra"}
// whose header stays readable and whose data package is sealed with
// AES-256-GCM under a key derived from the password (PBKDF2-HMAC-SHA256),
// the header's compact JSON being the additional authenticated data.

#include "shared/backup/arquivo_backup.h"
#include "shared/backup/pacote_dados.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <functional>
#include <istream>
#include <memory>

namespace vallora {
class SaidaBytes;
}

namespace vallora {

struct BackupDecifrado {
    JsonOrdenado cabecalho;
    QByteArray dados;
};

class CifraBackup {
public:
    static constexpr int iteracoes = 150000;
    static constexpr int iteracoesMinimas = 1000;
    static constexpr int iteracoesMaximas = 5000000;
    static constexpr int tamanhoSal = 12;

    // Derivation and sealing on a worker of their own; the arguments travel by
    // copy.
    static QFuture<QByteArray> cifrar(JsonOrdenado cabecalho, QByteArray texto, QString senha);
    static QFuture<BackupDecifrado> decifrar(QByteArray arquivo, QString senha);

    // The clear header, without the password. The envelope's failures are
    // RegraNegocioException; a file without "cabecalho" object fails with an
    // error of another kind.
    static JsonOrdenado lerCabecalho(const QByteArray& arquivo);
    // The same from the file's head only: the walk stops once the root's
    // "formato", "versao" and "cabecalho" were read, and a file that does
    // not start as an object, or shows no header in its first MiB (its
    // ciphertext not counted), is not a backup. What follows the header is
    // checked when the file is opened.
    static JsonOrdenado lerCabecalho(const ArquivoBackup& arquivo);

    // What the workers run.
    static QByteArray cifrarAgora(const JsonOrdenado& cabecalho, const QByteArray& texto,
                                  const QString& senha);
    static BackupDecifrado decifrarAgora(const QByteArray& arquivo, const QString& senha);

    // Sealing with a given salt, nonce and iteration count: the random draws
    // of `cifrarAgora` taken out, for fixed test vectors.
    static QByteArray montar(const JsonOrdenado& cabecalho, const QByteArray& texto,
                             const QString& senha, const QByteArray& sal, const QByteArray& nonce,
                             int iteracoes);

    // ---- as a stream ----------------------------------------------------------------

    // What a sealing needs besides the text: the key derived from the
    // password (the slow step, done apart), the salt and nonce drawn.
    struct Selo {
        QByteArray chave, sal, nonce;
        int iteracoes = CifraBackup::iteracoes;
    };
    // Draws the salt and the nonce (on the calling thread, see `cifrar`),
    // then derives the key on a worker.
    static QFuture<Selo> prepararSelo(QString senha);
    static Selo selo(const QString& senha, const QByteArray& sal, const QByteArray& nonce,
                     int iteracoes);

    // The file of the text that `escrever` writes into the output it is
    // given, sealed and encoded as it comes: the bytes of `montar` for the
    // same text, without the text ever being held.
    static QByteArray montar(const JsonOrdenado& cabecalho,
                             const std::function<void(SaidaBytes&)>& escrever, const Selo& selo);

private:
    friend class BackupCifrado;
    static JsonOrdenado _envelope(const QByteArray& arquivo);
};

// A backup file opened for reading as a stream: the envelope checked as
// `CifraBackup::decifrarAgora` checks it (the same refusals) and the key
// derived, but the package deciphered anew by every `ler`, a piece at a
// time, so that neither the ciphertext nor the text is held whole. A file whose ciphertext is not written as every writer
// of the format writes it (plain padded Base64 without escapes, one "cifra"
// and one "dados") is deciphered whole at opening instead, as before.
class BackupCifrado {
public:
    // Throws the envelope's RegraNegocioException, and "senha incorreta"
    // for a file deciphered whole whose tag does not verify.
    static BackupCifrado abrir(const QByteArray& arquivo, const QString& senha);
    // The same over a file read a block at a time: only the envelope
    // without its ciphertext is held (a file whose envelope without the
    // ciphertext passes a MiB is not a backup), and each `ler` reads the
    // ciphertext again from the file. The odd files above are read whole.
    static BackupCifrado abrir(const ArquivoBackup& arquivo, const QString& senha);

    const JsonOrdenado& cabecalho() const;

    // Runs `ler` over the package's text, reads what it left to the end and
    // checks the tag: false when the tag does not verify (then whatever
    // `ler` saw is not to be trusted).
    bool ler(const std::function<void(std::istream&)>& ler) const;

private:
    struct Estado;
    std::shared_ptr<const Estado> _estado;
};

// Decodes padded Base64 as `QByteArray::toBase64` writes it (groups of four,
// "=" only at the end of the last one) into `saida`, reusing its memory: the
// bytes of Qt's strict decoding, a few times faster. False for any other
// text.
bool decodificarBase64(const char* texto, qint64 tamanho, QByteArray& saida);

} // namespace vallora
