// The merge of a received data package into this device's database.

#include "database/daos/backup_dao.h"
#include "database/daos/dao_comum.h"
#include "database/escrita.h"
#include "domain/exceptions/regra_negocio_exception.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vallora {

namespace {

using std::chrono::seconds;

// What the merge needs to know of each record kind besides its table: the
// label in the summary, the entity its replaced fields are audited under, and
// for the four kinds the owner reviews, the conflict's kind and description.
template <RegistroTabela R> struct Especie;

template <> struct Especie<Estacionamento> {
    static constexpr int indice = 0;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::estacionamento;
    static QString tipo() { return QStringLiteral("estacionamento"); }
    static QString descrever(const Estacionamento& e) { return e.nome; }
};
template <> struct Especie<Usuario> {
    static constexpr int indice = 1;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::usuario;
    static QString tipo() { return QStringLiteral("usuario"); }
    static QString descrever(const Usuario& u) { return u.nome; }
};
template <> struct Especie<Vaga> {
    static constexpr int indice = 2;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::vaga;
    static QString tipo() { return QStringLiteral("vaga"); }
    static QString descrever(const Vaga& v) { return QStringLiteral("Vaga ") + v.identificador; }
};
template <> struct Especie<Mensalista> {
    static constexpr int indice = 3;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::mensalista;
};
template <> struct Especie<PagamentoMensalidade> {
    static constexpr int indice = 4;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::mensalista;
};
template <> struct Especie<Turno> {
    static constexpr int indice = 5;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::turno;
};
template <> struct Especie<Contagem> {
    static constexpr int indice = 6;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::contagem;
};
template <> struct Especie<ReservaVaga> {
    static constexpr int indice = 7;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::reserva;
};
template <> struct Especie<Veiculo> {
    static constexpr int indice = 8;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::veiculo;
};
template <> struct Especie<TabelaPreco> {
    static constexpr int indice = 9;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::tabelaPreco;
};
template <> struct Especie<FaixaPreco> {
    static constexpr int indice = 10;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::tabelaPreco;
};
template <> struct Especie<Movimentacao> {
    static constexpr int indice = 11;
    static constexpr EntidadeAuditada entidade = EntidadeAuditada::movimentacao;
    static QString tipo() { return QStringLiteral("movimentacao"); }
    static QString descrever(const Movimentacao& m) {
        return QStringLiteral("Movimentação de ") +
               m.entradaInformadaEm.emFusoLocal().toString(QStringLiteral("dd/MM HH:mm"));
    }
};

template <RegistroTabela R> constexpr bool temConflito() {
    return requires {
        Especie<R>::tipo();
    };
}

QString textoJson(const Json& j) {
    return QString::fromStdString(j.dump());
}

QString marcas(qsizetype n) {
    QString s;
    s.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            s += QStringLiteral(", ");
        s += u'?';
    }
    return s;
}

} // namespace

template <RegistroTabela R>
void BackupDao::_mesclar(Sqlite& db, const QList<R>& importados, Acumulador& acumulador,
                         const QString& autorId) const {
    using E = Especie<R>;
    const QString& rotulo = rotulos().at(E::indice);
    for (const R& importado : importados) {
        const std::optional<R> local = buscarPorId<R>(db, importado.id);
        if (!local) {
            inserir(db, importado);
            acumulador.inserido(rotulo);
            if constexpr (std::is_same_v<R, Movimentacao>)
                acumulador.movimentacoesInseridas.push_back(importado);
            continue;
        }
        if (*local == importado) {
            ++acumulador.ignorados;
            continue;
        }
        // Which version stays in the table: the later change wins; on a tie
        // this device's version stays.
        const bool importadoVence = importado.alteradoEm.depoisDe(local->alteradoEm);
        if (importadoVence) {
            auditoria().registrarDiferencas(db, *local, autorId, importado, E::entidade,
                                            importado.id);
            substituir(db, importado);
            ++acumulador.conflitosResolvidos;
        } else if (importado.alteradoEm.mesmoMomento(local->alteradoEm)) {
            acumulador.pendentesRevisao
                << rotulo +
                       QStringLiteral(": o mesmo registro tem conteúdos diferentes com a mesma "
                                      "data de alteração (") +
                       importado.id.left(8) +
                       QStringLiteral("\u2026). Foi mantida a versão deste aparelho.");
        } else {
            ++acumulador.conflitosResolvidos;
        }
        if constexpr (temConflito<R>()) {
            const R& mantida = importadoVence ? importado : *local;
            const R& posta = importadoVence ? *local : importado;
            _guardarConflito(db, acumulador, E::tipo(), importado.id, E::descrever(mantida),
                             posta.toJson(true), mantida.toJson(true));
        }
    }
}

void BackupDao::_guardarConflito(Sqlite& db, Acumulador& acumulador, const QString& tipo,
                                 const QString& entidadeId, const QString& descricao,
                                 const Json& alternativa, const Json& atual) const {
    const QString textoAlternativa = textoJson(alternativa);
    // The same version already set aside for this record, pending or decided:
    // nothing new for the owner to review.
    const auto existente =
        db.consultarUm(QStringLiteral("SELECT \"id\" FROM \"conflitos_mesclagem\" WHERE \"tipo\" = "
                                      "? AND \"entidade_id\" = ? AND \"versao_alternativa\" = ? "
                                      "LIMIT 1"),
                       {tipo, entidadeId, textoAlternativa});
    if (existente)
        return;
    inserir(db, ConflitosMesclagemCompanion::insert({
                    .id = novoId(),
                    .tipo = tipo,
                    .entidadeId = entidadeId,
                    .descricao = descricao,
                    .versaoAtual = textoJson(atual),
                    .versaoAlternativa = textoAlternativa,
                    .origem = acumulador.origem,
                    .criadoEm = agoraUtc(),
                }));
    ++acumulador.conflitosParaRever;
}

void BackupDao::_mesclarEventos(Sqlite& db, const QList<EventoAuditoria>& eventos,
                                Acumulador& acumulador) const {
    QStringList ids;
    ids.reserve(eventos.size());
    for (const auto& e : eventos)
        ids << e.id;
    QSet<QString> presentes;
    for (const QStringList& lote : _lotes(ids)) {
        Parametros p;
        p.reserve(static_cast<size_t>(lote.size()));
        for (const QString& id : lote)
            p.emplace_back(id);
        const auto linhas = db.consultar(
            QStringLiteral("SELECT \"id\" FROM \"eventos_auditoria\" WHERE \"id\" IN (%1)")
                .arg(marcas(lote.size())),
            p);
        for (const auto& l : linhas)
            presentes.insert(*l.texto(QStringLiteral("id")));
    }
    for (const auto& e : eventos) {
        if (presentes.contains(e.id))
            continue;
        inserir(db, e);
        // A package that lists the same event twice inserts it once.
        presentes.insert(e.id);
        acumulador.inserido(rotuloEventos());
    }
}

void BackupDao::_sinalizarDuplicatas(Sqlite& db, Acumulador& acumulador) const {
    const auto& inseridas = acumulador.movimentacoesInseridas;
    if (inseridas.empty())
        return;

    // The entries of every spot an inserted movement uses, sorted by informed
    // entry time, read once per spot rather than once per movement.
    struct Entrada {
        Instante em;
        QString id;
        QString veiculoId;
    };
    // Per spot, the span of the inserted entries widened by the window: only
    // the spot's movements in that span can pair with them.
    const Duracao janela = seconds(600);
    struct Faixa {
        Instante de, ate;
    };
    QStringList vagas;
    QHash<QString, Faixa> faixas;
    for (const auto& m : inseridas) {
        auto it = faixas.find(m.vagaId);
        if (it == faixas.end()) {
            vagas << m.vagaId;
            faixas.insert(m.vagaId, {m.entradaInformadaEm, m.entradaInformadaEm});
        } else {
            it->de = std::min(it->de, m.entradaInformadaEm);
            it->ate = std::max(it->ate, m.entradaInformadaEm);
        }
    }
    QHash<QString, std::vector<Entrada>> porVaga;
    for (const QString& vaga : std::as_const(vagas)) {
        const Faixa f = faixas.value(vaga);
        Parametros p{vaga};
        const QString desde = condicaoInstante(QStringLiteral("\"entrada_informada_em\""),
                                               Comparacao::maiorOuIgual, f.de - janela, p);
        const QString ate = condicaoInstante(QStringLiteral("\"entrada_informada_em\""),
                                             Comparacao::menorOuIgual, f.ate + janela, p);
        const auto linhas = db.consultar(
            QStringLiteral("SELECT \"id\", \"veiculo_id\", \"entrada_informada_em\" FROM "
                           "\"movimentacoes\" WHERE \"vaga_id\" = ? AND %1 AND %2")
                .arg(desde, ate),
            p);
        auto& lista = porVaga[vaga];
        for (const auto& l : linhas) {
            const auto em =
                dataDeTexto(l.texto(QStringLiteral("entrada_informada_em")).value_or(QString()));
            if (!em)
                continue;
            lista.push_back(
                {*em, *l.texto(QStringLiteral("id")), *l.texto(QStringLiteral("veiculo_id"))});
        }
    }
    for (auto& lista : porVaga)
        std::sort(lista.begin(), lista.end(),
                  [](const Entrada& a, const Entrada& b) { return a.em < b.em; });

    QHash<QString, std::optional<QString>> placas;
    auto placaDe = [&](const QString& veiculoId) -> const std::optional<QString>& {
        auto it = placas.find(veiculoId);
        if (it == placas.end()) {
            std::optional<QString> placa;
            if (auto v = buscarPorId<Veiculo>(db, veiculoId))
                placa = v->placa;
            it = placas.insert(veiculoId, placa);
        }
        return *it;
    };

    QSet<QString> pares;
    for (const auto& m : inseridas) {
        const std::optional<QString> placa = placaDe(m.veiculoId);
        if (!placa)
            continue;
        const auto& lista = porVaga[m.vagaId];
        const Instante de = m.entradaInformadaEm - janela;
        const Instante ate = m.entradaInformadaEm + janela;
        auto it = std::lower_bound(lista.begin(), lista.end(), de,
                                   [](const Entrada& e, const Instante& t) { return e.em < t; });
        for (; it != lista.end() && !(ate < it->em); ++it) {
            if (it->id == m.id)
                continue;
            const auto& outra = placaDe(it->veiculoId);
            if (!outra || *outra != *placa)
                continue;
            const QString chave = m.id < it->id ? m.id + u'|' + it->id : it->id + u'|' + m.id;
            if (pares.contains(chave))
                continue;
            pares.insert(chave);
            acumulador.pendentesRevisao
                << QStringLiteral("Possível entrada duplicada: ") + *placa +
                       QStringLiteral(" perto de ") +
                       m.entradaInformadaEm.emFusoLocal().toString(QStringLiteral("dd/MM HH:mm")) +
                       QStringLiteral(". Nada foi apagado; confira no histórico.");
        }
    }
}

void BackupDao::_sinalizarIdentificadoresRepetidos(Sqlite& db, const QString& estacionamentoId,
                                                   Acumulador& acumulador) const {
    const auto linhas = db.consultar(
        QStringLiteral("SELECT \"identificador\" FROM \"vagas\" WHERE \"estacionamento_id\" = ? "
                       "AND \"removida\" = 0"),
        {estacionamentoId});
    QHash<QString, int> contagem;
    for (const auto& l : linhas)
        ++contagem[l.texto(QStringLiteral("identificador")).value_or(QString())];
    QStringList repetidos;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > 1)
            repetidos << it.key();
    if (repetidos.isEmpty())
        return;
    std::sort(repetidos.begin(), repetidos.end(), [](const QString& a, const QString& b) {
        return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
    });
    acumulador.pendentesRevisao << QStringLiteral("Vagas com o mesmo nome: ") +
                                       repetidos.join(QStringLiteral(", ")) +
                                       QStringLiteral(". Renomeie ou exclua na planta.");
}

void BackupDao::_verificarHistorico(Sqlite& db, const QString& hash) const {
    const auto anteriores = selecionar<BackupImportacao>(
        db, QStringLiteral("WHERE \"hash_arquivo\" = ? LIMIT 1"), {hash});
    if (anteriores.empty())
        return;
    throw BackupJaImportadoException(
        QStringLiteral("Este backup já foi importado em ") +
        anteriores.front().importadoEm.emFusoLocal().toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
        u'.');
}

ResumoImportacao BackupDao::mesclar(Sqlite& db, const DadosBackup& dados, const QString& autorId,
                                    const QString& estacionamentoId, const QString& hash,
                                    OrigemImportacao origem, bool registrarHistorico) const {
    if (dados.estacionamentoId != estacionamentoId)
        throw RegraNegocioException(
            QStringLiteral("Este backup é de outro estacionamento e não pode ser importado aqui."));

    return db.transacao([&] {
        if (registrarHistorico)
            _verificarHistorico(db, hash);

        Acumulador acumulador;
        acumulador.origem = origem;
        // Referenced rows before the rows that refer to them.
        _mesclar(db, dados.estacionamentos, acumulador, autorId);
        _mesclar(db, dados.usuarios, acumulador, autorId);
        _mesclar(db, dados.vagas, acumulador, autorId);
        _mesclar(db, dados.mensalistas, acumulador, autorId);
        _mesclar(db, dados.pagamentosMensalidade, acumulador, autorId);
        _mesclar(db, dados.turnos, acumulador, autorId);
        _mesclar(db, dados.contagens, acumulador, autorId);
        _mesclar(db, dados.reservas, acumulador, autorId);
        _mesclar(db, dados.veiculos, acumulador, autorId);
        _mesclar(db, dados.tabelasPreco, acumulador, autorId);
        _mesclar(db, dados.faixasPreco, acumulador, autorId);
        _mesclar(db, dados.movimentacoes, acumulador, autorId);
        _mesclarEventos(db, dados.eventosAuditoria, acumulador);
        _sinalizarDuplicatas(db, acumulador);
        _sinalizarIdentificadoresRepetidos(db, estacionamentoId, acumulador);

        ResumoImportacao resumo = acumulador.resumo();
        if (registrarHistorico) {
            inserir(db, BackupsImportacaoCompanion::insert({
                            .id = novoId(),
                            .hashArquivo = hash,
                            .origem = origem,
                            .importadoEm = agoraUtc(),
                            .resumo = resumo.toJsonTexto(),
                            .autorId = autorId,
                        }));
            auditoria().registrar(db, autorId, QStringLiteral("importacao"),
                                  EntidadeAuditada::backup, hash,
                                  rotulo(origem) + QStringLiteral(": %1 novos, %2 iguais, %3 "
                                                                  "conflitos")
                                                       .arg(resumo.totalInseridos())
                                                       .arg(resumo.ignorados)
                                                       .arg(resumo.conflitosResolvidos));
        }
        return resumo;
    });
}

QFuture<ResumoImportacao> BackupDao::mesclar(DadosBackup dados, QString autorId,
                                             QString estacionamentoId, QString hash,
                                             OrigemImportacao origem,
                                             bool registrarHistorico) const {
    // A job without a transaction of its own: the lot check comes before the
    // merge opens its transaction.
    return _banco->executar([self = *this, dados = std::move(dados), autorId = std::move(autorId),
                             estacionamentoId = std::move(estacionamentoId), hash = std::move(hash),
                             origem, registrarHistorico](Sqlite& db) {
        return self.mesclar(db, dados, autorId, estacionamentoId, hash, origem, registrarHistorico);
    });
}

} // namespace vallora
