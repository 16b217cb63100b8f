#pragma once

// Collecting a lot's whole data as one package, merging a package received
// from another device record by record, and what the merge leaves behind on
// this device: the conflicts kept for the owner and the import history.
//
// Every operation has a synchronous form taking `Sqlite&`, which runs inside
// the caller's job, and an asynchronous one that is a job of its own. The
// merge is one transaction: it commits whole or leaves the file as it was,
// and its tables are announced once, when it commits.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"
#include "domain/enums/enums.h"
#include "domain/models/dados_backup.h"
#include "domain/models/destino_pacote.h"
#include "domain/models/resumo_importacao.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

namespace vallora {

// Consecutive slices of a list of ids, in order, each of at most `tamanho`
// ids (the last one the rest); an empty list gives no slice. Each slice is
// copied out only when the iteration reaches it.
class LotesIds {
public:
    static constexpr qsizetype tamanhoPadrao = 500;

    explicit LotesIds(QStringList ids, qsizetype tamanho = tamanhoPadrao)
        : _ids(std::move(ids))
        , _tamanho(tamanho > 0 ? tamanho : tamanhoPadrao) {}

    class Iterador {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = QStringList;
        using difference_type = std::ptrdiff_t;

        Iterador() = default;
        Iterador(const LotesIds* lotes, qsizetype inicio)
            : _lotes(lotes)
            , _inicio(inicio) {}

        QStringList operator*() const { return _lotes->_ids.mid(_inicio, _lotes->_tamanho); }
        Iterador& operator++() {
            _inicio = std::min(_inicio + _lotes->_tamanho, _lotes->_ids.size());
            return *this;
        }
        friend bool operator==(const Iterador& a, const Iterador& b) {
            return a._inicio == b._inicio;
        }

    private:
        const LotesIds* _lotes = nullptr;
        qsizetype _inicio = 0;
    };

    Iterador begin() const { return Iterador(this, 0); }
    Iterador end() const { return Iterador(this, _ids.size()); }
    qsizetype quantidade() const { return (_ids.size() + _tamanho - 1) / _tamanho; }

private:
    QStringList _ids;
    qsizetype _tamanho;
};

class MesclagemEmCurso;

class BackupDao {
public:
    // Labels of the record kinds in the summary, in merge order, then the
    // audit events (left out of `totalInseridos`).
    static const QStringList& rotulos();
    static QString rotuloEventos() { return QStringLiteral("Eventos de auditoria"); }

    // What one merge gathers while it runs.
    struct Acumulador {
        OrigemImportacao origem = OrigemImportacao::arquivo;
        QList<QPair<QString, qint64>> inseridos;
        qint64 ignorados = 0;
        qint64 conflitosResolvidos = 0;
        QStringList pendentesRevisao;
        qint64 conflitosParaRever = 0;
        // The row numbers of the movements the merge inserted, in order.
        std::vector<qint64> movimentacoesInseridas;
        // The spots of the movements the merge wrote (inserted or
        // replaced), in the order first met, each with the span of the
        // entry times written there: where the duplicate-entry check looks.
        struct Faixa {
            Instante de, ate;
        };
        QStringList vagasEscritas;
        QHash<QString, Faixa> faixasEscritas;

        void inserido(const QString& rotulo);
        void movimentacaoEscrita(const Movimentacao& m);
        ResumoImportacao resumo() const;
    };

    explicit BackupDao(const AppDatabase& banco)
        : _banco(&banco) {}

    // The slices in which id lists are sent to SQL (at most 500 ids each).
    static LotesIds _lotes(QStringList ids) { return LotesIds(std::move(ids)); }

    // ---- inside a job -----------------------------------------------------------

    // Every row of the lot and the whole audit trail. Makes sure the lot has
    // its synchronisation secret first (in a transaction of its own), then
    // reads everything in one read transaction, so that nothing written by
    // another job can come between two lists. Lists are in id order (the
    // audit events by time, then id), so two devices holding the same rows
    // give the same package byte for byte.
    DadosBackup coletar(Sqlite& db, const QString& estacionamentoId) const;

    // A collect of the lot's package into any destination (see
    // destino_pacote.h), list after list in the package's order, the records
    // of each list as they are read: nothing of the package is held.
    using Coleta = ColetaPacote;

    // Makes sure of the lot's secret (in a transaction of its own), then runs
    // `tarefa` inside one read transaction with a collect it may run as often
    // as it needs (each run gives the same records: a hash first, then the
    // text, say). The lists and their order are those of `coletar`.
    void coletar(Sqlite& db, const QString& estacionamentoId,
                 const std::function<void(const Coleta&)>& tarefa) const;

    // The merge (see `mesclar` below); opens its transaction unless the
    // caller's is open.
    ResumoImportacao mesclar(Sqlite& db, const DadosBackup& dados, const QString& autorId,
                             const QString& estacionamentoId, const QString& hash,
                             OrigemImportacao origem = OrigemImportacao::arquivo,
                             bool registrarHistorico = true) const;

    // The same merge fed by `alimentar`, which gives the package's records to
    // the merge in progress kind after kind in the merge's order (see
    // `MesclagemEmCurso`); `estacionamentoIdDoPacote` is the package's lot.
    // The rules, checks, summary and history are those of the whole
    // package's merge; a failure anywhere (also one `alimentar` throws) rolls
    // the whole merge back.
    ResumoImportacao mesclar(Sqlite& db, const QString& estacionamentoIdDoPacote,
                             const std::function<void(MesclagemEmCurso&)>& alimentar,
                             const QString& autorId, const QString& estacionamentoId,
                             const QString& hash, OrigemImportacao origem,
                             bool registrarHistorico) const;
    // Gives a whole package's records to a merge, in the merge's order.
    static void alimentar(const DadosBackup& dados, ReceptorRegistros& mesclagem);

    void resolverConflito(Sqlite& db, const QString& conflitoId, const QString& autorId,
                          bool trocar) const;

    // Whether a merge that opens its own transaction loads the movements
    // and the audit events into a table still empty with that table's
    // secondary indexes built after the rows instead of row by row, and
    // whether any merge inserts the records of a kind whose table was empty
    // without looking each one up first (the same rows, indexes and
    // outcome; on by default, off for the tests that compare both ways).
    void definirCargaEmTabelaVazia(bool ligada) { _cargaEmTabelaVazia = ligada; }

    QList<ConflitoMesclagem> conflitosPendentes(Sqlite& db) const;
    QList<BackupImportacao> historico(Sqlite& db) const;

    // ---- jobs of their own ------------------------------------------------------

    QFuture<DadosBackup> coletar(const QString& estacionamentoId) const;
    // `coletar` with a task, as a job of its own on the database's worker.
    QFuture<void> coletar(QString estacionamentoId,
                          std::function<void(const Coleta&)> tarefa) const;
    // `mesclar` fed by `alimentar`, which runs on the database's worker.
    QFuture<ResumoImportacao> mesclar(QString estacionamentoIdDoPacote,
                                      std::function<void(MesclagemEmCurso&)> alimentar,
                                      QString autorId, QString estacionamentoId, QString hash,
                                      OrigemImportacao origem, bool registrarHistorico) const;

    // Merges a package of this lot record by record: a record the device
    // lacks is inserted, an equal one left alone, of two versions the later
    // `alteradoEm` wins (the replaced fields audited), a tie keeps the local
    // one with a warning; for the lot, users, spots and movements every
    // difference is also kept as a conflict for the owner. Audit events are
    // only added; nothing is deleted. With `registrarHistorico` a package
    // whose hash was imported before is refused (`BackupJaImportadoException`)
    // and the import is recorded with its summary. A package of another lot
    // is refused before anything is read.
    QFuture<ResumoImportacao> mesclar(DadosBackup dados, QString autorId, QString estacionamentoId,
                                      QString hash,
                                      OrigemImportacao origem = OrigemImportacao::arquivo,
                                      bool registrarHistorico = true) const;

    // Decides a pending conflict: `trocar` applies the version set aside
    // (as a new change by `autorId`), otherwise the version in force stays.
    // A conflict already decided is left as it is.
    QFuture<void> resolverConflito(QString conflitoId, QString autorId, bool trocar) const;

    // Pending conflicts, newest first; runs again after every change of
    // `conflitos_mesclagem`.
    Inscricao
    observarConflitosPendentes(QObject* contexto,
                               std::function<void(const QList<ConflitoMesclagem>&)> aoResultado,
                               std::function<void(const QString&)> aoErro = {}) const;

    // Every import, newest first; runs again after every change of
    // `backups_importacao`.
    Inscricao observarHistorico(QObject* contexto,
                                std::function<void(const QList<BackupImportacao>&)> aoResultado,
                                std::function<void(const QString&)> aoErro = {}) const;

private:
    friend class MesclagemEmCurso;
    void _coletarNaTransacao(Sqlite& db, const QString& estacionamentoId,
                             DestinoPacote& destino) const;
    template <RegistroTabela R>
    void _mesclar(Sqlite& db, const R& importado, Acumulador& acumulador, const QString& autorId,
                  bool tabelaVazia) const;
    void _guardarConflito(Sqlite& db, Acumulador& acumulador, const QString& tipo,
                          const QString& entidadeId, const QString& descricao,
                          const Json& alternativa, const Json& atual) const;
    void _verificarHistorico(Sqlite& db, const QString& hash) const;
    void _sinalizarDuplicatas(Sqlite& db, Acumulador& acumulador) const;
    void _sinalizarIdentificadoresRepetidos(Sqlite& db, const QString& estacionamentoId,
                                            Acumulador& acumulador) const;
    void _aplicarAlternativa(Sqlite& db, const ConflitoMesclagem& conflito,
                             const QString& autorId) const;

    const AuditoriaDao& auditoria() const { return _banco->auditoriaDao(); }

    const AppDatabase* _banco;
    bool _cargaEmTabelaVazia = true;
};

// One merge in progress, fed record by record inside its transaction on the
// database's worker: the record kinds one after the other in the merge's
// order (the lot, users, spots, monthly customers, payments, shifts, head
// counts, reservations, vehicles, price tables, price bands, movements), then
// the audit events; a kind given after a later one is refused. The merge
// then runs the checks that follow the records and gives the summary. Memory
// stays bounded by the work: records are merged as they come, and of the
// inserted movements only their row numbers are kept for the
// duplicate-entry check, with the span of entry times per spot.
//
// `BackupDao::mesclar` feeds it from a whole package, or from any source of
// records through its `alimentar` form (a package read from a file as it is
// deciphered, the changes a teammate sent).
class MesclagemEmCurso : public ReceptorRegistros {
public:
    void registro(const Estacionamento& r) override;
    void registro(const Usuario& r) override;
    void registro(const Vaga& r) override;
    void registro(const Mensalista& r) override;
    void registro(const PagamentoMensalidade& r) override;
    void registro(const Turno& r) override;
    void registro(const Contagem& r) override;
    void registro(const ReservaVaga& r) override;
    void registro(const Veiculo& r) override;
    void registro(const TabelaPreco& r) override;
    void registro(const FaixaPreco& r) override;
    void registro(const Movimentacao& r) override;
    void registro(const EventoAuditoria& e) override;

    MesclagemEmCurso(const MesclagemEmCurso&) = delete;
    MesclagemEmCurso& operator=(const MesclagemEmCurso&) = delete;

private:
    friend class BackupDao;
    MesclagemEmCurso(const BackupDao& dao, Sqlite& db, QString autorId, OrigemImportacao origem,
                     bool cargaEmTabelaVazia);
    template <RegistroTabela R> void _registro(const R& r);
    void _adiarIndices(const QString& tabela);
    void _recriarIndices();
    ResumoImportacao _concluir(const QString& estacionamentoId);

    const BackupDao& _dao;
    Sqlite& _db;
    QString _autorId;
    int _especie = -1;         // the kind last given, in merge order (12: events)
    bool _tabelaVazia = false; // its table had no row when its first record came
    BackupDao::Acumulador _acumulador;
    // A table empty when its first record comes has its secondary indexes
    // dropped and built again, whole, before the checks that follow the
    // records (see `BackupDao::definirCargaEmTabelaVazia`).
    bool _cargaEmTabelaVazia;
    bool _movimentacoesVistas = false, _eventosVistos = false;
    QStringList _indicesAdiados; // their CREATE texts, in the file's order
};

} // namespace vallora
