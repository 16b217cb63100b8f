#pragma once

// The rules of a lot's staff: names unambiguous among the active members, an
// owner that is never deactivated, and the PIN that protects a profile. The
// writes are the users' data access object's.

#include "database/daos/usuario_dao.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <optional>

namespace vallora {

class EquipeService {
public:
    static constexpr int tamanhoMaximoNome = 80;

    explicit EquipeService(const UsuarioDao& usuarios)
        : _usuarios(&usuarios) {}

    // The lot's members by name; only the active ones when asked.
    QFuture<QList<Usuario>> listar(QString estacionamentoId, bool somenteAtivos = false) const;
    // A new active employee without PIN (`id` none: a new id).
    QFuture<Usuario> adicionarFuncionario(QString autorId, QString estacionamentoId, QString nome,
                                          std::optional<QString> id = std::nullopt) const;
    QFuture<Usuario> renomear(Usuario usuario, QString nome, QString autorId) const;
    QFuture<Usuario> definirAtivo(Usuario usuario, bool ativo, QString autorId) const;
    // The hash is computed on a worker; the calling thread never waits for it.
    QFuture<void> definirPin(Usuario usuario, QString pin, QString autorId) const;
    QFuture<void> removerPin(Usuario usuario, QString autorId) const;

    // 4 to 6 ASCII digits and nothing else.
    static bool pinValido(const QString& pin);
    // Whether `pin` is the member's PIN; true for a member without PIN.
    QFuture<bool> pinConfere(Usuario usuario, QString pin) const;

    // The name as used: trimmed; fails when blank or longer than 80.
    static QString nomeVerificado(const QString& nome);
    // Fails when a member of `membros` has `nome`, case ignored.
    static void verificarNomeLivre(const QList<Usuario>& membros, const QString& nome);

private:
    const UsuarioDao* _usuarios;
};

} // namespace vallora
