#pragma once

// The yard lot of the screen suites (tests/support/patio_teste.h) set up for
// the history and movement screens: the employee Bia, the spots A1 and A2,
// the clock pinned to Wednesday 7 January 2026, 15:00 in São Paulo, and the
// access log and audit trail to read back.

#include "database/daos/auditoria_dao.h"
#include "database/daos/dao_comum.h"
#include "database/escrita.h"
#include "shared/equipe/equipe_service.h"
#include "support/acao_teste.h"
#include "support/patio_teste.h"

namespace vallora::teste {

// 15:00 in São Paulo (UTC−3) on Wednesday 7 January 2026.
inline const Instante quartaFeira = Instante::utc(QDate(2026, 1, 7), QTime(18, 0));

class HistoricoTeste : public PatioTeste {
protected:
    void SetUp() override {
        PatioTeste::SetUp();
        relogio.definir(quartaFeira);
        bia = concluir(equipe.adicionarFuncionario(dono.id, lote.id, QStringLiteral("Bia")));
        a1 = novaVaga(QStringLiteral("A1"));
        a2 = novaVaga(QStringLiteral("A2"));
    }

    // The result of a service's future, which answers through the event loop.
    template <typename T> static T concluir(QFuture<T> f) {
        EXPECT_TRUE(terminou(f));
        f.waitForFinished();
        if constexpr (!std::is_void_v<T>)
            return f.result();
    }

    // Local wall time of the pinned zone, on any day (hides the base's,
    // which is bound to 5 January).
    static Instante local(int ano, int mes, int dia, int hora = 0, int minuto = 0) {
        return Instante::local(QDate(ano, mes, dia), QTime(hora, minuto));
    }

    // An entry and an exit straight through the data access, by the owner
    // unless another author is given.
    Movimentacao entrar(const char* p, const Vaga& vaga, Instante quando,
                        const Usuario* autor = nullptr) {
        return esperar(movimentacoes.registrarEntrada(
            NovaEntrada{.autorId = (autor ? *autor : dono).id,
                        .entradaInformadaEm = quando,
                        .estacionamentoId = lote.id,
                        .origem = OrigemEntrada::manual,
                        .placa = placa(QString::fromLatin1(p)),
                        .tipo = TipoVeiculo::carro,
                        .vagaId = vaga.id}));
    }
    Movimentacao sair(const Movimentacao& m, Instante quando, qint64 valor,
                      const Usuario* autor = nullptr) {
        return esperar(movimentacoes.registrarSaida((autor ? *autor : dono).id, m.id, quando,
                                                    std::nullopt, valor));
    }
    // The access-log rows as "acao recurso usuario".
    QStringList acessos() {
        return sql([](Sqlite& db) {
            QStringList linhas;
            for (const LogAcesso& l : selecionar<LogAcesso>(db, QStringLiteral("ORDER BY rowid")))
                linhas << l.acao + u' ' + l.recurso + u' ' + l.usuarioId;
            return linhas;
        });
    }
    void entrarComo(const Usuario& u) { esperar(sessao.iniciar(u, lote)); }

    LogAcessoDao logAcesso{banco};
    AuditoriaDao auditoria{banco};
    EquipeService equipe{usuarios};
    Usuario bia;
    Vaga a1, a2;
};

} // namespace vallora::teste
