/*
 * Runs the entry form for one parking spot, from loading the spot to writing the entry and leaving
 * the screen. The constructor links the change signals and starts the load, which fills in the
 * spot, its reservation in force and the vehicle type. Each change of the plate text is validated;
 * a newly recognised plate starts a lookup in the yard, whose answer becomes a warning and does
 * not block the form. Confirming takes the recognised plate and the loaded spot, writes the
 * movement, then shows the notice and closes. The texts for the page are worked out on each read
 * from that shared state, so the signals linked in the constructor must cover everything a text
 * depends on.
 */
#include "presentation/views/entrada/entrada_view_model.h"

#include "database/daos/movimentacao_dao.h"
#include "database/daos/reserva_dao.h"
#include "database/daos/vaga_dao.h"
#include "database/utils/db_utils.h"
#include "packages/view_model/ao_vivo.h"
#include "shared/formatters/formatadores.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

namespace vallora {

namespace {

const QString kSeparador = QStringLiteral(" · ");

// Throws when the session has no lot, so callers never query or write with an empty lot id. It is
// called inside tasks, where the exception ends the task instead of reaching the page.
QString loteDe(const Sessao& sessao) {
    if (!sessao.estacionamento())
        throw SessaoInativaException("lot");
    return sessao.estacionamento()->id;
}

QString autorDe(const Sessao& sessao) {
    if (!sessao.usuario())
        throw SessaoInativaException("user");
    return sessao.usuario()->id;
}

} // namespace

// There are three outcomes. Without a reserved plate or a recognised one nothing can be compared,
// and the detail asks for a manual check. With both, the title says whether they match. Reserved
// ABC1234 against typed ABC1D23 gives "placa diferente", and the detail also names the reserved
// plate.
TextosReserva textosReserva(const ReservaVaga& reserva,
                            const std::optional<ResultadoPlaca>& reconhecida) {
    const bool decidido = reserva.placa.has_value() && reconhecida.has_value();
    // An exact text comparison: the reservation's plate has to be stored in the same form as
    // `texto` to count as a match.
    const bool confere = decidido && *reserva.placa == reconhecida->texto;
    TextosReserva textos;
    textos.titulo = QStringLiteral("Vaga reservada para ") + reserva.nome;
    if (decidido)
        textos.titulo += confere ? QStringLiteral(" · placa confere")
                                 : QStringLiteral(" · placa diferente");
    QStringList partes;
    partes << (reserva.fim ? QStringLiteral("até ") + Formatadores::dataHora(*reserva.fim)
                           : QStringLiteral("sem data para terminar"));
    if (decidido && !confere) {
        // A stored plate that does not validate is shown as it was saved, so the notice still
        // names it.
        const auto valida = Placa::validar(*reserva.placa);
        partes << QStringLiteral("A reservada é %1.")
                      .arg(valida ? valida->formatada() : *reserva.placa);
    }
    if (!decidido)
        partes << QStringLiteral("Confira se é o cliente antes de registrar.");
    textos.detalhe = partes.join(kSeparador);
    return textos;
}

EstadoCampoPlaca estadoCampoPlaca(const QString& texto,
                                  const std::optional<ResultadoPlaca>& reconhecida) {
    if (reconhecida)
        return {{},
                QStringLiteral("Placa %1 · %2").arg(rotulo(reconhecida->formato),
                                                   reconhecida->formatada()),
                {}};
    // Both accepted formats have seven characters, so a shorter text may still be unfinished:
    // "ABC12" gets the hint, while seven unrecognised characters get the error.
    if (texto.size() >= 7)
        return {QStringLiteral("Placa fora dos formatos aceitos"), {}, {}};
    return {{}, {}, QStringLiteral("Formato antigo (ABC1234) ou Mercosul (ABC1D23)")};
}

EntradaViewModel::EntradaViewModel(Dependencias d, QObject* parent)
    : ViewModel(parent)
    , _messenger(d.messenger)
    , _movimentacoes(d.movimentacaoDao)
    , _navigator(d.navigator)
    , _sessao(d.sessao)
    , _abas(d.navigator, AbaApp::inicio, true, this)
    , _registrar(*this, salvando(), &erro(), fraseFalha()) {
    connect(&placa(), &NotificadorBase::mudou, this, &EntradaViewModel::_aoMudarPlaca);
    // The derived texts follow the notifiers they are made of.
    connect(this, &EntradaViewModel::reservaDaVagaMudou, this,
            &EntradaViewModel::reservaTextoMudou);
    connect(this, &EntradaViewModel::placaReconhecidaMudou, this,
            &EntradaViewModel::reservaTextoMudou);
    // The field's state needs both signals. Going from six to seven unrecognised characters turns
    // the hint into an error while `placaReconhecida` stays empty, so the text's own signal has to
    // announce it.
    connect(this, &EntradaViewModel::placaMudou, this, &EntradaViewModel::campoPlacaMudou);
    connect(this, &EntradaViewModel::placaReconhecidaMudou, this,
            &EntradaViewModel::campoPlacaMudou);
    connect(this, &EntradaViewModel::placaReconhecidaMudou, this,
            &EntradaViewModel::podeRegistrarMudou);
    connect(this, &EntradaViewModel::salvandoMudou, this, &EntradaViewModel::podeRegistrarMudou);

    // Pointers to the DAOs themselves, because `d` ends with the constructor while the load may
    // still be running. The DAOs must outlive that load.
    const VagaDao* vagas = &d.vagaDao;
    const ReservaDao* reservas = &d.reservaDao;
    _carregamento = rodar(
        [this, vagas, reservas, vagaId = d.vagaId] { return _carregar(*vagas, *reservas, vagaId); },
        [this](std::exception_ptr falha) {
            // The screen could not read its spot: it shows "Vaga não
            // encontrada" and the failure's sentence as a notice.
            carregando().definir(false);
            emit falhou(mensagemDeFalha(falha, fraseFalha()));
        });
}

// `vagaId` is taken by value so that the coroutine holds its own copy across the waits.
QCoro::Task<void> EntradaViewModel::_carregar(const VagaDao& vagas, const ReservaDao& reservas,
                                              QString vagaId) {
    QFuture<std::optional<Vaga>> leitura = vagas.obter(vagaId);
    std::optional<Vaga> lida = co_await aguardar(leitura);
    const QString lote = loteDe(_sessao);
    // A removed spot, the walk-in spot and another lot's spot cannot take an
    // entry here: the screen treats them as not found.
    if (lida && (lida->removida || lida->avulsa || lida->estacionamentoId != lote))
        lida.reset();
    std::optional<ReservaVaga> emVigor;
    if (lida) {
        // Only the first list is awaited: a reservation made while the screen is open does not
        // change the notice.
        QList<ReservaVaga> lista =
            co_await aguardarPrimeiro(aoVivo(reservas, &ReservaDao::observar, lote));
        // Read once, so the whole list is judged against the same moment; the first reservation in
        // force for this spot wins.
        const Instante agora = agoraUtc();
        for (const ReservaVaga& r : lista) {
            if (r.vagaId == lida->id && r.vigenteEm(agora)) {
                emVigor = r;
                break;
            }
        }
    }
    reservaDaVaga().definir(emVigor);
    vaga().definir(lida);
    if (lida)
        tipo().definir(lida->tipo);
    // Cleared last, so whoever reacts to the end of loading finds the spot, the reservation and
    // the type already set.
    carregando().definir(false);
}

void EntradaViewModel::_aoMudarPlaca() {
    if (descartado())
        return;
    const std::optional<ResultadoPlaca> resultado = Placa::validar(placa().texto());
    // Typing on from "AB" to "ABC" goes from no plate to no plate: nothing is cleared and no
    // lookup starts.
    if (resultado == placaReconhecida().valor())
        return;
    // Set before the lookup starts, because `_verificarPatio` compares its answer with this value.
    placaReconhecida().definir(resultado);
    aviso().definir(QString());
    erro().definir(QString());
    if (resultado) {
        // A failing check shows nothing: confirming refuses a plate already
        // in the yard with the same sentence anyway.
        _verificacao = rodar([this, r = *resultado] { return _verificarPatio(r); },
                             [](std::exception_ptr) {});
    }
}

QCoro::Task<void> EntradaViewModel::_verificarPatio(ResultadoPlaca resultado) {
    QFuture<std::optional<MovimentacaoDetalhada>> consulta =
        _movimentacoes.ativaPorPlaca(loteDe(_sessao), resultado.texto);
    std::optional<MovimentacaoDetalhada> aberta = co_await aguardar(consulta);
    // The user kept typing: this answer is about a plate no longer there.
    if (placaReconhecida().valor() != resultado)
        co_return;
    aviso().definir(aberta ? QStringLiteral("%1 já está no pátio, %2.")
                                 .arg(resultado.formatada(), aberta->ondeEsta())
                           : QString());
}

void EntradaViewModel::definirTipo(TipoVeiculo t) {
    tipo().definir(t);
}

void EntradaViewModel::definirCor(std::optional<CorVeiculo> c) {
    cor().definir(c == cor().valor() ? std::nullopt : c);
}

void EntradaViewModel::definirHorario(const OpcaoHorario& opcao) {
    if (descartado())
        return;
    _horario.definir(OpcaoHorarioValor(opcao));
    erro().definir(QString());
}

void EntradaViewModel::escolherTipo(int indice) {
    // Any index other than 1 means a car.
    definirTipo(indice == 1 ? TipoVeiculo::moto : TipoVeiculo::carro);
}

void EntradaViewModel::escolherCor(const QString& nome) {
    definirCor(nome.isEmpty() ? std::nullopt : deNome<CorVeiculo>(nome));
}

void EntradaViewModel::escolherHorario(const OpcaoHorarioValor& opcao) {
    definirHorario(opcao.opcao());
}

// Refuses without touching any state when the screen is gone, a save is running or no spot was
// loaded. An unrecognised plate fails with its sentence both in `erro` and in the outcome.
QFuture<Desfecho> EntradaViewModel::confirmar() {
    const std::optional<ResultadoPlaca> reconhecida = placaReconhecida().valor();
    const std::optional<Vaga> v = vaga().valor();
    if (descartado() || salvando().valor() || !v)
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    if (!reconhecida) {
        erro().definir(frasePlacaInvalida());
        return desfechoPronto({Desfecho::Tipo::falha, frasePlacaInvalida()});
    }
    // The plate and the spot are copied, so typing during the write cannot change what is
    // registered. The copies live in the closure, not in the coroutine, so the closure must last
    // until the task ends.
    return _registrar.executar([this, placa = *reconhecida, v = *v]() -> QCoro::Task<void> {
        NovaEntrada entrada;
        entrada.autorId = autorDe(_sessao);
        entrada.cor = cor().valor();
        // Resolved now: "10 min atrás" is ten minutes before this tap.
        entrada.entradaInformadaEm = resolver(_horario.valor().opcao(), agoraUtc());
        entrada.estacionamentoId = loteDe(_sessao);
        // A camera reading corrected by hand no longer equals the plate being registered, so that
        // entry counts as manual.
        entrada.origem = _placaCamera && *_placaCamera == placa.texto ? OrigemEntrada::foto
                                                                      : OrigemEntrada::manual;
        entrada.placa = placa;
        entrada.tipo = tipo().valor();
        entrada.vagaId = v.id;
        QFuture<Movimentacao> gravacao = _movimentacoes.registrarEntrada(entrada);
        // The notice and the closing come after the write, so a failure here leaves the screen
        // open with the form as it was.
        co_await aguardar(gravacao);
        _messenger.sucesso(
            QStringLiteral("Entrada de %1 na vaga %2.").arg(placa.formatada(), v.identificador));
        QFuture<bool> saida = _sair();
        co_await aguardar(saida);
    });
}

void EntradaViewModel::fechar() {
    _sair();
}

QFuture<bool> EntradaViewModel::_sair() {
    // Once: a close tapped while the entry was being written and the close
    // after it never pop two pages.
    if (_fechada || descartado())
        return QtFuture::makeReadyFuture(false);
    // Set before navigating, so a second call made meanwhile already finds it and gets false.
    _fechada = true;
    return _navigator.voltar();
}

QString EntradaViewModel::vagaTitulo() {
    const auto& v = vaga().valor();
    return v ? QStringLiteral("Vaga ") + v->identificador : QString();
}

QString EntradaViewModel::vagaDetalhe() {
    const auto& v = vaga().valor();
    return v ? rotulo(v->tipo) + QStringLiteral(" · livre") : QString();
}

bool EntradaViewModel::vagaMoto() {
    const auto& v = vaga().valor();
    return v && v->tipo == TipoVeiculo::moto;
}

QString EntradaViewModel::preferencialTitulo() {
    const auto& v = vaga().valor();
    if (!v || v->categoria == CategoriaVaga::comum)
        return {};
    return QStringLiteral("Vaga preferencial: ") + descricao(v->categoria);
}

QString EntradaViewModel::preferencialIcone() {
    const auto& v = vaga().valor();
    if (!v || v->categoria == CategoriaVaga::comum)
        return {};
    // Every category other than `comum` and `pcd` gets the elderly icon, so a new category needs
    // its own case here.
    return v->categoria == CategoriaVaga::pcd ? QStringLiteral("accessible")
                                              : QStringLiteral("elderly");
}

// Depends on the reservation and on the recognised plate, which is why both raise
// `reservaTextoMudou`.
QString EntradaViewModel::reservaTitulo() {
    const auto& r = reservaDaVaga().valor();
    return r ? textosReserva(*r, placaReconhecida().valor()).titulo : QString();
}

QString EntradaViewModel::reservaDetalhe() {
    const auto& r = reservaDaVaga().valor();
    return r ? textosReserva(*r, placaReconhecida().valor()).detalhe : QString();
}

QString EntradaViewModel::corNome() {
    const auto& c = cor().valor();
    return c ? nomeDe(*c) : QString();
}

EstadoCampoPlaca EntradaViewModel::campo() {
    return estadoCampoPlaca(placa().texto(), placaReconhecida().valor());
}

} // namespace vallora
