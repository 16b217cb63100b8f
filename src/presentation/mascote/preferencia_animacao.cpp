/*
 * Keeps the chosen animation level in memory and mirrors it to a text slot. `carregar` fills it
 * asynchronously, while `definir` changes it at once and then saves; both go through
 * `_definirValor`, which tells the listeners. A flag shared by the two settles which one wins when
 * they overlap.
 */
#include "presentation/mascote/preferencia_animacao.h"

#include "shared/my_preferences/futuros.h"

#include <QPointer>
#include <QPromise>

namespace vallora {

PreferenciaAnimacao::PreferenciaAnimacao(SlotPreferenciaTexto slot, QObject* parent)
    : QObject(parent)
    , _slot(std::move(slot)) {}

NivelAnimacao PreferenciaAnimacao::efetivo(bool sistemaReduzMovimento) const {
    if (_valor)
        return *_valor;
    return sistemaReduzMovimento ? NivelAnimacao::reduzido : NivelAnimacao::completo;
}

QFuture<void> PreferenciaAnimacao::carregar() {
    QPromise<void> promessa;
    QFuture<void> pronto = promessa.future();
    promessa.start();
    if (!_slot.ler) {
        promessa.finish();
        return pronto;
    }
    _definidoDuranteCarga = false;
    QPointer<PreferenciaAnimacao> eu(this);
    // Both continuations finish the same promise, and a QPromise can only be moved, so they share
    // it through a pointer.
    auto compartilhada = std::make_shared<QPromise<void>>(std::move(promessa));
    terminadoAqui(_slot.ler())
        .then(this,
              [eu, compartilhada](const std::optional<QString>& nome) {
                  // A missing or unknown name gives no level, which means automatic.
                  if (eu && !eu->_definidoDuranteCarga)
                      eu->_definirValor(niveis_animacao::porNome(nome.value_or(QString())));
                  compartilhada->finish();
              })
        .onFailed(this, [compartilhada] {
            // An unreadable preference stays automatic.
            compartilhada->finish();
        });
    return pronto;
}

QFuture<void> PreferenciaAnimacao::definir(std::optional<NivelAnimacao> nivel) {
    _definidoDuranteCarga = true;
    _definirValor(nivel);
    if (!_slot.salvar) {
        QPromise<void> p;
        p.start();
        p.finish();
        return p.future();
    }
    return _slot.salvar(nivel ? nomeDe(*nivel) : QString());
}

void PreferenciaAnimacao::definirEscolha(int escolha) {
    // With levels 0 to 2, both -1 and 3 mean automatic; the bound relies on `desligado` being the
    // last member.
    if (escolha < 0 || escolha > static_cast<int>(NivelAnimacao::desligado))
        definir(std::nullopt);
    else
        definir(static_cast<NivelAnimacao>(escolha));
}

void PreferenciaAnimacao::_definirValor(std::optional<NivelAnimacao> nivel) {
    // Setting the same level again sends no signal.
    if (nivel == _valor)
        return;
    _valor = nivel;
    emit valorChanged();
}

} // namespace vallora
