/*
 * Runs the team screen: it keeps the lot's members in a list for the view, changes them through
 * the team service and follows one QR invitation at a time. Member and PIN changes pass through
 * `_executar`, which reloads the list once the change has succeeded. Two `CargaMaisRecente`
 * members make late answers harmless, one for list reads and one for invitations. The session must
 * hold a lot when the object is built, since the constructor already starts a read.
 */
#include "presentation/views/equipe/equipe_view_model.h"

#include "domain/exceptions/regra_negocio_exception.h"
#include "shared/equipe/equipe_service.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/plataforma/rede_local.h"
#include "shared/session/sessao.h"

namespace vallora {

namespace {

const QString kSemWifi = QStringLiteral("Conecte este aparelho ao Wi-Fi para convidar alguém.");
const QString kAguardando = QStringLiteral("Aguardando a leitura do QR...");
const QString kNaoConcluido = QStringLiteral("O convite não foi concluído.");

} // namespace

QString subtituloMembro(const Usuario& u) {
    QString texto = u.papel == PapelUsuario::dono ? QStringLiteral("Dono")
                                                  : QStringLiteral("Funcionário");
    if (!u.ativo)
        texto += QStringLiteral(" · desativado");
    return texto;
}

// The fallback lambda keeps a pointer to the invitation service itself, not to `_d`, so that
// service must outlive this object. `_d` is declared first in the class, which is why the later
// initialisers can already read it.
EquipeViewModel::EquipeViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(std::move(dependencias))
    , _abrirConvite(_d.abrirConvite
                        ? _d.abrirConvite
                        : AbrirConvite([s = &_d.convitesEquipe](const QString& dono,
                                                                const QString& host,
                                                                const QString& lote) {
                              return s->abrirConvite(dono, host, lote);
                          }))
    , _enderecoLocal(_d.enderecoLocal ? _d.enderecoLocal : EnderecoLocal([] { return RedeLocal::enderecoWifi(); }))
    , _lista([](const Usuario& u) { return u.id; },
             {{"usuarioId", [](const Usuario& u) { return QVariant(u.id); }},
              {"nome", [](const Usuario& u) { return QVariant(u.nome); }},
              {"ehDono", [](const Usuario& u) { return QVariant(u.papel == PapelUsuario::dono); }},
              {"ativo", [](const Usuario& u) { return QVariant(u.ativo); }},
              {"subtitulo", [](const Usuario& u) { return QVariant(subtituloMembro(u)); }},
              {"acaoAlternar",
               [](const Usuario& u) {
                   if (u.papel == PapelUsuario::dono)
                       return QVariant(QString());
                   // The label names what a tap will do, not the present state: an active employee
                   // shows "Desativar".
                   return QVariant(u.ativo ? QStringLiteral("Desativar")
                                           : QStringLiteral("Reativar"));
               }}},
             this) {
    recarregar();
}

// Looks the session's user id up in the loaded list, so it is empty until the first read has
// arrived, even with a user signed in.
std::optional<Usuario> EquipeViewModel::dono() {
    if (!_d.sessao.usuario())
        return std::nullopt;
    return _usuario(_d.sessao.usuario()->id);
}

bool EquipeViewModel::temPin() {
    const auto d = dono();
    // Hash and salt must both be present; either one alone counts as no PIN.
    return d && d->pinHash && d->pinSal;
}

// Returns a copy, so an action can hold the record while a reload replaces the list.
std::optional<Usuario> EquipeViewModel::_usuario(const QString& id) {
    for (const Usuario& u : usuarios().valor())
        if (u.id == id)
            return u;
    return std::nullopt;
}

QFuture<void> EquipeViewModel::recarregar() {
    _carga = rodar([this] { return _carregar(); });
    return _carga;
}

QCoro::Task<void> EquipeViewModel::_carregar() {
    // The turn is taken before the read starts. If reload A is followed by reload B and A answers
    // last, A is no longer current and leaves B's list alone.
    const CargaMaisRecente::Vez vez = _cargas.iniciar();
    QFuture<QList<Usuario>> leitura = _d.equipeService.listar(_d.sessao.estacionamento()->id);
    QList<Usuario> lista = co_await aguardar(leitura);
    if (!vez.atual())
        co_return;
    // `usuarios` is set first because the next line moves `lista` away.
    usuarios().definir(lista);
    _lista.definir(std::move(lista));
    carregando().definir(false);
}

// A coroutine lambda reads its captures through its closure, so `corpo` is moved into the outer
// lambda instead of being held by reference to a parameter that ends with this call.
QFuture<Desfecho> EquipeViewModel::_executar(Acao& acao, std::function<QCoro::Task<void>()> corpo) {
    // A success reads the list again before the dialog hears of it; a
    // failure reads nothing.
    return acao.executar([this, corpo = std::move(corpo)]() -> QCoro::Task<void> {
        co_await corpo();
        QFuture<void> carga = recarregar();
        co_await aguardar(carga);
    });
}

QFuture<Desfecho> EquipeViewModel::adicionar(const QString& nome) {
    return _executar(_adicionar, [this, nome]() -> QCoro::Task<void> {
        QFuture<Usuario> adicao = _d.equipeService.adicionarFuncionario(
            _d.sessao.usuario()->id, _d.sessao.estacionamento()->id, nome);
        // A failure throws here, which skips both the success message and the reload in
        // `_executar`.
        co_await aguardar(adicao);
        _d.messenger.sucesso(QStringLiteral("Funcionário adicionado."));
    });
}

QFuture<Desfecho> EquipeViewModel::renomear(const QString& usuarioId, const QString& nome) {
    // An id not in the loaded list ends at once as a failure with the action's own phrase; the
    // service is not called.
    const std::optional<Usuario> usuario = _usuario(usuarioId);
    if (!usuario)
        return desfechoPronto({Desfecho::Tipo::falha, _renomear.frase()});
    return _executar(_renomear, [this, u = *usuario, nome]() -> QCoro::Task<void> {
        QFuture<Usuario> gravacao = _d.equipeService.renomear(u, nome, _d.sessao.usuario()->id);
        co_await aguardar(gravacao);
    });
}

QFuture<Desfecho> EquipeViewModel::alternarAtivo(const QString& usuarioId) {
    const std::optional<Usuario> usuario = _usuario(usuarioId);
    if (!usuario)
        return desfechoPronto({Desfecho::Tipo::falha, _alternar.frase()});
    return _executar(_alternar, [this, u = *usuario]() -> QCoro::Task<void> {
        // The new state is the opposite of the one last loaded: a member with `ativo` true is
        // written as false.
        QFuture<Usuario> gravacao =
            _d.equipeService.definirAtivo(u, !u.ativo, _d.sessao.usuario()->id);
        co_await aguardar(gravacao);
        // `u` is the copy from before the write, so `u.ativo` being true means the member has just
        // been deactivated.
        _d.messenger.info(u.ativo ? QStringLiteral("%1 foi desativado.").arg(u.nome)
                                  : QStringLiteral("%1 foi reativado.").arg(u.nome));
    });
}

QFuture<Desfecho> EquipeViewModel::definirPin(const QString& pin) {
    const std::optional<Usuario> d = dono();
    // With no owner record loaded, a default `Desfecho` is returned and nothing is written.
    if (!d)
        return desfechoPronto({});
    return _executar(_definirPin, [this, u = *d, pin]() -> QCoro::Task<void> {
        // Hashed on a worker by the service.
        QFuture<void> gravacao = _d.equipeService.definirPin(u, pin, _d.sessao.usuario()->id);
        co_await aguardar(gravacao);
        _d.messenger.sucesso(QStringLiteral("PIN do dono definido."));
    });
}

QFuture<Desfecho> EquipeViewModel::removerPin() {
    const std::optional<Usuario> d = dono();
    if (!d)
        return desfechoPronto({});
    return _executar(_removerPin, [this, u = *d]() -> QCoro::Task<void> {
        QFuture<void> gravacao = _d.equipeService.removerPin(u, _d.sessao.usuario()->id);
        co_await aguardar(gravacao);
        _d.messenger.info(
            QStringLiteral("PIN removido. Qualquer usuário do aparelho pode entrar como dono."));
    });
}

// Uses the action directly rather than `_executar`, because opening an invitation changes no
// member; the list is read again in `fecharConvite`.
QFuture<Desfecho> EquipeViewModel::abrirConvite() {
    return _convidar.executar([this]() -> QCoro::Task<void> {
        QFuture<std::optional<QString>> busca = _enderecoLocal();
        const std::optional<QString> endereco = co_await aguardar(busca);
        if (!endereco)
            throw RegraNegocioException(kSemWifi);
        QFuture<ConviteEquipeAberto> abertura = _abrirConvite(
            _d.sessao.usuario()->id, *endereco, _d.sessao.estacionamento()->id);
        ConviteEquipeAberto aberto = co_await aguardar(abertura);
        // The previous invitation is stopped only now, so a missing address or a failed opening
        // leaves it running.
        _pararConvite();
        _conviteAtual = aberto;
        // Makes the follow-up of any earlier invitation outdated before the new texts are set.
        const CargaMaisRecente::Vez vez = _convites.iniciar();
        conviteQr().definir(aberto.convite.paraQr());
        conviteStatus().definir(kAguardando);
        conviteAberto().definir(true);
        // Started last: `_acompanhar` writes only while `conviteAberto` is true, and a name that
        // arrives at once must not be overwritten by the waiting text.
        _acompanhamento = rodar([this, nome = aberto.nomeMembro, vez] {
            return _acompanhar(nome, vez);
        });
    });
}

QCoro::Task<void> EquipeViewModel::_acompanhar(QFuture<QString> nome, CargaMaisRecente::Vez vez) {
    QString status;
    try {
        const QString entrou = co_await aguardar(nome);
        status = QStringLiteral("%1 entrou na equipe!").arg(entrou);
    } catch (const Interrompida&) {
        // Passed on before the catch-all below can turn an interruption into a status text.
        throw;
    } catch (const RegraNegocioException& e) {
        status = e.mensagem();
    } catch (...) {
        status = kNaoConcluido;
    }
    // An invitation closed (or replaced) meanwhile shows nothing.
    if (vez.atual() && conviteAberto().valor())
        conviteStatus().definir(status);
}

void EquipeViewModel::_pararConvite() {
    if (!_conviteAtual)
        return;
    // Harmless after a join or an expiry.
    if (_conviteAtual->cancelar)
        (void)_conviteAtual->cancelar();
    // Clearing it makes a second call do nothing, as when `dispose` follows `fecharConvite`.
    _conviteAtual.reset();
}

void EquipeViewModel::fecharConvite() {
    // Comes before the cancel, so a follow-up that ends because of it cannot write a status.
    _convites.superar();
    _pararConvite();
    conviteAberto().definir(false);
    conviteStatus().definir({});
    conviteQr().definir({});
    recarregar();
}

void EquipeViewModel::limparErros() {
    // These are the three actions that take typed text.
    for (Acao* a : {&_adicionar, &_renomear, &_definirPin})
        a->limparErro();
}

void EquipeViewModel::voltar() {
    if (_d.navigator)
        _d.navigator->voltar();
}

// Unlike `fecharConvite`, this touches no view state and starts no new read.
void EquipeViewModel::dispose() {
    _convites.superar();
    _pararConvite();
    ViewModel::dispose();
}

} // namespace vallora
