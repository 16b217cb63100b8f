#pragma once

// Failures of the storage layer. They derive from QException so that they keep
// their type through a QFuture; none of them is a `RegraNegocioException`: the
// screens show their own sentence for these.

#include <QByteArray>
#include <QException>
#include <QList>
#include <QString>

namespace vallora {

// An SQL failure (SQLite's message and result code), a failure to open the
// database or a row that cannot be read.
class ErroBancoDados : public QException {
public:
    explicit ErroBancoDados(QString mensagem, int codigoSqlite = 0);

    const QString& mensagem() const noexcept { return _mensagem; }
    // SQLite's primary result code, 0 when the failure is not SQLite's.
    int codigoSqlite() const noexcept { return _codigo; }
    const char* what() const noexcept override;

    void raise() const override;
    ErroBancoDados* clone() const override;

private:
    QString _mensagem;
    QByteArray _utf8;
    int _codigo;
};

// A row or a JSON object that cannot be turned into a record.
class ErroLeitura : public ErroBancoDados {
public:
    using ErroBancoDados::ErroBancoDados;
    void raise() const override;
    ErroLeitura* clone() const override;
};

// The integrity check refused a write before any SQL was sent.
class ErroIntegridade : public ErroBancoDados {
public:
    enum class Motivo { naoNulo, muitoCurto, muitoLongo, obrigatorioAusente };

    struct Falha {
        QString campo; // the field name, e.g. "placa"
        Motivo motivo;
        int limite = 0; // the minimum or maximum length broken
        friend bool operator==(const Falha&, const Falha&) = default;
    };

    ErroIntegridade(QString textoRegistro, QList<Falha> falhas);

    const QString& textoRegistro() const noexcept { return _textoRegistro; }
    const QList<Falha>& falhas() const noexcept { return _falhas; }

    void raise() const override;
    ErroIntegridade* clone() const override;

private:
    QString _textoRegistro;
    QList<Falha> _falhas;
};

} // namespace vallora
