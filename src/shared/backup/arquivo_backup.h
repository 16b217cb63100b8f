#pragma once

// The bytes of a backup file, read a piece at a time: held in memory, or a
// file on disk that is opened for each reading, so that a picked file is
// never read whole unless it has to be.

#include <QByteArray>
#include <QString>
#include <memory>

namespace vallora {

class ArquivoBackup {
public:
    // One sequential reading of the bytes, with jumps.
    class Leitor {
    public:
        virtual ~Leitor() = default;
        // Up to `maximo` bytes at the current position into `destino`; 0 at
        // the end. Throws when the bytes cannot be read.
        virtual qint64 ler(char* destino, qint64 maximo) = 0;
        // Moves to `posicao` from the start. Throws when it cannot.
        virtual void posicionar(qint64 posicao) = 0;
    };

    // Where the bytes come from.
    class Fonte {
    public:
        virtual ~Fonte() = default;
        virtual qint64 tamanho() const = 0;
        // Throws when the bytes can no longer be read as they were (a file
        // gone, or changed since it was picked).
        virtual std::unique_ptr<Leitor> abrir() const = 0;
        // The whole content; null when it is not held (then read it).
        virtual const QByteArray* emMemoria() const { return nullptr; }
    };

    ArquivoBackup();
    explicit ArquivoBackup(std::shared_ptr<const Fonte> fonte);

    static ArquivoBackup emMemoria(QByteArray bytes);
    // A file on disk, as it is now: its size and modification time are taken
    // here (throws when it cannot be opened), and a later reading of a file
    // changed since then fails.
    static ArquivoBackup doDisco(const QString& caminho);

    qint64 tamanho() const { return _fonte->tamanho(); }
    std::unique_ptr<Leitor> abrir() const { return _fonte->abrir(); }
    // The whole content (copied only from disk).
    QByteArray lerTudo() const;

    // The same bytes' source (a copy shares it).
    friend bool operator==(const ArquivoBackup& a, const ArquivoBackup& b) {
        return a._fonte == b._fonte;
    }

private:
    std::shared_ptr<const Fonte> _fonte;
};

} // namespace vallora
