#pragma once

// The app's own file dialogs for the backup files (Vallora.Ui's
// DialogoArquivo), opened over the app's window; the folder of the last
// file picked or saved is where the next one opens.

#include "shared/backup/dialogo_arquivos.h"
#include "shared/my_preferences/cached.h"

#include <QObject>
#include <QPointer>
#include <QPromise>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QWindow;

namespace vallora {

namespace detalhe {

// Hears one dialog's answer and hands it to the waiting future once.
class RespostaDialogo : public QObject {
    Q_OBJECT
public:
    RespostaDialogo(QObject* dialogo, std::shared_ptr<QPromise<std::optional<QString>>> promessa,
                    std::function<void(const QString&)> aoEscolher);
    ~RespostaDialogo() override;

public slots:
    void escolheu(const QString& caminho);
    void cancelou();

private:
    void responder(std::optional<QString> escolha);

    QObject* _dialogo;
    std::shared_ptr<QPromise<std::optional<QString>>> _promessa;
    std::function<void(const QString&)> _aoEscolher;
};

} // namespace detalhe

class DialogoArquivosQml final : public DialogoArquivos {
public:
    // `janela` answers the window the dialog opens over. `lerUltimaPasta`
    // and `gravarUltimaPasta` keep the last folder beyond this run (the
    // device's preferences); without them it is kept for this run only.
    DialogoArquivosQml(QQmlEngine& engine, std::function<QWindow*()> janela,
                       std::function<QString()> lerUltimaPasta = {},
                       std::function<void(const QString&)> gravarUltimaPasta = {});

    // Over the device's preference of the last folder.
    static std::shared_ptr<DialogoArquivosQml>
    comPreferencia(QQmlEngine& engine, std::function<QWindow*()> janela,
                   Cached<std::optional<QString>>& ultimaPasta);

    QFuture<std::optional<QString>> escolherParaAbrir() override;
    QFuture<std::optional<QString>> escolherParaSalvar(QString nomeSugerido) override;

    // The dialog open now, if any (for tests).
    QObject* dialogoAberto() const { return _aberto; }

    static constexpr auto componente = "qrc:/qt/qml/Vallora/Ui/DialogoArquivo.qml";

private:
    QFuture<std::optional<QString>> abrir(bool salvar, const QString& nomeSugerido);

    QPointer<QQmlEngine> _engine;
    std::function<QWindow*()> _janela;
    std::function<QString()> _lerUltimaPasta;
    std::function<void(const QString&)> _gravarUltimaPasta;
    std::shared_ptr<QString> _ultimaPasta = std::make_shared<QString>();
    QPointer<QObject> _aberto;
};

} // namespace vallora
