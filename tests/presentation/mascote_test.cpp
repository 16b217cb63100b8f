// The animation level, its stored preference and the running mascot.

#include "presentation/app_qml.h"
#include "presentation/mascote/animacao_mascote_scope.h"
#include "presentation/mascote/mascote_item.h"
#include "presentation/mascote/nivel_animacao.h"
#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/shared/theme/preferencias_sistema.h"

#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>

using namespace vallora;

namespace {

// A future that is already finished, so a preference can be loaded and saved with no thread or
// delay. The result outlives the local promise because the future shares its state; without
// finish(), the promise's destructor would cancel it.
template <class T> QFuture<T> pronto(T valor) {
    QPromise<T> p;
    p.start();
    p.addResult(std::move(valor));
    p.finish();
    return p.future();
}

// Separate from the template because a void promise has no result to add.
QFuture<void> prontoVoid() {
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
}

// A preference slot held in memory.
struct SlotFalso {
    // Empty means that nothing was ever stored, which differs from a stored empty text.
    std::optional<QString> guardado;
    // Every saved text in order, so a test can check how often and what was written, not just the
    // last value.
    QStringList salvos;
    // Both functions hold this object's address, so the SlotFalso must outlive the preference
    // built on it and must not be moved.
    SlotPreferenciaTexto slot() {
        return {[this] { return pronto(guardado); },
                [this](const QString& t) {
                    salvos << t;
                    guardado = t;
                    return prontoVoid();
                }};
    }
};

// Runs the event loop until the future ends, for at most a second. An ASSERT leaves only this
// helper: on a timeout the test is marked as failed but goes on after the call.
void esperar(QFuture<void> f) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, 1000));
}

// Builds a mascot without a QML engine, making by hand the calls that the engine would make. The
// mood and the opening jump are set before componentComplete(), so the item already has them when
// it completes; the level is applied last.
std::unique_ptr<MascoteItem> mascote(MascoteEstado estado, bool pular = false,
                                     NivelAnimacao nivel = NivelAnimacao::completo) {
    auto m = std::make_unique<MascoteItem>();
    m->setEstadoInt(static_cast<int>(estado));
    // Set by name: after a rename of the property, this would quietly create a dynamic one with no
    // effect on the item.
    m->setProperty("pularAoAbrir", pular);
    auto* status = static_cast<QQmlParserStatus*>(m.get());
    status->classBegin();
    status->componentComplete();
    m->aplicarNivel(nivel);
    return m;
}

} // namespace

TEST(Movimento, DurationsUnderEachLevel) {
    struct Caso {
        NivelAnimacao nivel;
        int entrada, saida;
    };
    // Full motion keeps the duration, reduced motion caps it at 150 and off makes it 0. The values
    // 149 and 150 sit on both sides of the cap: 149 passes unchanged, 400 becomes 150.
    for (const Caso c : {
             Caso{NivelAnimacao::completo, 400, 400},
             Caso{NivelAnimacao::completo, 149, 149},
             Caso{NivelAnimacao::reduzido, 149, 149},
             Caso{NivelAnimacao::reduzido, 150, 150},
             Caso{NivelAnimacao::reduzido, 400, 150},
             Caso{NivelAnimacao::desligado, 400, 0},
             Caso{NivelAnimacao::desligado, 1, 0},
         }) {
        EXPECT_EQ(movimento::de(c.nivel, c.entrada), c.saida)
            << static_cast<int>(c.nivel) << " " << c.entrada;
    }
    EXPECT_TRUE(movimento::completo(NivelAnimacao::completo));
    EXPECT_FALSE(movimento::completo(NivelAnimacao::reduzido));
    // Reduced motion still shows the mascot; only the off level hides it.
    EXPECT_TRUE(movimento::mascoteVisivel(NivelAnimacao::reduzido));
    EXPECT_FALSE(movimento::mascoteVisivel(NivelAnimacao::desligado));
}

TEST(NivelAnimacao, NamesLabelsAndLookup) {
    EXPECT_EQ(niveis_animacao::porNome("completo"), NivelAnimacao::completo);
    EXPECT_EQ(niveis_animacao::porNome("desligado"), NivelAnimacao::desligado);
    EXPECT_EQ(niveis_animacao::porNome(""), std::nullopt);
    // The lookup wants the exact stored name, so a capitalised, label-like form finds nothing.
    EXPECT_EQ(niveis_animacao::porNome("Completa"), std::nullopt);
    EXPECT_EQ(niveis_animacao::porNome("turbo"), std::nullopt);
    EXPECT_EQ(rotulo(NivelAnimacao::reduzido), QString::fromUtf8("Reduzida"));
    EXPECT_EQ(descricao(NivelAnimacao::desligado),
              QString::fromUtf8("Sem animações; o mascote não aparece."));
}

TEST(PreferenciaAnimacao, LoadsStoredNameAndEmptyOrUnknownIsAutomatic) {
    // Only a known name gives a level. Empty text, an unknown name and nothing stored all end as
    // automatic, so an unreadable value does not make the load fail.
    for (const auto& [guardado, esperado] :
         std::vector<std::pair<std::optional<QString>, std::optional<NivelAnimacao>>>{
             {QString("reduzido"), NivelAnimacao::reduzido},
             {QString(""), std::nullopt},
             {QString("xyz"), std::nullopt},
             {std::nullopt, std::nullopt},
         }) {
        SlotFalso falso;
        falso.guardado = guardado;
        PreferenciaAnimacao p(falso.slot());
        EXPECT_EQ(p.valor(), std::nullopt); // automatic until loaded
        esperar(p.carregar());
        EXPECT_EQ(p.valor(), esperado);
    }
}

TEST(PreferenciaAnimacao, DefinirSetsFirstThenSavesTheName) {
    SlotFalso falso;
    SlotPreferenciaTexto s = falso.slot();
    // The save function needs the preference, which is built from that same slot. The pointer
    // breaks the circle: it is filled in after construction and read only when a save runs.
    PreferenciaAnimacao* alvo = nullptr;
    std::optional<NivelAnimacao> vistoAoSalvar;
    // A copy of the original function, taken before it is replaced below; calling s.salvar from
    // inside the new one would call itself.
    auto salvar = s.salvar;
    s.salvar = [&](const QString& t) {
        vistoAoSalvar = alvo->valor();
        return salvar(t);
    };
    PreferenciaAnimacao q(s);
    alvo = &q;
    int avisos = 0;
    QObject::connect(&q, &PreferenciaAnimacao::valorChanged, [&] { ++avisos; });
    esperar(q.definir(NivelAnimacao::desligado));
    // The value seen from inside the save is already the new one, so whoever reads the preference
    // during a slow save gets the new choice.
    EXPECT_EQ(vistoAoSalvar, NivelAnimacao::desligado);
    EXPECT_EQ(q.valor(), NivelAnimacao::desligado);
    EXPECT_EQ(avisos, 1);
    // Going back to automatic is saved as empty text, which loads as automatic again, and
    // escolha() shows it as -1.
    esperar(q.definir(std::nullopt));
    EXPECT_EQ(falso.salvos, (QStringList{"desligado", ""}));
    EXPECT_EQ(q.escolha(), -1);
    // With no choice stored, the argument decides: true, the system asks for less motion, gives
    // reduced, and false gives full.
    EXPECT_EQ(q.efetivo(true), NivelAnimacao::reduzido);
    EXPECT_EQ(q.efetivo(false), NivelAnimacao::completo);
}

TEST(AnimacaoMascoteScope, AutomaticFollowsTheSystemsReduceMotion) {
    SlotFalso falso;
    PreferenciaAnimacao pref(falso.slot());
    PreferenciasSistema sistema(false);
    AnimacaoMascoteScope scope(&pref, &sistema);
    EXPECT_EQ(scope.nivel(), NivelAnimacao::completo);
    sistema.definirReduzirMovimento(true);
    EXPECT_EQ(scope.nivel(), NivelAnimacao::reduzido);
    // The returned future can be ignored here, because definir() changes the value before it saves
    // and the scope follows at once.
    pref.definir(NivelAnimacao::completo);
    EXPECT_EQ(scope.nivel(), NivelAnimacao::completo); // a stored level wins
    pref.definir(NivelAnimacao::desligado);
    EXPECT_FALSE(scope.mascoteVisivel());
    EXPECT_EQ(scope.de(400), 0);

    // No scope around an object: the system decides.
    QObject solto;
    // This default is shared by the whole process and holds a pointer to a local object.
    AnimacaoMascoteScope::definirSistemaPadrao(&sistema);
    EXPECT_EQ(AnimacaoMascoteScope::nivelDe(&solto), NivelAnimacao::reduzido);
    sistema.definirReduzirMovimento(false);
    EXPECT_EQ(AnimacaoMascoteScope::nivelDe(&solto), NivelAnimacao::completo);
    // Cleared before sistema goes out of scope, or later tests in this process would reach a
    // destroyed object.
    AnimacaoMascoteScope::definirSistemaPadrao(nullptr);
}

TEST(Mascote, HappyMascotJumpsOnceAfterOpeningAndOnEachNewMood) {
    auto m = mascote(MascoteEstado::feliz, true);
    // The jump comes some time after opening, so the test waits for it instead of checking at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->pulosIniciados() == 1; }, 500));
    // The counter only shows that a jump was started; a height above 0.2 shows that the animation
    // really runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->valorPulo() > 0.2; }, 900));
    // Rebuilt with the same mood: no jump.
    m->setEstadoInt(static_cast<int>(MascoteEstado::feliz));
    // Gives a wrongly scheduled jump a moment to show before the count is checked.
    QTest::qWait(20);
    EXPECT_EQ(m->pulosIniciados(), 1);
    // Another mood that jumps.
    m->setEstadoInt(static_cast<int>(MascoteEstado::preocupado));
    EXPECT_EQ(m->pulosIniciados(), 2);
    // A calm mood does not.
    m->setEstadoInt(static_cast<int>(MascoteEstado::neutro));
    EXPECT_EQ(m->pulosIniciados(), 2);
}

TEST(Mascote, BelowFullMotionItStandsStillWithItsFace) {
    auto m = mascote(MascoteEstado::feliz, true, NivelAnimacao::reduzido);
    QTest::qWait(30);
    EXPECT_EQ(m->pulosIniciados(), 0);
    EXPECT_FALSE(m->respirando());
    EXPECT_FALSE(m->piscadaAgendada());
    // The command is accepted but starts nothing at this level: aceno stays at -1, its value when
    // there is no wave.
    m->controle()->acenar();
    const EntradaMascote e = m->entrada();
    EXPECT_EQ(e.estado, MascoteEstado::feliz);
    EXPECT_EQ(e.respiracao, 0);
    EXPECT_EQ(e.aceno, -1);
    EXPECT_EQ(e.pulo, 0);
    EXPECT_TRUE(m->isVisible());
    // At the reduced level the mascot keeps its full size, so a layout does not shift.
    EXPECT_EQ(m->implicitWidth(), 72);

    m->aplicarNivel(NivelAnimacao::desligado);
    EXPECT_FALSE(m->isVisible());
    // When off, the item also gives up its width, so that a layout leaves no gap for it.
    EXPECT_EQ(m->implicitWidth(), 0);
    // Going back to full motion has to restart breathing and blinking on the same item, with no
    // rebuild.
    m->aplicarNivel(NivelAnimacao::completo);
    EXPECT_TRUE(m->respirando());
    EXPECT_TRUE(m->piscadaAgendada());
    EXPECT_EQ(m->implicitWidth(), 72);
}

TEST(Mascote, WavesWhenToldAndTheWaveEnds) {
    auto m = mascote(MascoteEstado::neutro);
    EXPECT_EQ(m->entrada().aceno, -1);
    m->controle()->acenar();
    // aceno goes from -1 to a positive progress and back to -1. Both waits are needed: the second
    // alone would pass on a wave that never started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->entrada().aceno > 0.1; }, 800));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->entrada().aceno == -1; }, 2500));
}

TEST(Mascote, SleepingNeverBlinksAndBreathesAtHalfSpeed) {
    auto m = mascote(MascoteEstado::dormindo);
    // An explicit blink command must be ignored too while asleep, not just the timed ones.
    m->controle()->piscar();
    QTest::qWait(60);
    EXPECT_EQ(m->entrada().piscada, 0);
    // Waits until the breathing is clearly under way; otherwise the limit below would also hold
    // for a mascot that stands still.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(m->entrada().respiracao) > 0.3; }, 2500));
    // Samples about one second, 20 times 50 ms. Asleep, the breathing value must stay within 0.5
    // either way; the 1e-9 allows for rounding.
    for (int i = 0; i < 20; ++i) {
        EXPECT_LE(std::abs(m->entrada().respiracao), 0.5 + 1e-9);
        QTest::qWait(50);
    }

    // The counterpart: awake, the same command closes the eyes and opens them again, so the zero
    // above comes from sleeping and not from a command that does nothing.
    auto acordado = mascote(MascoteEstado::neutro);
    acordado->controle()->piscar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return acordado->entrada().piscada > 0.3; }, 400));
    ASSERT_TRUE(QTest::qWaitFor([&] { return acordado->entrada().piscada == 0; }, 800));
}

TEST(Mascote, NoBlinkTimerWhileTheAppIsInTheBackground) {
    auto m = mascote(MascoteEstado::neutro);
    EXPECT_TRUE(m->piscadaAgendada());
    // Pausing stops the blink timer and the breathing together, and the resume below must bring
    // both back.
    m->definirPausado(true);
    EXPECT_FALSE(m->piscadaAgendada());
    EXPECT_FALSE(m->respirando());
    m->definirPausado(false);
    EXPECT_TRUE(m->piscadaAgendada());
    EXPECT_TRUE(m->respirando());
}

TEST(Mascote, FollowsTheLevelOfItsEngine) {
    QQmlEngine engine;
    PreferenciasSistema sistema(false);
    sistema.definirReduzirMovimento(true);
    SlotFalso falso;
    PreferenciaAnimacao pref(falso.slot());
    // Hands the engine its preference and system settings before the component is created, so the
    // item finds its level from the start.
    prepararEngine(engine, &pref, &sistema);
    QQmlComponent c(&engine);
    c.setData("import QtQuick\nimport Vallora.Ui\nMascote { tamanho: 72 }", QUrl());
    std::unique_ptr<QObject> objeto(c.create());
    // On a QML error the object is null, and the message carries the engine's own text.
    ASSERT_TRUE(objeto) << c.errorString().toStdString();
    auto* m = qobject_cast<MascoteItem*>(objeto.get());
    ASSERT_NE(m, nullptr);
    // Automatic with the system asking for less motion: a still face.
    EXPECT_EQ(m->nivel(), NivelAnimacao::reduzido);
    EXPECT_FALSE(m->respirando());
    // No wait follows: a change in the system setting reaches the living item at once, through the
    // signals.
    sistema.definirReduzirMovimento(false);
    EXPECT_EQ(m->nivel(), NivelAnimacao::completo);
    EXPECT_TRUE(m->respirando());
    pref.definir(NivelAnimacao::desligado);
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(m->width(), 0);
    // Back to automatic. The system no longer asks for less motion, so the mascot returns at its
    // full 72 pixels.
    pref.definir(std::nullopt);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->width(), 72);
}

TEST(PreferenciaAnimacao, WorksOverACachedOptionalTextPreference) {
    // The shape of the device preferences' cached slot.
    struct Cache {
        // value() and save() deal in optional text, while the preference saves plain text;
        // slotPreferenciaDe() joins the two. It works on this local object, which has to outlive
        // p.
        std::optional<QString> valor = QString("reduzido");
        QFuture<std::optional<QString>> value() { return pronto(valor); }
        QFuture<void> save(std::optional<QString> v) {
            valor = std::move(v);
            return prontoVoid();
        }
    } cache;
    PreferenciaAnimacao p(slotPreferenciaDe(cache));
    esperar(p.carregar());
    EXPECT_EQ(p.valor(), NivelAnimacao::reduzido);
    esperar(p.definir(std::nullopt));
    // The cleared choice arrives as empty text, not as an empty optional.
    EXPECT_EQ(cache.valor, QString(""));
}

TEST(PreferenciaAnimacao, AChoiceMadeWhileLoadingIsNotOverwrittenByTheLoad) {
    // Started but not answered, this promise keeps the load open for as long as the test needs.
    QPromise<std::optional<QString>> leitura;
    leitura.start();
    QStringList salvos;
    PreferenciaAnimacao p({[&] { return leitura.future(); },
                           [&](const QString& t) {
                               salvos << t;
                               return prontoVoid();
                           }});
    auto carga = p.carregar();
    // The choice is made, and its save finished, while the load is still waiting.
    esperar(p.definir(NivelAnimacao::desligado));
    // The late answer names another level, completo, so a load that overwrote the choice would
    // show in the value below.
    leitura.addResult(std::optional<QString>(QStringLiteral("completo")));
    leitura.finish();
    // The load must still finish, even though its result is dropped, or whoever waits on it would
    // hang.
    esperar(carga);
    EXPECT_EQ(p.valor(), NivelAnimacao::desligado);
    // One entry only: the late load neither saves its own value nor saves the choice again.
    EXPECT_EQ(salvos, QStringList{"desligado"});
}
