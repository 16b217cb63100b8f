#pragma once

// The root message host of the Qt Quick shell: it holds the floating notice on
// screen for `AreaMensagens.qml` and queues the ones that follow. The root view
// binds it to the messenger's key (`ScaffoldAppMessenger::chave().vincular`).

#include <QtQml/qqmlregistration.h>
#include "shared/messenger/host_mensagens.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQueue>

class QTimer;

namespace vallora {

class AppTheme;

class HostMensagensQuick : public QObject, public HostMensagens {
    Q_OBJECT
    QML_NAMED_ELEMENT(HostMensagens)
    QML_UNCREATABLE("Criado pela raiz")
    Q_PROPERTY(bool visivel READ visivel NOTIFY mensagemChanged)
    Q_PROPERTY(QString texto READ texto NOTIFY mensagemChanged)
    Q_PROPERTY(QString icone READ icone NOTIFY mensagemChanged)
    Q_PROPERTY(QColor corTexto READ corTexto NOTIFY mensagemChanged)
    // Invalid when the notice takes the default background (`realce`).
    Q_PROPERTY(QColor corFundo READ corFundo NOTIFY mensagemChanged)
    // A MascoteEstado code, or -1 for none.
    Q_PROPERTY(int humor READ humor NOTIFY mensagemChanged)
    // Counts the notices shown, so that each one builds its figure anew.
    Q_PROPERTY(int numero READ numero NOTIFY mensagemChanged)

public:
    // How long a hidden notice takes to leave before the next one shows.
    static constexpr int saidaMs = 200;

    explicit HostMensagensQuick(AppTheme* tema, QObject* parent = nullptr);

    EsquemaCoresMensagem esquemaCores() const override;
    void esconderMensagemAtual() override;
    void mostrarMensagem(const MensagemFlutuante& mensagem) override;

    bool visivel() const { return _visivel; }
    QString texto() const { return _atual.texto; }
    QString icone() const { return _atual.icone; }
    QColor corTexto() const { return _atual.corTexto; }
    QColor corFundo() const { return _atual.corFundo.value_or(QColor()); }
    int humor() const { return _atual.mascote ? codigoDe(*_atual.mascote) : -1; }
    int numero() const { return _numero; }
    int pendentes() const { return static_cast<int>(_fila.size()); }

signals:
    void mensagemChanged();

private:
    void _proxima();

    QPointer<AppTheme> _tema;
    QQueue<MensagemFlutuante> _fila;
    MensagemFlutuante _atual;
    bool _visivel = false;
    bool _saindo = false;
    int _numero = 0;
    QTimer* _duracao = nullptr;
    QTimer* _saida = nullptr;
};

} // namespace vallora
