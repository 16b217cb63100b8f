#pragma once

// Helpers of the data access suites: a private in-memory database per test, a
// pinned clock, waiting for futures and live deliveries, and a dump of every
// row to show that a refused write left the file as it was.

#include "database/app_database.h"
#include "database/daos/dao_comum.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/impressao.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <gtest/gtest.h>

namespace vallora::teste {

inline const Instante T0 = Instante::utc(QDate(2026, 1, 5), QTime(13, 45, 7, 120));

inline Duracao segundos(qint64 s) {
    return std::chrono::seconds(s);
}
inline Duracao minutos(qint64 m) {
    return std::chrono::minutes(m);
}

// Runs the event loop until `condicao` holds or two seconds pass.
template <typename F> bool aguardar(F condicao, int ms = 2000) {
    QDeadlineTimer prazo(ms);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets queued deliveries arrive (for checks that nothing more arrives).
inline void drenar(int ms = 100) {
    QDeadlineTimer prazo(ms);
    while (!prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The result of a future (rethrowing its failure).
template <typename T> T esperar(QFuture<T> f) {
    f.waitForFinished();
    if constexpr (!std::is_void_v<T>)
        return f.result();
}

// The message of the business rule a future failed with; empty when it did
// not fail that way.
template <typename T> QString mensagemDe(QFuture<T> f) {
    try {
        f.waitForFinished();
        if constexpr (!std::is_void_v<T>)
            (void)f.result();
    } catch (const RegraNegocioException& e) {
        return e.mensagem();
    } catch (const std::exception& e) {
        return QStringLiteral("<outra falha: %1>").arg(QString::fromUtf8(e.what()));
    }
    return {};
}

// A clock the test moves by hand.
class Relogio {
public:
    explicit Relogio(Instante inicio = T0)
        : _agora(inicio)
        , _fixo([this] { return _agora; }) {}
    Instante agora() const { return _agora; }
    void definir(Instante i) { _agora = i; }
    void avancar(Duracao d) { _agora += d; }

private:
    Instante _agora;
    RelogioFixo _fixo;
};

// Every row of every table, in insertion order, as one text.
std::string despejo(const AppDatabase& banco);

// A fresh in-memory database with its schema.
class BancoTeste : public ::testing::Test {
protected:
    // Runs `f` as a job and waits for it.
    template <typename F> auto sql(F&& f) { return esperar(banco.executar(std::forward<F>(f))); }
    qint64 contar(const QString& tabela) const;
    std::vector<EventoAuditoria> eventos() const;

    AppDatabase banco{AppDatabase::abrirConexao(QStringLiteral(":memory:"))};
    QObject contexto;
};

} // namespace vallora::teste
