/*
 * Passes the ad service's state on to the QML ad elements and runs the request for a rewarded
 * video. `apoiar` raises the busy flag, waits for the service, clears the flag and turns the
 * result into a message. The state itself is not copied here: the getters read it from the
 * service, and its one change signal stands for every state property.
 */
#include "presentation/widgets/controle_anuncios.h"

#include "shared/formatters/formatadores.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/my_preferences/futuros.h"

#include <QPointer>
#include <QPromise>

namespace vallora {

ControleAnuncios::ControleAnuncios(ServicoAnuncios& servico, ScaffoldAppMessenger& messenger,
                                   QObject* parent)
    : QObject(parent)
    , _servico(servico)
    , _messenger(messenger) {
    connect(&servico.estado(), &EstadoAnunciosObservavel::alterado, this,
            &ControleAnuncios::estadoChanged);
}

QString ControleAnuncios::horaFimSemAnuncios() const {
    const auto& fim = estado().valor().semAnunciosAte;
    return fim ? Formatadores::hora(*fim) : QString();
}

QFuture<void> ControleAnuncios::apoiar() {
    if (_ocupado) {
        // A call while busy still gets a valid future, already complete, so the caller can chain
        // on it.
        QPromise<void> nada;
        nada.start();
        nada.finish();
        return nada.future();
    }
    _definirOcupado(true);
    QPointer<ControleAnuncios> eu(this);
    return terminadoAqui(_servico.apoiarESemAnuncios())
        .then(this,
              [eu](ResultadoPremiado r) {
                  if (!eu)
                      return;
                  eu->_definirOcupado(false);
                  eu->_anunciar(r);
              })
        .onFailed(this, [eu] {
            if (eu)
                eu->_definirOcupado(false);
            // Throws the service's exception on; without this the returned future would count as
            // succeeded.
            throw;
        });
}

void ControleAnuncios::_anunciar(ResultadoPremiado resultado) {
    switch (resultado) {
    case ResultadoPremiado::recompensado:
        // The end time is read from the service's state at this moment; with none there, the text
        // names the fixed 2 hours.
        if (comFimSemAnuncios())
            _messenger.sucesso(QStringLiteral("Obrigado pelo apoio! Sem anúncios até %1.")
                                   .arg(horaFimSemAnuncios()));
        else
            _messenger.sucesso(QStringLiteral("Obrigado pelo apoio! Sem anúncios por %1 horas.")
                                   .arg(horasSemAnuncios));
        break;
    case ResultadoPremiado::interrompido:
        _messenger.info(
            QStringLiteral("O vídeo foi fechado antes do fim, então os anúncios continuam."));
        break;
    case ResultadoPremiado::indisponivel:
        _messenger.info(ServicoAnuncios::mensagemIndisponivel());
        break;
    }
}

void ControleAnuncios::_definirOcupado(bool ocupado) {
    if (ocupado == _ocupado)
        return;
    _ocupado = ocupado;
    emit ocupadoChanged();
}

} // namespace vallora
