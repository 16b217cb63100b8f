#pragma once

// One action of a screen (save, register, open a file...), run the same way
// everywhere:
//
//   - a busy flag: a second start while one runs is refused (nothing runs);
//   - each await goes through `ViewModel::aguardar`, so a screen left
//     meanwhile stops right there and nothing else happens;
//   - the outcome: success, or the text to show: a broken rule's own
//     message, a storage failure's sentence (falhas.h), otherwise the
//     action's fixed sentence; internal texts never reach the screen;
//   - nothing escapes: every failure ends as that text;
//   - when the view model was disposed meanwhile, neither the busy flag nor
//     the error text is touched.
//
// In a view model (`aguardar` is the view model's; a body that takes an
// `Execucao` awaits through it instead and then also stops when forgotten):
//
//     Acao _salvar{*this, QStringLiteral("Não foi possível salvar.")};
//     ...
//     QFuture<Desfecho> salvar() {
//         return _salvar.executar([this]() -> QCoro::Task<void> {
//             QFuture<Vaga> f = _vagas.criar(...);
//             const Vaga v = co_await aguardar(f);
//             _messenger.sucesso(...);
//         });
//     }
//
// The busy flag and the error text are notifiers owned by the view model:
// the action makes its own, or takes ones the screen already names (several
// actions may share one busy flag, and then refuse each other).

#include "packages/view_model/falhas.h"
#include "packages/view_model/view_model.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace vallora {

// How a run of an action ended.
struct Desfecho {
    enum class Tipo {
        sucesso,
        falha,        // `mensagem` holds the text to show
        recusada,     // the action was already running: nothing ran
        interrompida, // the view model went away while it ran
        esquecida,    // `Acao::esquecer` was called while it ran
    };
    Tipo tipo = Tipo::sucesso;
    QString mensagem;

    bool ok() const { return tipo == Tipo::sucesso; }
    // The text to show, or none (success, refused, interrupted, forgotten).
    std::optional<QString> erro() const {
        return tipo == Tipo::falha ? std::optional<QString>(mensagem) : std::nullopt;
    }
    friend bool operator==(const Desfecho&, const Desfecho&) = default;
};

class Acao;

// One run of an action, for a body that must stop when its input is
// forgotten (`Acao::esquecer`): `co_await execucao.aguardar(f)` stops the body
// there when the view model went away or the run was forgotten meanwhile.
class Execucao {
public:
    Execucao(QPointer<Acao> acao, QPointer<ViewModel> dono, int geracao)
        : _acao(std::move(acao))
        , _dono(std::move(dono))
        , _geracao(geracao) {}

    // Still the run in force, and its screen still there.
    bool valida() const;

    template <typename T> QCoro::Task<T> aguardar(QFuture<T> futuro) const {
        Execucao eu = *this;
        detalhe::FimDoFuturo<T> fim{futuro};
        co_await fim;
        if (!eu.valida())
            throw Interrompida();
        futuro.waitForFinished();
        if constexpr (std::is_void_v<T>) {
            if (futuro.isCanceled())
                throw FuturoCancelado();
        } else {
            if (futuro.resultCount() == 0)
                throw FuturoCancelado();
            co_return futuro.result();
        }
    }

private:
    QPointer<Acao> _acao;
    QPointer<ViewModel> _dono;
    int _geracao;
};

class Acao : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ocupada READ ocupada NOTIFY ocupadaMudou)
    Q_PROPERTY(QString erro READ erro NOTIFY erroMudou)

public:
    using Corpo = std::function<QCoro::Task<void>()>;
    using CorpoComExecucao = std::function<QCoro::Task<void>(Execucao)>;

    // With its own busy flag and error text.
    explicit Acao(ViewModel& dono, QString frase = fraseConcluir());
    // With the screen's own notifiers (`erro` may be null: the outcome is
    // then only in the answer).
    Acao(ViewModel& dono, Notificador<bool>& ocupada, Notificador<QString>* erro,
         QString frase = fraseConcluir());

    bool ocupada() const;
    QString erro() const;
    const QString& frase() const { return _frase; }
    Notificador<bool>& ocupadaNotificador() { return *_ocupada; }
    Notificador<QString>* erroNotificador() { return _erro; }

    // Clears the error text (a field was edited, the step was left).
    void limparErro();

    // Runs `corpo` unless the action is busy (answers `recusada` at once,
    // without calling it). The error text is cleared at the start and set
    // when the run fails. The future never fails.
    QFuture<Desfecho> executar(Corpo corpo);
    // The same, the body awaiting through its run (`execucao.aguardar`), so
    // that a forgotten run stops at its next await.
    QFuture<Desfecho> executar(CorpoComExecucao corpo);

    // The input the running action works on is gone (another file was
    // picked, the step was left): the busy flag is released now, and when
    // that run ends it changes nothing (it answers `esquecida`).
    void esquecer();

signals:
    void ocupadaMudou();
    void erroMudou();
    // After each run that changed something (not refused, interrupted or
    // forgotten).
    void concluida(bool ok, const QString& mensagem);

private:
    friend class Execucao;
    static QCoro::Task<void> rodar(QPointer<Acao> acao, QPointer<ViewModel> dono, int geracao,
                                   CorpoComExecucao corpo,
                                   std::shared_ptr<QPromise<Desfecho>> promessa);

    ViewModel& _dono;
    QString _frase;
    Notificador<bool>* _ocupada = nullptr;
    Notificador<QString>* _erro = nullptr;
    int _geracao = 0;
};

// An already finished future of a refused start.
QFuture<Desfecho> desfechoPronto(Desfecho desfecho);

} // namespace vallora
