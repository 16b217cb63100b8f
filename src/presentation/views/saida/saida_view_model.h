#pragma once

// The exit screen: closes the movement of a vehicle leaving the yard. It loads
// the movement and the price table in force at its entry, keeps the amount
// current while open (every 15 s, on a time change and once more when
// confirming), registers the exit with that amount, shows the confirmation
// and closes itself 1100 ms later (or at a tap).

#include "domain/models/movimentacao_detalhada.h"
#include "domain/models/tabela_preco_completa.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/widgets/manipulador_abas.h"
#include "presentation/widgets/opcao_horario.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace vallora {

class MovimentacaoDao;
class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class Sessao;
class TabelaPrecoDao;

// One calculation of the exit: the exit moment (local), the stay (exit minus
// the informed entry; negative when the exit lies before it) and the amount.
struct CalculoSaida {
    Instante saidaEm;
    Duracao permanencia{};
    qint64 valor = 0;
    // Each calculation is a new value, so that the screen refreshes even when
    // nothing else changed.
    quint64 numero = 0;
    friend bool operator==(const CalculoSaida&, const CalculoSaida&) = default;
};

// "R$ 12,50" without the "R$" and the blanks after it: "12,50".
QString valorSemSimbolo(qint64 centavos);

// The line under the times: "Entrada registrada às <HH:mm> por <nome>" when the
// informed and the registered entry differ by a whole minute or more, else
// "Entrada registrada por <nome>".
QString linhaRegistroEntrada(const MovimentacaoDetalhada& m);

class SaidaViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO_INTERNO(std::optional<MovimentacaoDetalhada>, movimentacao, std::nullopt)
    VALLORA_ESTADO_INTERNO(std::optional<TabelaPrecoCompleta>, tabela, std::nullopt)
    VALLORA_ESTADO_INTERNO(std::optional<CalculoSaida>, calculo, std::nullopt)
    VALLORA_ESTADO(bool, salvando, false)
    VALLORA_ESTADO(QString, erro, {})
    // The confirmed calculation after a successful exit: the confirmation
    // layer shows while it is set.
    VALLORA_ESTADO_INTERNO(std::optional<CalculoSaida>, concluida, std::nullopt)

    Q_PROPERTY(vallora::NotificadorOpcaoHorario* horario READ horarioNotificador CONSTANT)
    // The side rail's tabs: any tab, this one too, goes to that tab's screen.
    Q_PROPERTY(vallora::ManipuladorAbas* abas READ abas CONSTANT)
    // Which body the page shows.
    Q_PROPERTY(int estado READ estadoCorpo NOTIFY estadoMudou)
    // The header.
    Q_PROPERTY(QString placaTexto READ placaTexto NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString vagaTexto READ vagaTexto NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString veiculoTexto READ veiculoTexto NOTIFY movimentacaoMudou)
    // The times: the entry's "HH:mm", the exit's and the stay ("—" before the
    // first calculation), and the line of who registered the entry.
    Q_PROPERTY(QString entradaTexto READ entradaTexto NOTIFY movimentacaoMudou)
    Q_PROPERTY(QString saidaTexto READ saidaTexto NOTIFY calculoMudou)
    Q_PROPERTY(QString ficouTexto READ ficouTexto NOTIFY calculoMudou)
    Q_PROPERTY(QString registroTexto READ registroTexto NOTIFY movimentacaoMudou)
    // The amount: without the currency symbol, and in full.
    Q_PROPERTY(QString valorTexto READ valorTexto NOTIFY calculoMudou)
    Q_PROPERTY(QString valorMoeda READ valorMoeda NOTIFY calculoMudou)
    Q_PROPERTY(bool temCalculo READ temCalculo NOTIFY calculoMudou)
    // The price table used.
    Q_PROPERTY(bool temTabela READ temTabela NOTIFY tabelaMudou)
    Q_PROPERTY(QString precosTitulo READ precosTitulo NOTIFY tabelaMudou)
    Q_PROPERTY(QStringList precosLinhas READ precosLinhas NOTIFY tabelaMudou)
    // The confirm button (shown only for an open movement with a
    // calculation) and its text.
    Q_PROPERTY(bool mostrarConfirmar READ mostrarConfirmar NOTIFY mostrarConfirmarMudou)
    Q_PROPERTY(QString textoConfirmar READ textoConfirmar NOTIFY calculoMudou)
    // The moment of the informed entry (local), the time chooser's earliest.
    Q_PROPERTY(QDateTime entradaEm READ entradaEm NOTIFY movimentacaoMudou)
    // The confirmation layer.
    Q_PROPERTY(bool confirmada READ confirmada NOTIFY concluidaMudou)
    Q_PROPERTY(QString confirmacaoTexto READ confirmacaoTexto NOTIFY concluidaMudou)

public:
    struct Dependencias {
        ScaffoldAppMessenger& messenger;
        QString movimentacaoId;
        const MovimentacaoDao& movimentacaoDao;
        NavegadorComAnuncios& navigator;
        Sessao& sessao;
        const TabelaPrecoDao& tabelaPrecoDao;
    };

    // The bodies, in order of precedence.
    enum Estado { Carregando = 0, NaoEncontrada = 1, JaRegistrada = 2, Formulario = 3 };
    Q_ENUM(Estado)

    static constexpr std::chrono::milliseconds intervaloCalculo{15000};
    static constexpr std::chrono::milliseconds tempoConfirmacao{1100};

    static QString fraseFalha() { return QStringLiteral("Não foi possível registrar a saída."); }

    explicit SaidaViewModel(Dependencias dependencias, QObject* parent = nullptr);

    NotificadorOpcaoHorario& horario() { return _horario; }
    NotificadorOpcaoHorario* horarioNotificador() { return &_horario; }
    ManipuladorAbas* abas() { return &_abas; }

    // Sets the exit time, clears the error and recomputes.
    void definirHorario(const OpcaoHorario& opcao);
    Q_INVOKABLE void escolherHorario(const vallora::OpcaoHorarioValor& opcao);

    // Registers the exit with the amount of this instant. Does nothing
    // without a movement or while saving.
    Q_INVOKABLE QFuture<vallora::Desfecho> confirmar();
    // Closes the screen, once: the confirmation's timer and a tap on it
    // both call it; whichever comes first closes.
    Q_INVOKABLE QFuture<void> fecharConfirmacao();
    // Opens the movement's detail.
    Q_INVOKABLE void verDetalhes();
    // The app bar's back arrow.
    Q_INVOKABLE void fechar();

    // The initial load; completes when it ended (tests).
    QFuture<void> carregamento() const { return _carregamento; }

    int estadoCorpo();
    QString placaTexto();
    QString vagaTexto();
    QString veiculoTexto();
    QString entradaTexto();
    QString saidaTexto();
    QString ficouTexto();
    QString registroTexto();
    QString valorTexto();
    QString valorMoeda();
    bool temCalculo() { return calculo().valor().has_value(); }
    bool temTabela() { return tabela().valor().has_value(); }
    QString precosTitulo();
    QStringList precosLinhas();
    bool mostrarConfirmar();
    QString textoConfirmar();
    QDateTime entradaEm();
    bool confirmada() { return concluida().valor().has_value(); }
    QString confirmacaoTexto();

signals:
    void estadoMudou();
    void mostrarConfirmarMudou();

private:
    QCoro::Task<void> _carregar(const QString& movimentacaoId);
    void _calcular();

    ScaffoldAppMessenger& _messenger;
    const MovimentacaoDao& _movimentacoes;
    NavegadorComAnuncios& _navigator;
    Sessao& _sessao;
    const TabelaPrecoDao& _tabelas;
    NotificadorOpcaoHorario _horario{this};
    ManipuladorAbas _abas;
    Acao _registrar;
    bool _fechada = false;
    quint64 _calculos = 0;
    QFuture<void> _carregamento;
};

} // namespace vallora
