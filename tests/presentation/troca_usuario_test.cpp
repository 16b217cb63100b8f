// The user-switch bridge: results reach the dialog only while the calling
// screen exists.

#include "presentation/app_qml.h"
#include "presentation/widgets/acoes_de_usuario.h"

#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>

using namespace vallora;

namespace {

// Answers when told.
class AcoesPendentes : public AcoesDeUsuario {
public:
    // Each call replaces the pending promise, and before the first call `lista` is null, so a test
    // calls the bridge first and resolves the list afterwards.
    QFuture<QList<Usuario>> usuariosParaTroca() override {
        lista = std::make_unique<QPromise<QList<Usuario>>>();
        lista->start();
        return lista->future();
    }
    std::optional<Usuario> usuario() const override { return atual; }
    // A PIN is required when the user has a hash, so setting `pinHash` on a test user is enough to
    // turn `exigePin` on.
    bool exigePin(const Usuario& u) const override { return u.pinHash.has_value(); }
    QFuture<std::optional<QString>> trocarPara(const Usuario& u,
                                               std::optional<QString> p) override {
        pedidos << u.id;
        // A missing PIN is logged as a marker, which keeps it apart from an empty string.
        pins << p.value_or(QStringLiteral("<nenhum>"));
        // The optional inside the result is the error message: an empty one means the switch
        // worked.
        troca = std::make_unique<QPromise<std::optional<QString>>>();
        troca->start();
        return troca->future();
    }

    std::optional<Usuario> atual;
    std::unique_ptr<QPromise<QList<Usuario>>> lista;
    std::unique_ptr<QPromise<std::optional<QString>>> troca;
    QStringList pedidos, pins;
};

Usuario novo(const char* id, const char* nome, PapelUsuario papel) {
    Usuario u{};
    u.id = QString::fromLatin1(id);
    u.nome = QString::fromUtf8(nome);
    u.papel = papel;
    u.ativo = true;
    return u;
}

// Declaration order matters: `ponte` takes `acoes`, so it comes after it, and reverse destruction
// drops the JS value and the screen before the engine.
struct Cena {
    QQmlEngine engine;
    AcoesPendentes acoes;
    TrocaUsuarioQml ponte{acoes, nullptr};
    std::unique_ptr<QObject> tela;
    QJSValue retorno;

    Cena() {
        prepararEngine(engine);
        QQmlComponent c(&engine);
        c.setData("import QtQuick\nItem {}", QUrl());
        tela.reset(c.create());
        // Starts as undefined so that "nothing arrived" differs from null, which is the answer of
        // a successful switch.
        engine.globalObject().setProperty("recebido", QJSValue(QJSValue::UndefinedValue));
        // The parentheses make this an expression, so evaluate() returns the function itself,
        // ready to be passed as the callback.
        retorno = engine.evaluate("(function (x) { recebido = x })");
    }
    QJSValue recebido() { return engine.globalObject().property("recebido"); }
};

} // namespace

TEST(TrocaUsuarioQml, ListsUsersWithCurrentPadlockAndTheSingleUserNote) {
    Cena cena;
    Usuario ana = novo("u1", "Ana", PapelUsuario::dono);
    Usuario bia = novo("u2", "Bia", PapelUsuario::funcionario);
    bia.pinHash = QStringLiteral("h");
    cena.acoes.atual = ana;
    cena.ponte.listar(cena.tela.get(), cena.retorno);
    cena.acoes.lista->addResult(QList<Usuario>{ana, bia});
    cena.acoes.lista->finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cena.recebido().isArray(); }, 1000));
    const QJSValue l = cena.recebido();
    EXPECT_EQ(l.property("length").toInt(), 2);
    EXPECT_TRUE(l.property(0).property("atual").toBool());
    EXPECT_EQ(l.property(0).property("papel").toString(), QString("Dono"));
    EXPECT_EQ(l.property(1).property("papel").toString(), QString::fromUtf8("Funcionário"));
    EXPECT_TRUE(l.property(1).property("exigePin").toBool());
    // `unico` is a property on the array itself, beside its elements.
    EXPECT_FALSE(l.property("unico").toBool());

    // Only the current user (or nobody) reads as a single-user lot.
    Cena so;
    so.acoes.atual = ana;
    so.ponte.listar(so.tela.get(), so.retorno);
    so.acoes.lista->addResult(QList<Usuario>{ana});
    so.acoes.lista->finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return so.recebido().isArray(); }, 1000));
    EXPECT_TRUE(so.recebido().property("unico").toBool());
}

TEST(TrocaUsuarioQml, NothingReachesAScreenThatWentAway) {
    Cena cena;
    cena.ponte.listar(cena.tela.get(), cena.retorno);
    // The screen dies while the promise is still pending, so the answer below has a callback but
    // no caller left.
    cena.tela.reset();
    cena.acoes.lista->addResult(QList<Usuario>{novo("u2", "Bia", PapelUsuario::funcionario)});
    cena.acoes.lista->finish();
    // There is no condition to wait for when nothing should happen, so the event loop gets 50 ms
    // in which a stray delivery would show.
    QTest::qWait(50);
    EXPECT_TRUE(cena.recebido().isUndefined());
}

TEST(TrocaUsuarioQml, SwitchAnswersNullOnSuccessTheMessageOtherwise) {
    Cena cena;
    // The list is loaded before switching because trocar() receives just an id, while the service
    // takes a whole `Usuario`.
    cena.ponte.listar(cena.tela.get(), cena.retorno);
    cena.acoes.lista->addResult(QList<Usuario>{novo("u2", "Bia", PapelUsuario::funcionario)});
    cena.acoes.lista->finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cena.recebido().isArray(); }, 1000));

    cena.ponte.trocar(cena.tela.get(), "u2", QVariant(QStringLiteral("1234")), cena.retorno);
    cena.acoes.troca->addResult(std::optional<QString>(QStringLiteral("PIN incorreto.")));
    cena.acoes.troca->finish();
    // The answers change type from array to string to null, so a value left from the previous step
    // cannot satisfy the next wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cena.recebido().isString(); }, 1000));
    EXPECT_EQ(cena.recebido().toString(), QString("PIN incorreto."));

    cena.ponte.trocar(cena.tela.get(), "u2", QVariant(), cena.retorno);
    cena.acoes.troca->addResult(std::optional<QString>());
    cena.acoes.troca->finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cena.recebido().isNull(); }, 1000));
    EXPECT_EQ(cena.acoes.pins, (QStringList{"1234", "<nenhum>"}));

    // An unknown id asks nothing of the service.
    cena.ponte.trocar(cena.tela.get(), "zz", QVariant(), cena.retorno);
    // Still the two requests for "u2"; a call for "zz" would have been logged as a third.
    EXPECT_EQ(cena.acoes.pedidos.size(), 2);
}
