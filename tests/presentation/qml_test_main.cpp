// Runs the shell's QML tests (Qt Quick Test) with the app's engine setup, the
// clock's zone pinned to America/Sao_Paulo and the light theme.

#include "domain/models/instante.h"
#include "presentation/app_qml.h"
#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/shared/theme/preferencias_sistema.h"
#include "presentation/widgets/acoes_de_usuario.h"
#include "shared/messenger/scaffold_app_messenger.h"

#include <QPromise>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <ctime>

namespace {

// Gives a future that has already finished, so callers get the value with no thread or wait. The
// result stays with the future after the promise is destroyed, but finish() must come first: a
// promise dropped unfinished cancels its future.
template <class T> QFuture<T> pronto(T valor) {
    QPromise<T> p;
    p.start();
    p.addResult(std::move(valor));
    p.finish();
    return p.future();
}

// Hash and salt are set together or not at all, since exigePin asks for a PIN only when both are
// there. Their texts are mere markers that nothing here computes with.
vallora::Usuario novoUsuario(const char* id, const char* nome, vallora::PapelUsuario papel,
                             bool comPin) {
    vallora::Usuario u{};
    u.id = QString::fromLatin1(id);
    u.nome = QString::fromUtf8(nome);
    u.papel = papel;
    u.ativo = true;
    if (comPin) {
        u.pinHash = QStringLiteral("hash");
        u.pinSal = QStringLiteral("sal");
    }
    return u;
}

} // namespace

// A lot's users held in memory; Carla's PIN is 1234. Tests pick the cast with
// `cenario` and read the messages shown and the switches made.
class AcoesFalsas : public QObject, public vallora::AcoesDeUsuario {
    Q_OBJECT
    Q_PROPERTY(QString atualId READ atualId NOTIFY mudou)
    Q_PROPERTY(QStringList mensagens READ mensagens NOTIFY mudou)
public:
    explicit AcoesFalsas(QObject* parent = nullptr)
        : QObject(parent) {
        cenario(0);
        messenger.chave().vincular(&host);
    }

    // Case 0 gives Ana, Bruno and Carla; any other number gives Ana alone. It also makes Ana the
    // current user and empties the messages, so a test that calls it first starts clean of what
    // earlier ones did.
    Q_INVOKABLE void cenario(int n) {
        using vallora::PapelUsuario;
        _usuarios.clear();
        _usuarios << novoUsuario("u1", "Ana", PapelUsuario::dono, false);
        if (n == 0) {
            _usuarios << novoUsuario("u2", "Bruno", PapelUsuario::funcionario, false);
            _usuarios << novoUsuario("u3", "Carla", PapelUsuario::funcionario, true);
        }
        _atual = QStringLiteral("u1");
        host.mensagens.clear();
        emit mudou();
    }
    QString atualId() const { return _atual; }
    QStringList mensagens() const { return host.mensagens; }

    QFuture<QList<vallora::Usuario>> usuariosParaTroca() override { return pronto(_usuarios); }
    std::optional<vallora::Usuario> usuario() const override {
        for (const auto& u : _usuarios)
            if (u.id == _atual)
                return u;
        return std::nullopt;
    }
    // With Ana current, only Carla needs a PIN; once Carla is current, switching to her again
    // needs none.
    bool exigePin(const vallora::Usuario& u) const override {
        return u.id != _atual && u.pinHash && u.pinSal;
    }
    // An empty optional means the switch was made, a text says why it was refused. A refusal
    // leaves the current user alone and emits nothing. A missing PIN is read as an empty one and
    // refused like a wrong one.
    QFuture<std::optional<QString>> trocarPara(const vallora::Usuario& u,
                                               std::optional<QString> pin) override {
        if (exigePin(u) && pin.value_or(QString()) != u"1234")
            return pronto(std::optional<QString>(QStringLiteral("PIN incorreto.")));
        _atual = u.id;
        emit mudou();
        return pronto(std::optional<QString>());
    }

    // Keeps the text of each notice in a list instead of showing it. It has no signal of its own,
    // so it emits its owner's; dono must be set before the first notice arrives.
    struct Host : vallora::HostMensagens {
        AcoesFalsas* dono = nullptr;
        QStringList mensagens;
        vallora::EsquemaCoresMensagem esquemaCores() const override { return {}; }
        void esconderMensagemAtual() override {}
        void mostrarMensagem(const vallora::MensagemFlutuante& m) override {
            mensagens << m.texto;
            emit dono->mudou();
        }
    } host;
    // Declared after host, so it is destroyed before the host it is linked to.
    vallora::ScaffoldAppMessenger messenger;

signals:
    void mudou();

private:
    QList<vallora::Usuario> _usuarios;
    QString _atual;
};

// Qt Quick Test finds these slots by name: the first runs once the application exists, the second
// when an engine is ready and before the test's QML is loaded.
class Preparacao : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        // The C library and the app's own clock each keep a zone, so both are set.
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
        vallora::FusoHorario::definir(QTimeZone("America/Sao_Paulo"));
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        auto* sistema = new vallora::PreferenciasSistema(false, engine);
        // The animation preference kept in memory.
        auto* guardado = new QString;
        // Both functions hold the same pointer, so what one saves the other reads next.
        auto* preferencia = new vallora::PreferenciaAnimacao(
            {[guardado] { return pronto(std::optional<QString>(*guardado)); },
             [guardado](const QString& t) {
                 *guardado = t;
                 // pronto() always adds a result, which a void promise can't take, so this one is
                 // finished by hand.
                 QPromise<void> p;
                 p.start();
                 p.finish();
                 return p.future();
             }},
            engine);
        vallora::prepararEngine(*engine, preferencia, sistema);
        auto* acoes = new AcoesFalsas(engine);
        // Must come before any QML runs, as the host emits through this pointer.
        acoes->host.dono = acoes;
        auto* ponte = new vallora::TrocaUsuarioQml(*acoes, &acoes->messenger, engine);
        engine->rootContext()->setContextProperty(QStringLiteral("acoesFalsas"), acoes);
        engine->rootContext()->setContextProperty(QStringLiteral("trocaFalsa"), ponte);
        engine->rootContext()->setContextProperty(QStringLiteral("preferenciaAnimacao"),
                                                  preferencia);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(app_qml, Preparacao)

#include "qml_test_main.moc"
