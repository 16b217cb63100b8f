#pragma once

// The salt and hash of a profile's PIN: 12 random bytes of salt and 32 bytes
// of PBKDF2-HMAC-SHA256 (20000 iterations), each kept as standard base64 with
// padding (16 and 44 characters).

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace vallora {

class PinHasher {
public:
    static constexpr int tamanhoSal = 12;
    static constexpr int tamanhoHash = 32;
    static constexpr int iteracoes = 20000;

    // A new salt from the system's secure random source.
    static QString novoSal();

    // The hash of `pin` with `sal`, computed on a worker that is given only
    // these two texts.
    static QFuture<QString> hash(QString pin, QString sal);

    // The same computation on the calling thread (what the worker runs).
    static QString calcular(const QString& pin, const QString& sal);

    // Whether two hash texts are equal, in time independent of where they
    // differ.
    static bool iguais(const QString& a, const QString& b);
};

} // namespace vallora
