#pragma once

// The first-run setup: either a new lot with its owner, or joining an existing
// lot from a backup file made on the owner's device as one of its users.

#include "database/tables/estacionamentos.h"
#include "packages/view_model/view_model.h"
#include "presentation/views/onboarding/backup_escolhido.h"
#include "presentation/widgets/acoes_de_usuario.h"
#include "shared/backup/backup_service.h"

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QList>
#include <QString>
#include <QVariantList>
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

class OnboardingViewModel : public ViewModel, public AcoesDeUsuario {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    Q_PROPERTY(QString passo READ passoNome NOTIFY passoMudou)
    Q_PROPERTY(vallora::NotificadorBase* nome READ nomeObjeto CONSTANT)
    Q_PROPERTY(vallora::NotificadorBase* nomeEstacionamento READ nomeEstacionamentoObjeto CONSTANT)
    Q_PROPERTY(vallora::NotificadorBase* endereco READ enderecoObjeto CONSTANT)
    Q_PROPERTY(vallora::NotificadorBase* senhaBackup READ senhaBackupObjeto CONSTANT)
    Q_PROPERTY(vallora::NotificadorBase* erroNome READ erroNomeObjeto CONSTANT)
    Q_PROPERTY(vallora::NotificadorBase* erroEstacionamento READ erroEstacionamentoObjeto CONSTANT)
    Q_PROPERTY(vallora::NotificadorBase* erroBackup READ erroBackupObjeto CONSTANT)
    Q_PROPERTY(vallora::NotificadorBase* salvando READ salvandoObjeto CONSTANT)
    Q_PROPERTY(vallora::NotificadorBase* abrindo READ abrindoObjeto CONSTANT)
    // The chosen file's header texts (all empty without a file).
    Q_PROPERTY(bool temArquivo READ temArquivo NOTIFY escolhidoMudou)
    Q_PROPERTY(QString arquivoNome READ arquivoNome NOTIFY escolhidoMudou)
    Q_PROPERTY(QString arquivoSubtitulo READ arquivoSubtitulo NOTIFY escolhidoMudou)
    // One {id, nome, papel, exigePin} per candidate, in list order.
    Q_PROPERTY(QVariantList candidatos READ candidatosQml NOTIFY candidatosMudou)
    // The bridge of the user switch's PIN dialog.
    Q_PROPERTY(QObject* trocaUsuario READ trocaUsuario CONSTANT)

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

    Notificador<PassoOnboarding>& passo() { return *possuir(_passo, PassoOnboarding::usuario); }
    ControladorTexto& nome() { return *possuir(_nome); }
    ControladorTexto& nomeEstacionamento() { return *possuir(_nomeEstacionamento); }
    ControladorTexto& endereco() { return *possuir(_endereco); }
    Notificador<QString>& erroNome() { return *possuir(_erroNome, QString()); }
    Notificador<QString>& erroEstacionamento() { return *possuir(_erroEstacionamento, QString()); }
    Notificador<bool>& salvando() { return *possuir(_salvando, false); }
    Notificador<std::optional<BackupEscolhido>>& escolhido() {
        return *possuir(_escolhido, std::optional<BackupEscolhido>{});
    }
    ControladorTexto& senhaBackup() { return *possuir(_senhaBackup); }
    Notificador<QString>& erroBackup() { return *possuir(_erroBackup, QString()); }
    Notificador<bool>& abrindo() { return *possuir(_abrindo, false); }
    Notificador<QList<Usuario>>& candidatos() { return *possuir(_candidatos, QList<Usuario>{}); }
    bool temPacote() const { return _pacote.has_value(); }

    Q_INVOKABLE void avancar();
    Q_INVOKABLE void entrarEmExistente();
    Q_INVOKABLE void voltar();
    Q_INVOKABLE void trocarArquivo();
    Q_INVOKABLE void voltarDoBackup();

    // The asynchronous actions complete when they ended; none fails (their
    // outcome is in the notifiers, the messages and the navigation).
    Q_INVOKABLE QFuture<void> concluir();
    Q_INVOKABLE QFuture<void> escolherArquivo();
    Q_INVOKABLE QFuture<void> abrirBackup();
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
    QVariantList candidatosQml();
    QObject* trocaUsuario() { return _troca; }

    NotificadorBase* nomeObjeto() { return &nome(); }
    NotificadorBase* nomeEstacionamentoObjeto() { return &nomeEstacionamento(); }
    NotificadorBase* enderecoObjeto() { return &endereco(); }
    NotificadorBase* senhaBackupObjeto() { return &senhaBackup(); }
    NotificadorBase* erroNomeObjeto() { return &erroNome(); }
    NotificadorBase* erroEstacionamentoObjeto() { return &erroEstacionamento(); }
    NotificadorBase* erroBackupObjeto() { return &erroBackup(); }
    NotificadorBase* salvandoObjeto() { return &salvando(); }
    NotificadorBase* abrindoObjeto() { return &abrindo(); }

    void dispose() override;

signals:
    void passoMudou();
    void escolhidoMudou();
    void candidatosMudou();

private:
    Dependencias _d;
    // The lot was created: a late second tap must not create another one.
    bool _loteCriado = false;
    TrocaUsuarioQml* _troca = nullptr;
    std::optional<BackupPreparado> _pacote;
    // Changed whenever the chosen file is forgotten, so that a late answer
    // about the old file is dropped.
    int _geracaoArquivo = 0;

    Notificador<PassoOnboarding>* _passo = nullptr;
    ControladorTexto* _nome = nullptr;
    ControladorTexto* _nomeEstacionamento = nullptr;
    ControladorTexto* _endereco = nullptr;
    Notificador<QString>* _erroNome = nullptr;
    Notificador<QString>* _erroEstacionamento = nullptr;
    Notificador<bool>* _salvando = nullptr;
    Notificador<std::optional<BackupEscolhido>>* _escolhido = nullptr;
    ControladorTexto* _senhaBackup = nullptr;
    Notificador<QString>* _erroBackup = nullptr;
    Notificador<bool>* _abrindo = nullptr;
    Notificador<QList<Usuario>>* _candidatos = nullptr;
};

} // namespace vallora
