/*
 * Backs the settings screen: it edits the lot's name and address, and shows the signed-in user,
 * the stay alert and the pending conflicts. The text fields are filled once from the session,
 * while the other rows follow their sources through signals or a live query. Saving goes through
 * one `Acao`, writes with the DAO and then hands the stored lot to the session. Alert changes take
 * a separate path whose write errors are dropped.
 */
#include "presentation/views/configuracoes/configuracoes_view_model.h"

#include "database/daos/backup_dao.h"
#include "database/daos/estacionamento_dao.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "packages/view_model/ao_vivo.h"
#include "presentation/widgets/controle_anuncios.h"
#include "shared/alerta/alerta_permanencia.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"


namespace vallora {

const QList<int>& opcoesAlertaPermanencia() {
    // 0 stands for off, and both text functions below treat it apart.
    static const QList<int> opcoes{0, 2, 4, 6, 8, 12, 24, 48};
    return opcoes;
}

QString rotuloOpcaoAlerta(int horas) {
    return horas == 0 ? QStringLiteral("Desligado") : QString::number(horas) + QStringLiteral(" horas");
}

QString subtituloAlerta(int horas) {
    if (horas == 0)
        return QStringLiteral("Desligado.");
    return QStringLiteral("Destaca veículos há mais de ") + QString::number(horas) + QStringLiteral(" h no pátio.");
}

// 1 gives "1 registro foi alterado em dois aparelhos."; 2 switches noun and verb to the plural;
// zero or less gives the fixed sentence.
QString subtituloConflitos(int pendentes) {
    if (pendentes <= 0)
        return QStringLiteral("Nenhum para rever.");
    return QString::number(pendentes) + u' ' +
           (pendentes == 1 ? QStringLiteral("registro foi alterado")
                           : QStringLiteral("registros foram alterados")) +
           QStringLiteral(" em dois aparelhos.");
}

ConfiguracoesViewModel::ConfiguracoesViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(dependencias)
    , _salvar(*this, salvando(), nullptr, fraseFalha()) {
    // Without a lot in the session the fields start empty. They are not connected to later session
    // changes, which would overwrite what is being typed.
    if (const auto& lote = _d.sessao.estacionamento()) {
        nome().definirTexto(lote->nome);
        endereco().definirTexto(lote->endereco.value_or(QString()));
    }
    // Both rows follow their source while the screen is open (and stop with
    // it: the connections end in `dispose`).
    _conexoes << connect(&_d.alertaPermanencia, &AlertaPermanencia::valorMudou, this,
                         &ConfiguracoesViewModel::alertaMudou);
    _conexoes << connect(&_d.sessao, &Sessao::usuarioMudou, this,
                         &ConfiguracoesViewModel::usuarioMudou);
    // A failed save is a notice; the fields keep what was typed.
    connect(&_salvar, &Acao::concluida, this, [this](bool ok, const QString& mensagem) {
        if (!ok)
            _d.messenger.erro(mensagem);
    });
    assinar(aoVivo(_d.backupDao, &BackupDao::observarConflitosPendentes),
            [this](const QList<ConflitoMesclagem>& lista) {
                conflitosPendentes().definir(int(lista.size()));
            });
}

void ConfiguracoesViewModel::dispose() {
    // Cut before the base release, so neither source can signal a view model that has been
    // disposed.
    for (const auto& c : std::as_const(_conexoes))
        disconnect(c);
    _conexoes.clear();
    ViewModel::dispose();
}

QFuture<Desfecho> ConfiguracoesViewModel::salvar() {
    if (salvando().valor())
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    // Trimming serves only this check; the name is passed on as typed. The refusal returns before
    // `_salvar` runs, so it appears under the field and raises no notice.
    if (nome().texto().trimmed().isEmpty()) {
        erroNome().definir(QStringLiteral("Informe o nome do estacionamento."));
        return desfechoPronto({Desfecho::Tipo::falha, erroNome().valor()});
    }
    // Clears the message of an earlier blank attempt before the new save starts.
    erroNome().definir(QString());
    return _salvar.executar([this]() -> QCoro::Task<void> {
        const auto& lote = _d.sessao.estacionamento();
        const auto& usuario = _d.sessao.usuario();
        // The session is read when the save runs, not when the screen opened, so either may have
        // gone. With both absent the exception names the lot.
        if (!lote || !usuario)
            throw SessaoInativaException(!lote ? "lot" : "user");
        // Mind the argument order: lot id, user id, address, then name.
        QFuture<Estacionamento> gravacao = _d.estacionamentoDao.atualizar(
            lote->id, usuario->id, endereco().texto(), nome().texto());
        const Estacionamento salvo = co_await aguardar(gravacao);
        // The session receives the row that the DAO returned, not the typed texts, so it matches
        // what was stored.
        _d.sessao.atualizarEstacionamento(salvo);
        _d.messenger.sucesso(QStringLiteral("Dados do estacionamento salvos."));
    });
}

void ConfiguracoesViewModel::definirAlerta(int horas) {
    // The value changes at once; a failed write of the preference is not
    // the user's concern here.
    QFuture<void> escrita = _d.alertaPermanencia.definir(horas);
    rodar(
        [this, escrita]() -> QCoro::Task<void> { co_await aguardar(escrita); },
        [](std::exception_ptr) {});
}

void ConfiguracoesViewModel::abrirEquipe() {
    _d.navigator.abrir(QStringLiteral("/equipe"));
}

void ConfiguracoesViewModel::abrirConflitos() {
    _d.navigator.abrir(QStringLiteral("/conflitos"));
}

void ConfiguracoesViewModel::abrirBackup() {
    _d.navigator.abrir(QStringLiteral("/backup"));
}

void ConfiguracoesViewModel::voltar() {
    if (!descartado())
        _d.navigator.voltar();
}

int ConfiguracoesViewModel::alertaHoras() const {
    // Read through on each call with no copy kept here, so the number and its subtitle cannot
    // disagree.
    return _d.alertaPermanencia.valor();
}

QString ConfiguracoesViewModel::usuarioNome() const {
    const auto& u = _d.sessao.usuario();
    return u ? u->nome : QString();
}

QString ConfiguracoesViewModel::usuarioPapel() const {
    const auto& u = _d.sessao.usuario();
    return u ? rotulo(u->papel) : QString();
}

ControleAnuncios& ConfiguracoesViewModel::controleAnuncios() {
    // Created on first use and reused after that, which the property's CONSTANT promise relies on.
    // The view model is its QObject parent and deletes it.
    if (!_controleAnuncios)
        _controleAnuncios = new ControleAnuncios(_d.anuncios, _d.messenger, this);
    return *_controleAnuncios;
}

QObject* ConfiguracoesViewModel::controleAnunciosObjeto() {
    return &controleAnuncios();
}

} // namespace vallora
