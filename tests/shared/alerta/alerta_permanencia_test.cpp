/*
 * Checks that the stay alert and the reminder settings load, change and are stored through
 * MyPreferences, and how the local notifier answers on a desktop. The settings tests work on
 * temporary folders, wait for each future with concluir, and count signals to see that only real
 * changes are announced. To prove that a value was stored, they open a second MyPreferences on the
 * same folder.
 */
#include "shared/alerta/alerta_permanencia.h"
#include "shared/lembretes/notificador_local.h"
#include "shared/lembretes/preferencias_lembretes.h"
#include "shared/my_preferences/my_preferences.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace vallora {
namespace {

// Runs the event loop while it waits, for up to five seconds, so work that finishes on this thread
// gets its turn; blocking straight away would starve it.
template <typename T> T concluir(QFuture<T> f) {
    QDeadlineTimer prazo(5000);
    while (!f.isFinished() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(f.isFinished());
    f.waitForFinished();
    // QFuture<void> has no result to return, so this branch must be dropped at compile time.
    if constexpr (!std::is_void_v<T>)
        return f.result();
}

// Zero and negative hours mean no limit, down to the smallest int; positive hours become a
// duration of the same length.
TEST(AlertaPermanencia, Limite) {
    struct Caso {
        int horas;
        std::optional<Duracao> limite;
    };
    for (const Caso& c :
         {Caso{0, std::nullopt}, Caso{-1, std::nullopt},
          Caso{std::numeric_limits<int>::min(), std::nullopt}, Caso{1, std::chrono::hours(1)},
          Caso{12, std::chrono::hours(12)}, Caso{72, std::chrono::hours(72)}}) {
        EXPECT_EQ(AlertaPermanencia::limite(c.horas), c.limite) << c.horas;
    }
}

class PreferenciasTest : public ::testing::Test {
protected:
    // Each call makes a new store on the same folder, so a later one can only see what an earlier
    // one wrote there.
    MyPreferences abrir() {
        return MyPreferences(std::make_shared<ArmazemPreferencias>(pasta.path()));
    }
    QTemporaryDir pasta;
};

TEST_F(PreferenciasTest, AlertaCarregaOValorGuardado) {
    struct Caso {
        const char* nome;
        std::function<void(ArmazemPreferencias&)> guardar;
        int valor;
    };
    // A value of the wrong type counts as not stored. One too large for an int stops at the
    // maximum: cutting 1LL << 40 down to 32 bits would give 0, the same as nothing stored.
    const std::vector<Caso> casos = {
        {"nothing stored", [](ArmazemPreferencias&) {}, 0},
        {"stored hours",
         [](ArmazemPreferencias& a) { a.definirInteiro("alertaPermanenciaHoras", 5); }, 5},
        {"text is the wrong type",
         [](ArmazemPreferencias& a) { a.definirTexto("alertaPermanenciaHoras", "5"); }, 0},
        {"too large for an int",
         [](ArmazemPreferencias& a) { a.definirInteiro("alertaPermanenciaHoras", 1LL << 40); },
         std::numeric_limits<int>::max()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir outra;
        auto armazem = std::make_shared<ArmazemPreferencias>(outra.path());
        c.guardar(*armazem);
        MyPreferences prefs(armazem);
        AlertaPermanencia alerta(prefs.alertaPermanenciaHoras);
        QSignalSpy mudou(&alerta, &AlertaPermanencia::valorMudou);
        concluir(alerta.carregar());
        EXPECT_EQ(alerta.valor(), c.valor);
        // The value starts at 0, so loading a 0 is no change and emits nothing.
        EXPECT_EQ(mudou.count(), c.valor == 0 ? 0 : 1);
    }
}

TEST_F(PreferenciasTest, AlertaDefinirMudaEGuarda) {
    MyPreferences prefs = abrir();
    AlertaPermanencia alerta(prefs.alertaPermanenciaHoras);
    QSignalSpy mudou(&alerta, &AlertaPermanencia::valorMudou);
    auto f = alerta.definir(4);
    EXPECT_EQ(alerta.valor(), 4); // set before it is stored
    concluir(f);
    // Setting 4 again must not emit, which keeps the count at 1.
    concluir(alerta.definir(4));
    EXPECT_EQ(mudou.count(), 1);
    MyPreferences relida = abrir();
    EXPECT_EQ(concluir(relida.alertaPermanenciaHoras.value()), 4);
}

TEST_F(PreferenciasTest, LembretesCarregamENotificamAlteracoes) {
    {
        MyPreferences prefs = abrir();
        concluir(prefs.lembreteTurnoHoras.save(6));
        concluir(prefs.lembreteMensalidades.save(true));
    }
    MyPreferences prefs = abrir();
    PreferenciasLembretes p(prefs.lembreteTurnoHoras, prefs.lembreteMensalidades);
    // Stored values are not read until carregar runs, so the defaults show first.
    EXPECT_EQ(p.turnoHoras(), 0);
    EXPECT_FALSE(p.mensalidades());
    QSignalSpy alteracoes(&p, &PreferenciasLembretes::alteracoes);
    concluir(p.carregar());
    EXPECT_EQ(p.turnoHoras(), 6);
    EXPECT_TRUE(p.mensalidades());
    // One signal for each setting that changed, not one for the whole load.
    EXPECT_EQ(alteracoes.count(), 2);
    concluir(p.carregar()); // unchanged values notify nobody
    EXPECT_EQ(alteracoes.count(), 2);

    concluir(p.definirTurno(0));
    concluir(p.definirMensalidades(false));
    EXPECT_EQ(alteracoes.count(), 4);
    MyPreferences relida = abrir();
    EXPECT_EQ(concluir(relida.lembreteTurnoHoras.value()), 0);
    EXPECT_FALSE(concluir(relida.lembreteMensalidades.value()));
}

TEST(NotificadorLocalTest, SemPermissaoENadaAgendado) {
    NotificadorLocal n;
    // A desktop system has no permission to ask for.
    EXPECT_FALSE(n.exigePermissao());
    EXPECT_FALSE(concluir(n.pedirPermissao()));
    // Checks only that replacing the reminders completes for a list of one.
    concluir(n.substituir({LembretePlanejado{"turno", Instante(), "t", "x"}}));
}

} // namespace
} // namespace vallora
