// The audit trail over a real database: the access-log row at opening (not
// awaited, once), the chips subscribing again with the old subscription
// cancelled first, the 300 newest events, only a movement's event opening
// its detail, a correction reaching the top of the list, and dispose.

#include "database/daos/auditoria_dao.h"
#include "database/daos/dao_comum.h"
#include "presentation/views/auditoria/auditoria_view_model.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/patio_teste.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace vallora {
namespace {

using namespace teste;

class AuditoriaTest : public PatioTeste {
protected:
    // Returns with the first list already delivered. Tests that need the moment before that
    // construct the view model themselves.
    std::unique_ptr<AuditoriaViewModel> abrir() {
        auto vm = std::make_unique<AuditoriaViewModel>(auditoria, logAcesso, casca.navigator,
                                                       sessao);
        EXPECT_TRUE(aguardar([&] { return !vm->carregando().valor(); }));
        return vm;
    }
    void filtrar(AuditoriaViewModel& vm, std::optional<EntidadeAuditada> e) {
        vm.definirFiltro(e);
        // Loading must be on as soon as the filter is set; otherwise the wait below would end at
        // once and the test would read the old list.
        EXPECT_TRUE(vm.carregando().valor());
        EXPECT_TRUE(aguardar([&] { return !vm.carregando().valor(); }));
    }
    // Distinct kinds in sorted order, so comparisons depend neither on the order of the events nor
    // on how many there are of a kind.
    static QStringList entidades(AuditoriaViewModel& vm) {
        QStringList r;
        for (const auto& e : vm.eventos().valor())
            if (!r.contains(e.evento.entidade))
                r << e.evento.entidade;
        r.sort();
        return r;
    }
    QStringList acessos() {
        return sql([](Sqlite& db) {
            QStringList r;
            // Ordering by rowid gives the rows in the order they were inserted.
            for (const LogAcesso& l : selecionar<LogAcesso>(db, QStringLiteral("ORDER BY rowid")))
                r << l.acao + u' ' + l.recurso + u' ' + l.usuarioId;
            return r;
        });
    }
    // Waits for the write, so the event is stored before a view model opens.
    void eventoDePreco(const QString& id) {
        esperar(auditoria.registrar(dono.id, QStringLiteral("registro"),
                                    EntidadeAuditada::tabelaPreco, id, QStringLiteral("Versão 2")));
    }

    AuditoriaDao auditoria{banco};
    LogAcessoDao logAcesso{banco};
};

TEST_F(AuditoriaTest, AbrirRegistraUmAcessoEFiltrarNenhum) {
    auto vm = abrir();
    // The constructor does not wait for the access row, so the test polls for it.
    ASSERT_TRUE(aguardar([&] { return acessos().size() == 1; }));
    EXPECT_EQ(acessos(), QStringList{"consultar auditoria " + dono.id});
    filtrar(*vm, EntidadeAuditada::vaga);
    filtrar(*vm, std::nullopt);
    // A row that should not exist cannot be waited for, so the count is read after pending work
    // has had its chance to run.
    drenar();
    EXPECT_EQ(acessos().size(), 1);
}

TEST_F(AuditoriaTest, AsEscolhasFiltramPorTipo) {
    const Vaga a1 = novaVaga("A1");
    entrar("AAA1111", a1);
    eventoDePreco(QStringLiteral("t1"));
    auto vm = abrir();
    // The price-table event is written directly above; the other five kinds come from the
    // fixture's own set-up, the new spot and the entry.
    EXPECT_EQ(entidades(*vm), (QStringList{"estacionamento", "movimentacao", "tabelaPreco",
                                           "usuario", "vaga", "veiculo"}));
    EXPECT_EQ(vm->filtroNome(), "");
    filtrar(*vm, EntidadeAuditada::vaga);
    EXPECT_EQ(entidades(*vm), QStringList{"vaga"});
    EXPECT_EQ(vm->filtroNome(), "vaga");
    vm->definirFiltroPorNome(QStringLiteral("movimentacao"));
    ASSERT_TRUE(aguardar([&] { return !vm->carregando().valor(); }));
    EXPECT_EQ(entidades(*vm), QStringList{"movimentacao"});
    // An empty name clears the filter, so all six kinds come back.
    vm->definirFiltroPorNome(QString());
    ASSERT_TRUE(aguardar([&] { return !vm->carregando().valor(); }));
    EXPECT_EQ(entidades(*vm).size(), 6);
}

TEST_F(AuditoriaTest, OIndicadorFicaAteAPrimeiraListaDoNovoFiltro) {
    novaVaga("A1");
    auto vm = abrir();
    // Connected after abrir(), so the first unfiltered list is not recorded, just what the new
    // filters deliver.
    QList<QStringList> entregues;
    QObject::connect(vm.get(), &AuditoriaViewModel::eventosMudou, vm.get(),
            [&] { entregues << entidades(*vm); });
    {
        // Both choices are made while the database is held busy, so the second replaces the first
        // before either can answer. Had the first subscription survived, a list with
        // "estacionamento" would show up in `entregues`.
        BancoOcupado ocupado(banco);
        vm->definirFiltro(EntidadeAuditada::estacionamento);
        vm->definirFiltro(EntidadeAuditada::vaga);
        EXPECT_TRUE(vm->carregando().valor());
    }
    ASSERT_TRUE(aguardar([&] { return !vm->carregando().valor(); }));
    drenar();
    // The lot's list, asked first, never arrived.
    EXPECT_EQ(entregues, QList<QStringList>{QStringList{"vaga"}});
}

TEST_F(AuditoriaTest, CadaEscolhaCancelaAAssinaturaAntesDaNova) {
    FonteFluxo<QList<EventoAuditoriaDetalhado>> fonte;
    QStringList log;
    AuditoriaViewModel vm(
        [&](const FiltroAuditoria& f) {
            // Runs at the moment the view model asks for a new stream, so the count tells whether
            // the old subscription is already gone. Subscribing before cancelling would log "vaga
            // com 1 abertas".
            log << QStringLiteral("%1 com %2 abertas").arg(f.entidade.value_or("tudo")).arg(fonte.ouvintes());
            return fonte.fluxo();
        },
        logAcesso, casca.navigator, sessao);
    vm.definirFiltro(EntidadeAuditada::vaga);
    // The selected chip again subscribes again.
    vm.definirFiltro(EntidadeAuditada::vaga);
    EXPECT_EQ(log, (QStringList{"tudo com 0 abertas", "vaga com 0 abertas", "vaga com 0 abertas"}));
    // Three requests were made, yet one listener remains: each earlier one was dropped along the
    // way.
    EXPECT_EQ(fonte.ouvintes(), 1);
    EXPECT_EQ(vm.inscricoes(), 3);
    vm.dispose();
    EXPECT_EQ(fonte.ouvintes(), 0);
}

TEST_F(AuditoriaTest, NoMaximoOsTrezentosMaisNovos) {
    // Event i is dated i seconds after now, so v319 is the newest. The limit of 300 keeps v319
    // down to v20 and leaves out v0 to v19.
    sql([this](Sqlite& db) {
        for (int i = 0; i < 320; ++i)
            auditoria.registrar(db, dono.id, QStringLiteral("registro"), EntidadeAuditada::vaga,
                                QStringLiteral("v%1").arg(i), QStringLiteral("Vaga %1").arg(i),
                                {.ocorridoEm = relogio.agora() + segundos(i)});
    });
    auto vm = abrir();
    const auto& eventos = vm->eventos().valor();
    ASSERT_EQ(eventos.size(), 300);
    EXPECT_EQ(eventos.first().evento.entidadeId, "v319");
    EXPECT_EQ(vm->lista()->rowCount(), 300);
}

TEST_F(AuditoriaTest, SoEventosDeMovimentacaoAbremODetalhe) {
    const Vaga a1 = novaVaga("A1");
    const Movimentacao m = entrar("AAA1111", a1);
    eventoDePreco(QStringLiteral("t1"));
    auto vm = abrir();
    // Every event is tried, whatever its kind, yet the navigator records a single path: the one
    // for the entry's movement.
    for (const auto& e : vm->eventos().valor()) {
        SCOPED_TRACE(e.evento.entidade.toStdString());
        EXPECT_EQ(AuditoriaViewModel::podeAbrir(e.evento), e.evento.entidade == "movimentacao");
        vm->abrirEvento(e.evento.id);
    }
    EXPECT_EQ(casca.caminhos, QStringList{"abrir /movimentacao/" + m.id});
    // The row's `acionavel` must agree with podeAbrir(), or the list would offer a tap that does
    // nothing.
    const int linha = vm->lista()->linhaDe(vm->eventos().valor().first().evento.id);
    EXPECT_EQ(vm->lista()->valor(linha, QStringLiteral("acionavel")).toBool(),
              vm->eventos().valor().first().evento.entidade == "movimentacao");
}

TEST_F(AuditoriaTest, UmaCorrecaoChegaAoTopo) {
    const Vaga a1 = novaVaga("A1");
    const Movimentacao m = entrar("AAA1111", a1);
    auto vm = abrir();
    // Moves the clock so the correction is later than the entry; with equal times, its place at
    // the top would prove nothing.
    relogio.avancar(minutos(5));
    esperar(movimentacoes.corrigir(dono.id, m.id, {.placa = placa("BBB2222")}));
    // The correction's events (the plate, the new vehicle) come first, the
    // newest time at the top.
    const auto posicao = [&] {
        // Gives -1 until the open subscription delivers the corrected list; no filter is set again
        // to refresh it.
        const auto& lista = vm->eventos().valor();
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (lista[i].evento.campo == "placa" && lista[i].evento.entidadeId == m.id)
                return i;
        return qsizetype(-1);
    };
    ASSERT_TRUE(aguardar([&] { return posicao() >= 0; }));
    const auto& lista = vm->eventos().valor();
    // Events above the plate's must share its time. At position 0 the loop does not run; at
    // position 1 it checks row 0.
    for (qsizetype i = 0; i < posicao(); ++i)
        EXPECT_EQ(lista[i].evento.ocorridoEm, lista[posicao()].evento.ocorridoEm);
    EXPECT_LT(posicao(), 2);
}

TEST_F(AuditoriaTest, NadaDepoisDoDescarte) {
    // Built directly rather than through abrir(), so that dispose() comes without waiting for the
    // first list.
    auto vm = std::make_unique<AuditoriaViewModel>(auditoria, logAcesso, casca.navigator, sessao);
    QSignalSpy eventos(vm.get(), &AuditoriaViewModel::eventosMudou);
    {
        BancoOcupado ocupado(banco);
        vm->dispose();
    }
    // A new spot writes an audit event, which would make a live subscription deliver again.
    novaVaga("A1");
    drenar();
    EXPECT_EQ(eventos.count(), 0);
    vm->definirFiltro(EntidadeAuditada::vaga);
    // The one subscription is the constructor's; setting a filter after dispose() opens no other.
    EXPECT_EQ(vm->inscricoes(), 1);
}

} // namespace
} // namespace vallora
