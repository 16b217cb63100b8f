#pragma once

// The seam through which the app would show advertising. The screens read its
// state, offer the rewarded video and the privacy options, and place its
// banner above the navigation bar; the navigator tells it of tab changes.

#include "domain/models/instante.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

namespace vallora {

struct EstadoAnuncios {
    // Ads are in use; the screens show their advertising section only then.
    bool ativos = false;
    // Read by nothing.
    bool reservado = false;
    // Ads are paused until then.
    std::optional<Instante> semAnunciosAte;
    // The privacy options can be offered.
    bool privacidadeDisponivel = false;

    friend bool operator==(const EstadoAnuncios&, const EstadoAnuncios&) = default;
};

// The outcome of the rewarded video.
enum class ResultadoPremiado {
    recompensado, // watched to the end; ads paused
    interrompido, // closed before the end
    indisponivel, // no video available
};

// The observable advertising state: the value and a signal when it changes.
class EstadoAnunciosObservavel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ativos READ ativos NOTIFY alterado)
    Q_PROPERTY(bool privacidadeDisponivel READ privacidadeDisponivel NOTIFY alterado)

public:
    explicit EstadoAnunciosObservavel(EstadoAnuncios inicial = {}, QObject* pai = nullptr);

    const EstadoAnuncios& valor() const { return _valor; }
    bool ativos() const { return _valor.ativos; }
    bool privacidadeDisponivel() const { return _valor.privacidadeDisponivel; }

    // Emits `alterado` only when the value really changes.
    void definir(const EstadoAnuncios& valor);

signals:
    void alterado();

private:
    EstadoAnuncios _valor;
};

class ServicoAnuncios {
public:
    virtual ~ServicoAnuncios() = default;

    // Shown by the screens when the rewarded video gives `indisponivel`.
    static QString mensagemIndisponivel();

    // Prepares the service at start-up.
    virtual QFuture<void> iniciar() = 0;
    // The advertising state for the screens.
    virtual EstadoAnunciosObservavel& estado() = 0;
    // Plays a rewarded video that, watched to the end, pauses the ads.
    virtual QFuture<ResultadoPremiado> apoiarESemAnuncios() = 0;
    // Opens the advertising privacy options.
    virtual void opcoesPrivacidade() = 0;
    // The QML component of the banner shown above the navigation bar; an
    // empty URL is an empty element.
    virtual QUrl banner() const = 0;
    // The user moved from one main tab to another.
    virtual void aoTrocarAba() = 0;
};

} // namespace vallora
