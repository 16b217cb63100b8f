#include "presentation/views/onboarding/dialogo_arquivos_qml.h"

#include <QDir>
#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <stdexcept>

namespace vallora {

namespace detalhe {

RespostaDialogo::RespostaDialogo(QObject* dialogo,
                                 std::shared_ptr<QPromise<std::optional<QString>>> promessa)
    : QObject(dialogo)
    , _dialogo(dialogo)
    , _promessa(std::move(promessa)) {}

// A dialog destroyed without an answer counts as cancelled.
RespostaDialogo::~RespostaDialogo() {
    if (!_promessa->future().isFinished()) {
        _promessa->addResult(std::nullopt);
        _promessa->finish();
    }
}

void RespostaDialogo::aceitou() {
    const QUrl arquivo = _dialogo->property("selectedFile").toUrl();
    responder(arquivo.isLocalFile() ? std::optional<QString>(arquivo.toLocalFile()) : std::nullopt);
}

void RespostaDialogo::rejeitou() {
    responder(std::nullopt);
}

void RespostaDialogo::responder(std::optional<QString> escolha) {
    if (!_promessa->future().isFinished()) {
        _promessa->addResult(std::move(escolha));
        _promessa->finish();
    }
    _dialogo->deleteLater();
}

} // namespace detalhe

namespace {

using Escolha = std::optional<QString>;

QFuture<Escolha> respondido(Escolha escolha) {
    QPromise<Escolha> p;
    p.start();
    p.addResult(std::move(escolha));
    p.finish();
    return p.future();
}

} // namespace

DialogoArquivosQml::DialogoArquivosQml(QQmlEngine& engine, std::function<QWindow*()> janela)
    : _engine(&engine)
    , _janela(std::move(janela)) {}

QFuture<Escolha> DialogoArquivosQml::escolherParaAbrir() {
    return abrir(false, {});
}

QFuture<Escolha> DialogoArquivosQml::escolherParaSalvar(QString nomeSugerido) {
    return abrir(true, nomeSugerido);
}

bool DialogoArquivosQml::disponivel() {
    if (!_engine)
        return false;
    if (!_disponivel) {
        // Qt's own file dialog needs this module, and opening it without the
        // module ends the program.
        QQmlComponent teste(_engine);
        teste.setData("import Qt.labs.folderlistmodel\nimport QtQml\nQtObject {}", QUrl());
        std::unique_ptr<QObject> objeto(teste.create());
        _disponivel = objeto != nullptr;
        if (!*_disponivel)
            qWarning().noquote() << "File dialogs unavailable:" << teste.errorString();
    }
    return *_disponivel;
}

QFuture<Escolha> DialogoArquivosQml::abrir(bool salvar, const QString& nomeSugerido) {
    if (!disponivel()) {
        QPromise<Escolha> p;
        p.start();
        p.setException(std::make_exception_ptr(
            QUnhandledException(std::make_exception_ptr(std::runtime_error("no file dialog")))));
        p.finish();
        return p.future();
    }
    QQmlComponent componente(_engine, QUrl(QString::fromLatin1(DialogoArquivosQml::componente)));
    const QString pasta =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).isEmpty()
            ? QDir::homePath()
            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVariantMap iniciais{{QStringLiteral("salvar"), salvar},
                         {QStringLiteral("nomeSugerido"), nomeSugerido},
                         {QStringLiteral("currentFolder"), QUrl::fromLocalFile(pasta)}};
    if (QWindow* janela = _janela ? _janela() : nullptr)
        iniciais.insert(QStringLiteral("parentWindow"), QVariant::fromValue(janela));
    if (salvar && !nomeSugerido.isEmpty())
        iniciais.insert(QStringLiteral("selectedFile"),
                        QUrl::fromLocalFile(QDir(pasta).filePath(nomeSugerido)));
    QObject* dialogo = componente.createWithInitialProperties(iniciais);
    if (dialogo == nullptr) {
        qWarning().noquote() << componente.errorString();
        return respondido(std::nullopt);
    }
    auto promessa = std::make_shared<QPromise<Escolha>>();
    promessa->start();
    auto* resposta = new detalhe::RespostaDialogo(dialogo, promessa);
    const QMetaObject* meta = dialogo->metaObject();
    const QMetaObject* metaResposta = resposta->metaObject();
    QObject::connect(dialogo, meta->method(meta->indexOfSignal("accepted()")), resposta,
                     metaResposta->method(metaResposta->indexOfSlot("aceitou()")));
    QObject::connect(dialogo, meta->method(meta->indexOfSignal("rejected()")), resposta,
                     metaResposta->method(metaResposta->indexOfSlot("rejeitou()")));
    _aberto = dialogo;
    QMetaObject::invokeMethod(dialogo, "open");
    return promessa->future();
}

} // namespace vallora
