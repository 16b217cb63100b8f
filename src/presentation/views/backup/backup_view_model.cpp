/*
 * Runs the three jobs of the backup screen: export, choosing a file and import. Each public method
 * checks its preconditions at once, answering with a ready outcome if they fail, and otherwise
 * passes a coroutine to its own `Acao`. Choosing fills `escolhido`, which importing requires and
 * clears when done, leaving `resumo` in its place. The texts for the cards are derived from these
 * two states on each read.
 */
#include "presentation/views/backup/backup_view_model.h"

#include "database/daos/auditoria_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "database/utils/db_utils.h"
#include "shared/backup/arquivo_backup_gateway.h"
#include "shared/backup/backup_service.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

namespace vallora {

namespace {

// The session's lot and user, both present on this owner-only screen.
std::pair<Estacionamento, Usuario> loteEUsuario(const Sessao& sessao) {
    if (!sessao.estacionamento())
        throw SessaoInativaException("lot");
    if (!sessao.usuario())
        throw SessaoInativaException("user");
    // Returned as copies, so a coroutine keeps the same lot and user across its waits even if the
    // session changes meanwhile.
    return {*sessao.estacionamento(), *sessao.usuario()};
}

} // namespace

// Each action gets its own busy flag, but choosing and importing share `erroImportar`, so one text
// serves both steps.
BackupViewModel::BackupViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(dependencias)
    , _exportar(*this, exportando(), &erroExportar(), fraseExportar())
    , _escolher(*this, escolhendo(), &erroImportar(), fraseEscolher())
    , _importar(*this, importando(), &erroImportar(), fraseImportar()) {}

QFuture<Desfecho> BackupViewModel::exportar() {
    // A second tap is `recusada` and leaves the error text alone; differing passwords, by
    // contrast, are a `falha` with a message.
    if (exportando().valor())
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    const QString senha = senhaExportar().texto();
    // Exactly as typed: no trimming, no normalisation.
    if (senha != confirmarSenhaExportar().texto()) {
        erroExportar().definir(QStringLiteral("As senhas não são iguais."));
        return desfechoPronto({Desfecho::Tipo::falha, erroExportar().valor()});
    }
    // The password is captured by value, so later typing does not affect the running export. The
    // captures belong to the lambda, which must stay alive until its coroutine ends.
    return _exportar.executar([this, senha]() -> QCoro::Task<void> {
        const auto sessaoAtual = loteEUsuario(_d.sessao);
        const Estacionamento& lote = sessaoAtual.first;
        const Usuario& usuario = sessaoAtual.second;
        // One instant serves both the content and the file name, so the two cannot disagree.
        const Instante agora = agoraUtc();
        QFuture<QByteArray> selagem = _d.backupService.exportar(agora, usuario, lote, senha);
        const QByteArray bytes = co_await aguardar(selagem);
        // Recorded before the file leaves the app.
        QFuture<void> registro =
            _d.logAcessoDao.registrar(QStringLiteral("exportar_backup"), lote.id, usuario.id);
        co_await aguardar(registro);
        QFuture<bool> entrega =
            _d.arquivosBackup.compartilhar(bytes, BackupService::nomeArquivo(lote, agora));
        // An export dismissed at this point is already in the access log.
        const bool entregue = co_await aguardar(entrega);
        // Dismissed: the passwords stay, nothing is said.
        if (!entregue)
            co_return;
        senhaExportar().definirTexto(QString());
        confirmarSenhaExportar().definirTexto(QString());
        _d.messenger.sucesso(mensagemExportado());
    });
}

QFuture<Desfecho> BackupViewModel::escolherArquivo() {
    if (importando().valor())
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    // A call made while the picker is already open leaves the summary as it is.
    if (!escolhendo().valor())
        resumo().definir(std::nullopt);
    return _escolher.executar([this]() -> QCoro::Task<void> {
        QFuture<std::optional<ArquivoBackup>> escolha = _d.arquivosBackup.escolher();
        const std::optional<ArquivoBackup> arquivo = co_await aguardar(escolha);
        // Cancelled: an earlier chosen file and its typed password stay.
        if (!arquivo)
            co_return;
        QFuture<BackupEscolhido> leitura = BackupEscolhido::ler(*arquivo);
        BackupEscolhido escolhido = co_await aguardar(leitura);
        // `this->` is needed because the local variable hides the state of the same name. The
        // state changes only after the header was read, and the password typed for the previous
        // file is then cleared.
        this->escolhido().definir(std::move(escolhido));
        senhaImportar().definirTexto(QString());
    });
}

QFuture<Desfecho> BackupViewModel::importar() {
    // Without a file the call is `recusada` and silent; with a file and an empty password it is a
    // `falha` that shows "Digite a senha do backup.".
    if (!escolhido().valor() || importando().valor())
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    const QString senha = senhaImportar().texto();
    if (senha.isEmpty()) {
        erroImportar().definir(QStringLiteral("Digite a senha do backup."));
        return desfechoPronto({Desfecho::Tipo::falha, erroImportar().valor()});
    }
    // A copy, so the merge does not depend on `escolhido`, which is emptied before the coroutine
    // ends.
    const ArquivoBackup arquivo = escolhido().valor()->arquivo;
    return _importar.executar([this, arquivo, senha]() -> QCoro::Task<void> {
        const auto sessaoAtual = loteEUsuario(_d.sessao);
        const Estacionamento& lote = sessaoAtual.first;
        const Usuario& usuario = sessaoAtual.second;
        QFuture<ResumoImportacao> mescla =
            _d.backupService.importar(arquivo, usuario.id, lote.id, senha);
        const ResumoImportacao feito = co_await aguardar(mescla);
        // The merge may have changed the lot's name or address.
        QFuture<std::optional<Estacionamento>> leitura = _d.estacionamentoDao.obter(lote.id);
        const std::optional<Estacionamento> recarregado = co_await aguardar(leitura);
        // If the lot is not found, the session keeps the one it had.
        if (recarregado)
            _d.sessao.atualizarEstacionamento(*recarregado);
        // Reached only after the merge and the reload went through; if either throws, the file and
        // password stay for another try.
        resumo().definir(feito);
        escolhido().definir(std::nullopt);
        senhaImportar().definirTexto(QString());
    });
}

void BackupViewModel::cancelarImportacao() {
    if (importando().valor())
        return;
    // A picker still open answers into nothing.
    _escolher.esquecer();
    escolhido().definir(std::nullopt);
    // The shared text may come from a failed pick or a failed import; both concern the file being
    // dropped. The summary is not touched.
    erroImportar().definir(QString());
    senhaImportar().definirTexto(QString());
}

void BackupViewModel::abrirHistorico() {
    _d.navigator.abrir(QStringLiteral("/importacoes"));
}

void BackupViewModel::abrirConflitos() {
    _d.navigator.abrir(QStringLiteral("/conflitos"));
}

void BackupViewModel::voltar() {
    _d.navigator.voltar();
}

QString BackupViewModel::arquivoNome() {
    const auto& e = escolhido().valor();
    // Gives the lot's name from the backup's header, not the name of the file on disk.
    return e ? e->nomeEstacionamento : QString();
}

QString BackupViewModel::arquivoSubtitulo() {
    const auto& e = escolhido().valor();
    return e ? QStringLiteral("Gerado em ") + e->geradoEm + QStringLiteral(" por ") + e->autor : QString();
}

LinhasResumo BackupViewModel::linhasResumo() {
    // Each `resumo` text getter calls this, so the lines are built anew on every read and always
    // follow the current summary.
    const auto& r = resumo().valor();
    return r ? linhasResumoBackup(*r) : LinhasResumo{};
}

} // namespace vallora
