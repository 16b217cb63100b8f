#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

namespace vallora {

// A broken business rule. `mensagem` is one complete Portuguese sentence for
// the user, shown unchanged. It derives from QException so that it keeps its
// type when it crosses a QFuture.
class RegraNegocioException : public QException {
public:
    explicit RegraNegocioException(QString mensagem);

    const QString& mensagem() const noexcept { return _mensagem; }
    const char* what() const noexcept override;

    void raise() const override;
    RegraNegocioException* clone() const override;

private:
    QString _mensagem;
    QByteArray _utf8;
};

// Raised by the merge when a data package had already been imported.
class BackupJaImportadoException : public RegraNegocioException {
public:
    using RegraNegocioException::RegraNegocioException;

    void raise() const override;
    BackupJaImportadoException* clone() const override;
};

} // namespace vallora
