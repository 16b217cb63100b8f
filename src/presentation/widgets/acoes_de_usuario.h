#pragma once

// User switching as a screen offers it: the view model answers for the list,
// the PIN requirement and the switch; the dialogs of the shell drive it
// through `TrocaUsuarioQml`.

#include <QtQml/qqmlregistration.h>
#include "database/tables/estacionamentos.h"

#include <QFuture>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <optional>

namespace vallora {

class ScaffoldAppMessenger;

class AcoesDeUsuario {
public:
    virtual ~AcoesDeUsuario() = default;
    // The active users of the session's lot.
    virtual QFuture<QList<Usuario>> usuariosParaTroca() = 0;
    // Who is using the app now (may be none).
    virtual std::optional<Usuario> usuario() const = 0;
    // True when the user is not the current one and has a stored PIN.
    virtual bool exigePin(const Usuario& usuario) const = 0;
    // Switches to the user: none on success, else the message to show.
    virtual QFuture<std::optional<QString>> trocarPara(const Usuario& usuario,
                                                       std::optional<QString> pin) = 0;
};

// The bridge the user-switch dialog calls from QML. Results come back through
// JS callbacks, and only while the calling screen (`contexto`) still exists.
class TrocaUsuarioQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TrocaUsuario)
    QML_UNCREATABLE("Criada pelo view model")
public:
    TrocaUsuarioQml(AcoesDeUsuario& acoes, ScaffoldAppMessenger* messenger,
                    QObject* parent = nullptr);

    // Calls `retorno(lista)` with one {id, nome, papel, atual, exigePin} per
    // user in list order, plus `unico` on the list: true when every user is
    // the current one (an empty list counts).
    Q_INVOKABLE void listar(QObject* contexto, QJSValue retorno);
    // Switches to the listed user `id`; `pin` is a text or null. Calls
    // `retorno(mensagem)` with null on success.
    Q_INVOKABLE void trocar(QObject* contexto, const QString& id, const QVariant& pin,
                            QJSValue retorno);
    // "Agora usando: <nome>".
    Q_INVOKABLE void avisarTroca(const QString& nome);

private:
    AcoesDeUsuario& _acoes;
    ScaffoldAppMessenger* _messenger;
    QList<Usuario> _lista;
};

} // namespace vallora
