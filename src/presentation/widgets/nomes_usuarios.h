#pragma once

// The display names of the users a screen lists (who opened a shift, who
// counted the yard): each user is looked up once for the life of the screen,
// and a user that is not found shows "—" (kept too, so it is not asked again).

#include "database/tables/estacionamentos.h"
#include "packages/view_model/view_model.h"

#include <QFuture>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace vallora {

class NomesUsuarios {
public:
    // How a user's record is read by id (the user data access object's
    // `obter`; tests answer by hand).
    using Leitor = std::function<QFuture<std::optional<Usuario>>(const QString& id)>;

    static QString semNome() { return QStringLiteral("—"); }

    explicit NomesUsuarios(Leitor ler)
        : _ler(std::move(ler)) {}

    // The name of `id`, awaited through `tela` (so the caller stops there
    // when the screen went away).
    QCoro::Task<QString> nome(ViewModel& tela, QString id) {
        if (const auto it = _nomes.constFind(id); it != _nomes.constEnd())
            co_return *it;
        QFuture<std::optional<Usuario>> leitura = _ler(id);
        const std::optional<Usuario> usuario = co_await tela.aguardar(leitura);
        const QString nome = usuario ? usuario->nome : semNome();
        _nomes.insert(id, nome);
        co_return nome;
    }

private:
    Leitor _ler;
    QHash<QString, QString> _nomes;
};

} // namespace vallora
