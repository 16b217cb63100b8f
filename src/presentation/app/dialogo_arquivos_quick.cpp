/*
 * Opens a Qt Quick file dialog created at run time from a line of QML and turns its signals into a
 * future. Both public calls go through one method, which builds the dialog, attaches an answering
 * object as its child and opens it. That child fulfils the promise exactly once, whether the user
 * accepts, rejects or the dialog is destroyed first.
 */
#include "presentation/app/dialogo_arquivos_quick.h"

#include <QDir>
#include <QPointer>
#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUrl>

namespace vallora {

namespace {

using Resposta = std::optional<QString>;

// An already finished future, for calls that end before a dialog exists.
QFuture<Resposta> pronta(Resposta resposta) {
    QPromise<Resposta> promessa;
    promessa.start();
    promessa.addResult(std::move(resposta));
    promessa.finish();
    return promessa.future();
}

// FileDialog.fileMode
constexpr int abrirArquivo = 0;
constexpr int salvarArquivo = 2;

} // namespace

// Answers once, from the dialog's signals, and takes the dialog away; a
// dialog that goes without answering counts as cancelled.
class RespostaDialogo : public QObject {
    Q_OBJECT
public:
    explicit RespostaDialogo(QObject* dialogo)
        : QObject(dialogo)
        , _dialogo(dialogo) {
        _promessa.start();
    }
    // Runs when the dialog deletes its children, so whoever waits on the future still gets an
    // answer if the window closes.
    ~RespostaDialogo() override { responder(std::nullopt); }

    QFuture<Resposta> futuro() { return _promessa.future(); }

public slots:
    void aceito() {
        const QUrl arquivo = _dialogo ? _dialogo->property("selectedFile").toUrl() : QUrl();
        // A URL that is not a local file, including an empty one, counts as no choice.
        responder(arquivo.isLocalFile() ? Resposta(arquivo.toLocalFile()) : std::nullopt);
    }
    void recusado() { responder(std::nullopt); }

private:
    void responder(Resposta resposta) {
        // The later destruction calls this again, and a second result must not be added.
        if (_respondido)
            return;
        _respondido = true;
        _promessa.addResult(std::move(resposta));
        _promessa.finish();
        // Deletion is deferred because this runs inside the dialog's own signal; during the
        // dialog's destruction the pointer is already null.
        if (_dialogo)
            _dialogo->deleteLater();
    }

    QPointer<QObject> _dialogo;
    QPromise<Resposta> _promessa;
    bool _respondido = false;
};

DialogoArquivosQuick::DialogoArquivosQuick(std::function<QQuickWindow*()> janela)
    : _janela(std::move(janela)) {}

QFuture<Resposta> DialogoArquivosQuick::escolherParaAbrir() {
    return abrir(false, {});
}

QFuture<Resposta> DialogoArquivosQuick::escolherParaSalvar(QString nomeSugerido) {
    return abrir(true, nomeSugerido);
}

QFuture<Resposta> DialogoArquivosQuick::abrir(bool salvar, const QString& nomeSugerido) {
    QQuickWindow* janela = _janela ? _janela() : nullptr;
    QQmlEngine* engine = janela ? qmlEngine(janela) : nullptr;
    if (engine == nullptr)
        return pronta(std::nullopt);

    QQmlComponent componente(engine);
    componente.setData("import QtQuick\nimport QtQuick.Dialogs\nFileDialog {}\n", QUrl());
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVariantMap iniciais{
        {QStringLiteral("fileMode"), salvar ? salvarArquivo : abrirArquivo},
        {QStringLiteral("parentWindow"), QVariant::fromValue<QObject*>(janela)},
    };
    if (!pasta.isEmpty())
        iniciais.insert(QStringLiteral("currentFolder"), QUrl::fromLocalFile(pasta));
    if (salvar && !nomeSugerido.isEmpty()) {
        // Only the name: a suggested name never picks the folder.
        const QString nome = QDir::cleanPath(nomeSugerido).section(u'/', -1);
        iniciais.insert(
            QStringLiteral("selectedFile"),
            QUrl::fromLocalFile(QDir(pasta.isEmpty() ? QDir::homePath() : pasta).filePath(nome)));
    }
    QObject* dialogo = componente.createWithInitialProperties(iniciais);
    if (dialogo == nullptr) {
        qWarning("File dialog not created: %s", qPrintable(componente.errorString()));
        return pronta(std::nullopt);
    }
    // Ties the dialog's life to the window.
    dialogo->setParent(janela);

    auto* resposta = new RespostaDialogo(dialogo);
    // Connected by signature because the dialog's C++ type is not known here, and before opening
    // so that no answer is missed.
    QObject::connect(dialogo, SIGNAL(accepted()), resposta, SLOT(aceito()));
    QObject::connect(dialogo, SIGNAL(rejected()), resposta, SLOT(recusado()));
    QMetaObject::invokeMethod(dialogo, "open");
    // Still valid if the dialog has already answered, since its deletion waits for the event loop.
    return resposta->futuro();
}

} // namespace vallora

#include "dialogo_arquivos_quick.moc"
