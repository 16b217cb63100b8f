#pragma once

// The ".estbk" backup file: a compact JSON envelope
//   {"formato","versao","cabecalho","kdf","cifra"}
// whose header stays readable and whose data package is sealed with
// AES-256-GCM under a key derived from the password (PBKDF2-HMAC-SHA256),
// the header's compact JSON being the additional authenticated data.

#include "shared/backup/pacote_dados.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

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

    // What the workers run.
    static QByteArray cifrarAgora(const JsonOrdenado& cabecalho, const QByteArray& texto,
                                  const QString& senha);
    static BackupDecifrado decifrarAgora(const QByteArray& arquivo, const QString& senha);

    // Sealing with a given salt, nonce and iteration count: the random draws
    // of `cifrarAgora` taken out, for fixed test vectors.
    static QByteArray montar(const JsonOrdenado& cabecalho, const QByteArray& texto,
                             const QString& senha, const QByteArray& sal, const QByteArray& nonce,
                             int iteracoes);

private:
    static JsonOrdenado _envelope(const QByteArray& arquivo);
};

} // namespace vallora
