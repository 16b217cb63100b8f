/*
 * Converts the whole data package to and from one JSON object: the parking lot id plus one array
 * per record type. Writing and reading go through the two list templates, which leave each
 * record's fields to its own toJson and fromJson. The key strings are repeated in both directions,
 * so a key changed on one side only would make its list read back as empty.
 */
#include "domain/models/dados_backup.h"

namespace vallora {

namespace {

template <typename R> Json lista(const QList<R>& registros) {
    Json a = Json::array();
    for (const auto& r : registros)
        a.push_back(r.toJson(true));
    return a;
}

// A missing or null key gives an empty list, so packages lacking a list still load. Any other
// non-array value, or an element that is not an object, throws and abandons the whole read rather
// than skipping the item.
template <typename R>
QList<R> lerLista(const Json& pacote, const char* chave, const Json& padroes = Json::object()) {
    QList<R> registros;
    const auto it = pacote.find(chave);
    if (it == pacote.end() || it->is_null())
        return registros;
    if (!it->is_array())
        throw ErroLeitura(QStringLiteral("Pacote de dados: \"%1\" não é uma lista")
                              .arg(QString::fromLatin1(chave)));
    registros.reserve(qsizetype(it->size()));
    for (const Json& elemento : *it) {
        if (!elemento.is_object())
            throw ErroLeitura(QStringLiteral("Pacote de dados: item de \"%1\" não é um objeto")
                                  .arg(QString::fromLatin1(chave)));
        if (padroes.empty()) {
            registros.push_back(R::fromJson(elemento));
        } else {
            // Defaults go in first and the element's own keys overwrite them, so only absent keys
            // are filled; an explicit null still replaces the default. A spot with just
            // "categoria": "pcd" keeps pcd and gains "avulsa": false.
            Json completo = padroes;
            for (const auto& [k, v] : elemento.items())
                completo[k] = v;
            registros.push_back(R::fromJson(completo));
        }
    }
    return registros;
}

} // namespace

Json DadosBackup::toJson() const {
    Json j = Json::object();
    j["estacionamentoId"] = estacionamentoId.toStdString();
    j["estacionamentos"] = lista(estacionamentos);
    j["usuarios"] = lista(usuarios);
    j["vagas"] = lista(vagas);
    j["veiculos"] = lista(veiculos);
    j["tabelasPreco"] = lista(tabelasPreco);
    j["faixasPreco"] = lista(faixasPreco);
    j["movimentacoes"] = lista(movimentacoes);
    j["eventosAuditoria"] = lista(eventosAuditoria);
    j["mensalistas"] = lista(mensalistas);
    j["pagamentosMensalidade"] = lista(pagamentosMensalidade);
    j["turnos"] = lista(turnos);
    j["contagens"] = lista(contagens);
    j["reservas"] = lista(reservas);
    return j;
}

DadosBackup DadosBackup::fromJson(const Json& j) {
    if (!j.is_object())
        throw ErroLeitura(QStringLiteral("Pacote de dados: objeto JSON esperado"));
    const auto id = j.find("estacionamentoId");
    // The id is the one mandatory key; the type check also guarantees that the string reference
    // taken below is valid.
    if (id == j.end() || !id->is_string())
        throw ErroLeitura(QStringLiteral("Pacote de dados: \"estacionamentoId\" ausente"));
    DadosBackup d;
    d.estacionamentoId = QString::fromStdString(id->get_ref<const std::string&>());
    d.estacionamentos = lerLista<Estacionamento>(j, "estacionamentos");
    // A user without "ativo" is read as active.
    d.usuarios = lerLista<Usuario>(j, "usuarios", Json{{"ativo", true}});
    d.vagas = lerLista<Vaga>(j, "vagas", Json{{"categoria", "comum"}, {"avulsa", false}});
    d.veiculos = lerLista<Veiculo>(j, "veiculos");
    d.tabelasPreco = lerLista<TabelaPreco>(j, "tabelasPreco");
    d.faixasPreco = lerLista<FaixaPreco>(j, "faixasPreco");
    d.movimentacoes = lerLista<Movimentacao>(j, "movimentacoes");
    d.eventosAuditoria = lerLista<EventoAuditoria>(j, "eventosAuditoria");
    d.mensalistas = lerLista<Mensalista>(j, "mensalistas");
    d.pagamentosMensalidade = lerLista<PagamentoMensalidade>(j, "pagamentosMensalidade");
    d.turnos = lerLista<Turno>(j, "turnos");
    d.contagens = lerLista<Contagem>(j, "contagens");
    d.reservas = lerLista<ReservaVaga>(j, "reservas");
    return d;
}

} // namespace vallora
