#pragma once

// The entry screen: a vehicle that has just parked in one spot of the floor
// plan. It shows the spot (warning when it is preferential or reserved),
// checks the plate as it is typed (warning when that plate is already in the
// yard), takes the type, an optional colour and when the vehicle parked, and
// registers the movement.

#include "database/tables/reservas.h"
#include "database/tables/vagas.h"
#include "domain/placa/placa.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/widgets/manipulador_abas.h"
#include "presentation/widgets/opcao_horario.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <optional>

namespace vallora {

class MovimentacaoDao;
class NavegadorComAnuncios;
class ReservaDao;
class ScaffoldAppMessenger;
class Sessao;
class VagaDao;

// The texts of the reservation notice.
struct TextosReserva {
    QString titulo;
    QString detalhe;
    friend bool operator==(const TextosReserva&, const TextosReserva&) = default;
};

// The notice of a reservation in force, compared with the plate typed so far.
TextosReserva textosReserva(const ReservaVaga& reserva,
                            const std::optional<ResultadoPlaca>& reconhecida);

// What the plate field shows under itself: the field's error, the line of a
// recognised plate, or the format hint (at most one of them is not empty).
struct EstadoCampoPlaca {
    QString erro;
    QString reconhecida;
    QString dica;
    friend bool operator==(const EstadoCampoPlaca&, const EstadoCampoPlaca&) = default;
};

EstadoCampoPlaca estadoCampoPlaca(const QString& texto,
                                  const std::optional<ResultadoPlaca>& reconhecida);

class EntradaViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO_INTERNO(std::optional<ReservaVaga>, reservaDaVaga, std::nullopt)
    VALLORA_ESTADO_INTERNO(std::optional<Vaga>, vaga, std::nullopt)
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_TEXTO(placa)
    VALLORA_ESTADO_INTERNO(std::optional<ResultadoPlaca>, placaReconhecida, std::nullopt)
    // The warning that the recognised plate is already in the yard (empty:
    // none).
    VALLORA_ESTADO(QString, aviso, {})
    VALLORA_ESTADO_INTERNO(TipoVeiculo, tipo, TipoVeiculo::carro)
    // None: automatic, the colour comes from the plate wherever it is drawn.
    VALLORA_ESTADO_INTERNO(std::optional<CorVeiculo>, cor, std::nullopt)
    VALLORA_ESTADO(bool, salvando, false)
    // The error under the form (empty: none).
    VALLORA_ESTADO(QString, erro, {})

    // When the vehicle parked (the time chooser follows it).
    Q_PROPERTY(vallora::NotificadorOpcaoHorario* horario READ horarioNotificador CONSTANT)
    // The side rail's tabs: any tab, this one too, goes to that tab's screen.
    Q_PROPERTY(vallora::ManipuladorAbas* abas READ abas CONSTANT)
    // The spot card and the preferential notice.
    Q_PROPERTY(bool temVaga READ temVaga NOTIFY vagaMudou)
    Q_PROPERTY(QString vagaTitulo READ vagaTitulo NOTIFY vagaMudou)
    Q_PROPERTY(QString vagaDetalhe READ vagaDetalhe NOTIFY vagaMudou)
    Q_PROPERTY(bool vagaMoto READ vagaMoto NOTIFY vagaMudou)
    Q_PROPERTY(QString preferencialTitulo READ preferencialTitulo NOTIFY vagaMudou)
    Q_PROPERTY(QString preferencialIcone READ preferencialIcone NOTIFY vagaMudou)
    // The reservation notice (empty title: none).
    Q_PROPERTY(QString reservaTitulo READ reservaTitulo NOTIFY reservaTextoMudou)
    Q_PROPERTY(QString reservaDetalhe READ reservaDetalhe NOTIFY reservaTextoMudou)
    // Under the plate field.
    Q_PROPERTY(QString placaErro READ placaErro NOTIFY campoPlacaMudou)
    Q_PROPERTY(QString placaLinha READ placaLinha NOTIFY campoPlacaMudou)
    Q_PROPERTY(QString placaDica READ placaDica NOTIFY campoPlacaMudou)
    Q_PROPERTY(bool reconhecida READ reconhecida NOTIFY placaReconhecidaMudou)
    // 0 carro, 1 moto (the two segments); the colour's member name, or ""
    // for automatic.
    Q_PROPERTY(int tipoIndice READ tipoIndice NOTIFY tipoMudou)
    Q_PROPERTY(QString corNome READ corNome NOTIFY corMudou)
    Q_PROPERTY(bool podeRegistrar READ podeRegistrar NOTIFY podeRegistrarMudou)

public:
    struct Dependencias {
        ScaffoldAppMessenger& messenger;
        const MovimentacaoDao& movimentacaoDao;
        NavegadorComAnuncios& navigator;
        const ReservaDao& reservaDao;
        Sessao& sessao;
        QString vagaId;
        const VagaDao& vagaDao;
    };

    static QString fraseFalha() { return QStringLiteral("Não foi possível registrar a entrada."); }
    static QString frasePlacaInvalida() {
        return QStringLiteral("Placa inválida. Use o formato ABC1234 ou ABC1D23.");
    }

    explicit EntradaViewModel(Dependencias dependencias, QObject* parent = nullptr);

    NotificadorOpcaoHorario& horario() { return _horario; }
    NotificadorOpcaoHorario* horarioNotificador() { return &_horario; }
    ManipuladorAbas* abas() { return &_abas; }

    void definirTipo(TipoVeiculo tipo);
    // A second tap on the chosen colour goes back to automatic.
    void definirCor(std::optional<CorVeiculo> cor);
    void definirHorario(const OpcaoHorario& opcao);
    // The normalised plate of the last camera reading: an entry of that very
    // plate is registered as read from a photo.
    void definirPlacaCamera(std::optional<QString> placa) { _placaCamera = std::move(placa); }

    // From the page: the segment's index, the colour's name ("" automatic),
    // the chooser's option.
    Q_INVOKABLE void escolherTipo(int indice);
    Q_INVOKABLE void escolherCor(const QString& nome);
    Q_INVOKABLE void escolherHorario(const vallora::OpcaoHorarioValor& opcao);

    // Registers the entry; on success the screen shows the notice and closes.
    // Does nothing while saving or without a spot.
    Q_INVOKABLE QFuture<vallora::Desfecho> confirmar();
    // The app bar's close button: leaves the screen, abandoning what was
    // typed.
    Q_INVOKABLE void fechar();

    // The initial load (spot, then the reservation in force) and the
    // running yard check; complete when they ended (tests).
    QFuture<void> carregamento() const { return _carregamento; }
    QFuture<void> verificacaoPatio() const { return _verificacao; }

    bool temVaga() { return vaga().valor().has_value(); }
    QString vagaTitulo();
    QString vagaDetalhe();
    bool vagaMoto();
    QString preferencialTitulo();
    QString preferencialIcone();
    QString reservaTitulo();
    QString reservaDetalhe();
    QString placaErro() { return campo().erro; }
    QString placaLinha() { return campo().reconhecida; }
    QString placaDica() { return campo().dica; }
    bool reconhecida() { return placaReconhecida().valor().has_value(); }
    int tipoIndice() { return tipo().valor() == TipoVeiculo::moto ? 1 : 0; }
    QString corNome();
    bool podeRegistrar() { return reconhecida() && !salvando().valor(); }

signals:
    void reservaTextoMudou();
    void campoPlacaMudou();
    void podeRegistrarMudou();

private:
    QCoro::Task<void> _carregar(const VagaDao& vagas, const ReservaDao& reservas, QString vagaId);
    void _aoMudarPlaca();
    QCoro::Task<void> _verificarPatio(ResultadoPlaca placa);
    EstadoCampoPlaca campo();
    QFuture<bool> _sair();

    ScaffoldAppMessenger& _messenger;
    const MovimentacaoDao& _movimentacoes;
    NavegadorComAnuncios& _navigator;
    Sessao& _sessao;
    NotificadorOpcaoHorario _horario{this};
    ManipuladorAbas _abas;
    std::optional<QString> _placaCamera;
    bool _fechada = false;
    Acao _registrar;
    QFuture<void> _carregamento;
    QFuture<void> _verificacao;
};

} // namespace vallora
