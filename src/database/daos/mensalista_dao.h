#pragma once

// The lot's monthly customers and their payments: creating and changing a
// customer after checking its data, recording the payment of one month,
// reversing a payment, and the live list of the lot's customers with the
// payments that count. The fee status itself (paid up, due, overdue) is
// computed from that list by `Adimplencia`.

#include "database/app_database.h"
#include "database/daos/auditoria_dao.h"
#include "domain/models/mensalista_com_pagamentos.h"

#include <QFuture>
#include <QList>
#include <QRegularExpression>
#include <functional>
#include <optional>

namespace vallora {

// The data of a new customer. `placa` and `telefone` are the texts as typed
// (empty when none).
struct NovoMensalista {
    QString autorId{};
    qint64 diaVencimento = 0;
    QString estacionamentoId{};
    QString nome{};
    QString placa{};
    QString telefone{};
    std::optional<QString> vagaId{};
    qint64 valorMensal = 0;
};

// The new values of a customer being changed; `ativo` false deactivates it.
struct AlteracaoMensalista {
    bool ativo = true;
    QString autorId{};
    qint64 diaVencimento = 0;
    QString nome{};
    QString placa{};
    QString telefone{};
    std::optional<QString> vagaId{};
    qint64 valorMensal = 0;
};

// The payment of one month; `pagoEm` may be in any zone (stored as UTC).
struct NovoPagamento {
    QString autorId{};
    QString competencia{};
    QString mensalistaId{};
    Instante pagoEm{};
    qint64 valor = 0;
};

// A customer's data as it is stored: the trimmed name, the normalised plate
// and the phone's digits.
struct MensalistaValidado {
    QString nome{};
    std::optional<QString> placa{};
    std::optional<QString> telefone{};

    friend bool operator==(const MensalistaValidado&, const MensalistaValidado&) = default;
};

class MensalistaDao {
public:
    explicit MensalistaDao(const AppDatabase& banco)
        : _banco(&banco)
        , _auditoria(banco) {}

    // ---- inside a job (joining the caller's transaction) -----------------------

    Mensalista criar(Sqlite& db, const NovoMensalista& dados) const;
    // The differences are taken against the row as stored now, not against
    // `mensalista` as the caller loaded it; fails when the row is gone.
    Mensalista atualizar(Sqlite& db, const Mensalista& mensalista,
                         const AlteracaoMensalista& dados) const;
    PagamentoMensalidade registrarPagamento(Sqlite& db, const NovoPagamento& dados) const;
    // Reversing a payment already reversed does nothing.
    void anularPagamento(Sqlite& db, const QString& pagamentoId, const QString& autorId) const;
    // The lot's customers (active and inactive) by name, each with its
    // payments that were not reversed.
    QList<MensalistaComPagamentos> _carregar(Sqlite& db, const QString& estacionamentoId) const;

    // ---- jobs of their own ----------------------------------------------------------

    QFuture<Mensalista> criar(const NovoMensalista& dados) const;
    QFuture<Mensalista> atualizar(const Mensalista& mensalista,
                                  const AlteracaoMensalista& dados) const;
    QFuture<PagamentoMensalidade> registrarPagamento(const NovoPagamento& dados) const;
    QFuture<void> anularPagamento(const QString& pagamentoId, const QString& autorId) const;

    // The live list of the lot's customers: emitted now and again after every
    // committed write to `mensalistas` or `pagamentos_mensalidade`.
    Inscricao observar(QObject* contexto, const QString& estacionamentoId,
                       std::function<void(const QList<MensalistaComPagamentos>&)> aoResultado,
                       std::function<void(const QString&)> aoErro = {}) const;

    // "^\d{4}-(0[1-9]|1[0-2])$": a month key, year and month 01 to 12.
    static const QRegularExpression& _competencia();

    // The checks of a customer's data, in order; throws
    // `RegraNegocioException` with the first that fails. `mensalistaId` is
    // the customer being changed (none when creating); the search for another
    // active customer with the same plate runs only when `validarPlaca`.
    MensalistaValidado _validar(Sqlite& db, qint64 diaVencimento, const QString& estacionamentoId,
                                const std::optional<QString>& mensalistaId, const QString& nome,
                                const QString& placa, const QString& telefone, qint64 valorMensal,
                                bool validarPlaca = true) const;

private:
    const AppDatabase* _banco;
    AuditoriaDao _auditoria;
};

} // namespace vallora
