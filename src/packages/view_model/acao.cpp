/*
 * Runs an action's coroutine body one at a time and turns whatever happens into a `Desfecho`.
 * `executar` takes the busy flag and starts `rodar`, which awaits the body, publishes the result
 * and finishes the promise behind the returned future. The generation number ties a run to its
 * start, so `esquecer` can disown a run that is still suspended.
 */
#include "packages/view_model/acao.h"

namespace vallora {

QFuture<Desfecho> desfechoPronto(Desfecho desfecho) {
    QPromise<Desfecho> promessa;
    promessa.start();
    promessa.addResult(std::move(desfecho));
    promessa.finish();
    return promessa.future();
}

Acao::Acao(ViewModel& dono, QString frase)
    : QObject(&dono)
    , _dono(dono)
    , _frase(std::move(frase)) {
    _ocupada = dono.possuir(_ocupada, false);
    _erro = dono.possuir(_erro, QString());
    connect(_ocupada, &NotificadorBase::mudou, this, &Acao::ocupadaMudou);
    connect(_erro, &NotificadorBase::mudou, this, &Acao::erroMudou);
}

Acao::Acao(ViewModel& dono, Notificador<bool>& ocupada, Notificador<QString>* erro, QString frase)
    : QObject(&dono)
    , _dono(dono)
    , _frase(std::move(frase))
    , _ocupada(&ocupada)
    , _erro(erro) {
    // With a shared flag, each action that uses it reports itself busy while any one of them runs.
    connect(_ocupada, &NotificadorBase::mudou, this, &Acao::ocupadaMudou);
    if (_erro)
        connect(_erro, &NotificadorBase::mudou, this, &Acao::erroMudou);
}

bool Acao::ocupada() const {
    return _ocupada->valor();
}

QString Acao::erro() const {
    return _erro ? _erro->valor() : QString();
}

void Acao::limparErro() {
    if (_erro)
        _erro->definir(QString());
}

void Acao::esquecer() {
    // Raised before the flag is released, so that a run started by a listener of the flag already
    // carries the new number.
    ++_geracao;
    if (!_dono.descartado())
        _ocupada->definir(false);
}

bool Execucao::valida() const {
    return _acao && _dono && !_dono->descartado() && _acao->_geracao == _geracao;
}

QFuture<Desfecho> Acao::executar(Corpo corpo) {
    return executar(CorpoComExecucao([corpo = std::move(corpo)](Execucao) { return corpo(); }));
}

QFuture<Desfecho> Acao::executar(CorpoComExecucao corpo) {
    if (_dono.descartado() || _ocupada->valor())
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    // Set before the body is called, so a start made from inside the body is refused too.
    _ocupada->definir(true);
    limparErro();
    auto promessa = std::make_shared<QPromise<Desfecho>>();
    promessa->start();
    QFuture<Desfecho> futuro = promessa->future();
    // Eager: runs up to its first suspension here and frees its own frame
    // when it ends. The body lives in the frame for the whole run.
    rodar(QPointer<Acao>(this), QPointer<ViewModel>(&_dono), _geracao, std::move(corpo),
          std::move(promessa));
    return futuro;
}

// Static, with guarded pointers, because the action or its view model may be destroyed while the
// body is suspended.
QCoro::Task<void> Acao::rodar(QPointer<Acao> acao, QPointer<ViewModel> dono, int geracao,
                              CorpoComExecucao corpo,
                              std::shared_ptr<QPromise<Desfecho>> promessa) {
    Desfecho desfecho;
    std::exception_ptr falha;
    try {
        // Called inside the `try`, so a body that throws before giving back a task is handled like
        // one that fails later.
        QCoro::Task<void> tarefa = corpo(Execucao(acao, dono, geracao));
        co_await tarefa;
    } catch (...) {
        falha = std::current_exception();
    }
    try {
        // Must come first, since the branches below dereference `acao`.
        if (!acao || !dono || dono->descartado()) {
            desfecho = {Desfecho::Tipo::interrompida, {}};
        } else if (acao->_geracao != geracao) {
            // A run started at generation 0 and forgotten finds 1 here. It leaves the flag alone,
            // which may by now belong to a newer run.
            desfecho = {Desfecho::Tipo::esquecida, {}};
        } else {
            if (falha) {
                desfecho = {Desfecho::Tipo::falha, mensagemDeFalha(falha, acao->_frase)};
                if (acao->_erro)
                    acao->_erro->definir(desfecho.mensagem);
            }
            // Released after the error text is set, so whoever reacts to the flag finds the text
            // in place.
            acao->_ocupada->definir(false);
            emit acao->concluida(desfecho.ok(), desfecho.mensagem);
        }
    } catch (...) {
        // A listener of the notifiers failed; the run still ends.
    }
    // Reached on every path, so the caller's future completes even when a listener threw.
    promessa->addResult(desfecho);
    promessa->finish();
}

} // namespace vallora
