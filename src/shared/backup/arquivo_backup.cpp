/*
 * Gives backup data one reading interface, whether it lies in memory or on disk. An
 * `ArquivoBackup` shares a constant source, and each `abrir` on that source makes a new reader
 * with its own position. A disk source records size and modification time when it is created and
 * compares them at each opening. Failures are reported as `std::runtime_error`.
 */
#include "shared/backup/arquivo_backup.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vallora {

namespace {

class LeitorMemoria final : public ArquivoBackup::Leitor {
public:
    explicit LeitorMemoria(const QByteArray& bytes)
        : _bytes(bytes) {}
    qint64 ler(char* destino, qint64 maximo) override {
        // Limits the read to what is left: with 10 bytes, position 8 and `maximo` 4, it copies 2.
        // At the end it returns 0.
        const qint64 k = std::min<qint64>(maximo, _bytes.size() - _posicao);
        if (k <= 0)
            return 0;
        std::memcpy(destino, _bytes.constData() + _posicao, static_cast<size_t>(k));
        _posicao += k;
        return k;
    }
    void posicionar(qint64 posicao) override {
        // A position equal to the size is allowed; the next read there returns 0.
        if (posicao < 0 || posicao > _bytes.size())
            throw std::runtime_error("posição fora do arquivo");
        _posicao = posicao;
    }

private:
    // Refers to the source's bytes without copying them, so the source must outlive the reader.
    const QByteArray& _bytes;
    qint64 _posicao = 0;
};

class FonteMemoria final : public ArquivoBackup::Fonte {
public:
    explicit FonteMemoria(QByteArray bytes)
        : _bytes(std::move(bytes)) {}
    qint64 tamanho() const override { return _bytes.size(); }
    std::unique_ptr<ArquivoBackup::Leitor> abrir() const override {
        return std::make_unique<LeitorMemoria>(_bytes);
    }
    const QByteArray* emMemoria() const override { return &_bytes; }

private:
    QByteArray _bytes;
};

class LeitorDisco final : public ArquivoBackup::Leitor {
public:
    explicit LeitorDisco(const QString& caminho)
        : _arquivo(caminho) {}
    bool abrir() { return _arquivo.open(QIODevice::ReadOnly); }
    qint64 ler(char* destino, qint64 maximo) override {
        const qint64 k = _arquivo.read(destino, maximo);
        // QFile reports an error as -1. It becomes an exception here, so callers only meet a byte
        // count, with 0 for the end.
        if (k < 0)
            throw std::runtime_error("não foi possível ler o arquivo");
        return k;
    }
    void posicionar(qint64 posicao) override {
        if (!_arquivo.seek(posicao))
            throw std::runtime_error("não foi possível ler o arquivo");
    }
    qint64 tamanho() const { return _arquivo.size(); }

private:
    QFile _arquivo;
};

class FonteDisco final : public ArquivoBackup::Fonte {
public:
    // Opens the file once to prove it is readable and to record its size and time, then closes it
    // again when the local reader goes out of scope. A file that cannot be opened fails here, not
    // at the first read.
    explicit FonteDisco(const QString& caminho)
        : _caminho(caminho) {
        LeitorDisco leitor(caminho);
        if (!leitor.abrir())
            throw std::runtime_error("não foi possível abrir o arquivo");
        _tamanho = leitor.tamanho();
        _modificado = QFileInfo(caminho).lastModified();
    }
    qint64 tamanho() const override { return _tamanho; }
    std::unique_ptr<ArquivoBackup::Leitor> abrir() const override {
        auto leitor = std::make_unique<LeitorDisco>(_caminho);
        // What was checked must be what is read: a file replaced or
        // rewritten since it was picked is not read at all.
        if (!leitor->abrir() || leitor->tamanho() != _tamanho ||
            QFileInfo(_caminho).lastModified() != _modificado) {
            throw std::runtime_error("o arquivo mudou desde que foi escolhido");
        }
        return leitor;
    }

private:
    QString _caminho;
    qint64 _tamanho = 0;
    QDateTime _modificado;
};

} // namespace

// Starts with an empty memory source, so a default object has a source too and reads as zero
// bytes.
ArquivoBackup::ArquivoBackup()
    : ArquivoBackup(emMemoria({})) {}

ArquivoBackup::ArquivoBackup(std::shared_ptr<const Fonte> fonte)
    : _fonte(std::move(fonte)) {}

ArquivoBackup ArquivoBackup::emMemoria(QByteArray bytes) {
    return ArquivoBackup(std::make_shared<FonteMemoria>(std::move(bytes)));
}

ArquivoBackup ArquivoBackup::doDisco(const QString& caminho) {
    return ArquivoBackup(std::make_shared<FonteDisco>(caminho));
}

QByteArray ArquivoBackup::lerTudo() const {
    // Bytes already in memory are returned directly; QByteArray shares its data until one copy is
    // changed, so nothing is duplicated here.
    if (const QByteArray* bytes = _fonte->emMemoria())
        return *bytes;
    const auto leitor = abrir();
    QByteArray tudo;
    tudo.resize(static_cast<qsizetype>(tamanho()));
    qint64 lidos = 0;
    // One read may deliver less than asked, so the loop continues where the last one stopped: for
    // 100 bytes, a read of 60 is followed by a request for the other 40.
    while (lidos < tudo.size()) {
        const qint64 k = leitor->ler(tudo.data() + lidos, tudo.size() - lidos);
        // An end before the recorded size means the file has shrunk. Without this check the loop
        // would never finish, since `lidos` would stop growing.
        if (k == 0)
            throw std::runtime_error("o arquivo mudou desde que foi escolhido");
        lidos += k;
    }
    return tudo;
}

} // namespace vallora
