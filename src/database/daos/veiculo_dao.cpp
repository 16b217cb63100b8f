/*
 * Finds the vehicle of a plate, or creates it or changes its type, with an audit record for each
 * write. The `Sqlite&` overloads do the work on the caller's connection; the `QFuture` ones wrap
 * them in a job, and the writing one uses `transacao` so that lookup, write and audit record
 * belong to one transaction.
 */
#include "database/daos/veiculo_dao.h"

#include "database/daos/dao_comum.h"

namespace vallora {

std::optional<Veiculo> VeiculoDao::obterPorPlaca(Sqlite& db, const QString& placa) const {
    auto linhas = selecionar<Veiculo>(
        db, QStringLiteral("WHERE \"placa\" = ? ORDER BY \"criado_em\" LIMIT 1"), {placa});
    if (linhas.empty())
        return std::nullopt;
    return std::move(linhas.front());
}

Veiculo VeiculoDao::obterOuCriar(Sqlite& db, const ResultadoPlaca& placa, TipoVeiculo tipo,
                                 const QString& autorId) const {
    // The plate text alone decides the match. An existing row keeps its `formatoPlaca`, whatever
    // format `placa` brings.
    const auto existente = obterPorPlaca(db, placa.texto);
    if (!existente) {
        const Instante agora = agoraUtc();
        const Veiculo novo = inserirRetornando(db, VeiculosCompanion::insert({
                                                       .id = novoId(),
                                                       .criadoEm = agora,
                                                       .alteradoEm = agora,
                                                       .autorId = autorId,
                                                       .placa = placa.texto,
                                                       .tipo = tipo,
                                                       .formatoPlaca = placa.formato,
                                                   }));
        _auditoria.registrarCriacao(db, EntidadeAuditada::veiculo, novo.id, autorId,
                                    rotulo(tipo) + u' ' +
                                        Placa::formatar(placa.texto, placa.formato));
        return novo;
    }
    // Same type: nothing is written, so `alteradoEm` and the audit stay as they were.
    if (existente->tipo == tipo)
        return *existente;
    const Veiculo copia = existente->copyWith(VeiculosCompanion{
        .alteradoEm = agoraUtc(),
        .autorId = autorId,
        .tipo = tipo,
    });
    // The update goes by id and answers false when no row has it; throwing here keeps the audit
    // from recording a change that was not stored.
    if (!substituir(db, copia))
        throw ErroLinhaAusente(Veiculos::descricao().nomeSql, copia.id);
    _auditoria.registrarDiferencas(db, *existente, autorId, copia, EntidadeAuditada::veiculo,
                                   copia.id);
    return copia;
}

QFuture<std::optional<Veiculo>> VeiculoDao::obterPorPlaca(const QString& placa) const {
    // The job holds its own copy of the DAO, so it does not depend on this object still existing
    // when it runs.
    return _banco->executar(
        [self = *this, placa](Sqlite& db) { return self.obterPorPlaca(db, placa); });
}

QFuture<Veiculo> VeiculoDao::obterOuCriar(const ResultadoPlaca& placa, TipoVeiculo tipo,
                                          const QString& autorId) const {
    return _banco->transacao([self = *this, placa, tipo, autorId](Sqlite& db) {
        return self.obterOuCriar(db, placa, tipo, autorId);
    });
}

} // namespace vallora
