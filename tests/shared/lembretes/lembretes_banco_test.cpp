// The reminders over the real data access objects: the yard, the user's shift
// and the owner's customers reach the plan through their live queries.

#include "agendador_manual.h"
#include "database/daos/mensalista_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/turno_dao.h"
#include "shared/equipe/espera_servico.h"
#include "shared/lembretes/lembretes_service.h"
#include "shared/my_preferences/my_preferences.h"

#include <QTemporaryDir>

namespace vallora {
namespace {

using namespace teste;

// Keeps a copy of each plan before passing it on to the base class, so the tests can read the
// latest one.
class Notificador : public NotificadorLocal {
public:
    QFuture<void> substituir(QList<LembretePlanejado> lembretes) override {
        planos.push_back(lembretes);
        return NotificadorLocal::substituir(lembretes);
    }
    std::vector<QList<LembretePlanejado>> planos;
};

class LembretesBancoTest : public BancoTeste {
protected:
    // Settings and session are in place before the service starts, so its first plan already sees
    // an owner with all three kinds of reminder switched on.
    void SetUp() override {
        const auto r = esperar(estacionamentos.criarComDono("", "Dono", "Pátio"));
        lote = r.estacionamento;
        dono = r.dono;
        concluir(alerta.definir(2));
        concluir(preferencias.definirTurno(8));
        concluir(preferencias.definirMensalidades(true));
        concluir(sessao.iniciar(dono, lote));
        servico.iniciar();
    }

    // Lets the live queries deliver, then runs the pending re-planning.
    const QList<LembretePlanejado>& replanejar() {
        drenar(150);
        // 500 ms is the delay between a change and its re-planning. The manual clock does not move
        // by itself, so without this step no plan would be made. `back()` needs at least one plan,
        // and the reference it gives lasts only until the next plan is stored.
        agendador.avancar(std::chrono::milliseconds(500));
        return notificador.planos.back();
    }

    // 15:00 UTC is 12:00 in São Paulo, so the local date is 20 March in both zones.
    Relogio relogio{Instante::utc(QDate(2026, 3, 20), QTime(15, 0))};
    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.path())};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    MovimentacaoDao movimentacoes{banco};
    TurnoDao turnos{banco};
    MensalistaDao mensalistas{banco};
    Sessao sessao{usuarios, estacionamentos, prefs.userId};
    AlertaPermanencia alerta{prefs.alertaPermanenciaHoras};
    PreferenciasLembretes preferencias{prefs.lembreteTurnoHoras, prefs.lembreteMensalidades};
    AgendadorManual agendador;
    Notificador notificador;
    // Declared after the sources, settings, notifier and scheduler it is built from, so it is
    // destroyed before them.
    LembretesService servico{
        sessao,      FontesLembretes::doBanco(movimentacoes, turnos, mensalistas),
        alerta,      preferencias,
        notificador, agendador};
    Estacionamento lote;
    Usuario dono;
};

TEST_F(LembretesBancoTest, PatioTurnoEMensalistasChegamAoPlano) {
    // Every reminder is switched on, yet the plan is empty because the yard, the shifts and the
    // customers have no rows.
    EXPECT_TRUE(replanejar().isEmpty());

    NovaEntrada entrada;
    entrada.autorId = dono.id;
    entrada.estacionamentoId = lote.id;
    // One hour parked against an alert of two hours: the reminder is still ahead, and its text
    // speaks of the 2 h reached when it fires, not of the hour elapsed now.
    entrada.entradaInformadaEm = relogio.agora() - std::chrono::hours(1);
    entrada.placa = *Placa::validar(u"ABC1234");
    const Movimentacao m = esperar(movimentacoes.registrarEntradaAvulsa(entrada));
    const Turno t = esperar(turnos.abrir(dono.id, lote.id, dono.id));
    NovoMensalista novo;
    novo.autorId = dono.id;
    novo.estacionamentoId = lote.id;
    novo.nome = "Carla";
    // Day 5 has already passed on 20 March and nothing is paid, so Carla counts as overdue at
    // once.
    novo.diaVencimento = 5;
    novo.valorMensal = 20000;
    esperar(mensalistas.criar(novo));

    const auto& plano = replanejar();
    ASSERT_EQ(servico.veiculosNoPatio().size(), 1);
    EXPECT_EQ(servico.turnoAbertoEm(), t.abertoEm);
    EXPECT_EQ(servico.atrasados(), QStringList({"Carla"}));
    QStringList ids;
    for (const auto& l : plano)
        ids << l.id;
    EXPECT_TRUE(ids.contains("perm:" + m.id));
    EXPECT_TRUE(ids.contains("turno"));
    for (const auto& l : plano) {
        // This loop would pass unnoticed on a plan without the id; the `contains` check above
        // rules that out.
        if (l.id == "perm:" + m.id) {
            EXPECT_EQ(l.texto, "ABC-1234 está há 2 h na vaga AVULSO.");
        }
    }
}

} // namespace
} // namespace vallora
