#pragma once

// On-device text recognition of an image file: blocks of lines, each line with
// its text and its bounding box in the image's pixels.

#include <QByteArray>
#include <QException>
#include <QFuture>
#include <QList>
#include <QRect>
#include <QString>

namespace vallora {

struct LinhaReconhecida {
    QString texto;
    QRect caixa;
};

struct BlocoTexto {
    QList<LinhaReconhecida> linhas;
};

// The recognition could not run (no recogniser on this platform, missing
// language data, an image it cannot open).
class ReconhecimentoTextoException : public QException {
public:
    explicit ReconhecimentoTextoException(QString mensagem)
        : _mensagem(std::move(mensagem))
        , _utf8(_mensagem.toUtf8()) {}

    const QString& mensagem() const noexcept { return _mensagem; }
    const char* what() const noexcept override { return _utf8.constData(); }
    void raise() const override { throw *this; }
    ReconhecimentoTextoException* clone() const override {
        return new ReconhecimentoTextoException(*this);
    }

private:
    QString _mensagem;
    QByteArray _utf8;
};

class ReconhecedorTexto {
public:
    virtual ~ReconhecedorTexto() = default;

    // Recognises the Latin-script text of the image file at `caminho`, off
    // the calling thread. Fails with ReconhecimentoTextoException.
    virtual QFuture<QList<BlocoTexto>> processar(const QString& caminho) = 0;
};

} // namespace vallora
