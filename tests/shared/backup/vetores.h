/*
 * Reads a JSON file of expected values from the backup data directory and hands its entries out by
 * key, as raw text or as bytes decoded from hex.
 */
#pragma once

// The vectors computed by dados/gerar_vetores.py with Python's own libraries.

#include "shared/backup/pacote_dados.h"

#include <QFile>
#include <QString>
#include <stdexcept>

namespace vallora::teste {

inline QString caminhoDados(const char* nome) {
    return QStringLiteral(VALLORA_DADOS_BACKUP "/") + QString::fromUtf8(nome);
}

// Parsed on the first call and shared afterwards. If opening fails, the exception leaves the
// static uninitialised, so the next call tries again.
inline const JsonOrdenado& vetores() {
    static const JsonOrdenado v = [] {
        QFile f(caminhoDados("vetores.json"));
        if (!f.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("vetores.json ausente");
        }
        const QByteArray b = f.readAll();
        return JsonOrdenado::parse(b.constBegin(), b.constEnd());
    }();
    return v;
}

inline QByteArray vetorTexto(const char* chave) {
    return QByteArray::fromStdString(vetores().at(chave).get<std::string>());
}

inline QByteArray vetorHex(const char* chave) {
    return QByteArray::fromHex(vetorTexto(chave));
}

} // namespace vallora::teste
