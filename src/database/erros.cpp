/*
 * Builds the storage errors and lets them cross threads with their type. Qt keeps a `clone()` of
 * an exception in the future and rethrows it through `raise()`, so each class overrides both;
 * without that, a derived error would arrive as its base.
 */
#include "database/erros.h"

namespace vallora {

ErroBancoDados::ErroBancoDados(QString mensagem, int codigoSqlite)
    : _mensagem(std::move(mensagem))
    , _utf8(_mensagem.toUtf8())
    , _codigo(codigoSqlite) {}

const char* ErroBancoDados::what() const noexcept {
    return _utf8.constData();
}

void ErroBancoDados::raise() const {
    throw *this;
}

ErroBancoDados* ErroBancoDados::clone() const {
    return new ErroBancoDados(*this);
}

void ErroLeitura::raise() const {
    throw *this;
}

ErroLeitura* ErroLeitura::clone() const {
    return new ErroLeitura(*this);
}

namespace {

QString descreverFalhas(const QString& texto, const QList<ErroIntegridade::Falha>& falhas) {
    QString m = QStringLiteral("Dados inválidos em %1:").arg(texto);
    for (const auto& f : falhas) {
        m += u' ' + f.campo + QStringLiteral(": ");
        switch (f.motivo) {
        case ErroIntegridade::Motivo::naoNulo:
            m += QStringLiteral("não pode ser nulo;");
            break;
        case ErroIntegridade::Motivo::muitoCurto:
            m += QStringLiteral("curto demais (mínimo %1);").arg(f.limite);
            break;
        case ErroIntegridade::Motivo::muitoLongo:
            m += QStringLiteral("longo demais (máximo %1);").arg(f.limite);
            break;
        case ErroIntegridade::Motivo::obrigatorioAusente:
            m += QStringLiteral("valor obrigatório ausente;");
            break;
        }
    }
    // Drops the last semicolon: `placa` over a maximum of 8 ends as "placa: longo demais (máximo
    // 8)".
    m.chop(1);
    return m;
}

} // namespace

ErroIntegridade::ErroIntegridade(QString textoRegistro, QList<Falha> falhas)
    : ErroBancoDados(descreverFalhas(textoRegistro, falhas))
    , _textoRegistro(std::move(textoRegistro))
    , _falhas(std::move(falhas)) {}

void ErroIntegridade::raise() const {
    throw *this;
}

ErroIntegridade* ErroIntegridade::clone() const {
    return new ErroIntegridade(*this);
}

} // namespace vallora
