#pragma once

// The owner's monthly customers: this month's takings against what is due,
// each customer's fee status with the months that can be paid now and its
// latest payments, and the actions that create or change a customer,
// register the payment of a month and reverse a payment. The list follows
// the customers and payments tables live; the lot's spots are read once.

#include "database/tables/vagas.h"
#include "domain/mensalistas/adimplencia.h"
#include "domain/models/mensalista_com_pagamentos.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/widgets/opcoes_vaga.h"

#include <QDate>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vallora {

class MensalistaDao;
class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class Sessao;
class VagaDao;

// The summary over the active customers (inactive ones count nowhere).
struct ResumoMensalistas {
    int ativos = 0;
    int emDia = 0;
    int aVencer = 0;
    int atrasados = 0;
    qint64 previsto = 0; // cents
    qint64 recebido = 0; // cents, payments of the current month

    friend bool operator==(const ResumoMensalistas&, const ResumoMensalistas&) = default;
};

ResumoMensalistas resumirMensalistas(const QList<MensalistaComPagamentos>& itens, QDate hoje);

// How many payments a card lists (the latest months).
inline constexpr int maximoPagamentosNoCartao = 6;

// One customer's card as it reads on `hoje`.
struct CartaoMensalista {
    QString mensalistaId;
    QString nome;
    bool ativo = true;
    // "Desativado", "Em dia", "Vence dia 10", "1 mês atrasado", "2 meses atrasados".
    QString chip;
    // The chip's colour role: "contorno", "primaria", "terciaria" or "erro".
    QString corChip;
    // Plate, "Vaga A1" and "R$ 150,00 · dia 10", joined by " · ".
    QString subtitulo;
    // The months that can be paid now (none for an inactive customer), each
    // {competencia, texto: "Registrar mar/2026 (atrasado)"}.
    QVariantList pagaveis;
    // The latest payments by month, at most `maximoPagamentosNoCartao`, each
    // {pagamentoId, competencia, titulo: "mar/2026 · R$ 150,00",
    // subtitulo: "Pago em 05/03/2026"}.
    QVariantList pagamentos;
    // Shown open on the page (see `MensalistasViewModel::abertos`).
    bool aberto = false;

    friend bool operator==(const CartaoMensalista&, const CartaoMensalista&) = default;
};

CartaoMensalista montarCartao(const MensalistaComPagamentos& item, QDate hoje,
                              const QList<Vaga>& vagas);

class MensalistasViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    // Every customer of the lot, active or not, by name.
    VALLORA_ESTADO_INTERNO(QList<MensalistaComPagamentos>, itens, {})
    // The lot's spots (not removed, not the walk-in one), by identifier.
    VALLORA_ESTADO_INTERNO(QList<Vaga>, vagas, {})
    // The cards shown open (their customers' ids), kept while the page
    // switches between its phone and computer layouts (the role `aberto`).
    VALLORA_ESTADO_INTERNO(QStringList, abertos, {})
    // The cards (roles of `CartaoMensalista`), in the order of `itens`.
    Q_PROPERTY(vallora::ModeloListaBase* lista READ lista CONSTANT)
    Q_PROPERTY(int total READ total NOTIFY itensMudou)
    // The summary card's lines: "R$ 300,00 de R$ 450,00" and
    // "3 ativos · 1 em dia · 1 a vencer · 1 atrasados".
    Q_PROPERTY(QString resumoValores READ resumoValores NOTIFY itensMudou)
    Q_PROPERTY(QString resumoContagens READ resumoContagens NOTIFY itensMudou)
    // The fixed-spot choices: "Sem vaga fixa" (vagaId empty), then
    // {vagaId, rotulo: "Vaga A1"} for each spot.
    Q_PROPERTY(vallora::ModeloListaBase* opcoesVaga READ opcoesVaga CONSTANT)
    Q_PROPERTY(vallora::Acao* salvarAcao READ salvarAcao CONSTANT)
    Q_PROPERTY(vallora::Acao* pagarAcao READ pagarAcao CONSTANT)
    Q_PROPERTY(vallora::Acao* estornarAcao READ estornarAcao CONSTANT)

public:
    struct Dependencias {
        const MensalistaDao& mensalistaDao;
        ScaffoldAppMessenger& messenger;
        Sessao& sessao;
        const VagaDao& vagaDao;
        // The app bar's back button (none: no way back, in tests).
        NavegadorComAnuncios* navigator = nullptr;
    };

    // What the customer form sends; `existente` none creates a customer.
    struct DadosMensalista {
        bool ativo = true;
        std::optional<qint64> diaVencimento{};
        std::optional<Mensalista> existente{};
        QString nome{};
        QString placa{};
        QString telefone{};
        std::optional<QString> vagaId{};
        std::optional<qint64> valorMensal{};
    };

    explicit MensalistasViewModel(Dependencias dependencias, QObject* parent = nullptr);

    // The local date of the app clock.
    QDate hoje() const;
    ResumoMensalistas resumo();

    // Each answers none on success, the rule's message, or "Não foi possível
    // concluir.". A start while the same action runs is refused.
    QFuture<Desfecho> salvar(DadosMensalista dados);
    QFuture<Desfecho> registrarPagamento(const MensalistaComPagamentos& item,
                                         const QString& competencia, std::optional<qint64> valor);
    QFuture<Desfecho> estornar(const PagamentoMensalidade& pagamento);

    Q_INVOKABLE void voltar();
    // Opens or closes a card.
    Q_INVOKABLE void alternar(const QString& mensalistaId);

    // ---- the page's forms ------------------------------------------------------
    // The form's first values: nome, telefone, placa, valor ("150,00"), dia
    // ("10" for a new customer), vagaId (empty: none), ativo. An unknown id
    // gives those of a new customer.
    // (A map in a QVariant: the page reads its keys without a type check.)
    Q_INVOKABLE QVariant formulario(const QString& mensalistaId);
    // The row of `vagaId` in the spot drop-down (0: "Sem vaga fixa", -1: a
    // stored spot no longer among the lot's spots).
    Q_INVOKABLE int indiceVaga(const QString& vagaId);
    // `salvar` from the form's texts: the due day parsed as a whole number,
    // the fee read as money (none when blank or not a number).
    Q_INVOKABLE QFuture<vallora::Desfecho> salvarFormulario(const QString& mensalistaId, bool ativo,
                                                            const QString& dia, const QString& nome,
                                                            const QString& placa,
                                                            const QString& telefone,
                                                            const QString& vagaId,
                                                            const QString& valor);
    // "<nome> · mar/2026" and the fee as "150,00".
    Q_INVOKABLE QString tituloPagamento(const QString& mensalistaId,
                                        const QString& competencia);
    Q_INVOKABLE QString valorSugerido(const QString& mensalistaId);
    Q_INVOKABLE QFuture<vallora::Desfecho> pagar(const QString& mensalistaId,
                                                 const QString& competencia, const QString& valor);
    // "Estornar mar/2026?"
    Q_INVOKABLE QString tituloEstorno(const QString& competencia);
    Q_INVOKABLE QFuture<vallora::Desfecho> estornarPagamento(const QString& pagamentoId);

    ModeloLista<CartaoMensalista>& cartoes() { return _lista; }
    ModeloListaBase* lista() { return &_lista; }
    int total() { return int(itens().valor().size()); }
    QString resumoValores();
    QString resumoContagens();
    ModeloListaBase* opcoesVaga() { return &_opcoesVaga; }
    Acao* salvarAcao() { return &_salvar; }
    Acao* pagarAcao() { return &_pagar; }
    Acao* estornarAcao() { return &_estornar; }

private:
    void montarCartoes();
    const MensalistaComPagamentos* itemDe(const QString& mensalistaId);
    QString loteId() const;
    QString autorId() const;

    Dependencias _d;
    ModeloLista<CartaoMensalista> _lista;
    OpcoesVaga _opcoesVaga{QStringLiteral("Sem vaga fixa"), this};
    Acao _salvar;
    Acao _pagar;
    Acao _estornar;
};

} // namespace vallora
