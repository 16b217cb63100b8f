// The merge of a received data package into this device's database.

#include "database/daos/backup_dao.h"
#include "database/daos/dao_comum.h"
#include "database/escrita.h"
#include "database/leitura.h"
#include "domain/exceptions/regra_negocio_exception.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace vallora {

namespace {

using std::chrono::seconds;

// The helper threads that sort an index's keys as it is built.
constexpr int ajudantesDaOrdenacao = 4;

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

// A merge writes all over the movements' and the events' B-trees: for its
// length the connection's page cache may grow to 64 MiB (from SQLite's
// 2 MiB), so that a large merge keeps its pages instead of spilling them to
// the log and reading them back; the size before is put back after.
class CacheDaMesclagem {
public:
    explicit CacheDaMesclagem(Sqlite& db)
        : _db(db) {
        _db.percorrer(QStringLiteral("PRAGMA cache_size"), {},
                      [&](const Cursor& c) { _antes = c.inteiro(0); });
        if (_antes > -tamanhoKiB && _antes < tamanhoKiB / 4)
            _db.executar(QStringLiteral("PRAGMA cache_size = %1").arg(-tamanhoKiB));
        else
            _antes.reset();
    }
    ~CacheDaMesclagem() {
        if (_antes) {
            try {
                _db.executar(QStringLiteral("PRAGMA cache_size = %1").arg(*_antes));
            } catch (...) {
            }
        }
    }
    CacheDaMesclagem(const CacheDaMesclagem&) = delete;
    CacheDaMesclagem& operator=(const CacheDaMesclagem&) = delete;

private:
    static constexpr qint64 tamanhoKiB = 64 * 1024;
    Sqlite& _db;
    std::optional<qint64> _antes;
};

bool tabelaSemLinhas(Sqlite& db, const QString& tabela) {
    bool vazia = true;
    db.percorrer(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(entreAspas(tabela)), {},
                 [&](const Cursor&) { vazia = false; });
    return vazia;
}

QString textoDoPragma(Sqlite& db, const QString& sql) {
    QString r;
    db.percorrer(sql, {}, [&](const Cursor& c) { r = c.texto(0); });
    return r;
}

// Into a file that holds no movement yet (a new device set up from a backup
// or from its first exchange), the WAL would write every page of the load
// twice: into the log at the commit, then into the file at the checkpoint
// that follows it. With the rollback journal the pages the file did not
// have are written once, into the file, and only the pages it had are
// copied to the journal first; the commit is as atomic (a crash leaves a
// journal that the next opening rolls back, before anything is read). The
// WAL is back once the merge is over, committed or not. A file that another
// connection holds cannot leave the WAL: it is then loaded through it.
class CargaSemWal {
public:
    CargaSemWal(Sqlite& db, bool ligar)
        : _db(db) {
        if (!ligar ||
            textoDoPragma(_db, QStringLiteral("PRAGMA journal_mode")) != QLatin1String("wal"))
            return;
        _ligada = textoDoPragma(_db, QStringLiteral("PRAGMA journal_mode = DELETE")) ==
                  QLatin1String("delete");
    }
    ~CargaSemWal() {
        if (!_ligada)
            return;
        try {
            textoDoPragma(_db, QStringLiteral("PRAGMA journal_mode = WAL"));
        } catch (...) {
            // The file keeps the rollback journal until its next opening,
            // which sets the WAL again.
        }
    }
    CargaSemWal(const CargaSemWal&) = delete;
    CargaSemWal& operator=(const CargaSemWal&) = delete;

private:
    Sqlite& _db;
    bool _ligada = false;
};

} // namespace

template <RegistroTabela R>
void BackupDao::_mesclar(Sqlite& db, const R& importado, Acumulador& acumulador,
                         const QString& autorId, bool tabelaVazia) const {
    using E = Especie<R>;
    const QString& rotulo = rotulos().at(E::indice);
    // Into a table that had no row when the merge reached its kind, a
    // record is nearly always new: it is inserted straight away, and only
    // one whose id came before in this package (or that the insert's check
    // refuses) is looked up and decided as below.
    const auto inserido = [&] {
        acumulador.inserido(rotulo);
        if constexpr (std::is_same_v<R, Movimentacao>) {
            acumulador.movimentacoesInseridas.push_back(db.ultimoRowid());
            acumulador.movimentacaoEscrita(importado);
        }
    };
    if (tabelaVazia && inserirSeAusente(db, importado)) {
        inserido();
        return;
    }
    const std::optional<R> local = buscarPorId<R>(db, importado.id);
    if (!local) {
        inserir(db, importado);
        inserido();
        return;
    }
    if (*local == importado) {
        ++acumulador.ignorados;
        return;
    }
    // Which version stays in the table: the later change wins; on a tie
    // this device's version stays.
    const bool importadoVence = importado.alteradoEm.depoisDe(local->alteradoEm);
    if (importadoVence) {
        auditoria().registrarDiferencas(db, *local, autorId, importado, E::entidade, importado.id);
        substituir(db, importado);
        // A movement inserted earlier in this merge may have changed spot
        // or entry time.
        if constexpr (std::is_same_v<R, Movimentacao>)
            acumulador.movimentacaoEscrita(importado);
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

void BackupDao::_sinalizarDuplicatas(Sqlite& db, Acumulador& acumulador) const {
    const auto& inseridas = acumulador.movimentacoesInseridas; // row numbers, in insertion order
    if (inseridas.empty())
        return;

    // The place of each inserted movement in the insertion order, by row.
    std::vector<std::pair<qint64, qsizetype>> ordem;
    ordem.reserve(inseridas.size());
    for (size_t i = 0; i < inseridas.size(); ++i)
        ordem.emplace_back(inseridas[i], qsizetype(i));
    std::sort(ordem.begin(), ordem.end());
    const auto posicaoDe = [&](qint64 rowid) -> qsizetype {
        const auto it =
            std::lower_bound(ordem.begin(), ordem.end(), std::pair(rowid, qsizetype(-1)));
        return it != ordem.end() && it->first == rowid ? it->second : -1;
    };

    // The spots written, each with the span of the entry times written
    // there (kept as the movements were written): every inserted entry and
    // what lies within the window around it are read back.
    const QStringList& vagas = acumulador.vagasEscritas;
    const auto& faixas = acumulador.faixasEscritas;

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

    // Spot by spot, the entries around the inserted ones. For each inserted
    // entry, every other entry of the spot within 600 s with the same plate
    // is a pair, except those with an inserted entry that came earlier (that
    // pair was told with the earlier one): one warning per pair, with the
    // time of the entry it is told with.
    const Duracao janela = seconds(600);
    struct Aviso {
        qsizetype posicao;
        qsizetype pares;
        QString texto;
    };
    std::vector<Aviso> avisos;
    struct Entrada {
        Instante em;
        QString id;
        QString veiculoId;
        qsizetype posicao; // in the insertion order; -1 for one not inserted
    };
    for (const QString& vaga : std::as_const(vagas)) {
        const BackupDao::Acumulador::Faixa f = faixas.value(vaga);
        Parametros p{vaga};
        const QString desde = condicaoInstante(QStringLiteral("\"entrada_informada_em\""),
                                               Comparacao::maiorOuIgual, f.de - janela, p);
        const QString ate = condicaoInstante(QStringLiteral("\"entrada_informada_em\""),
                                             Comparacao::menorOuIgual, f.ate + janela, p);
        std::vector<Entrada> lista;
        db.percorrer(
            QStringLiteral("SELECT \"rowid\", \"id\", \"veiculo_id\", "
                           "\"entrada_informada_em\" FROM \"movimentacoes\" WHERE "
                           "\"vaga_id\" = ? AND %1 AND %2")
                .arg(desde, ate),
            p, [&](const Cursor& c) {
                if (const auto em = detalhe::dataDeUtf8(c, 3))
                    lista.push_back({*em, c.texto(1), c.texto(2), posicaoDe(c.inteiro(0))});
            });
        std::sort(lista.begin(), lista.end(),
                  [](const Entrada& a, const Entrada& b) { return a.em < b.em; });
        for (const Entrada& m : lista) {
            if (m.posicao < 0)
                continue;
            const std::optional<QString> placa = placaDe(m.veiculoId);
            if (!placa)
                continue;
            qsizetype pares = 0;
            auto it =
                std::lower_bound(lista.begin(), lista.end(), m.em - janela,
                                 [](const Entrada& e, const Instante& t) { return e.em < t; });
            for (; it != lista.end() && !(m.em + janela < it->em); ++it) {
                if (it->id == m.id)
                    continue;
                if (it->posicao >= 0 && it->posicao < m.posicao)
                    continue;
                const auto& outra = placaDe(it->veiculoId);
                if (outra && *outra == *placa)
                    ++pares;
            }
            if (pares > 0)
                avisos.push_back({m.posicao, pares,
                                  QStringLiteral("Possível entrada duplicada: ") + *placa +
                                      QStringLiteral(" perto de ") +
                                      m.em.emFusoLocal().toString(QStringLiteral("dd/MM HH:mm")) +
                                      QStringLiteral(". Nada foi apagado; confira no histórico.")});
        }
    }
    std::sort(avisos.begin(), avisos.end(),
              [](const Aviso& a, const Aviso& b) { return a.posicao < b.posicao; });
    for (const Aviso& a : avisos)
        for (qsizetype k = 0; k < a.pares; ++k)
            acumulador.pendentesRevisao << a.texto;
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

// ---- the merge fed record by record -------------------------------------------------

MesclagemEmCurso::MesclagemEmCurso(const BackupDao& dao, Sqlite& db, QString autorId,
                                   OrigemImportacao origem, bool cargaEmTabelaVazia)
    : _dao(dao)
    , _db(db)
    , _autorId(std::move(autorId))
    , _cargaEmTabelaVazia(cargaEmTabelaVazia) {
    _acumulador.origem = origem;
}

template <RegistroTabela R> void MesclagemEmCurso::_registro(const R& r) {
    const int especie = Especie<R>::indice;
    if (especie < _especie)
        throw std::logic_error("mesclagem: registros fora da ordem das espécies");
    if (especie != _especie) {
        _especie = especie;
        _tabelaVazia = _dao._cargaEmTabelaVazia && tabelaSemLinhas(_db, descricaoDe<R>().nomeSql);
    }
    if constexpr (std::is_same_v<R, Movimentacao>) {
        if (!_movimentacoesVistas) {
            _movimentacoesVistas = true;
            _adiarIndices(QStringLiteral("movimentacoes"));
        }
    }
    _dao._mesclar(_db, r, _acumulador, _autorId, _tabelaVazia);
}

// Inserting into a B-tree per secondary index for every row costs several
// times the row itself; an index built over the rows already there sorts
// them once. Only for a table with no row yet, and for its indexes that
// cannot refuse a row (the unique ones stay, to refuse the same row).
// Inside the merge's transaction: a failure takes the indexes back with
// everything else.
void MesclagemEmCurso::_adiarIndices(const QString& tabela) {
    if (!_cargaEmTabelaVazia || !tabelaSemLinhas(_db, tabela))
        return;
    std::vector<std::pair<QString, QString>> indices; // name, CREATE text
    _db.percorrer(QStringLiteral("SELECT \"name\", \"sql\" FROM \"sqlite_schema\" WHERE \"type\" = "
                                 "'index' AND \"tbl_name\" = ? AND \"sql\" IS NOT NULL ORDER BY "
                                 "\"rowid\""),
                  {tabela}, [&](const Cursor& c) {
                      const QString sql = c.texto(1);
                      if (sql.startsWith(QStringLiteral("CREATE INDEX "), Qt::CaseInsensitive))
                          indices.emplace_back(c.texto(0), sql);
                  });
    for (const auto& [nome, sql] : indices) {
        _db.executar(QStringLiteral("DROP INDEX %1").arg(entreAspas(nome)));
        _indicesAdiados << sql;
    }
}

// The indexes dropped for the load, built again in their order in the file
// (the order in which SQLite weighs indexes that look alike). Each build
// sorts its table's keys with helper threads, the connection's own setting
// put back after.
void MesclagemEmCurso::_recriarIndices() {
    if (_indicesAdiados.isEmpty())
        return;
    const QString antes = textoDoPragma(_db, QStringLiteral("PRAGMA threads"));
    textoDoPragma(_db, QStringLiteral("PRAGMA threads = %1").arg(ajudantesDaOrdenacao));
    const auto devolver = qScopeGuard([&] {
        try {
            textoDoPragma(_db, QStringLiteral("PRAGMA threads = %1").arg(antes.toInt()));
        } catch (...) {
        }
    });
    for (const QString& sql : std::as_const(_indicesAdiados))
        _db.executar(sql);
    _indicesAdiados.clear();
}

void MesclagemEmCurso::registro(const Estacionamento& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const Usuario& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const Vaga& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const Mensalista& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const PagamentoMensalidade& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const Turno& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const Contagem& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const ReservaVaga& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const Veiculo& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const TabelaPreco& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const FaixaPreco& r) {
    _registro(r);
}
void MesclagemEmCurso::registro(const Movimentacao& r) {
    _registro(r);
}

// An event already in the table (merged before, or earlier in this merge)
// is left alone, any other inserted in the package's order: the insert
// itself finds the id in the table's key, so an event listed twice is
// inserted once. One that fails the insert's check is refused as `inserir`
// refuses it, unless the table has it.
void MesclagemEmCurso::registro(const EventoAuditoria& e) {
    _especie = int(BackupDao::rotulos().size());
    if (!_eventosVistos) {
        _eventosVistos = true;
        _adiarIndices(QStringLiteral("eventos_auditoria"));
    }
    if (inserirSeAusente(_db, e)) {
        _acumulador.inserido(BackupDao::rotuloEventos());
        return;
    }
    if (!buscarPorId<EventoAuditoria>(_db, e.id))
        inserir(_db, e);
}

ResumoImportacao MesclagemEmCurso::_concluir(const QString& estacionamentoId) {
    _recriarIndices();
    _dao._sinalizarDuplicatas(_db, _acumulador);
    _dao._sinalizarIdentificadoresRepetidos(_db, estacionamentoId, _acumulador);
    return _acumulador.resumo();
}

ResumoImportacao BackupDao::mesclar(Sqlite& db, const QString& estacionamentoIdDoPacote,
                                    const std::function<void(MesclagemEmCurso&)>& alimentar,
                                    const QString& autorId, const QString& estacionamentoId,
                                    const QString& hash, OrigemImportacao origem,
                                    bool registrarHistorico) const {
    if (estacionamentoIdDoPacote != estacionamentoId)
        throw RegraNegocioException(
            QStringLiteral("Este backup é de outro estacionamento e não pode ser importado aqui."));

    // The indexes are built after the load only in a transaction of the
    // merge's own, which nothing else can commit half done.
    const bool cargaEmTabelaVazia = _cargaEmTabelaVazia && !db.emTransacao();
    const CacheDaMesclagem cache(db);
    const CargaSemWal semWal(db, cargaEmTabelaVazia &&
                                     tabelaSemLinhas(db, QStringLiteral("movimentacoes")));
    return db.transacao([&] {
        if (registrarHistorico)
            _verificarHistorico(db, hash);

        MesclagemEmCurso mesclagem(*this, db, autorId, origem, cargaEmTabelaVazia);
        alimentar(mesclagem);
        ResumoImportacao resumo = mesclagem._concluir(estacionamentoId);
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

void BackupDao::alimentar(const DadosBackup& dados, ReceptorRegistros& mesclagem) {
    // Referenced rows before the rows that refer to them.
    const auto todos = [&](const auto& lista) {
        for (const auto& r : lista)
            mesclagem.registro(r);
    };
    todos(dados.estacionamentos);
    todos(dados.usuarios);
    todos(dados.vagas);
    todos(dados.mensalistas);
    todos(dados.pagamentosMensalidade);
    todos(dados.turnos);
    todos(dados.contagens);
    todos(dados.reservas);
    todos(dados.veiculos);
    todos(dados.tabelasPreco);
    todos(dados.faixasPreco);
    todos(dados.movimentacoes);
    todos(dados.eventosAuditoria);
}

ResumoImportacao BackupDao::mesclar(Sqlite& db, const DadosBackup& dados, const QString& autorId,
                                    const QString& estacionamentoId, const QString& hash,
                                    OrigemImportacao origem, bool registrarHistorico) const {
    return mesclar(
        db, dados.estacionamentoId, [&](MesclagemEmCurso& m) { alimentar(dados, m); }, autorId,
        estacionamentoId, hash, origem, registrarHistorico);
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

QFuture<ResumoImportacao> BackupDao::mesclar(QString estacionamentoIdDoPacote,
                                             std::function<void(MesclagemEmCurso&)> alimentar,
                                             QString autorId, QString estacionamentoId,
                                             QString hash, OrigemImportacao origem,
                                             bool registrarHistorico) const {
    return _banco->executar([self = *this, pacote = std::move(estacionamentoIdDoPacote),
                             alimentar = std::move(alimentar), autorId = std::move(autorId),
                             estacionamentoId = std::move(estacionamentoId), hash = std::move(hash),
                             origem, registrarHistorico](Sqlite& db) {
        return self.mesclar(db, pacote, alimentar, autorId, estacionamentoId, hash, origem,
                            registrarHistorico);
    });
}

} // namespace vallora
