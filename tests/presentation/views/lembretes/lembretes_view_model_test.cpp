// The reminder settings: each choice saved before the permission is asked,
// the notices for a refused or granted permission, no question where the
// system needs none, the owner's switch, the long-stay sentence, second taps
// and a late answer after the screen was left.

#include "presentation/views/lembretes/lembretes_view_model.h"
#include "shared/alerta/alerta_permanencia.h"
#include "shared/lembretes/notificador_local.h"
#include "shared/lembretes/preferencias_lembretes.h"
#include "support/acao_teste.h"
#include "support/patio_teste.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace vallora {
namespace {

using namespace teste;

const QString bloqueadas = LembretesViewModel::fraseBloqueadas;

// Puts a scripted permission system under the view model. exigida says whether the system needs a
// permission, permitida is the answer given, pedidos counts the questions, and portao, when set,
// holds the answer back until the test releases it.
class LembretesTest : public PatioTeste {
protected:
    std::unique_ptr<LembretesViewModel> abrir() {
        // Both lambdas read the fixture's fields when they are called, so a test can change the
        // answer after the view model has been opened.
        PermissaoNotificacoes p{[this] { return exigida; },
                                [this] {
                                    ++pedidos;
                                    // The question is counted before the answer exists, so a test
                                    // can wait for pedidos to reach 1 while the gate is still
                                    // closed.
                                    return portao ? portao->futuro() : QtFuture::makeReadyFuture(permitida);
                                }};
        return std::make_unique<LembretesViewModel>(
            LembretesViewModel::Dependencias{alerta, casca.messenger, &casca.navigator, std::move(p),
                                             preferencias, sessao});
    }
    QStringList avisos() const { return casca.host.textos(); }
    // The stored values, read again from the preference store.
    qint64 turnoGuardado() { return esperar(prefs.lembreteTurnoHoras.value()); }
    bool mensalidadesGuardadas() { return esperar(prefs.lembreteMensalidades.value()); }

    AlertaPermanencia alerta{prefs.alertaPermanenciaHoras};
    PreferenciasLembretes preferencias{prefs.lembreteTurnoHoras, prefs.lembreteMensalidades};
    bool exigida = true;
    bool permitida = false;
    int pedidos = 0;
    // Not owned: it points to a gate local to the test. Null means that the answer is ready at
    // once.
    Portao<bool>* portao = nullptr;
};

TEST_F(LembretesTest, CadaHoraSalvaEPedePermissaoQuandoLiga) {
    struct Caso {
        int horas;
        bool permitida;
        int pedidos;
        QStringList avisos;
    };
    // Hour 0 turns the reminder off and asks nothing. 8 with a refusal asks once and leaves the
    // blocked notice; 12 with permission asks once and says nothing.
    const std::vector<Caso> casos = {
        {0, false, 0, {}},
        {8, false, 1, {"info: " + bloqueadas}},
        {12, true, 1, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.horas);
        // The message host and the counter belong to the fixture and outlive each case's view
        // model, so they are cleared to let each case count from zero.
        casca.host.mensagens.clear();
        pedidos = 0;
        permitida = c.permitida;
        auto vm = abrir();
        QSignalSpy mudou(vm.get(), &LembretesViewModel::turnoHorasMudou);
        EXPECT_TRUE(desfechoDe(vm->definirTurno(c.horas)).ok());
        EXPECT_EQ(vm->turnoHoras(), c.horas); // the choice stays, allowed or not
        EXPECT_EQ(turnoGuardado(), c.horas);
        EXPECT_EQ(pedidos, c.pedidos);
        EXPECT_EQ(avisos(), c.avisos);
    }
}

TEST_F(LembretesTest, MensalidadesSoPedemAoLigar) {
    auto vm = abrir();
    EXPECT_TRUE(desfechoDe(vm->definirMensalidades(true)).ok());
    EXPECT_TRUE(vm->mensalidades());
    EXPECT_TRUE(mensalidadesGuardadas());
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(avisos(), QStringList{"info: " + bloqueadas});
    EXPECT_TRUE(desfechoDe(vm->definirMensalidades(false)).ok());
    EXPECT_FALSE(mensalidadesGuardadas());
    // Still 1: switching off is saved without a new question, and so without a second notice.
    EXPECT_EQ(pedidos, 1);
}

TEST_F(LembretesTest, PermitirAvisaOsDoisDesfechos) {
    auto vm = abrir();
    EXPECT_TRUE(vm->pedePermissao());
    permitida = true;
    EXPECT_TRUE(desfechoDe(vm->permitir()).ok());
    permitida = false;
    // A refusal is still a successful outcome of the command; the difference between the two
    // answers lies in the notice alone.
    EXPECT_TRUE(desfechoDe(vm->permitir()).ok());
    EXPECT_EQ(avisos(), (QStringList{"sucesso: Notificações liberadas.", "info: " + bloqueadas}));
}

TEST_F(LembretesTest, OndeOSistemaNaoPedePermissaoNadaEstaBloqueado) {
    // A desktop system: no button, no question, no blocked notice.
    exigida = false;
    auto vm = abrir();
    EXPECT_FALSE(vm->pedePermissao());
    EXPECT_TRUE(desfechoDe(vm->definirTurno(8)).ok());
    EXPECT_TRUE(desfechoDe(vm->definirMensalidades(true)).ok());
    EXPECT_EQ(turnoGuardado(), 8);
    EXPECT_EQ(pedidos, 0);
    EXPECT_EQ(avisos(), QStringList{});
}

TEST_F(LembretesTest, OAparelhoSemNotificacoesNaoExigePermissao) {
    // The notifier of this build is the desktop one.
    NotificadorLocal notificador;
    EXPECT_FALSE(notificador.exigePermissao());
}

TEST_F(LembretesTest, SoODonoVeAsMensalidades) {
    auto vm = abrir();
    EXPECT_TRUE(vm->ehDono());
    QSignalSpy mudou(vm.get(), &LembretesViewModel::ehDonoMudou);
    const Usuario bia = esperar(usuarios.criarFuncionario(dono.id, lote.id, std::nullopt, "Bia"));
    esperar(sessao.iniciar(bia, lote));
    EXPECT_FALSE(vm->ehDono());
    // At least one signal is required, not an exact number: what matters is that the screen is
    // told after the session has passed to the employee.
    EXPECT_GE(mudou.count(), 1);
}

TEST_F(LembretesTest, TextoDaPermanenciaSegueOAlerta) {
    auto vm = abrir();
    EXPECT_EQ(vm->textoPermanencia(),
              "Desligado. O dono define o limite em Configurações → Alerta de permanência longa.");
    QSignalSpy mudou(vm.get(), &LembretesViewModel::textoPermanenciaMudou);
    // The limit is changed through the shared alert and not through the view model, which must
    // notice it by itself and signal the new sentence once.
    esperar(alerta.definir(3));
    EXPECT_EQ(vm->textoPermanencia(), "Avisa quando um veículo completar 3 h no pátio.");
    EXPECT_EQ(mudou.count(), 1);
}

TEST_F(LembretesTest, AsOpcoesDoTurno) {
    auto vm = abrir();
    QStringList rotulos;
    QList<int> horas;
    // Each option reaches the screen as a map with a label and its hours. The order is that of the
    // buttons, and 0 stands for "Desligado".
    for (const QVariant& v : vm->opcoesTurno()) {
        rotulos << v.toMap().value("rotulo").toString();
        horas << v.toMap().value("horas").toInt();
    }
    EXPECT_EQ(rotulos, (QStringList{"Desligado", "6 h", "8 h", "10 h", "12 h"}));
    EXPECT_EQ(horas, (QList<int>{0, 6, 8, 10, 12}));
}

TEST_F(LembretesTest, SegundoToqueRecusado) {
    Portao<bool> p;
    portao = &p;
    auto vm = abrir();
    // The gate keeps the first call unfinished while the second is made. The counter below shows
    // that the refused call never got as far as the question.
    chamadaDuplaRecusada(p, [&] { return vm->permitir(); }, true);
    EXPECT_EQ(pedidos, 1);
}

TEST_F(LembretesTest, RespostaDepoisDeSairNaoAvisa) {
    Portao<bool> p;
    portao = &p;
    auto vm = abrir();
    auto f = vm->definirTurno(6);
    // Waiting for the question puts the disposal exactly between the save and the answer.
    // Disposing earlier would test a different moment.
    ASSERT_TRUE(aguardar([&] { return pedidos == 1; }));
    vm->dispose();
    p.liberar(false);
    EXPECT_TRUE(terminou(f));
    // Lets whatever is still queued run, so that an empty list of notices means none was sent and
    // not that one is still on its way.
    drenar();
    EXPECT_EQ(avisos(), QStringList{});
    EXPECT_EQ(turnoGuardado(), 6); // saved before the question
}

TEST_F(LembretesTest, DescarteSoltaOsOuvintes) {
    auto vm = abrir();
    QSignalSpy turno(vm.get(), &LembretesViewModel::turnoHorasMudou);
    vm->dispose();
    // The preference is changed directly, past the view model, so a signal could come only from a
    // listener left connected after dispose.
    esperar(preferencias.definirTurno(10));
    EXPECT_EQ(turno.count(), 0);
}

} // namespace
} // namespace vallora
