#pragma once

// The owner's team: every member of the lot (active or not) by name, new
// employees, renames, deactivation and reactivation (never of the owner), the
// owner's PIN, and the invitation of a new phone by QR code with its status
// line. The list is read again after every success and after the invitation
// closes. Every dialog's action has its own busy flag, so a double tap on
// "Salvar" does one thing.

#include "packages/view_model/acao.h"
#include "packages/view_model/carga_mais_recente.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "shared/sync/convite_equipe_service.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace vallora {

class EquipeService;
class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class Sessao;

// "Dono" or "Funcionário", and " · desativado" for an inactive member.
QString subtituloMembro(const Usuario& u);

class EquipeViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO_INTERNO(QList<Usuario>, usuarios, {})
    // The open invitation: its QR text and status line.
    VALLORA_ESTADO(bool, conviteAberto, false)
    VALLORA_ESTADO(QString, conviteQr, {})
    VALLORA_ESTADO(QString, conviteStatus, {})
    // The members (roles `usuarioId`, `nome`, `ehDono`, `ativo`, `subtitulo`,
    // `acaoAlternar`: "Desativar", "Reativar", or empty for the owner).
    Q_PROPERTY(QObject* lista READ lista CONSTANT)
    Q_PROPERTY(int total READ total NOTIFY usuariosMudou)
    Q_PROPERTY(bool temPin READ temPin NOTIFY usuariosMudou)
    Q_PROPERTY(vallora::Acao* adicao READ adicao CONSTANT)
    Q_PROPERTY(vallora::Acao* renomeacao READ renomeacao CONSTANT)
    Q_PROPERTY(vallora::Acao* alternancia READ alternancia CONSTANT)
    Q_PROPERTY(vallora::Acao* pin READ pin CONSTANT)
    Q_PROPERTY(vallora::Acao* remocaoPin READ remocaoPin CONSTANT)
    Q_PROPERTY(vallora::Acao* convite READ convite CONSTANT)

public:
    using AbrirConvite = std::function<QFuture<ConviteEquipeAberto>(
        const QString& donoId, const QString& host, const QString& estacionamentoId)>;
    using EnderecoLocal = std::function<QFuture<std::optional<QString>>()>;

    struct Dependencias {
        ConviteEquipeService& convitesEquipe;
        const EquipeService& equipeService;
        ScaffoldAppMessenger& messenger;
        Sessao& sessao;
        // Tests replace these; none: the invitation service's and the
        // device's own Wi-Fi address.
        AbrirConvite abrirConvite = {};
        EnderecoLocal enderecoLocal = {};
        // Takes the app bar's back button, when given.
        NavegadorComAnuncios* navigator = nullptr;
    };

    explicit EquipeViewModel(Dependencias dependencias, QObject* parent = nullptr);

    ModeloLista<Usuario>& linhas() { return _lista; }
    QObject* lista() { return &_lista; }
    int total() { return int(usuarios().valor().size()); }
    // The signed-in user's own record in the list.
    std::optional<Usuario> dono();
    bool temPin();

    Acao* adicao() { return &_adicionar; }
    Acao* renomeacao() { return &_renomear; }
    Acao* alternancia() { return &_alternar; }
    Acao* pin() { return &_definirPin; }
    Acao* remocaoPin() { return &_removerPin; }
    Acao* convite() { return &_convidar; }

    // Reads the list again (the newest read wins); complete when it ended.
    Q_INVOKABLE QFuture<void> recarregar();
    Q_INVOKABLE QFuture<Desfecho> adicionar(const QString& nome);
    Q_INVOKABLE QFuture<Desfecho> renomear(const QString& usuarioId, const QString& nome);
    Q_INVOKABLE QFuture<Desfecho> alternarAtivo(const QString& usuarioId);
    Q_INVOKABLE QFuture<Desfecho> definirPin(const QString& pin);
    Q_INVOKABLE QFuture<Desfecho> removerPin();
    // Opens an invitation (`conviteAberto`, `conviteQr`) whose status line
    // follows who joins; "Conecte este aparelho ao Wi-Fi para convidar
    // alguém." without a local-network address.
    Q_INVOKABLE QFuture<Desfecho> abrirConvite();
    // Stops the invitation's host, closes it and reads the list again.
    Q_INVOKABLE void fecharConvite();

    // A dialog opens without the last save's message.
    Q_INVOKABLE void limparErros();
    // The app bar's back button.
    Q_INVOKABLE void voltar();

    // The status line's follow-up of the open invitation; complete when it ended (tests).
    QFuture<void> acompanhamento() const { return _acompanhamento; }

    // Stops an invitation still open, then the base release.
    void dispose() override;

private:
    QCoro::Task<void> _carregar();
    QCoro::Task<void> _acompanhar(QFuture<QString> nome, CargaMaisRecente::Vez vez);
    QFuture<Desfecho> _executar(Acao& acao, std::function<QCoro::Task<void>()> corpo);
    std::optional<Usuario> _usuario(const QString& id);
    void _pararConvite();

    Dependencias _d;
    AbrirConvite _abrirConvite;
    EnderecoLocal _enderecoLocal;
    CargaMaisRecente _cargas;
    QFuture<void> _carga;
    std::optional<ConviteEquipeAberto> _conviteAtual;
    CargaMaisRecente _convites;
    QFuture<void> _acompanhamento;
    ModeloLista<Usuario> _lista;
    Acao _adicionar{*this};
    Acao _renomear{*this};
    Acao _alternar{*this};
    Acao _definirPin{*this};
    Acao _removerPin{*this};
    Acao _convidar{*this};
};

} // namespace vallora
