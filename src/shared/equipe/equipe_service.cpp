/*
 * Checks the staff rules, then hands each write to the users' data access object. The checks run
 * inside coroutines, so a broken rule comes out through the returned future and the write after it
 * isn't reached. Arguments are taken and captured by value because the coroutine goes on after the
 * caller has returned; the service and its data access object must outlive the futures that use
 * them.
 */
#include "shared/equipe/equipe_service.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/equipe/pin_hasher.h"

#include <QRegularExpression>
#include <qcoro/qcorofuture.h>

namespace vallora {

namespace {

const QString mensagemNomeVazio = QStringLiteral("Informe o nome.");
const QString mensagemNomeLongo = QStringLiteral("O nome pode ter no máximo 80 letras.");
const QString mensagemNomeEmUso =
    QStringLiteral("Já existe alguém com esse nome. Use outro para não confundir o histórico.");
const QString mensagemDono = QStringLiteral("O dono não pode ser desativado.");
const QString mensagemPin = QStringLiteral("O PIN precisa ter de 4 a 6 números.");

// Both halves are needed to check a PIN, so a member with just one of them counts as having none.
bool temPin(const Usuario& u) {
    return u.pinHash.has_value() && u.pinSal.has_value();
}

} // namespace

// The length is measured after trimming, so 80 letters with blanks around them pass. It counts
// UTF-16 units: a character outside the basic plane, such as an emoji, counts as two.
QString EquipeService::nomeVerificado(const QString& nome) {
    const QString aparado = nome.trimmed();
    if (aparado.isEmpty())
        throw RegraNegocioException(mensagemNomeVazio);
    if (aparado.size() > tamanhoMaximoNome)
        throw RegraNegocioException(mensagemNomeLongo);
    return aparado;
}

void EquipeService::verificarNomeLivre(const QList<Usuario>& membros, const QString& nome) {
    // Lowercasing both sides makes "ANA" and "ana" clash, while accents still tell names apart.
    // `nome` is expected already trimmed, as nomeVerificado returns it.
    const QString procurado = nome.toLower();
    for (const Usuario& m : membros) {
        if (m.nome.toLower() == procurado)
            throw RegraNegocioException(mensagemNomeEmUso);
    }
}

bool EquipeService::pinValido(const QString& pin) {
    // Anchored at both ends of the whole text: no blank or line break before
    // or after the digits.
    static const QRegularExpression padrao(QStringLiteral("\\A[0-9]{4,6}\\z"));
    return padrao.match(pin).hasMatch();
}

QFuture<QList<Usuario>> EquipeService::listar(QString estacionamentoId, bool somenteAtivos) const {
    return _usuarios->listarPorEstacionamento(estacionamentoId, somenteAtivos);
}

QFuture<Usuario> EquipeService::adicionarFuncionario(QString autorId, QString estacionamentoId,
                                                     QString nome,
                                                     std::optional<QString> id) const {
    return futuroDeCorrotina<Usuario>(
        [this, autorId, estacionamentoId, nome, id]() -> QCoro::Task<Usuario> {
            const QString usado = nomeVerificado(nome);
            // Just the active members are compared, so the name of a deactivated one can be taken;
            // definirAtivo checks again when that member comes back.
            const QList<Usuario> ativos = co_await listar(estacionamentoId, true);
            verificarNomeLivre(ativos, usado);
            co_return co_await _usuarios->criarFuncionario(autorId, estacionamentoId, id, usado);
        });
}

QFuture<Usuario> EquipeService::renomear(Usuario usuario, QString nome, QString autorId) const {
    return futuroDeCorrotina<Usuario>([this, usuario, nome, autorId]() -> QCoro::Task<Usuario> {
        const QString usado = nomeVerificado(nome);
        QList<Usuario> outros = co_await listar(usuario.estacionamentoId, true);
        // Without this the member would clash with their own entry, and correcting "ana" to "Ana"
        // would be refused.
        outros.removeIf([&](const Usuario& m) { return m.id == usuario.id; });
        verificarNomeLivre(outros, usado);
        // Named, not a temporary inside the co_await: g++ 12 destroys such
        // temporaries twice.
        const AlteracaoUsuario alteracao{.nome = usado};
        co_return co_await _usuarios->atualizar(usuario.id, autorId, alteracao);
    });
}

QFuture<Usuario> EquipeService::definirAtivo(Usuario usuario, bool ativo, QString autorId) const {
    return futuroDeCorrotina<Usuario>([this, usuario, ativo, autorId]() -> QCoro::Task<Usuario> {
        if (usuario.papel == PapelUsuario::dono)
            throw RegraNegocioException(mensagemDono);
        // Only a real return to active needs the check: deactivating takes no name, and an already
        // active member holds theirs. `usuario` is the caller's copy, so its `ativo` is the state
        // when it was read.
        if (ativo && !usuario.ativo) {
            // Another member may have taken the name while this one was off.
            QList<Usuario> ativos = co_await listar(usuario.estacionamentoId, true);
            ativos.removeIf([&](const Usuario& m) { return m.id == usuario.id; });
            verificarNomeLivre(ativos, usuario.nome);
        }
        // Names the one field to change; the others keep their defaults.
        const AlteracaoUsuario alteracao{.ativo = ativo};
        co_return co_await _usuarios->atualizar(usuario.id, autorId, alteracao);
    });
}

QFuture<void> EquipeService::definirPin(Usuario usuario, QString pin, QString autorId) const {
    return futuroDeCorrotina<void>([this, usuario, pin, autorId]() -> QCoro::Task<void> {
        if (!pinValido(pin))
            throw RegraNegocioException(mensagemPin);
        // A new salt for each PIN set, so that two members with the same PIN get different hashes.
        // It is stored with the hash because pinConfere needs it to repeat the calculation.
        const QString sal = PinHasher::novoSal();
        const QString hash = co_await PinHasher::hash(pin, sal);
        const PinUsuario novo{.hash = hash, .sal = sal};
        co_await _usuarios->definirPin(usuario.id, autorId, novo);
    });
}

QFuture<void> EquipeService::removerPin(Usuario usuario, QString autorId) const {
    return _usuarios->definirPin(usuario.id, autorId);
}

QFuture<bool> EquipeService::pinConfere(Usuario usuario, QString pin) const {
    // Works from the given copy alone, without reading the database: a PIN changed after `usuario`
    // was read isn't seen here.
    return futuroDeCorrotina<bool>([usuario, pin]() -> QCoro::Task<bool> {
        if (!temPin(usuario))
            co_return true;
        const QString calculado = co_await PinHasher::hash(pin, *usuario.pinSal);
        co_return PinHasher::iguais(calculado, *usuario.pinHash);
    });
}

} // namespace vallora
