#pragma once

// The home tab ("Início"): who is working, the team's sync status, how full
// the lot is per vehicle type, the vehicles in the yard with their stay and
// amount so far, the long-stay and price-table warnings, walk-in entries,
// the user switch and, where the Windows diagnostics exist, the network
// check and fix that lets the team's phones reach this computer.

#include "database/tables/movimentacoes.h"
#include "database/utils/db_utils.h"
#include "domain/enums/enums.h"
#include "domain/models/movimentacao_detalhada.h"
#include "domain/models/tabela_preco_completa.h"
#include "domain/relatorios/ocupacao.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/widgets/acoes_de_usuario.h"
#include "shared/navigation/aba_app.h"
#include "shared/plataforma/diagnostico_rede_computador.h"
#include "shared/session/troca_de_usuario.h"

#include <QFuture>
#include <QHash>
#include <QJSValue>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace vallora {

class AlertaPermanencia;
class EquipeService;
class MovimentacaoDao;
class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class SincronizacaoAutomatica;
class TabelaPrecoDao;
class VagaDao;

// One occupancy card: a vehicle type that has spots.
struct CartaoOcupacao {
    TipoVeiculo tipo = TipoVeiculo::carro;
    ContagemVagas contagem;
    int total() const { return contagem.livres + contagem.ocupadas + contagem.bloqueadas; }
    // "Carros" or "Motos".
    QString titulo() const;
    // "1 livre" or "<n> livres", then " · <b> bloq." when some are blocked.
    QString rodape() const;
    // "<ocupadas> de <total> ocupadas".
    QString rotuloAcessivel() const;
    // Occupied / total (0 without spots).
    double fracao() const;
    friend bool operator==(const CartaoOcupacao&, const CartaoOcupacao&) = default;
};

// The cards of a summary: cars first, then motorcycles, leaving out a type
// with no spot at all.
QList<CartaoOcupacao> cartoesDe(const ResumoOcupacao& resumo);

// "1 veículo acima de <h> h" / "<n> veículos acima de <h> h"; empty for 0.
QString textoAcimaDoLimite(int veiculos, int horas);

// The price-table versions by id.
using MapaTabelas = QHash<QString, TabelaPrecoCompleta>;

// One row of the yard list as the page shows it.
struct LinhaPatio {
    MovimentacaoDetalhada movimentacao;
    std::optional<qint64> valor;
    bool acimaDoLimite = false;
    Duracao permanencia{};
    friend bool operator==(const LinhaPatio&, const LinhaPatio&) = default;
};

// The base named in full: the QML type registrar finds a base class of
// another module only by its qualified name.
class DashboardViewModel : public vallora::ViewModel, public AcoesDeUsuario {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO_INTERNO(ResumoOcupacao, resumo, {})
    VALLORA_ESTADO(int, totalVagas, 0)
    VALLORA_ESTADO_INTERNO(QList<MovimentacaoDetalhada>, ativas, {})
    VALLORA_ESTADO(bool, semTabelaPreco, false)
    VALLORA_ESTADO_INTERNO(Instante, agora, agoraUtc())
    VALLORA_TEXTO(busca)
    VALLORA_ESTADO_INTERNO(std::optional<Duracao>, limiteAlerta, std::nullopt)
    VALLORA_ESTADO_INTERNO(MapaTabelas, tabelas, {})
    VALLORA_ESTADO_INTERNO(std::optional<ProblemaRedeComputador>, problemaRede, std::nullopt)
    VALLORA_ESTADO(bool, liberandoRede, false)
    VALLORA_ESTADO(QString, erroLiberarRede, {})
    // The team's sync status text (empty while the synchronisation is off).
    VALLORA_ESTADO(QString, statusEquipe, {})

    // The occupancy cards (roles tipo, titulo, ocupadas, total, fracao,
    // rodape, rotuloAcessivel) and the yard (roles movimentacaoId, placa,
    // formatoMercosul, vaga, vagaId, semVaga, tipo, entrada, permanencia,
    // valor, acimaDoLimite).
    Q_PROPERTY(vallora::ModeloListaBase* cartoes READ cartoesModelo CONSTANT)
    Q_PROPERTY(vallora::ModeloListaBase* patio READ patioModelo CONSTANT)
    // The long-stay notice's title; empty when hidden.
    Q_PROPERTY(QString avisoPermanencia READ avisoPermanencia NOTIFY avisoPermanenciaMudou)
    // The network problem as `ProblemaRedeComputador`'s number; -1 for none.
    Q_PROPERTY(int problema READ problemaQml NOTIFY problemaRedeMudou)
    // Whether this system has the Windows network diagnostics.
    Q_PROPERTY(bool comDiagnostico READ comDiagnostico CONSTANT)
    // The manual steps of the current problem.
    Q_PROPERTY(QStringList passosRede READ passosRede NOTIFY problemaRedeMudou)
    Q_PROPERTY(QString caminhoPrograma READ caminhoPrograma CONSTANT)
    // Who is working.
    Q_PROPERTY(QString nomeUsuario READ nomeUsuario NOTIFY usuarioMudou)
    Q_PROPERTY(QString papelUsuario READ papelUsuario NOTIFY usuarioMudou)
    Q_PROPERTY(bool ehDono READ ehDono NOTIFY usuarioMudou)
    Q_PROPERTY(vallora::TrocaUsuarioQml* trocaUsuario READ trocaUsuario CONSTANT)
    // The walk-in registration (busy while it runs).
    Q_PROPERTY(vallora::Acao* registro READ registroAcao CONSTANT)

public:
    struct Dependencias {
        Sessao& sessao;
        NavegadorComAnuncios& navigator;
        ScaffoldAppMessenger& messenger;
        AlertaPermanencia& alertaPermanencia;
        const EquipeService& equipe;
        const MovimentacaoDao& movimentacoes;
        const TabelaPrecoDao& tabelasPreco;
        const VagaDao& vagas;
        // Turns the automatic synchronisation on (not awaited).
        std::function<void()> ligarSincronizacao;
        // Its status to follow; may be null.
        SincronizacaoAutomatica* sincronizacao = nullptr;
        // Only where the Windows diagnostics exist.
        const DiagnosticoRedeComputador* diagnostico = nullptr;
    };

    static QString mensagemPlacaInvalida() {
        return QStringLiteral("Placa inválida. Use o formato ABC1234 ou ABC1D23.");
    }
    static QString mensagemFalhaRegistro() {
        return QStringLiteral("Não foi possível registrar a entrada.");
    }
    static QString mensagemFalhaLiberar();
    // How often `agora` moves on, and the network is checked again.
    static constexpr std::chrono::seconds intervaloRelogio{30};
    static constexpr std::chrono::seconds intervaloRede{60};

    explicit DashboardViewModel(Dependencias dependencias, QObject* parent = nullptr);

    // ---- operations ------------------------------------------------------------
    Q_INVOKABLE void irPara(int aba);
    // A walk-in entry: none on success, else the text to show under the
    // plate field.
    QFuture<std::optional<QString>> registrarAvulso(std::optional<CorVeiculo> cor,
                                                    const QString& placa, TipoVeiculo tipo);
    // From QML: `cor` a CorVeiculo name or "" for automatic, `tipo` "carro" or
    // "moto"; `aoTerminar(erro)` gets null on success or the text, unless the
    // screen is gone.
    Q_INVOKABLE void registrarAvulsoQml(const QString& cor, const QString& placa,
                                        const QString& tipo, QJSValue aoTerminar);
    // The amount the vehicle would pay leaving at `ate`, or none.
    std::optional<qint64> valorParcial(const MovimentacaoDetalhada& movimentacao,
                                       const Instante& ate);
    Q_INVOKABLE void limparBusca();
    Q_INVOKABLE QFuture<QVariant> abrirSincronizacao();
    Q_INVOKABLE QFuture<QVariant> abrirPrecos();
    void abrirPlanta(std::optional<QString> vagaId = std::nullopt);
    Q_INVOKABLE void abrirPlantaQml(const QString& vagaId) {
        abrirPlanta(vagaId.isEmpty() ? std::nullopt : std::optional<QString>(vagaId));
    }
    QFuture<QVariant> abrirSaida(const MovimentacaoDetalhada& movimentacao);
    Q_INVOKABLE void abrirSaidaDe(const QString& movimentacaoId);
    Q_INVOKABLE QFuture<void> verificarRede();
    Q_INVOKABLE QFuture<void> liberarRede();

    // The user switch (AcoesDeUsuario).
    QFuture<QList<Usuario>> usuariosParaTroca() override;
    std::optional<Usuario> usuario() const override;
    bool exigePin(const Usuario& usuario) const override;
    QFuture<std::optional<QString>> trocarPara(const Usuario& usuario,
                                               std::optional<QString> pin) override;

    void dispose() override;

    // ---- what the page reads ---------------------------------------------------------
    ModeloListaBase* cartoesModelo() { return &_cartoes; }
    ModeloListaBase* patioModelo() { return &_patio; }
    const ModeloLista<LinhaPatio>& patio() const { return _patio; }
    const ModeloLista<CartaoOcupacao>& cartoes() const { return _cartoes; }
    QString avisoPermanencia();
    int problemaQml() { return problemaRede().valor() ? int(*problemaRede().valor()) : -1; }
    bool comDiagnostico() const { return _d.diagnostico != nullptr; }
    QStringList passosRede();
    QString caminhoPrograma() const;
    QString nomeUsuario() const;
    QString papelUsuario() const;
    bool ehDono() const;
    TrocaUsuarioQml* trocaUsuario() { return _troca; }
    Acao* registroAcao() { return &_registro; }

signals:
    void avisoPermanenciaMudou();
    void usuarioMudou();

private:
    void recalcular();
    void filtrar();
    void montarPatio();
    void carregarTabelasFaltando();
    void aplicarLimite();

    Dependencias _d;
    TrocaDeUsuario _trocaUsuario;
    TrocaUsuarioQml* _troca = nullptr;
    QString _loteId;
    std::optional<QList<Vaga>> _vagas;
    std::optional<QList<MovimentacaoDetalhada>> _patioCompleto;
    std::optional<TabelaPrecoCompleta> _vigente;
    QMetaObject::Connection _ouvinteLimite;
    int _acimaDoLimite = 0;
    ModeloLista<CartaoOcupacao> _cartoes;
    ModeloLista<LinhaPatio> _patio;
    VALLORA_ESTADO_INTERNO(bool, registrando, false)

private:
    Acao _registro{*this, registrando(), nullptr, mensagemFalhaRegistro()};
};

} // namespace vallora
