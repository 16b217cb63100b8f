/*
 * Derives PIN hashes with PBKDF2 and compares them. Salt and hash travel as Base64 text; hash runs
 * the slow derivation on a pool thread.
 */
#include "shared/equipe/pin_hasher.h"

#include "shared/cripto/cripto.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vallora {

QString PinHasher::novoSal() {
    return QString::fromLatin1(cripto::bytesAleatorios(tamanhoSal).toBase64());
}

QString PinHasher::calcular(const QString& pin, const QString& sal) {
    // Decoded first: the derivation uses the salt's raw bytes, not its text.
    const QByteArray bytesSal = QByteArray::fromBase64(sal.toLatin1());
    const QByteArray derivado =
        cripto::pbkdf2Sha256(pin.toUtf8(), bytesSal, iteracoes, tamanhoHash);
    return QString::fromLatin1(derivado.toBase64());
}

QFuture<QString> PinHasher::hash(QString pin, QString sal) {
    return QtConcurrent::run([pin = std::move(pin), sal = std::move(sal)] {
        // The pool thread outlives the job: release OpenSSL's state of it now.
        cripto::EstadoDaThreadOpenSsl estado;
        return calcular(pin, sal);
    });
}

bool PinHasher::iguais(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    char16_t diferenca = 0;
    // Goes through every character without stopping at the first difference, so the time taken
    // doesn't tell how much matched.
    for (qsizetype i = 0; i < a.size(); ++i)
        diferenca |= static_cast<char16_t>(a[i].unicode() ^ b[i].unicode());
    return diferenca == 0;
}

} // namespace vallora
