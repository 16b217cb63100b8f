#pragma once

// The owner's spot reservations: the lot's reservations in three groups
// (in force now, upcoming, closed) regrouped every minute, a new
// reservation, and cancelling one. A reservation only informs whoever
// registers an entry in its spot; it never blocks the spot. The list follows
// the reservations table live; the lot's spots are read once.

#include "database/tables/reservas.h"
#include "database/tables/vagas.h"
#include "database/utils/db_utils.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/widgets/opcoes_vaga.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>

namespace vallora {

class ReservaDao;
class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class Sessao;
class VagaDao;

struct GrupoReservas {
    QList<ReservaVaga> valendo;    // in force, in the order given
    QList<ReservaVaga> proximas;   // upcoming, soonest first
    QList<ReservaVaga> encerradas; // cancelled or ended, in the order given

    friend bool operator==(const GrupoReservas&, const GrupoReservas&) = default;
};

// The groups at `t` of reservations listed latest start first.
GrupoReservas agruparReservas(const QList<ReservaVaga>& itens, const Instante& t);

// How many closed reservations the screen lists (the latest starts).
inline constexpr int maximoEncerradasNaTela = 20;

// One reservation's card.
struct CartaoReserva {
    QString reservaId;
    QString nome;
    // "Vaga A1 · Carla" ("Vaga — · Carla" when the spot is gone).
    QString titulo;
    // "05/01/2026 10:00 até 05/01/2026 12:00 · ABC-1234 · Cancelada · obs."
    QString subtitulo;

    friend bool operator==(const CartaoReserva&, const CartaoReserva&) = default;
};

CartaoReserva montarCartaoReserva(const ReservaVaga& reserva, const QString& identificadorVaga);

class ReservasViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    // The lot's reservations from the live list, latest start first.
    VALLORA_ESTADO_INTERNO(QList<ReservaVaga>, itens, {})
    // The lot's spots (not removed, not the walk-in one), by identifier.
    VALLORA_ESTADO_INTERNO(QList<Vaga>, vagas, {})
    // The moment the groups are computed for (the clock, every minute).
    VALLORA_ESTADO_INTERNO(Instante, agora, agoraUtc())
    // The three groups' cards (roles of `CartaoReserva`); "Encerradas" holds
    // the first `maximoEncerradasNaTela`.
    Q_PROPERTY(vallora::ModeloListaBase* valendo READ valendoModelo CONSTANT)
    Q_PROPERTY(vallora::ModeloListaBase* proximas READ proximasModelo CONSTANT)
    Q_PROPERTY(vallora::ModeloListaBase* encerradas READ encerradasModelo CONSTANT)
    Q_PROPERTY(int total READ total NOTIFY itensMudou)
    // The spot choices: {vagaId, rotulo: "Vaga A1"}.
    Q_PROPERTY(vallora::ModeloListaBase* opcoesVaga READ opcoesVaga CONSTANT)
    Q_PROPERTY(vallora::Acao* criarAcao READ criarAcao CONSTANT)
    Q_PROPERTY(vallora::Acao* cancelarAcao READ cancelarAcao CONSTANT)

public:
    static constexpr std::chrono::seconds intervaloAgora{60};

    struct Dependencias {
        ScaffoldAppMessenger& messenger;
        const ReservaDao& reservaDao;
        Sessao& sessao;
        const VagaDao& vagaDao;
        // The app bar's back button (none: no way back, in tests).
        NavegadorComAnuncios* navigator = nullptr;
    };

    // What the reservation form sends; the texts as typed.
    struct DadosReserva {
        std::optional<Instante> fim{};
        Instante inicio{};
        QString nome{};
        QString observacao{};
        QString placa{};
        QString telefone{};
        std::optional<QString> vagaId{};
    };

    explicit ReservasViewModel(Dependencias dependencias, QObject* parent = nullptr);

    GrupoReservas agrupar();
    // The spot's identifier, or "—" when it is not among the lot's spots.
    Q_INVOKABLE QString identificadorDaVaga(const QString& vagaId);

    // Each answers none on success, the rule's message, or "Não foi possível
    // concluir.". A start while the same action runs is refused.
    QFuture<Desfecho> criar(DadosReserva dados);
    QFuture<Desfecho> cancelar(const ReservaVaga& reserva);

    Q_INVOKABLE void voltar();

    // ---- the page's form -------------------------------------------------------
    // A local date and time on the page is {ano, mes, dia, hora, minuto}.
    // Now, on the app clock.
    Q_INVOKABLE QVariantMap agoraLocal() const;
    Q_INVOKABLE QVariantMap somarHoras(const QVariantMap& dataHora, int horas) const;
    // "05/01/2026 10:00".
    Q_INVOKABLE QString textoDataHora(const QVariantMap& dataHora) const;
    // The days the date picker offers: {primeiro, ultimo} as {ano, mes, dia},
    // from yesterday to 730 days ahead.
    Q_INVOKABLE QVariantMap limitesData() const;
    // `criar` from the form: `vagaId` empty for none, `fim` a date and time
    // or null.
    Q_INVOKABLE QFuture<vallora::Desfecho> criarDoFormulario(const QString& vagaId,
                                                            const QString& nome,
                                                            const QString& placa,
                                                            const QString& telefone,
                                                            const QString& observacao,
                                                            const QVariantMap& inicio,
                                                            const QVariant& fim);
    Q_INVOKABLE QString nomeDaReserva(const QString& reservaId);
    Q_INVOKABLE QFuture<vallora::Desfecho> cancelarReserva(const QString& reservaId);

    ModeloLista<CartaoReserva>& valendo() { return _valendo; }
    ModeloLista<CartaoReserva>& proximas() { return _proximas; }
    ModeloLista<CartaoReserva>& encerradas() { return _encerradas; }
    ModeloListaBase* valendoModelo() { return &_valendo; }
    ModeloListaBase* proximasModelo() { return &_proximas; }
    ModeloListaBase* encerradasModelo() { return &_encerradas; }
    int total() { return int(itens().valor().size()); }
    ModeloListaBase* opcoesVaga() { return &_opcoesVaga; }
    Acao* criarAcao() { return &_criar; }
    Acao* cancelarAcao() { return &_cancelar; }

private:
    void montarGrupos();
    QString loteId() const;
    QString autorId() const;

    Dependencias _d;
    ModeloLista<CartaoReserva> _valendo;
    ModeloLista<CartaoReserva> _proximas;
    ModeloLista<CartaoReserva> _encerradas;
    OpcoesVaga _opcoesVaga{{}, this};
    Acao _criar;
    Acao _cancelar;
};

} // namespace vallora
