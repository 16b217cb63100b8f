#pragma once

// What the ad elements read of the ad service, and the rewarded video that
// lets the user go without ads for a while.

#include <QtQml/qqmlregistration.h>
#include "shared/anuncios/servico_anuncios.h"

#include <QFuture>
#include <QObject>
#include <QUrl>

namespace vallora {

class ScaffoldAppMessenger;

class ControleAnuncios : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela tela")
    Q_PROPERTY(bool ocupado READ ocupado NOTIFY ocupadoChanged)
    Q_PROPERTY(bool ativos READ ativos NOTIFY estadoChanged)
    Q_PROPERTY(bool privacidadeDisponivel READ privacidadeDisponivel NOTIFY estadoChanged)
    Q_PROPERTY(bool comFimSemAnuncios READ comFimSemAnuncios NOTIFY estadoChanged)
    Q_PROPERTY(QString horaFimSemAnuncios READ horaFimSemAnuncios NOTIFY estadoChanged)
    Q_PROPERTY(QString textoIntervalo READ textoIntervaloQml CONSTANT)
    Q_PROPERTY(int horasSemAnuncios READ horasSemAnunciosQml CONSTANT)
    Q_PROPERTY(QUrl banner READ banner CONSTANT)

public:
    // How often a full-screen ad may appear.
    static QString textoIntervalo() { return QStringLiteral("2 horas"); }
    // The ad-free hours one rewarded video grants.
    static constexpr int horasSemAnuncios = 2;

    ControleAnuncios(ServicoAnuncios& servico, ScaffoldAppMessenger& messenger,
                     QObject* parent = nullptr);

    bool ocupado() const { return _ocupado; }
    EstadoAnunciosObservavel& estado() const { return _servico.estado(); }
    bool ativos() const { return estado().ativos(); }
    bool privacidadeDisponivel() const { return estado().privacidadeDisponivel(); }
    bool comFimSemAnuncios() const { return estado().valor().semAnunciosAte.has_value(); }
    QString horaFimSemAnuncios() const;
    QString textoIntervaloQml() const { return textoIntervalo(); }
    int horasSemAnunciosQml() const { return horasSemAnuncios; }
    QUrl banner() const { return _servico.banner(); }

    // Asks for a rewarded video and tells the outcome; nothing while busy. A
    // failure of the service clears busy and fails the returned future.
    QFuture<void> apoiar();
    Q_INVOKABLE void apoiarQml() { apoiar(); }
    Q_INVOKABLE void opcoesPrivacidade() { _servico.opcoesPrivacidade(); }

signals:
    void ocupadoChanged();
    void estadoChanged();

private:
    void _definirOcupado(bool ocupado);
    void _anunciar(ResultadoPremiado resultado);

    ServicoAnuncios& _servico;
    ScaffoldAppMessenger& _messenger;
    bool _ocupado = false;
};

} // namespace vallora
