#pragma once

// The stored animation level: none means automatic (follow the system's
// reduce-motion setting). Backed by the text preference "nivelAnimacao",
// which holds the level's member name or an empty text.

#include <QtQml/qqmlregistration.h>
#include "presentation/mascote/nivel_animacao.h"

#include <QFuture>
#include <QObject>
#include <functional>
#include <optional>

namespace vallora {

// The preference slot the level is kept in (the device preference store
// provides it; tests pass a fake).
struct SlotPreferenciaTexto {
    std::function<QFuture<std::optional<QString>>()> ler;
    std::function<QFuture<void>(const QString&)> salvar;
};

inline constexpr auto chavePreferenciaAnimacao = "nivelAnimacao";

// The slot over a cached optional-text preference (the device preferences'
// `nivelAnimacao`): anything with `value()` giving a future of an optional text
// and `save(optional text)` giving a future of nothing.
template <typename Preferencia> SlotPreferenciaTexto slotPreferenciaDe(Preferencia& preferencia) {
    return {[&preferencia] { return preferencia.value(); },
            [&preferencia](const QString& texto) {
                return preferencia.save(std::optional<QString>(texto));
            }};
}

class PreferenciaAnimacao : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criada pelo registro de serviços")
    // -1 (automatic) or a NivelAnimacao member, for QML.
    Q_PROPERTY(int escolha READ escolha NOTIFY valorChanged)

public:
    explicit PreferenciaAnimacao(SlotPreferenciaTexto slot, QObject* parent = nullptr);

    std::optional<NivelAnimacao> valor() const { return _valor; }
    int escolha() const { return _valor ? static_cast<int>(*_valor) : -1; }

    // The stored level; without one, `reduzido` if the system asks to reduce
    // motion, else `completo`.
    NivelAnimacao efetivo(bool sistemaReduzMovimento) const;

    // Reads the stored name; completes when the value is set.
    QFuture<void> carregar();
    // Sets the value first (listeners re-render at once), then saves the name,
    // or an empty text for none.
    QFuture<void> definir(std::optional<NivelAnimacao> nivel);
    // QML form of `definir`: -1 for automatic.
    Q_INVOKABLE void definirEscolha(int escolha);

signals:
    void valorChanged();

private:
    void _definirValor(std::optional<NivelAnimacao> nivel);

    SlotPreferenciaTexto _slot;
    std::optional<NivelAnimacao> _valor;
    // A choice made while loading wins over the loaded value.
    bool _definidoDuranteCarga = false;
};

} // namespace vallora
