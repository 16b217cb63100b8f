#include "shared/backup/backup_service.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/cifra_backup.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/backup/mensagens_backup.h"
#include "shared/backup/nome_arquivo_backup.h"
#include "shared/backup/pacote_dados.h"
#include "shared/cripto/cripto.h"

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
        pacote_dados::Aberto aberto = pacote_dados::abrir(pacote);
        return BackupPreparado{DadosBackup::fromJson(aberto.dados), std::move(aberto.hash)};
    } catch (...) {
        throw falha(mensagens_backup::conteudoCorrompido);
    }
}

} // namespace

BackupService::BackupService(RepositorioBackup& repositorio)
    : _repositorio(repositorio) {}

QFuture<QByteArray> BackupService::empacotar(QString estacionamentoId) const {
    return futuroDeCorrotina<QByteArray>(
        [this, id = std::move(estacionamentoId)]() -> QCoro::Task<QByteArray> {
            QFuture<DadosBackup> coleta = _repositorio.coletar(id);
            DadosBackup dados = co_await coleta;
            QFuture<QByteArray> empacotamento = QtConcurrent::run([d = std::move(dados)]() {
                const cripto::EstadoDaThreadOpenSsl estado;
                return pacote_dados::empacotar(d.toJson());
            });
            QByteArray pacote = co_await empacotamento;
            co_return pacote;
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

QFuture<QByteArray> BackupService::exportar(Instante agora, Usuario usuario,
                                            Estacionamento estacionamento, QString senha) const {
    // Refused before any of the lot's data is read.
    if (senha.size() < tamanhoMinimoSenha) {
        return QtFuture::makeExceptionalFuture<QByteArray>(falha(mensagens_backup::senhaCurta));
    }
    return futuroDeCorrotina<QByteArray>([this, agora, usuario = std::move(usuario),
                                          estacionamento = std::move(estacionamento),
                                          senha = std::move(senha)]() -> QCoro::Task<QByteArray> {
        QFuture<QByteArray> empacotamento = empacotar(estacionamento.id);
        QByteArray pacote = co_await empacotamento;

        JsonOrdenado cabecalho = JsonOrdenado::object();
        cabecalho["estacionamentoId"] = estacionamento.id.toStdString();
        cabecalho["estacionamentoNome"] = estacionamento.nome.toStdString();
        cabecalho["exportadoEm"] =
            agora.paraUtc().paraQDateTime().toString(Qt::ISODateWithMs).toStdString();
        cabecalho["autorId"] = usuario.id.toStdString();
        cabecalho["autorNome"] = usuario.nome.toStdString();

        QFuture<QByteArray> cifra =
            CifraBackup::cifrar(std::move(cabecalho), std::move(pacote), senha);
        QByteArray arquivo = co_await cifra;
        co_return arquivo;
    });
}

QFuture<BackupPreparado> BackupService::abrir(QByteArray arquivo, QString senha) const {
    return futuroDeCorrotina<BackupPreparado>(
        [arquivo = std::move(arquivo), senha = std::move(senha)]() -> QCoro::Task<BackupPreparado> {
            QFuture<BackupDecifrado> decifra = CifraBackup::decifrar(arquivo, senha);
            BackupDecifrado decifrado = co_await decifra;
            QFuture<BackupPreparado> desempacotamento = QtConcurrent::run(
                [d = std::move(decifrado.dados)]() { return desempacotarAgora(d); });
            BackupPreparado backup = co_await desempacotamento;

            const auto id = decifrado.cabecalho.find("estacionamentoId");
            if (id == decifrado.cabecalho.end() || !id->is_string() ||
                QString::fromStdString(id->get<std::string>()) != backup.dados.estacionamentoId) {
                throw falha(mensagens_backup::conteudoCorrompido);
            }
            co_return backup;
        });
}

QFuture<ResumoImportacao> BackupService::importar(QByteArray arquivo, QString usuarioId,
                                                  QString estacionamentoLocalId,
                                                  QString senha) const {
    return futuroDeCorrotina<ResumoImportacao>(
        [this, arquivo = std::move(arquivo), usuarioId = std::move(usuarioId),
         local = std::move(estacionamentoLocalId),
         senha = std::move(senha)]() -> QCoro::Task<ResumoImportacao> {
            QFuture<BackupPreparado> abertura = abrir(arquivo, senha);
            BackupPreparado backup = co_await abertura;
            QFuture<ResumoImportacao> mescla =
                mesclar(std::move(backup), usuarioId, local, OrigemImportacao::arquivo, true);
            ResumoImportacao resumo = co_await mescla;
            co_return resumo;
        });
}

QString BackupService::nomeArquivo(const Estacionamento& estacionamento, const Instante& momento) {
    return nomeArquivoBackup(estacionamento.nome, momento);
}

} // namespace vallora
