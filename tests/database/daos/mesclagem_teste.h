/*
 * Makes fixed records of a parking lot, gathers them into one DadosBackup, writes such a package
 * to a database and hashes its content. The builders are plain functions: times come from P0 or an
 * argument and ids from arguments or literals, so equal arguments give equal records and an equal
 * hash. pacoteCompleto calls them with their defaults, gravar inserts the package's lists one
 * after another, and hashDe reads the same struct through its JSON text. References are repeated
 * literals, so changing a default id in one builder means changing it wherever another names it.
 */
#pragma once

// Records of one small lot for the suites of the data package and the merge:
// one builder per table, each a complete record whose references point at
// the other builders' default ids ("e1", "u1", "g1", "v1", "t1", "c1").

#include "database/daos/backup_dao.h"
#include "database/escrita.h"

#include <QCryptographicHash>

namespace vallora::pacote_teste {

// A constant in UTC instead of a clock reading, so that records and hashes do not vary from run to
// run or with the machine's time zone.
inline const Instante P0 = Instante::utc(QDate(2026, 1, 5), QTime(12, 0));

// em(60) is 13:00 UTC on P0's day; a negative count gives a moment before P0.
inline Instante em(qint64 minutosDepois) {
    return P0 + std::chrono::minutes(minutosDepois);
}

// The lot names u1 as its author while usuario names e1 as its lot, so the two default records
// refer to each other.
inline Estacionamento lote(const QString& id = QStringLiteral("e1")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .nome = QStringLiteral("Pátio Central"),
            .endereco = QStringLiteral("Rua A, 10"),
            .segredoSync = QStringLiteral("c2VncmVkbw==")};
}

// The author stays u1 whatever id is passed: the default user is its own author, and a second user
// counts as created by the first. Hash and salt of the PIN are empty together, which makes this a
// user without a PIN.
inline Usuario usuario(const QString& id = QStringLiteral("u1"),
                       const QString& loteId = QStringLiteral("e1")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .nome = QStringLiteral("Ana"),
            .papel = PapelUsuario::dono,
            .estacionamentoId = loteId,
            .ativo = true,
            .pinHash = std::nullopt,
            .pinSal = std::nullopt};
}

// For a second space in the same lot pass both id and identificador; with only a new id, both
// spaces would be labelled A1.
inline Vaga vaga(const QString& id = QStringLiteral("g1"),
                 const QString& identificador = QStringLiteral("A1"),
                 const QString& loteId = QStringLiteral("e1")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .estacionamentoId = loteId,
            .identificador = identificador,
            .tipo = TipoVeiculo::carro,
            .x = 10,
            .y = 20,
            .largura = 60,
            .altura = 120,
            .rotacao = 0,
            .bloqueada = false,
            .categoria = CategoriaVaga::comum,
            .removida = false,
            .avulsa = false};
}

// A vehicle carries no lot id. The format does not follow the plate: passing an old-style plate
// such as ABC1234 still gives mercosul, so set formatoPlaca on the result when it matters.
inline Veiculo veiculo(const QString& id = QStringLiteral("v1"),
                       const QString& placa = QStringLiteral("ABC1D23")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .placa = placa,
            .tipo = TipoVeiculo::carro,
            .formatoPlaca = FormatoPlaca::mercosul};
}

// In force from P0, the very moment at which the default movement enters.
inline TabelaPreco tabelaPreco(const QString& id = QStringLiteral("t1"),
                               const QString& loteId = QStringLiteral("e1")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .estacionamentoId = loteId,
            .versao = 1,
            .toleranciaMinutos = 10,
            .vigenteDesde = P0};
}

// One closed band: minutes 0 to 60 for 1000 cents, that is R$ 10,00, with no repeating interval.
inline FaixaPreco faixaPreco(const QString& id = QStringLiteral("f1"),
                             const QString& tabelaId = QStringLiteral("t1")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .tabelaPrecoId = tabelaId,
            .ordem = 0,
            .tipo = TipoFaixaPreco::faixa,
            .minutoInicial = 0,
            .minutoFinal = 60,
            .intervaloMinutos = std::nullopt,
            .valor = 1000};
}

// The one argument entrada fills four fields: creation, last change, informed entry and recorded
// entry. All exit fields and the amount are empty, so the movement is open; a closed one needs
// them set on the result. The price table is t1 for any lot.
inline Movimentacao movimentacao(const QString& id = QStringLiteral("m1"),
                                 const QString& vagaId = QStringLiteral("g1"),
                                 const QString& veiculoId = QStringLiteral("v1"),
                                 Instante entrada = P0,
                                 const QString& loteId = QStringLiteral("e1")) {
    return {.id = id,
            .criadoEm = entrada,
            .alteradoEm = entrada,
            .autorId = QStringLiteral("u1"),
            .estacionamentoId = loteId,
            .vagaId = vagaId,
            .veiculoId = veiculoId,
            .entradaInformadaEm = entrada,
            .entradaRegistradaEm = entrada,
            .saidaInformadaEm = std::nullopt,
            .saidaRegistradaEm = std::nullopt,
            .valorCobrado = std::nullopt,
            .tabelaPrecoId = QStringLiteral("t1"),
            .origemEntrada = OrigemEntrada::manual,
            .autorEntradaId = QStringLiteral("u1"),
            .autorSaidaId = std::nullopt,
            .cor = std::nullopt};
}

// Pays 25000 cents (R$ 250,00) on day 10 and has no space of their own. The plate differs from the
// default vehicle's, so the default movement is not this customer's.
inline Mensalista mensalista(const QString& id = QStringLiteral("c1"),
                             const QString& loteId = QStringLiteral("e1")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .estacionamentoId = loteId,
            .nome = QStringLiteral("Bruno"),
            .telefone = std::nullopt,
            .placa = QStringLiteral("XYZ9A88"),
            .vagaId = std::nullopt,
            .valorMensal = 25000,
            .diaVencimento = 10,
            .ativo = true};
}

// Settles the default customer's full monthly amount for P0's own month; competencia is text in
// year-month form.
inline PagamentoMensalidade pagamento(const QString& id = QStringLiteral("p1"),
                                      const QString& mensalistaId = QStringLiteral("c1")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .mensalistaId = mensalistaId,
            .competencia = QStringLiteral("2026-01"),
            .valor = 25000,
            .pagoEm = P0,
            .anulado = false};
}

// An open shift: closing time, closer, totals and informed amount are all empty.
inline Turno turno(const QString& id = QStringLiteral("s1"),
                   const QString& loteId = QStringLiteral("e1")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .estacionamentoId = loteId,
            .usuarioId = QStringLiteral("u1"),
            .abertoEm = P0,
            .fechadoEm = std::nullopt,
            .fechadoPorId = std::nullopt,
            .totalEntradas = std::nullopt,
            .totalSaidas = std::nullopt,
            .totalCobrado = std::nullopt,
            .valorInformado = std::nullopt,
            .observacao = std::nullopt};
}

// Counted and expected agree, so there is no difference to report. The 5 is a literal, not the
// number of open movements, of which the complete package has one.
inline Contagem contagem(const QString& id = QStringLiteral("k1"),
                         const QString& loteId = QStringLiteral("e1")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .estacionamentoId = loteId,
            .usuarioId = QStringLiteral("u1"),
            .contadoEm = P0,
            .contados = 5,
            .esperados = 5,
            .observacao = std::nullopt};
}

// Runs from 13:00 to 14:00 UTC on P0's day, in the space g1 that the default movement entered an
// hour earlier.
inline ReservaVaga reserva(const QString& id = QStringLiteral("r1"),
                           const QString& loteId = QStringLiteral("e1")) {
    return {.id = id,
            .criadoEm = P0,
            .alteradoEm = P0,
            .autorId = QStringLiteral("u1"),
            .estacionamentoId = loteId,
            .vagaId = QStringLiteral("g1"),
            .nome = QStringLiteral("Carla"),
            .telefone = std::nullopt,
            .placa = std::nullopt,
            .inicio = em(60),
            .fim = em(120),
            .observacao = std::nullopt,
            .cancelada = false};
}

// The id has no default, so callers choose one for each event. The empty old value and the new
// value A1 describe the creation of the default space.
inline EventoAuditoria evento(const QString& id, Instante ocorridoEm = P0) {
    return {.id = id,
            .entidade = QStringLiteral("vaga"),
            .entidadeId = QStringLiteral("g1"),
            .campo = QStringLiteral("registro"),
            .valorAnterior = std::nullopt,
            .valorNovo = QStringLiteral("A1"),
            .autorId = QStringLiteral("u1"),
            .ocorridoEm = ocorridoEm};
}

// One row of every table of the lot.
inline DadosBackup pacoteCompleto() {
    DadosBackup d;
    // Written separately from the lot's record below; it has to equal the id that lote() gives by
    // default.
    d.estacionamentoId = QStringLiteral("e1");
    d.estacionamentos = {lote()};
    d.usuarios = {usuario()};
    d.vagas = {vaga()};
    d.veiculos = {veiculo()};
    d.tabelasPreco = {tabelaPreco()};
    d.faixasPreco = {faixaPreco()};
    d.movimentacoes = {movimentacao()};
    d.eventosAuditoria = {evento(QStringLiteral("ev1"))};
    d.mensalistas = {mensalista()};
    d.pagamentosMensalidade = {pagamento()};
    d.turnos = {turno()};
    d.contagens = {contagem()};
    d.reservas = {reserva()};
    return d;
}

// Writes every row of a package as it stands (the lot seeded on a device).
inline void gravar(Sqlite& db, const DadosBackup& d) {
    // Generic because each list holds another record type; the matching inserir is picked per type
    // at compile time.
    auto todos = [&](const auto& lista) {
        for (const auto& r : lista)
            inserir(db, r);
    };
    // With the default records each row goes in after the rows it names: payments after customers,
    // bands after price tables, movements after spaces, vehicles and price tables. The exception
    // is the lot, whose author is inserted just after it. Keep this order when adding a table.
    todos(d.estacionamentos);
    todos(d.usuarios);
    todos(d.vagas);
    todos(d.mensalistas);
    todos(d.pagamentosMensalidade);
    todos(d.turnos);
    todos(d.contagens);
    todos(d.reservas);
    todos(d.veiculos);
    todos(d.tabelasPreco);
    todos(d.faixasPreco);
    todos(d.movimentacoes);
    todos(d.eventosAuditoria);
}

// The package's hash as the backup service takes it: SHA-256 of the compact
// JSON text of its content.
inline QString hashDe(const DadosBackup& d) {
    // The 32 digest bytes become 64 lower-case hexadecimal characters, so a comparison with
    // upper-case text would fail.
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(d.toJson().dump()),
                                 QCryptographicHash::Sha256)
            .toHex());
}

} // namespace vallora::pacote_teste
