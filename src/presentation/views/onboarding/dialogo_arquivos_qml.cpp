/*
 * Opens a QML file dialog and turns its answer into a QFuture. `abrir` creates the dialog inside
 * the current window and attaches a RespostaDialogo, which holds the promise and finishes it on a
 * choice, a cancel or the dialog's destruction. The last folder is shared between this object and
 * the open dialog's callback, so a choice sets where the next dialog starts.
 */
#include "presentation/views/onboarding/dialogo_arquivos_qml.h"

#include <QFileInfo>
#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace vallora {

namespace detalhe {

// The dialog is also the QObject parent, so this object dies with it and its destructor can still
// answer whoever is waiting.
RespostaDialogo::RespostaDialogo(QObject* dialogo,
                                 std::shared_ptr<QPromise<std::optional<QString>>> promessa,
                                 std::function<void(const QString&)> aoEscolher)
    : QObject(dialogo)
    , _dialogo(dialogo)
    , _promessa(std::move(promessa))
    , _aoEscolher(std::move(aoEscolher)) {}

// A dialog destroyed without an answer counts as cancelled.
RespostaDialogo::~RespostaDialogo() {
    // After a normal answer the destructor runs too, through `deleteLater`; the check keeps it
    // from answering twice.
    if (!_promessa->future().isFinished()) {
        _promessa->addResult(std::nullopt);
        _promessa->finish();
    }
}

void RespostaDialogo::escolheu(const QString& caminho) {
    // An empty path counts as cancelled and leaves the remembered folder alone.
    if (caminho.isEmpty()) {
        responder(std::nullopt);
        return;
    }
    // Runs before the promise finishes, so whoever gets the answer finds the folder already
    // updated.
    if (_aoEscolher)
        _aoEscolher(caminho);
    responder(caminho);
}

void RespostaDialogo::cancelou() {
    responder(std::nullopt);
}

void RespostaDialogo::responder(std::optional<QString> escolha) {
    if (!_promessa->future().isFinished()) {
        _promessa->addResult(std::move(escolha));
        _promessa->finish();
    }
    // Deletion waits for the event loop because this runs inside a signal of the dialog. It takes
    // this object along.
    _dialogo->deleteLater();
}

} // namespace detalhe

namespace {

using Escolha = std::optional<QString>;

// Gives back a future that is already finished, so a failure to open reaches the caller when it
// asks for the result, not as a throw from `abrir`.
QFuture<Escolha> falhou(const char* porque) {
    QPromise<Escolha> p;
    p.start();
    p.setException(std::make_exception_ptr(
        QUnhandledException(std::make_exception_ptr(std::runtime_error(porque)))));
    p.finish();
    return p.future();
}

} // namespace

DialogoArquivosQml::DialogoArquivosQml(QQmlEngine& engine, std::function<QWindow*()> janela,
                                       std::function<QString()> lerUltimaPasta,
                                       std::function<void(const QString&)> gravarUltimaPasta)
    : _engine(&engine)
    , _janela(std::move(janela))
    , _lerUltimaPasta(std::move(lerUltimaPasta))
    , _gravarUltimaPasta(std::move(gravarUltimaPasta)) {}

std::shared_ptr<DialogoArquivosQml>
DialogoArquivosQml::comPreferencia(QQmlEngine& engine, std::function<QWindow*()> janela,
                                   Cached<std::optional<QString>>& ultimaPasta) {
    // Both callbacks hold `ultimaPasta` by reference, and an open dialog keeps a copy of the
    // saving one. The preference must therefore outlive this object and its dialogs.
    return std::make_shared<DialogoArquivosQml>(
        engine, std::move(janela),
        [&ultimaPasta]() -> QString {
            // A preference that cannot be read only loses the folder.
            QFuture<std::optional<QString>> lida = ultimaPasta.value();
            try {
                return lida.result().value_or(QString());
            } catch (...) {
                return {};
            }
        },
        [&ultimaPasta](const QString& pasta) {
            QFuture<void> gravada = ultimaPasta.save(pasta);
            try {
                // Waits for the save on the calling thread. A failure is swallowed: the choice
                // still counts, and the folder stays remembered in memory.
                gravada.waitForFinished();
            } catch (...) {
            }
        });
}

QFuture<Escolha> DialogoArquivosQml::escolherParaAbrir() {
    return abrir(false, {});
}

QFuture<Escolha> DialogoArquivosQml::escolherParaSalvar(QString nomeSugerido) {
    return abrir(true, nomeSugerido);
}

QFuture<Escolha> DialogoArquivosQml::abrir(bool salvar, const QString& nomeSugerido) {
    auto* janela = qobject_cast<QQuickWindow*>(_janela ? _janela() : nullptr);
    if (!_engine || janela == nullptr)
        return falhou("no window for the file dialog");
    // The preference is read while no folder is in memory; after a choice the value in memory is
    // used.
    if (_ultimaPasta->isEmpty() && _lerUltimaPasta)
        *_ultimaPasta = _lerUltimaPasta();
    // The local variable hides the class member of the same name, hence the qualified
    // `DialogoArquivosQml::componente`.
    QQmlComponent componente(_engine, QUrl(QString::fromLatin1(DialogoArquivosQml::componente)));
    const QVariantMap iniciais{{QStringLiteral("salvar"), salvar},
                               {QStringLiteral("nomeSugerido"), nomeSugerido},
                               {QStringLiteral("pastaInicial"), *_ultimaPasta},
                               {QStringLiteral("parent"),
                                QVariant::fromValue(janela->contentItem())}};
    QObject* dialogo = componente.createWithInitialProperties(iniciais);
    if (dialogo == nullptr) {
        qWarning().noquote() << componente.errorString();
        return falhou("the file dialog could not be made");
    }
    auto promessa = std::make_shared<QPromise<Escolha>>();
    promessa->start();
    auto* resposta = new detalhe::RespostaDialogo(
        dialogo, promessa,
        [ultima = _ultimaPasta, gravar = _gravarUltimaPasta](const QString& caminho) {
            *ultima = QFileInfo(caminho).absolutePath();
            if (gravar)
                gravar(*ultima);
        });
    const QMetaObject* meta = dialogo->metaObject();
    const QMetaObject* metaResposta = resposta->metaObject();
    // The signals are declared in QML and have no C++ pointer, so they are found by their text.
    // The signatures must match exactly: for a renamed signal the index is -1 and no connection is
    // made.
    QObject::connect(dialogo, meta->method(meta->indexOfSignal("escolhido(QString)")), resposta,
                     metaResposta->method(metaResposta->indexOfSlot("escolheu(QString)")));
    QObject::connect(dialogo, meta->method(meta->indexOfSignal("cancelado()")), resposta,
                     metaResposta->method(metaResposta->indexOfSlot("cancelou()")));
    _aberto = dialogo;
    // Opened last, once both signals are connected, so even an immediate answer is caught.
    QMetaObject::invokeMethod(dialogo, "open");
    return promessa->future();
}

} // namespace vallora
