/*
 * Builds a signed-in yard for each test and offers short calls that fill it. SetUp creates the lot
 * with its owner, keeps both in lote and dono, and then starts the session with them. The helpers
 * read those two fields for the author and lot ids, so they work only after SetUp has run. Spots
 * come from novaVaga, entries go in through entrar or entrarAvulsa, and ativas reads back what is
 * open.
 */
#pragma once

// A lot for the yard screens' suites: an in-memory database with the owner
// "Ana" signed in, the data access objects the screens take, a pinned clock
// (2026-01-05 10:45:07 in America/Sao_Paulo), the screen's navigator and
// messenger, and the screens' timers moved on by hand.

#include "database/daos/dao_teste.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/reserva_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/daos/usuario_dao.h"
#include "database/daos/vaga_dao.h"
#include "packages/view_model/temporizadores.h"
#include "presentation/views/onboarding/apoio_telas.h"
#include "shared/my_preferences/my_preferences.h"
#include "shared/session/sessao.h"

#include <QTemporaryDir>

namespace vallora::teste {

class PatioTeste : public BancoTeste {
protected:
    void SetUp() override {
        // A fatal failure leaves SetUp at once and GoogleTest skips the test body, so no test runs
        // with lote and dono unfilled.
        ASSERT_TRUE(pasta.isValid());
        const auto r = esperar(estacionamentos.criarComDono("", "Ana", "Pátio Central"));
        lote = r.estacionamento;
        dono = r.dono;
        esperar(sessao.iniciar(dono, lote));
    }

    // Each spot is placed at the same point (100, 100), so a test that depends on positions must
    // move them itself.
    Vaga novaVaga(const QString& identificador, TipoVeiculo tipo = TipoVeiculo::carro,
                  CategoriaVaga categoria = CategoriaVaga::comum) {
        Vaga v = esperar(vagas.criar(dono.id, lote.id,
                                     {.identificador = identificador,
                                      .tipo = tipo,
                                      .x = 100,
                                      .y = 100,
                                      .largura = largura(tipo),
                                      .altura = altura(tipo)}));
        // The creation above passes no category, so any other than comum takes a second write, and
        // v is replaced by what that update returns.
        if (categoria != CategoriaVaga::comum) {
            v.categoria = categoria;
            v = esperar(vagas.atualizar(v, dono.id));
        }
        return v;
    }

    // The text must be a plate that validar accepts, because the result is dereferenced without a
    // check.
    static ResultadoPlaca placa(const QString& texto) { return *Placa::validar(texto); }

    // An entry registered straight through the data access, by the owner.
    Movimentacao entrar(const QString& p, const Vaga& vaga,
                        std::optional<Instante> quando = std::nullopt,
                        std::optional<CorVeiculo> cor = std::nullopt) {
        return esperar(movimentacoes.registrarEntrada(
            NovaEntrada{.autorId = dono.id,
                        .cor = cor,
                        .entradaInformadaEm = quando.value_or(relogio.agora()),
                        .estacionamentoId = lote.id,
                        .placa = placa(p),
                        .vagaId = vaga.id}));
    }
    // Unlike entrar, this sets neither a spot nor a colour.
    Movimentacao entrarAvulsa(const QString& p, std::optional<Instante> quando = std::nullopt) {
        return esperar(movimentacoes.registrarEntradaAvulsa(
            NovaEntrada{.autorId = dono.id,
                        .entradaInformadaEm = quando.value_or(relogio.agora()),
                        .estacionamentoId = lote.id,
                        .placa = placa(p)}));
    }

    // The open movements of the lot.
    QList<MovimentacaoDetalhada> ativas() {
        return sql([this](Sqlite& db) { return movimentacoes.listarAtivas(db, lote.id); });
    }

    // The lot's local wall clock.
    static Instante local(int h, int m, int dia = 5) {
        // In January São Paulo is three hours behind UTC, so local(10, 45) gives 13:45 UTC on
        // 2026-01-05.
        return Instante::local(QDate(2026, 1, dia), QTime(h, m)).paraUtc();
    }

    // Members are built in this order and destroyed in reverse, so one that takes another must
    // stay below it: usarTimers after timers, prefs after pasta, sessao after the data access
    // objects and prefs.
    FusoHorario::Escopo fuso{"America/Sao_Paulo"};
    Relogio relogio;
    TemporizadoresManuais timers;
    UsarTemporizadores usarTimers{timers};
    QTemporaryDir pasta;
    MyPreferences prefs{std::make_shared<ArmazemPreferencias>(pasta.filePath("prefs"))};
    UsuarioDao usuarios{banco};
    EstacionamentoDao estacionamentos{banco};
    VagaDao vagas{banco};
    MovimentacaoDao movimentacoes{banco};
    ReservaDao reservas{banco};
    TabelaPrecoDao tabelas{banco};
    Sessao sessao{usuarios, estacionamentos, prefs.userId};
    CascaTela casca;
    Estacionamento lote;
    Usuario dono;
};

} // namespace vallora::teste
