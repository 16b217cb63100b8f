#pragma once

// The first-run setup: either a new lot with its owner, or joining an existing
// lot from a backup file made on the owner's device as one of its users.

#include "database/tables/estacionamentos.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/views/onboarding/backup_escolhido.h"
#include "presentation/widgets/acoes_de_usuario.h"
#include "shared/backup/backup_service.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vallora {

class ArquivoBackupGateway;
class EquipeService;
class EstacionamentoDao;
class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class Sessao;
class UsuarioDao;

enum class PassoOnboarding { usuario, estacionamento, backup };

// "usuario", "estacionamento" or "backup".
QString nomePasso(PassoOnboarding passo);

class OnboardingViewModel : public vallora::ViewModel, public AcoesDeUsuario {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO_INTERNO(PassoOnboarding, passo, PassoOnboarding::usuario)
    VALLORA_TEXTO(nome)
    VALLORA_TEXTO(nomeEstacionamento)
    VALLORA_TEXTO(endereco)
    VALLORA_ESTADO(QString, erroNome, {})
    VALLORA_ESTADO(QString, erroEstacionamento, {})
    VALLORA_ESTADO(bool, salvando, false)
    VALLORA_ESTADO_INTERNO(std::optional<BackupEscolhido>, escolhido, std::nullopt)
    VALLORA_TEXTO(senhaBackup)
    VALLORA_ESTADO(QString, erroBackup, {})
    VALLORA_ESTADO(bool, abrindo, false)
    VALLORA_ESTADO_INTERNO(QList<Usuario>, candidatos, {})
    // A file picker is open.
    VALLORA_ESTADO_INTERNO(bool, escolhendo, false)
    // "usuario", "estacionamento" or "backup".
    Q_PROPERTY(QString passoAtual READ passoNome NOTIFY passoMudou)
    // The chosen file's header texts (all empty without a file).
    Q_PROPERTY(bool temArquivo READ temArquivo NOTIFY escolhidoMudou)
    Q_PROPERTY(QString arquivoNome READ arquivoNome NOTIFY escolhidoMudou)
    Q_PROPERTY(QString arquivoSubtitulo READ arquivoSubtitulo NOTIFY escolhidoMudou)
    // The candidates, one row each: roles usuarioId, nome, papel, exigePin.
    Q_PROPERTY(vallora::ModeloListaBase* listaCandidatos READ listaCandidatos CONSTANT)
    // The bridge of the user switch's PIN dialog.
    Q_PROPERTY(vallora::TrocaUsuarioQml* trocaUsuario READ trocaUsuario CONSTANT)

public:
    struct Dependencias {
        ArquivoBackupGateway& arquivosBackup;
        const BackupService& backupService;
        const EstacionamentoDao& estacionamentoDao;
        const UsuarioDao& usuarioDao;
        const EquipeService& equipe;
        Sessao& sessao;
        NavegadorComAnuncios& navigator;
        ScaffoldAppMessenger& messenger;
    };

    static QString mensagemPinIncorreto() { return QStringLiteral("PIN incorreto."); }

    explicit OnboardingViewModel(Dependencias dependencias, QObject* parent = nullptr);

    bool temPacote() const { return _pacote.has_value(); }

    Q_INVOKABLE void avancar();
    Q_INVOKABLE void entrarEmExistente();
    Q_INVOKABLE void voltar();
    Q_INVOKABLE void trocarArquivo();
    Q_INVOKABLE void voltarDoBackup();

    // The actions; their outcome is in the notifiers, the messages and the
    // navigation as well. A start while the same action (or, for the backup,
    // the other one sharing `abrindo`) runs is refused.
    Q_INVOKABLE QFuture<Desfecho> concluir();
    Q_INVOKABLE QFuture<Desfecho> escolherArquivo();
    Q_INVOKABLE QFuture<Desfecho> abrirBackup();
    // Joins as the candidate. A user with a PIN is let in only with the right
    // `pin`; otherwise nothing is merged and the answer is "PIN incorreto.".
    // Any other outcome answers none (its message is in `erroBackup`).
    QFuture<std::optional<QString>> entrarComo(const Usuario& usuario,
                                               std::optional<QString> pin = std::nullopt);
    // From the page: joins as the listed candidate `id` (one without a PIN;
    // the PIN dialog goes through `trocaUsuario`).
    Q_INVOKABLE void entrarComoId(const QString& id);

    // The PIN dialog's side: the candidates, and joining as one of them.
    QFuture<QList<Usuario>> usuariosParaTroca() override;
    std::optional<Usuario> usuario() const override { return std::nullopt; }
    bool exigePin(const Usuario& usuario) const override;
    QFuture<std::optional<QString>> trocarPara(const Usuario& usuario,
                                               std::optional<QString> pin) override;

    QString passoNome() { return nomePasso(passo().valor()); }
    bool temArquivo() { return escolhido().valor().has_value(); }
    QString arquivoNome();
    QString arquivoSubtitulo();
    ModeloListaBase* listaCandidatos() { return &_listaCandidatos; }
    TrocaUsuarioQml* trocaUsuario() { return _troca; }

    void dispose() override;

private:
    // Forgets the chosen file and whatever was being done with it.
    void esquecerArquivo();

    Dependencias _d;
    // The lot was created: a late second tap must not create another one.
    bool _loteCriado = false;
    TrocaUsuarioQml* _troca = nullptr;
    std::optional<BackupPreparado> _pacote;
    ModeloLista<Usuario> _listaCandidatos;
    Acao _criar{*this, salvando(), nullptr, QStringLiteral("Não foi possível criar o estacionamento.")};
    Acao _escolher{*this, escolhendo(), &erroBackup(), QStringLiteral("Não foi possível abrir o arquivo.")};
    Acao _abrir{*this, abrindo(), &erroBackup(), QStringLiteral("Não foi possível abrir o backup.")};
    Acao _entrar{*this, abrindo(), &erroBackup(),
                 QStringLiteral("Não foi possível importar o backup.")};
};

} // namespace vallora
