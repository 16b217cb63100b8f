/*
 * Carries the user-switch dialog's requests from QML to the view model and brings the answers back
 * as JS callbacks. `listar` keeps the users it delivers and `trocar` looks the chosen id up among
 * them, so a listing must have arrived before a switch can start. Both wait on a future and, once
 * it ends, check again that the bridge, the calling screen and the callback can still be used.
 */
#include "presentation/widgets/acoes_de_usuario.h"

#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/my_preferences/futuros.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace vallora {

TrocaUsuarioQml::TrocaUsuarioQml(AcoesDeUsuario& acoes, ScaffoldAppMessenger* messenger,
                                 QObject* parent)
    : QObject(parent)
    , _acoes(acoes)
    , _messenger(messenger) {}

void TrocaUsuarioQml::listar(QObject* contexto, QJSValue retorno) {
    // The answer comes later, when the screen or this bridge may be gone; a QPointer turns null
    // once its object is destroyed, so the handler can tell.
    QPointer<QObject> alvo(contexto);
    QPointer<TrocaUsuarioQml> eu(this);
    terminadoAqui(_acoes.usuariosParaTroca())
        .then(this,
              [eu, alvo, retorno](const QList<Usuario>& usuarios) mutable {
                  if (!eu || !alvo || !retorno.isCallable())
                      return;
                  // The array and its objects must belong to the engine that runs the callback, so
                  // it is taken from the calling screen; a screen without an engine gets no call.
                  QJSEngine* js = qjsEngine(alvo.data());
                  if (js == nullptr)
                      return;
                  eu->_lista = usuarios;
                  const auto atual = eu->_acoes.usuario();
                  QJSValue lista = js->newArray(static_cast<uint>(usuarios.size()));
                  // Falls to false at the first user who is not the current one. With nobody
                  // signed in, a single listed user is enough for that.
                  bool unico = true;
                  for (qsizetype i = 0; i < usuarios.size(); ++i) {
                      const Usuario& u = usuarios[i];
                      const bool ehAtual = atual && atual->id == u.id;
                      unico = unico && ehAtual;
                      QJSValue o = js->newObject();
                      o.setProperty(QStringLiteral("id"), u.id);
                      o.setProperty(QStringLiteral("nome"), u.nome);
                      o.setProperty(QStringLiteral("papel"), rotulo(u.papel));
                      o.setProperty(QStringLiteral("atual"), ehAtual);
                      o.setProperty(QStringLiteral("exigePin"), eu->_acoes.exigePin(u));
                      lista.setProperty(static_cast<quint32>(i), o);
                  }
                  // Set on the array object beside its indexes, so the length stays the number of
                  // users.
                  lista.setProperty(QStringLiteral("unico"), unico);
                  retorno.call({lista});
              })
        .onFailed(this, [] {
            // Without a list there is nothing to choose from.
        });
}

void TrocaUsuarioQml::trocar(QObject* contexto, const QString& id, const QVariant& pin,
                             QJSValue retorno) {
    auto u =
        std::find_if(_lista.cbegin(), _lista.cend(), [&](const Usuario& x) { return x.id == id; });
    // An id outside the last delivered list ends here, with no switch and no callback.
    if (u == _lista.cend())
        return;
    std::optional<QString> p;
    // A JS null arrives as a valid variant holding a null pointer and undefined as an invalid one;
    // both mean no PIN.
    if (pin.isValid() && !pin.isNull())
        p = pin.toString();
    QPointer<QObject> alvo(contexto);
    QPointer<TrocaUsuarioQml> eu(this);
    terminadoAqui(_acoes.trocarPara(*u, p))
        .then(this,
              [eu, alvo, retorno](const std::optional<QString>& mensagem) mutable {
                  if (!eu || !alvo || !retorno.isCallable())
                      return;
                  retorno.call({mensagem ? QJSValue(*mensagem) : QJSValue(QJSValue::NullValue)});
              })
        .onFailed(this, [eu, alvo, retorno]() mutable {
            if (!eu || !alvo || !retorno.isCallable())
                return;
            // A failed future answers with a text too, so the dialog handles it like a refused
            // switch.
            retorno.call({QJSValue(QStringLiteral("Não foi possível concluir."))});
        });
}

void TrocaUsuarioQml::avisarTroca(const QString& nome) {
    if (_messenger != nullptr)
        _messenger->info(QStringLiteral("Agora usando: ") + nome);
}

} // namespace vallora
