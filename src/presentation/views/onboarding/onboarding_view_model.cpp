#include "presentation/views/onboarding/onboarding_view_model.h"

#include "database/daos/estacionamento_dao.h"
#include "database/daos/usuario_dao.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/backup/arquivo_backup_gateway.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/equipe/equipe_service.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

#include <QPointer>
#include <QPromise>
#include <QVariantMap>
#include <algorithm>
#include <qcoro/qcorofuture.h>

namespace vallora {

namespace {

const QString kInicio = QStringLiteral("/inicio");

bool vivoEAtivo(const QPointer<OnboardingViewModel>& vivo) {
    return vivo && !vivo->descartado();
}

QFuture<void> pronto() {
    return QtFuture::makeReadyFuture();
}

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
    return {};
}

OnboardingViewModel::OnboardingViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(dependencias) {
    // Every notifier exists from the start, in the order of the screen's state.
    connect(&passo(), &NotificadorBase::mudou, this, &OnboardingViewModel::passoMudou);
    nome();
    nomeEstacionamento();
    endereco();
    erroNome();
    erroEstacionamento();
    salvando();
    connect(&escolhido(), &NotificadorBase::mudou, this, &OnboardingViewModel::escolhidoMudou);
    senhaBackup();
    erroBackup();
    abrindo();
    connect(&candidatos(), &NotificadorBase::mudou, this, &OnboardingViewModel::candidatosMudou);
    _troca = new TrocaUsuarioQml(*this, &_d.messenger, this);
}

void OnboardingViewModel::dispose() {
    _pacote.reset();
    ViewModel::dispose();
}

// ---- the new lot --------------------------------------------------------------

void OnboardingViewModel::avancar() {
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
    passo().definir(PassoOnboarding::usuario);
}

QFuture<void> OnboardingViewModel::concluir() {
    if (salvando().valor() || _loteCriado)
        return pronto();
    if (nomeEstacionamento().texto().trimmed().isEmpty()) {
        erroEstacionamento().definir(QStringLiteral("Informe o nome do estacionamento."));
        return pronto();
    }
    erroEstacionamento().definir(QString());
    salvando().definir(true);

    QPointer<OnboardingViewModel> vivo(this);
    const QString endereco = this->endereco().texto();
    const QString nomeDono = nome().texto();
    const QString nomeLote = nomeEstacionamento().texto();
    return futuroDeCorrotina<void>([vivo, endereco, nomeDono, nomeLote]() -> QCoro::Task<void> {
        const Dependencias d = vivo->_d;
        std::optional<QString> falha;
        try {
            QFuture<DonoEEstacionamento> criacao =
                d.estacionamentoDao.criarComDono(endereco, nomeDono, nomeLote);
            const DonoEEstacionamento criado = co_await criacao;
            if (vivo)
                vivo->_loteCriado = true;
            QFuture<void> inicio = d.sessao.iniciar(criado.dono, criado.estacionamento);
            co_await inicio;
            if (!vivoEAtivo(vivo))
                co_return;
            d.messenger.sucesso(QStringLiteral("Tudo pronto! Agora desenhe as vagas na planta."));
            d.navigator.ir(kInicio);
        } catch (const RegraNegocioException& e) {
            falha = QStringLiteral("Não foi possível criar o estacionamento: ") + e.mensagem();
        } catch (...) {
            // Internal error texts never reach the screen.
            falha = QStringLiteral("Não foi possível criar o estacionamento.");
        }
        if (!vivoEAtivo(vivo))
            co_return;
        if (falha)
            d.messenger.erro(*falha);
        vivo->salvando().definir(false);
    });
}

// ---- the backup file ------------------------------------------------------------

QFuture<void> OnboardingViewModel::escolherArquivo() {
    erroBackup().definir(QString());
    QPointer<OnboardingViewModel> vivo(this);
    const int geracao = _geracaoArquivo;
    return futuroDeCorrotina<void>([vivo, geracao]() -> QCoro::Task<void> {
        std::optional<QString> falha;
        try {
            QFuture<std::optional<QByteArray>> escolha = vivo->_d.arquivosBackup.escolher();
            const std::optional<QByteArray> bytes = co_await escolha;
            // A file that arrives after the step was left is not taken.
            if (!bytes || !vivoEAtivo(vivo) || vivo->_geracaoArquivo != geracao)
                co_return;
            BackupEscolhido escolhido = BackupEscolhido::de(*bytes);
            vivo->escolhido().definir(std::move(escolhido));
            vivo->senhaBackup().definirTexto(QString());
        } catch (const RegraNegocioException& e) {
            falha = e.mensagem();
        } catch (...) {
            falha = QStringLiteral("Não foi possível abrir o arquivo.");
        }
        if (falha && vivoEAtivo(vivo) && vivo->_geracaoArquivo == geracao)
            vivo->erroBackup().definir(*falha);
    });
}

void OnboardingViewModel::trocarArquivo() {
    ++_geracaoArquivo;
    escolhido().definir(std::nullopt);
    erroBackup().definir(QString());
    senhaBackup().definirTexto(QString());
}

void OnboardingViewModel::voltarDoBackup() {
    ++_geracaoArquivo;
    _pacote.reset();
    escolhido().definir(std::nullopt);
    candidatos().definir({});
    erroBackup().definir(QString());
    senhaBackup().definirTexto(QString());
    passo().definir(PassoOnboarding::usuario);
}

QFuture<void> OnboardingViewModel::abrirBackup() {
    if (!escolhido().valor() || abrindo().valor())
        return pronto();
    const QString senha = senhaBackup().texto();
    if (senha.isEmpty()) {
        erroBackup().definir(QStringLiteral("Digite a senha do backup."));
        return pronto();
    }
    erroBackup().definir(QString());
    abrindo().definir(true);

    QPointer<OnboardingViewModel> vivo(this);
    const QByteArray bytes = escolhido().valor()->bytes;
    const int geracao = _geracaoArquivo;
    return futuroDeCorrotina<void>([vivo, bytes, senha, geracao]() -> QCoro::Task<void> {
        std::optional<QString> falha;
        try {
            QFuture<BackupPreparado> abertura = vivo->_d.backupService.abrir(bytes, senha);
            BackupPreparado pacote = co_await abertura;
            if (!vivoEAtivo(vivo))
                co_return;
            // The file was changed or the step left meanwhile: this package is
            // no longer the one on screen.
            if (vivo->_geracaoArquivo != geracao) {
                vivo->abrindo().definir(false);
                co_return;
            }
            QList<Usuario> ativos;
            for (const Usuario& u : pacote.dados.usuarios) {
                if (u.ativo)
                    ativos.append(u);
            }
            // A plain comparison of the UTF-16 code units, not a collation.
            std::stable_sort(ativos.begin(), ativos.end(),
                             [](const Usuario& a, const Usuario& b) { return a.nome < b.nome; });
            if (ativos.isEmpty()) {
                vivo->erroBackup().definir(QStringLiteral("Este backup não tem nenhum usuário."));
                vivo->abrindo().definir(false);
                co_return;
            }
            vivo->_pacote = std::move(pacote);
            vivo->candidatos().definir(ativos);
        } catch (const RegraNegocioException& e) {
            falha = e.mensagem();
        } catch (...) {
            falha = QStringLiteral("Não foi possível abrir o backup.");
        }
        if (!vivoEAtivo(vivo))
            co_return;
        if (falha && vivo->_geracaoArquivo == geracao)
            vivo->erroBackup().definir(*falha);
        vivo->abrindo().definir(false);
    });
}

// ---- joining ----------------------------------------------------------------------

bool OnboardingViewModel::exigePin(const Usuario& usuario) const {
    return usuario.pinHash.has_value() && usuario.pinSal.has_value();
}

QFuture<QList<Usuario>> OnboardingViewModel::usuariosParaTroca() {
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
    const Usuario usuario = *achado;

    abrindo().definir(true);
    erroBackup().definir(QString());

    QPointer<OnboardingViewModel> vivo(this);
    BackupPreparado pacote = *_pacote;
    return futuroDeCorrotina<Resposta>([vivo, usuario, pin,
                                        pacote = std::move(pacote)]() -> QCoro::Task<Resposta> {
        const Dependencias d = vivo->_d;
        const QString loteId = pacote.dados.estacionamentoId;
        std::optional<QString> falha;
        try {
            if (vivo->exigePin(usuario)) {
                bool confere = false;
                if (pin) {
                    QFuture<bool> conferencia = d.equipe.pinConfere(usuario, *pin);
                    confere = co_await conferencia;
                    if (!vivoEAtivo(vivo))
                        co_return Resposta{};
                }
                if (!confere) {
                    vivo->abrindo().definir(false);
                    co_return mensagemPinIncorreto();
                }
            }

            // A file whose content is already here (an earlier join merged it
            // and a later step failed) joins without merging again, as long
            // as the user and the lot it brought are still here.
            std::optional<QString> jaImportado;
            try {
                QFuture<ResumoImportacao> mescla = d.backupService.mesclar(
                    pacote, usuario.id, loteId, OrigemImportacao::arquivo, true);
                co_await mescla;
            } catch (const BackupJaImportadoException& e) {
                jaImportado = e.mensagem();
            }
            if (!vivoEAtivo(vivo))
                co_return Resposta{};

            QFuture<std::optional<Usuario>> leituraUsuario = d.usuarioDao.obter(usuario.id);
            const std::optional<Usuario> local = co_await leituraUsuario;
            if (!vivoEAtivo(vivo))
                co_return Resposta{};
            QFuture<std::optional<Estacionamento>> leituraLote = d.estacionamentoDao.obter(loteId);
            const std::optional<Estacionamento> lote = co_await leituraLote;
            if (!vivoEAtivo(vivo))
                co_return Resposta{};
            if (jaImportado &&
                (!local || !local->ativo || !lote || local->estacionamentoId != lote->id))
                throw RegraNegocioException(*jaImportado);
            if (!local || !lote)
                throw RegraNegocioException(
                    QStringLiteral("O backup não trouxe os dados esperados."));

            QFuture<void> inicio = d.sessao.iniciar(*local, *lote);
            co_await inicio;
            if (!vivoEAtivo(vivo))
                co_return Resposta{};
            d.messenger.sucesso(QStringLiteral("Backup importado. Bem-vindo, ") + local->nome +
                                QStringLiteral("!"));
            d.navigator.ir(kInicio);
        } catch (const RegraNegocioException& e) {
            falha = e.mensagem();
        } catch (...) {
            falha = QStringLiteral("Não foi possível importar o backup.");
        }
        if (!vivoEAtivo(vivo))
            co_return Resposta{};
        if (falha)
            vivo->erroBackup().definir(*falha);
        vivo->abrindo().definir(false);
        co_return Resposta{};
    });
}

// ---- what the page reads -------------------------------------------------------------

QString OnboardingViewModel::arquivoNome() {
    const auto& e = escolhido().valor();
    return e ? e->nomeEstacionamento : QString();
}

QString OnboardingViewModel::arquivoSubtitulo() {
    const auto& e = escolhido().valor();
    return e ? QStringLiteral("Gerado em ") + e->geradoEm + QStringLiteral(" por ") + e->autor
             : QString();
}

QVariantList OnboardingViewModel::candidatosQml() {
    QVariantList lista;
    for (const Usuario& u : candidatos().valor()) {
        lista.append(QVariantMap{{QStringLiteral("id"), u.id},
                                 {QStringLiteral("nome"), u.nome},
                                 {QStringLiteral("papel"), rotulo(u.papel)},
                                 {QStringLiteral("exigePin"), exigePin(u)}});
    }
    return lista;
}

} // namespace vallora
