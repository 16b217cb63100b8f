/*
 * Lists the people a shared device may switch to, tells whether one of them needs a PIN, and
 * replaces the session's user. When the session data they test first is absent, the asynchronous
 * calls return a failed future, while the synchronous one throws. A refused PIN is an ordinary
 * result that carries the message to show.
 */
#include "shared/session/troca_de_usuario.h"

#include "shared/async/futuro_de_corrotina.h"
#include "shared/my_preferences/futuros.h"

#include <QPointer>
#include <qcoro/qcorofuture.h>

namespace vallora {

QFuture<QList<Usuario>> TrocaDeUsuario::usuarios() const {
    if (!_sessao->estacionamento())
        return futuroFalho<QList<Usuario>>(SessaoInativaException("lot"));
    return _equipe->listar(_sessao->estacionamento()->id, true);
}

bool TrocaDeUsuario::exigePin(const Usuario& usuario) const {
    if (!_sessao->usuario())
        throw SessaoInativaException("user");
    return usuario.id != _sessao->usuario()->id && usuario.pinHash.has_value() &&
           usuario.pinSal.has_value();
}

QFuture<std::optional<QString>> TrocaDeUsuario::trocarPara(Usuario usuario,
                                                           std::function<bool()> descartado,
                                                           std::optional<QString> pin) const {
    if (!_sessao->usuario())
        return futuroFalho<std::optional<QString>>(SessaoInativaException("user"));
    // The lambda owns copies of the profile, the callback and the PIN, because its body goes on
    // after this call has returned.
    return futuroDeCorrotina<std::optional<QString>>(
        [sessao = QPointer<Sessao>(_sessao), equipe = _equipe, usuario, descartado,
         pin]() -> QCoro::Task<std::optional<QString>> {
            if (usuario.id == sessao->usuario()->id)
                co_return std::nullopt;
            if (usuario.pinHash && usuario.pinSal) {
                // A missing PIN is checked as an empty text, so it takes the same path as a typed
                // one.
                const QString digitado = pin.value_or(QString());
                const bool confere = co_await equipe->pinConfere(usuario, digitado);
                // A caller gone while the hash ran gets nothing, not even the
                // wrong-PIN message.
                if (descartado && descartado())
                    co_return std::nullopt;
                if (!confere)
                    co_return QStringLiteral("PIN incorreto.");
            }
            // Checked again because the hash check suspends: the session, its lot or the caller
            // may be gone by now.
            if (!sessao || !sessao->estacionamento() || (descartado && descartado()))
                co_return std::nullopt;
            const Estacionamento lote = *sessao->estacionamento();
            co_await sessao->iniciar(usuario, lote);
            co_return std::nullopt;
        });
}

} // namespace vallora
