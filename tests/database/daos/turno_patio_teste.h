#pragma once

// A small yard for the suites of shifts, counts, reservations and monthly
// customers: two lots ("e1", "e2"), their users, spots and one vehicle, and
// movements written directly with the times and authors a test needs.

#include "dao_teste.h"

namespace vallora::teste::patio {

inline Estacionamento lote(const QString& id, const QString& nome) {
    return Estacionamento{
        .id = id, .criadoEm = T0, .alteradoEm = T0, .autorId = "u1", .nome = nome};
}

inline Usuario usuario(const QString& id, const QString& nome, const QString& loteId,
                       PapelUsuario papel = PapelUsuario::funcionario) {
    return Usuario{.id = id,
                   .criadoEm = T0,
                   .alteradoEm = T0,
                   .autorId = "u1",
                   .nome = nome,
                   .papel = papel,
                   .estacionamentoId = loteId,
                   .ativo = true};
}

inline Vaga vaga(const QString& id, const QString& loteId, const QString& identificador,
                 bool removida = false, bool bloqueada = false, bool avulsa = false) {
    return Vaga{.id = id,
                .criadoEm = T0,
                .alteradoEm = T0,
                .autorId = "u1",
                .estacionamentoId = loteId,
                .identificador = identificador,
                .tipo = TipoVeiculo::carro,
                .x = 0,
                .y = 0,
                .largura = 60,
                .altura = 120,
                .bloqueada = bloqueada,
                .removida = removida,
                .avulsa = avulsa};
}

// e1 "Pátio Central" (owner u1 "Ana", employees u2 "Bruno" and u3 "Caio",
// spots g1 "A1", g2 "A2", g3 "A3", removed g9 "Z9", blocked gb "B1" and the
// walk-in spot gav), e2 "Pátio Norte" (owner u4 "Duda", spot h1 "A1"), and
// the vehicle v1.
inline void semear(Sqlite& db) {
    inserir(db, lote("e1", "Pátio Central"));
    inserir(db, lote("e2", "Pátio Norte"));
    inserir(db, usuario("u1", "Ana", "e1", PapelUsuario::dono));
    inserir(db, usuario("u2", "Bruno", "e1"));
    inserir(db, usuario("u3", "Caio", "e1"));
    inserir(db, usuario("u4", "Duda", "e2", PapelUsuario::dono));
    inserir(db, vaga("g1", "e1", "A1"));
    inserir(db, vaga("g2", "e1", "A2"));
    inserir(db, vaga("g3", "e1", "A3"));
    inserir(db, vaga("g9", "e1", "Z9", true));
    inserir(db, vaga("gb", "e1", "B1", false, true));
    inserir(db, vaga("gav", "e1", "AVULSO", false, false, true));
    inserir(db, vaga("h1", "e2", "A1"));
    inserir(db, Veiculo{.id = "v1",
                        .criadoEm = T0,
                        .alteradoEm = T0,
                        .autorId = "u1",
                        .placa = "ABC1234",
                        .tipo = TipoVeiculo::carro,
                        .formatoPlaca = FormatoPlaca::antigo});
}

// A movement entered by `autorEntrada` at `entrada` (registered and informed)
// and, when `saida` is given, taken out by `autorSaida` with `valor`.
struct Movimento {
    QString id;
    QString lote = "e1";
    QString vaga = "g1";
    QString autorEntrada = "u2";
    Instante entrada = T0;
    std::optional<QString> autorSaida{};
    std::optional<Instante> saida{};
    std::optional<qint64> valor{};
};

inline void inserirMovimento(Sqlite& db, const Movimento& m) {
    inserir(db, Movimentacao{.id = m.id,
                             .criadoEm = m.entrada,
                             .alteradoEm = m.saida ? *m.saida : m.entrada,
                             .autorId = m.autorSaida ? *m.autorSaida : m.autorEntrada,
                             .estacionamentoId = m.lote,
                             .vagaId = m.vaga,
                             .veiculoId = "v1",
                             .entradaInformadaEm = m.entrada,
                             .entradaRegistradaEm = m.entrada,
                             .saidaInformadaEm = m.saida,
                             .saidaRegistradaEm = m.saida,
                             .valorCobrado = m.valor,
                             .origemEntrada = OrigemEntrada::manual,
                             .autorEntradaId = m.autorEntrada,
                             .autorSaidaId = m.autorSaida});
}

} // namespace vallora::teste::patio
