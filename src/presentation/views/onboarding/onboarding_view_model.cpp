/*
 * Drives the first-run screen from the texts typed into it to a started session and the `/inicio`
 * route. One path checks the names, creates the lot and starts the session in `concluir`. The
 * other runs in order: `escolherArquivo` reads a file into `escolhido`, `abrirBackup` turns it and
 * the password into `_pacote` and `candidatos`, and `entrarComo` merges that package and starts
 * the session as one of the candidates. Each asynchronous step runs inside an action and works on
 * copies taken before it starts. Opening and joining share the `abrindo` flag.
 */
#include "presentation/views/onboarding/onboarding_view_model.h"

#include "database/daos/estacionamento_dao.h"
#include "database/daos/usuario_dao.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/arquivo_backup_gateway.h"
#include "shared/equipe/equipe_service.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QPromise>
#include <algorithm>
#include <memory>

namespace vallora {

namespace {

// Both paths, `concluir` and `entrarComo`, end at this route.
const QString kInicio = QStringLiteral("/inicio");

} // namespace

QString nomePasso(PassoOnboarding passo) {
    switch (passo) {
    case PassoOnboarding::usuario:
        return QStringLiteral("usuario");
    case PassoOnboarding::estacionamento:
        return QStringLiteral("estacionamento");
    case PassoOnboarding::backup:
        return QStringLiteral("backup");
    }
    // Reached only by a value outside the enumeration. With no `default` in the switch, compilers
    // can still warn about an enumerator that has no case.
    return {};
}

OnboardingViewModel::OnboardingViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(dependencias)
    , _listaCandidatos(
          [](const Usuario& u) { return u.id; },
          {{"usuarioId", [](const Usuario& u) { return QVariant(u.id); }},
           {"nome", [](const Usuario& u) { return QVariant(u.nome); }},
           {"papel", [](const Usuario& u) { return QVariant(rotulo(u.papel)); }},
           {"exigePin",
            [](const Usuario& u) { return QVariant(u.pinHash.has_value() && u.pinSal.has_value()); }}},
          this) {
    _troca = new TrocaUsuarioQml(*this, &_d.messenger, this);
    // The list model follows `candidatos` through this connection, so code that changes the
    // candidates sets the notifier and never the model.
    connect(&candidatos(), &NotificadorBase::mudou, this,
            [this] { _listaCandidatos.definir(candidatos().valor()); });
    // Creating the lot reports its failure as an error notice.
    connect(&_criar, &Acao::concluida, this, [this](bool ok, const QString& mensagem) {
        // `_criar` is built with a null pointer where the other three actions get `erroBackup`, so
        // a failed creation has to be shown from here.
        if (!ok)
            _d.messenger.erro(mensagem);
    });
}

void OnboardingViewModel::dispose() {
    // The opened package goes before the base class winds down, so `temPacote` is false from here
    // on.
    _pacote.reset();
    ViewModel::dispose();
}

// ---- the new lot --------------------------------------------------------------

void OnboardingViewModel::avancar() {
    // Trimming serves the check alone: "   " is refused, while " Ana " passes and `concluir` later
    // hands it over with its spaces.
    if (!nome().texto().trimmed().isEmpty()) {
        erroNome().definir(QString());
        passo().definir(PassoOnboarding::estacionamento);
    } else {
        erroNome().definir(QStringLiteral("Informe seu nome ou apelido."));
    }
}

void OnboardingViewModel::entrarEmExistente() {
    passo().definir(PassoOnboarding::backup);
}

void OnboardingViewModel::voltar() {
    // Only the step changes; the texts typed so far stay for the next visit. Leaving the backup
    // step goes through `voltarDoBackup`, which does clear.
    passo().definir(PassoOnboarding::usuario);
}

QFuture<Desfecho> OnboardingViewModel::concluir() {
    // `salvando` covers a creation still running and `_loteCriado` one that has already succeeded,
    // so a repeated tap is refused in both phases.
    if (salvando().valor() || _loteCriado)
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    if (nomeEstacionamento().texto().trimmed().isEmpty()) {
        erroEstacionamento().definir(QStringLiteral("Informe o nome do estacionamento."));
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    }
    erroEstacionamento().definir(QString());
    // Taken now because the creation goes on after this method returns, and the fields may be
    // edited meanwhile.
    const QString endereco = this->endereco().texto();
    const QString nomeDono = nome().texto();
    const QString nomeLote = nomeEstacionamento().texto();
    return _criar.executar([this, endereco, nomeDono, nomeLote]() -> QCoro::Task<void> {
        try {
            QFuture<DonoEEstacionamento> criacao =
                _d.estacionamentoDao.criarComDono(endereco, nomeDono, nomeLote);
            const DonoEEstacionamento criado = co_await aguardar(criacao);
            // Set between the two waits: if starting the session fails, the lot already exists,
            // and another attempt must not create a second one.
            _loteCriado = true;
            QFuture<void> inicio = _d.sessao.iniciar(criado.dono, criado.estacionamento);
            co_await aguardar(inicio);
        } catch (const RegraNegocioException& e) {
            throw RegraNegocioException(QStringLiteral("Não foi possível criar o estacionamento: ") +
                                        e.mensagem());
        } catch (const Interrompida&) {
            // Stands ahead of the catch-all so that an interruption passes on as it is and is not
            // looked up as a storage failure.
            throw;
        } catch (...) {
            // A storage failure the user can act on says what it is.
            if (const auto frase = fraseArmazenamento(std::current_exception()))
                throw RegraNegocioException(
                    QStringLiteral("Não foi possível criar o estacionamento: ") + *frase);
            throw;
        }
        // Reached only when both the creation and the session start succeeded, since every handler
        // above throws.
        _d.messenger.sucesso(QStringLiteral("Tudo pronto! Agora desenhe as vagas na planta."));
        _d.navigator.ir(kInicio);
    });
}

// ---- the backup file ------------------------------------------------------------

QFuture<Desfecho> OnboardingViewModel::escolherArquivo() {
    return _escolher.executar([this](Execucao execucao) -> QCoro::Task<void> {
        QFuture<std::optional<ArquivoBackup>> escolha = _d.arquivosBackup.escolher();
        // Waiting through `execucao` ties the run to `_escolher.esquecer()`. A picker closed
        // without a choice yields no file, and the earlier choice then stays as it was.
        const std::optional<ArquivoBackup> arquivo = co_await execucao.aguardar(escolha);
        if (!arquivo)
            co_return;
        QFuture<BackupEscolhido> leitura = BackupEscolhido::ler(*arquivo);
        BackupEscolhido lido = co_await execucao.aguardar(leitura);
        // Published only after the reading has succeeded, so a file that can't be read doesn't
        // replace the one chosen before. The password typed for the former file is then cleared.
        escolhido().definir(std::move(lido));
        senhaBackup().definirTexto(QString());
    });
}

// Clears what belongs to the choice of a file: the selection, its error and its password. The
// opened package and the candidates are left to `voltarDoBackup`.
void OnboardingViewModel::esquecerArquivo() {
    // A file, a password check or a join still pending about the old file
    // changes nothing when it ends.
    _escolher.esquecer();
    _abrir.esquecer();
    escolhido().definir(std::nullopt);
    erroBackup().definir(QString());
    senhaBackup().definirTexto(QString());
}

void OnboardingViewModel::trocarArquivo() {
    esquecerArquivo();
}

void OnboardingViewModel::voltarDoBackup() {
    esquecerArquivo();
    // Leaving the step also drops a join in progress, then the package and the candidates, so
    // `entrarComo` refuses until another backup is opened.
    _entrar.esquecer();
    _pacote.reset();
    candidatos().definir({});
    passo().definir(PassoOnboarding::usuario);
}

QFuture<Desfecho> OnboardingViewModel::abrirBackup() {
    if (!escolhido().valor() || abrindo().valor())
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    const QString senha = senhaBackup().texto();
    if (senha.isEmpty()) {
        erroBackup().definir(QStringLiteral("Digite a senha do backup."));
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    }
    // File and password are copied, so choosing another file or typing on doesn't affect the
    // opening under way.
    const ArquivoBackup arquivo = escolhido().valor()->arquivo;
    return _abrir.executar([this, arquivo, senha](Execucao execucao) -> QCoro::Task<void> {
        QFuture<BackupPreparado> abertura = _d.backupService.abrir(arquivo, senha);
        BackupPreparado pacote = co_await execucao.aguardar(abertura);
        // Only active users can be joined as. The sort below puts "Zoe" before "ana", because Z
        // (0x5A) is below a (0x61); equal names keep the package's order.
        QList<Usuario> ativos;
        for (const Usuario& u : pacote.dados.usuarios) {
            if (u.ativo)
                ativos.append(u);
        }
        // A plain comparison of the UTF-16 code units, not a collation.
        std::stable_sort(ativos.begin(), ativos.end(),
                         [](const Usuario& a, const Usuario& b) { return a.nome < b.nome; });
        // Tested before anything is stored, so a package without active users leaves `_pacote` and
        // `candidatos` untouched.
        if (ativos.isEmpty())
            throw RegraNegocioException(QStringLiteral("Este backup não tem nenhum usuário."));
        // The package is in place before the candidates are published, because `entrarComo`
        // refuses without it.
        _pacote = std::move(pacote);
        candidatos().definir(ativos);
    });
}

// ---- joining ----------------------------------------------------------------------

bool OnboardingViewModel::exigePin(const Usuario& usuario) const {
    // Both hash and salt are needed; a user with just one of them counts as having no PIN. The
    // `exigePin` role in the constructor applies the same test and must change along with this
    // one.
    return usuario.pinHash.has_value() && usuario.pinSal.has_value();
}

QFuture<QList<Usuario>> OnboardingViewModel::usuariosParaTroca() {
    // The candidates are already in memory, so the future is returned finished.
    QPromise<QList<Usuario>> promessa;
    promessa.start();
    promessa.addResult(candidatos().valor());
    promessa.finish();
    return promessa.future();
}

QFuture<std::optional<QString>> OnboardingViewModel::trocarPara(const Usuario& usuario,
                                                                std::optional<QString> pin) {
    return entrarComo(usuario, std::move(pin));
}

void OnboardingViewModel::entrarComoId(const QString& id) {
    for (const Usuario& u : candidatos().valor()) {
        if (u.id == id) {
            // No PIN is passed and the answer is dropped: for a candidate who has a PIN, the join
            // ends without merging. An id that isn't listed does nothing.
            entrarComo(u);
            return;
        }
    }
}

QFuture<std::optional<QString>> OnboardingViewModel::entrarComo(const Usuario& escolhido,
                                                                std::optional<QString> pin) {
    using Resposta = std::optional<QString>;
    if (!_pacote || abrindo().valor())
        return QtFuture::makeReadyFuture(Resposta{});
    // The candidate as the package has it (its PIN included), whatever the
    // caller passed.
    const auto& lista = candidatos().valor();
    const auto achado = std::find_if(lista.cbegin(), lista.cend(),
                                     [&](const Usuario& u) { return u.id == escolhido.id; });
    if (achado == lista.cend())
        return QtFuture::makeReadyFuture(Resposta{});
    // User and package are copied because the join outlives this call, and `voltarDoBackup` may
    // empty both sources while it is waiting.
    const Usuario usuario = *achado;
    const BackupPreparado pacote = *_pacote;
    // What the PIN dialog is told; the other outcomes are in `erroBackup`.
    auto resposta = std::make_shared<Resposta>();
    QFuture<Desfecho> entrada =
        _entrar.executar([this, usuario, pin, pacote,
                          resposta](Execucao execucao) -> QCoro::Task<void> {
            // The PIN is settled before the merge, so a wrong one leaves the local data unchanged.
            // A missing PIN keeps `confere` false and is answered like a wrong one.
            if (exigePin(usuario)) {
                bool confere = false;
                if (pin) {
                    QFuture<bool> conferencia = _d.equipe.pinConfere(usuario, *pin);
                    confere = co_await execucao.aguardar(conferencia);
                }
                if (!confere) {
                    *resposta = mensagemPinIncorreto();
                    co_return;
                }
            }
            const QString loteId = pacote.dados.estacionamentoId;
            // A file whose content is already here (an earlier join merged it
            // and a later step failed) joins without merging again, as long
            // as the user and the lot it brought are still here.
            std::optional<QString> jaImportado;
            try {
                // Only the already-imported case is caught here; any other failure of the merge
                // ends the join.
                QFuture<ResumoImportacao> mescla = _d.backupService.mesclar(
                    pacote, usuario.id, loteId, OrigemImportacao::arquivo, true);
                co_await execucao.aguardar(mescla);
            } catch (const BackupJaImportadoException& e) {
                jaImportado = e.mensagem();
            }
            // The session starts from the rows stored on this device, read after the merge, and
            // not from the candidate held in the package.
            QFuture<std::optional<Usuario>> leituraUsuario = _d.usuarioDao.obter(usuario.id);
            const std::optional<Usuario> local = co_await execucao.aguardar(leituraUsuario);
            QFuture<std::optional<Estacionamento>> leituraLote =
                _d.estacionamentoDao.obter(loteId);
            const std::optional<Estacionamento> lote = co_await execucao.aguardar(leituraLote);
            // With the merge skipped, the stored rows may have changed since the earlier import.
            // The user must still be active and belong to this very lot, or the import's own
            // message is reported.
            if (jaImportado &&
                (!local || !local->ativo || !lote || local->estacionamentoId != lote->id))
                throw RegraNegocioException(*jaImportado);
            if (!local || !lote)
                throw RegraNegocioException(
                    QStringLiteral("O backup não trouxe os dados esperados."));
            QFuture<void> inicio = _d.sessao.iniciar(*local, *lote);
            co_await execucao.aguardar(inicio);
            _d.messenger.sucesso(QStringLiteral("Backup importado. Bem-vindo, ") + local->nome +
                                 QStringLiteral("!"));
            _d.navigator.ir(kInicio);
        });
    // The action's future carries a `Desfecho`, so the PIN answer travels in the shared
    // `resposta`, read once the action has ended.
    return entrada.then([resposta](const Desfecho&) { return *resposta; });
}

// ---- what the page reads -------------------------------------------------------------

QString OnboardingViewModel::arquivoNome() {
    // The name shown is that of the lot recorded in the backup, not the name of the file.
    const auto& e = escolhido().valor();
    return e ? e->nomeEstacionamento : QString();
}

QString OnboardingViewModel::arquivoSubtitulo() {
    const auto& e = escolhido().valor();
    return e ? QStringLiteral("Gerado em ") + e->geradoEm + QStringLiteral(" por ") + e->autor
             : QString();
}

} // namespace vallora
