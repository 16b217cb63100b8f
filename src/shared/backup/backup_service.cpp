#include "shared/backup/backup_service.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/cifra_backup.h"
#include "shared/backup/fila_registros.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/backup/mensagens_backup.h"
#include "shared/backup/nome_arquivo_backup.h"
#include "shared/backup/pacote_dados.h"
#include "shared/cripto/cripto.h"

#include <exception>
#include <memory>
#include <optional>

#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace vallora {

// (Every awaited future below is held in a named local first: g++ 12
// destroys temporaries of a co_await expression twice.)

namespace {

RegraNegocioException falha(const char16_t* mensagem) {
    return RegraNegocioException(QString::fromUtf16(mensagem));
}

BackupPreparado desempacotarAgora(const QByteArray& pacote) {
    const cripto::EstadoDaThreadOpenSsl estado; // runs on a worker
    // Any failure (a bad package, or a record that cannot be read) is the
    // same refusal.
    try {
        DestinoDados destino;
        if (auto verificado = pacote_dados::verificar(pacote, &destino))
            return BackupPreparado{std::move(destino.dados), std::move(verificado->hash)};
        pacote_dados::Aberto aberto = pacote_dados::abrir(pacote);
        return BackupPreparado{DadosBackup::fromJson(aberto.dados), std::move(aberto.hash)};
    } catch (...) {
        throw falha(mensagens_backup::conteudoCorrompido);
    }
}

// A package checked without keeping its records: its hash and lot, or
// nothing when only the whole tree reads it (then it is read whole).
std::optional<pacote_dados::Verificado> verificarAgora(const QByteArray& pacote,
                                                       DestinoPacote* destino) {
    const cripto::EstadoDaThreadOpenSsl estado; // runs on a worker
    try {
        return pacote_dados::verificar(pacote, destino);
    } catch (...) {
        throw falha(mensagens_backup::conteudoCorrompido);
    }
}

// A package's text checked as a stream (its hash, its records and its lot),
// the records going to `destino` when given: nothing when the package reads
// only whole. A text that `ler` finds unsound is refused with `recusa`
// first (a wrong password or a changed body makes any text).
std::optional<pacote_dados::Verificado> verificarTexto(const LeitorPacote& ler,
                                                       const QString& recusa,
                                                       DestinoPacote* destino) {
    const cripto::EstadoDaThreadOpenSsl estado; // runs on a worker
    std::optional<pacote_dados::Verificado> verificado;
    bool corrompido = false;
    const bool inteiro = ler([&](std::istream& texto) {
        try {
            verificado = pacote_dados::verificar(texto, destino);
        } catch (...) {
            corrompido = true;
        }
    });
    if (!inteiro)
        throw RegraNegocioException(recusa);
    if (corrompido)
        throw falha(mensagens_backup::conteudoCorrompido);
    return verificado;
}

// The whole text `ler` gives, for the packages that read only whole.
QByteArray textoInteiro(const LeitorPacote& ler, const QString& recusa) {
    QByteArray texto;
    const bool inteiro = ler([&](std::istream& entrada) {
        char bloco[1 << 16];
        while (entrada.read(bloco, sizeof bloco) || entrada.gcount() > 0)
            texto.append(bloco, static_cast<qsizetype>(entrada.gcount()));
    });
    if (!inteiro)
        throw RegraNegocioException(recusa);
    return texto;
}

} // namespace

BackupService::BackupService(RepositorioBackup& repositorio)
    : _repositorio(repositorio) {}

QFuture<QByteArray> BackupService::empacotar(QString estacionamentoId) const {
    return futuroDeCorrotina<QByteArray>(
        [this, id = std::move(estacionamentoId)]() -> QCoro::Task<QByteArray> {
            // Written as the records are read, inside the collect's
            // transaction: neither the records nor a JSON tree are held.
            auto pacote = std::make_shared<QByteArray>();
            QFuture<void> coleta = _repositorio.coletarFluxo(
                id, [pacote](const ColetaPacote& c) { *pacote = pacote_dados::empacotar(c); });
            co_await coleta;
            co_return std::move(*pacote);
        });
}

QFuture<std::optional<QByteArray>> BackupService::empacotarAlteracoes(QString estacionamentoId,
                                                                     quint64 desde) const {
    return futuroDeCorrotina<std::optional<QByteArray>>(
        [this, id = std::move(estacionamentoId),
         desde]() -> QCoro::Task<std::optional<QByteArray>> {
            QFuture<std::optional<DadosBackup>> coleta = _repositorio.coletarAlteracoes(id, desde);
            std::optional<DadosBackup> dados = co_await coleta;
            if (!dados)
                co_return std::nullopt;
            QFuture<QByteArray> empacotamento = QtConcurrent::run([d = std::move(*dados)]() {
                const cripto::EstadoDaThreadOpenSsl estado;
                return pacote_dados::empacotar(d.toJson());
            });
            QByteArray pacote = co_await empacotamento;
            co_return std::optional<QByteArray>(std::move(pacote));
        });
}

QFuture<BackupPreparado> BackupService::desempacotar(QByteArray pacote) const {
    return QtConcurrent::run([p = std::move(pacote)]() { return desempacotarAgora(p); });
}

QFuture<ResumoImportacao> BackupService::mesclar(BackupPreparado backup, QString autorId,
                                                 QString estacionamentoLocalId,
                                                 OrigemImportacao origem,
                                                 bool registrarHistorico) const {
    return _repositorio.mesclar(std::move(backup.dados), std::move(autorId),
                                std::move(estacionamentoLocalId), std::move(backup.hash), origem,
                                registrarHistorico);
}

// Where a received package comes from, for the one way every package is
// merged: checked whole first (`verificar`: its hash and lot, or nothing
// when only the whole tree reads it), then either streamed to the merge
// (`alimentar`) or read whole (`inteiro`). Every step runs on a worker and
// throws the refusal of its cause.
struct BackupService::FontePacote {
    std::function<std::optional<pacote_dados::Verificado>(pacote_dados::InicioMesclagem&)>
        verificar;
    std::function<BackupPreparado()> inteiro;
    std::function<void(const pacote_dados::InicioMesclagem&, ReceptorRegistros&)> alimentar;
    std::function<void(const QString&)> conferirLote;
};

QFuture<PacoteMesclado> BackupService::_mesclarFonte(std::shared_ptr<const FontePacote> fonte,
                                                    QString autorId, QString estacionamentoLocalId,
                                                    OrigemImportacao origem,
                                                    bool registrarHistorico) const {
    return futuroDeCorrotina<PacoteMesclado>(
        [this, fonte = std::move(fonte), autorId = std::move(autorId),
         local = std::move(estacionamentoLocalId), origem,
         registrarHistorico]() -> QCoro::Task<PacoteMesclado> {
            // The check keeps the few records the merge takes first, so the
            // merge reads the text only once more.
            auto inicio = std::make_shared<pacote_dados::InicioMesclagem>();
            QFuture<std::optional<pacote_dados::Verificado>> verificacao =
                QtConcurrent::run([fonte, inicio]() { return fonte->verificar(*inicio); });
            std::optional<pacote_dados::Verificado> verificado = co_await verificacao;
            if (!verificado) {
                // Read whole, as its serialiser reads it.
                QFuture<BackupPreparado> desempacotamento =
                    QtConcurrent::run([fonte]() { return fonte->inteiro(); });
                BackupPreparado backup = co_await desempacotamento;
                if (fonte->conferirLote)
                    fonte->conferirLote(backup.dados.estacionamentoId);
                const QString hash = backup.hash;
                QFuture<ResumoImportacao> mescla =
                    mesclar(std::move(backup), autorId, local, origem, registrarHistorico);
                ResumoImportacao resumo = co_await mescla;
                co_return PacoteMesclado{std::move(resumo), hash};
            }
            if (fonte->conferirLote)
                fonte->conferirLote(verificado->estacionamentoId);
            // The text is deciphered and parsed on a worker of its own while
            // the merge writes on the database's worker what was read.
            auto fila = std::make_shared<FilaRegistros>();
            QFuture<void> leitura = QtConcurrent::run([fonte, inicio, fila]() {
                const cripto::EstadoDaThreadOpenSsl estado;
                fila->produzir([&](ReceptorRegistros& r) { fonte->alimentar(*inicio, r); });
            });
            QFuture<ResumoImportacao> mescla = _repositorio.mesclarFluxo(
                verificado->estacionamentoId,
                [fila](ReceptorRegistros& mesclagem) { fila->entregar(mesclagem); }, autorId,
                local, verificado->hash, origem, registrarHistorico);
            std::optional<ResumoImportacao> resumo;
            std::exception_ptr falhaMescla;
            try {
                resumo = co_await mescla;
            } catch (...) {
                falhaMescla = std::current_exception();
            }
            // A merge refused or failed before the end of the text: the
            // reading stops, and is over before this answers.
            fila->cancelar();
            co_await leitura;
            if (falhaMescla)
                std::rethrow_exception(falhaMescla);
            co_return PacoteMesclado{std::move(*resumo), verificado->hash};
        });
}

QFuture<PacoteMesclado> BackupService::mesclarPacote(QByteArray pacote, QString autorId,
                                                    QString estacionamentoLocalId,
                                                    OrigemImportacao origem,
                                                    bool registrarHistorico) const {
    auto fonte = std::make_shared<FontePacote>();
    fonte->verificar = [pacote](pacote_dados::InicioMesclagem& inicio) {
        return verificarAgora(pacote, &inicio);
    };
    fonte->inteiro = [pacote] { return desempacotarAgora(pacote); };
    fonte->alimentar = [pacote](const pacote_dados::InicioMesclagem& inicio,
                                ReceptorRegistros& mesclagem) {
        pacote_dados::alimentarMesclagem(pacote, inicio, mesclagem);
    };
    return _mesclarFonte(std::move(fonte), std::move(autorId), std::move(estacionamentoLocalId),
                         origem, registrarHistorico);
}

QFuture<PacoteMesclado> BackupService::mesclarTexto(
    LeitorPacote ler, QString recusa, QString autorId, QString estacionamentoLocalId,
    OrigemImportacao origem, bool registrarHistorico,
    std::function<void(const QString&)> conferirLote) const {
    auto fonte = std::make_shared<FontePacote>();
    fonte->verificar = [ler, recusa](pacote_dados::InicioMesclagem& inicio) {
        return verificarTexto(ler, recusa, &inicio);
    };
    fonte->inteiro = [ler, recusa] { return desempacotarAgora(textoInteiro(ler, recusa)); };
    fonte->alimentar = [ler](const pacote_dados::InicioMesclagem& inicio,
                             ReceptorRegistros& mesclagem) {
        pacote_dados::alimentarMesclagem(ler, inicio, mesclagem);
    };
    fonte->conferirLote = std::move(conferirLote);
    return _mesclarFonte(std::move(fonte), std::move(autorId), std::move(estacionamentoLocalId),
                         origem, registrarHistorico);
}

QFuture<QByteArray> BackupService::exportar(Instante agora, Usuario usuario,
                                            Estacionamento estacionamento, QString senha) const {
    // Refused before any of the lot's data is read.
    if (senha.size() < tamanhoMinimoSenha) {
        return QtFuture::makeExceptionalFuture<QByteArray>(falha(mensagens_backup::senhaCurta));
    }
    return futuroDeCorrotina<QByteArray>([this, agora, usuario = std::move(usuario),
                                          estacionamento = std::move(estacionamento),
                                          senha = std::move(senha)]() -> QCoro::Task<QByteArray> {
        QFuture<CifraBackup::Selo> preparo = CifraBackup::prepararSelo(senha);
        CifraBackup::Selo selo = co_await preparo;

        JsonOrdenado cabecalho = JsonOrdenado::object();
        cabecalho["estacionamentoId"] = estacionamento.id.toStdString();
        cabecalho["estacionamentoNome"] = estacionamento.nome.toStdString();
        cabecalho["exportadoEm"] =
            agora.paraUtc().paraQDateTime().toString(Qt::ISODateWithMs).toStdString();
        cabecalho["autorId"] = usuario.id.toStdString();
        cabecalho["autorNome"] = usuario.nome.toStdString();

        // The package is written, sealed and encoded as the records are
        // read, inside the collect's transaction: only the file is held.
        auto arquivo = std::make_shared<QByteArray>();
        QFuture<void> coleta = _repositorio.coletarFluxo(
            estacionamento.id, [arquivo, cabecalho = std::move(cabecalho),
                                selo = std::move(selo)](const ColetaPacote& c) {
                *arquivo = CifraBackup::montar(
                    cabecalho, [&](SaidaBytes& saida) { pacote_dados::escreverPacote(c, saida); },
                    selo);
            });
        co_await coleta;
        co_return std::move(*arquivo);
    });
}

namespace {

// A file's package as a text that its reader deciphers anew each time.
LeitorPacote leitorDe(const BackupCifrado& cifrado) {
    return [cifrado](const std::function<void(std::istream&)>& ler) { return cifrado.ler(ler); };
}

// The header names the package's lot.
void conferirCabecalho(const JsonOrdenado& cabecalho, const QString& estacionamentoId) {
    const auto id = cabecalho.find("estacionamentoId");
    if (id == cabecalho.end() || !id->is_string() ||
        QString::fromStdString(id->get<std::string>()) != estacionamentoId) {
        throw falha(mensagens_backup::conteudoCorrompido);
    }
}

BackupCifrado abrirCifrado(const ArquivoBackup& arquivo, const QString& senha) {
    const cripto::EstadoDaThreadOpenSsl estado; // runs on a worker
    return BackupCifrado::abrir(arquivo, senha);
}

} // namespace

QFuture<BackupPreparado> BackupService::abrir(QByteArray arquivo, QString senha) const {
    return abrir(ArquivoBackup::emMemoria(std::move(arquivo)), std::move(senha));
}

QFuture<BackupPreparado> BackupService::abrir(ArquivoBackup arquivo, QString senha) const {
    return QtConcurrent::run([arquivo = std::move(arquivo), senha = std::move(senha)]() {
        const BackupCifrado cifrado = abrirCifrado(arquivo, senha);
        const LeitorPacote ler = leitorDe(cifrado);
        const QString recusa = QString::fromUtf16(mensagens_backup::senhaIncorreta);
        DestinoDados destino;
        std::optional<pacote_dados::Verificado> verificado = verificarTexto(ler, recusa, &destino);
        BackupPreparado backup =
            verificado ? BackupPreparado{std::move(destino.dados), std::move(verificado->hash)}
                       : desempacotarAgora(textoInteiro(ler, recusa));
        conferirCabecalho(cifrado.cabecalho(), backup.dados.estacionamentoId);
        return backup;
    });
}

QFuture<ResumoImportacao> BackupService::importar(QByteArray arquivo, QString usuarioId,
                                                  QString estacionamentoLocalId,
                                                  QString senha) const {
    return importar(ArquivoBackup::emMemoria(std::move(arquivo)), std::move(usuarioId),
                    std::move(estacionamentoLocalId), std::move(senha));
}

QFuture<ResumoImportacao> BackupService::importar(ArquivoBackup arquivo, QString usuarioId,
                                                  QString estacionamentoLocalId,
                                                  QString senha) const {
    return futuroDeCorrotina<ResumoImportacao>(
        [this, arquivo = std::move(arquivo), usuarioId = std::move(usuarioId),
         local = std::move(estacionamentoLocalId),
         senha = std::move(senha)]() -> QCoro::Task<ResumoImportacao> {
            // The tag, the package's hash and its records are checked as
            // the file is deciphered; the merge then deciphers it again as
            // it goes. Neither the text nor its records are ever held.
            QFuture<BackupCifrado> abertura =
                QtConcurrent::run([arquivo, senha]() { return abrirCifrado(arquivo, senha); });
            const BackupCifrado cifrado = co_await abertura;
            QFuture<PacoteMesclado> mescla = mesclarTexto(
                leitorDe(cifrado), QString::fromUtf16(mensagens_backup::senhaIncorreta), usuarioId,
                local, OrigemImportacao::arquivo, true,
                [cabecalho = cifrado.cabecalho()](const QString& lote) {
                    conferirCabecalho(cabecalho, lote);
                });
            PacoteMesclado mesclado = co_await mescla;
            co_return std::move(mesclado.resumo);
        });
}

QString BackupService::nomeArquivo(const Estacionamento& estacionamento, const Instante& momento) {
    return nomeArquivoBackup(estacionamento.nome, momento);
}

} // namespace vallora
