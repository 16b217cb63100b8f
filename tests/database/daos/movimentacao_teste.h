/*
 * Prepares a lot for each test and wraps the DAO calls that the movement suites repeat. SetUp
 * fills the ids and spots which entrada, entrar and sair then use, so a derived fixture that
 * overrides it must call it first.
 */
#pragma once

// A lot with its owner, two spots (A3 and B1) and a movement object, for the
// movement suites.

#include "dao_teste.h"
#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/daos/vaga_dao.h"

namespace vallora::teste {

class MovimentacaoTeste : public BancoTeste {
public:
    void SetUp() override {
        const auto r = esperar(EstacionamentoDao(banco).criarComDono("", "Ana", "Pátio"));
        lote = r.estacionamento.id;
        dono = r.dono.id;
        a3 =
            esperar(vagas.criar(dono, lote, {.identificador = "A3", .largura = 60, .altura = 120}));
        b1 =
            esperar(vagas.criar(dono, lote, {.identificador = "B1", .largura = 60, .altura = 120}));
    }

    static ConfiguracaoPreco valorFixo(qint64 valor) {
        ConfiguracaoPreco c;
        c.valorFixo = valor;
        return c;
    }
    // The text must be a valid plate, since the result is dereferenced unchecked.
    static ResultadoPlaca placa(const char* texto) { return *Placa::validar(QString(texto)); }

    // Only builds the entry, for tests that expect a refusal or change a field first.
    NovaEntrada entrada(const char* p, const QString& vagaId,
                        std::optional<Instante> quando = std::nullopt,
                        TipoVeiculo tipo = TipoVeiculo::carro) const {
        return NovaEntrada{.autorId = dono,
                           .entradaInformadaEm = quando.value_or(relogio.agora()),
                           .estacionamentoId = lote,
                           .origem = OrigemEntrada::manual,
                           .placa = placa(p),
                           .tipo = tipo,
                           .vagaId = vagaId};
    }
    Movimentacao entrar(const char* p, const QString& vagaId,
                        std::optional<Instante> quando = std::nullopt) {
        // Waiting rethrows a failure, so use this only where the entry should succeed.
        return esperar(dao.registrarEntrada(entrada(p, vagaId, quando)));
    }
    Movimentacao sair(const Movimentacao& m, qint64 valor = 1250,
                      std::optional<Instante> quando = std::nullopt) {
        // Without a price table id the exit keeps the one from the entry.
        return esperar(
            dao.registrarSaida(dono, m.id, quando.value_or(relogio.agora()), std::nullopt, valor));
    }
    // Blocks or removes a spot straight in the table.
    void marcar(const QString& vagaId, const char* coluna) {
        sql([=](Sqlite& db) {
            // A column name cannot be a bound parameter, so it is pasted into the text; the id is
            // bound.
            db.executar(QStringLiteral("UPDATE vagas SET %1 = 1 WHERE id = ?")
                            .arg(QString::fromLatin1(coluna)),
                        {vagaId});
        });
    }

    Relogio relogio;
    MovimentacaoDao dao{banco};
    VagaDao vagas{banco};
    TabelaPrecoDao precos{banco};
    QString lote, dono;
    // Copies from creation time: marcar changes the table, not these.
    Vaga a3, b1;
};

} // namespace vallora::teste
