#pragma once

// Vehicles put in the yard of a screen test's lot through the app's own data
// access: a spot of the floor plan per vehicle, and an exit with its amount.

#include "database/daos/estacionamento_dao.h"
#include "database/daos/movimentacao_dao.h"
#include "database/daos/vaga_dao.h"
#include "domain/placa/placa.h"
#include "shared/injector/injector.h"
#include "support/harness_tela.h"

namespace vallora::teste {

inline Movimentacao entrarNaVaga(HarnessTela& tela, const Usuario& autor, const QString& lote,
                                 const QString& vaga, const QString& placa, Instante quando) {
    const Vaga v = tela.valorDe(tela.injector().vagas().criar(
        autor.id, lote,
        {.identificador = vaga,
         .tipo = TipoVeiculo::carro,
         .x = 100,
         .y = 100,
         .largura = largura(TipoVeiculo::carro),
         .altura = altura(TipoVeiculo::carro)}));
    return tela.valorDe(tela.injector().movimentacoes().registrarEntrada(
        NovaEntrada{.autorId = autor.id,
                    .entradaInformadaEm = quando,
                    .estacionamentoId = lote,
                    .placa = *Placa::validar(placa),
                    .vagaId = v.id}));
}

inline void sair(HarnessTela& tela, const Usuario& autor, const Movimentacao& m, qint64 valor) {
    tela.valorDe(tela.injector().movimentacoes().registrarSaida(autor.id, m.id, tela.agora(),
                                                                std::nullopt, valor));
}

} // namespace vallora::teste
