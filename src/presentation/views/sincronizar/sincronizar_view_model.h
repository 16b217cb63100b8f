#pragma once

// The Wi-Fi exchange: this device opens a one-shot host, shows its
// invitation as a QR code with its validity counting down, and shows what
// the exchange brought once the other device has read it.

#include "domain/models/instante.h"
#include "domain/models/resumo_importacao.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/views/backup/textos_resumo.h"
#include "shared/sync/sincronizacao_service.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace vallora {

class EstacionamentoDao;
class NavegadorComAnuncios;
class Sessao;

enum class EstadoSincronia { inicio, mostrandoQr, concluido };

// "Válido por 4:07 · uso único".
QString textoValidade(int segundos);

class SincronizarViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO_INTERNO(EstadoSincronia, estado, EstadoSincronia::inicio)
    // The last failure, shown at the start (empty: none).
    VALLORA_ESTADO(QString, erro, {})
    VALLORA_ESTADO_INTERNO(std::optional<ResumoImportacao>, resumo, std::nullopt)
    // The invitation's QR text while hosting (empty otherwise).
    VALLORA_ESTADO(QString, qr, {})
    VALLORA_ESTADO(int, segundosRestantes, 0)
    // While the host is being prepared: a second tap does nothing.
    VALLORA_ESTADO(bool, preparando, false)

    // "inicio", "mostrandoQr" or "concluido".
    Q_PROPERTY(QString passo READ passo NOTIFY estadoMudou)
    Q_PROPERTY(QString validade READ validade NOTIFY segundosRestantesMudou)
    // The summary card, in its order (empty texts without a summary).
    Q_PROPERTY(QString resumoNovos READ resumoNovos NOTIFY resumoMudou)
    Q_PROPERTY(QStringList resumoPorTipo READ resumoPorTipo NOTIFY resumoMudou)
    Q_PROPERTY(QString resumoConflitos READ resumoConflitos NOTIFY resumoMudou)
    // The conflicts button's text; empty without conflicts to review or for
    // anyone but the owner (the conflicts screen is the owner's).
    Q_PROPERTY(QString resumoRever READ resumoRever NOTIFY resumoMudou)
    Q_PROPERTY(QStringList resumoConferir READ resumoConferir NOTIFY resumoMudou)
    Q_PROPERTY(vallora::Acao* mostrarAcao READ mostrarAcao CONSTANT)

public:
    using Hospedar =
        std::function<QFuture<SessaoHost>(QString usuarioId, QString host, QString loteId)>;
    using EnderecoWifi = std::function<QFuture<std::optional<QString>>()>;

    struct Dependencias {
        const EstacionamentoDao& estacionamentoDao;
        NavegadorComAnuncios& navigator;
        // SincronizacaoService::hospedar.
        Hospedar hospedar;
        Sessao& sessao;
        // RedeLocal::enderecoWifi.
        EnderecoWifi enderecoWifi;
    };

    static QString frasePreparar() {
        return QStringLiteral("Não foi possível preparar a sincronização.");
    }
    static QString fraseSemRede() {
        return QStringLiteral("Sem rede. Conecte este aparelho ao Wi-Fi (ou ligue o ponto de "
                              "acesso) e tente de novo.");
    }
    static QString fraseNaoConcluida() {
        return QStringLiteral("A sincronização não foi concluída.");
    }

    explicit SincronizarViewModel(Dependencias dependencias, QObject* parent = nullptr);
    // Never leaves a host serving, even when destroyed without its page.
    ~SincronizarViewModel() override;

    // Opens the host and shows its QR (only from the start, once at a time).
    Q_INVOKABLE QFuture<vallora::Desfecho> mostrarQr();
    // Stops hosting, back to the start without a message.
    Q_INVOKABLE QFuture<void> cancelar();
    // From the summary back to the start.
    Q_INVOKABLE void recomecar();
    Q_INVOKABLE void abrirConflitos();
    // The app bar's back arrow (leaving stops the host).
    Q_INVOKABLE void voltar();

    // Stops an open host, then the base disposal.
    void dispose() override;

    QString passo();
    QString validade() { return textoValidade(segundosRestantes().valor()); }
    LinhasResumo linhasResumo();
    QString resumoNovos() { return linhasResumo().novos; }
    QStringList resumoPorTipo() { return linhasResumo().porTipo; }
    QString resumoConflitos() { return linhasResumo().conflitos; }
    QString resumoRever();
    QStringList resumoConferir() { return linhasResumo().conferir; }
    Acao* mostrarAcao() { return &_mostrar; }

private:
    void _atualizarRelogio();
    QCoro::Task<void> _concluir(ResumoImportacao resumo, int geracao);
    void _falhar(const QString& mensagem, int geracao);
    // Forgets the host in force and gives it back (to be stopped).
    std::optional<SessaoHost> _soltarHost();

    Dependencias _d;
    std::optional<SessaoHost> _host;
    std::optional<Instante> _expira;
    // Each host belongs to one generation: a cancel, a new host or the
    // disposal starts a new one, and whatever an older host reports late
    // (ready, failed, done) changes nothing here.
    int _geracao = 0;
    Acao _mostrar{*this, preparando(), &erro(), frasePreparar()};
};

} // namespace vallora
