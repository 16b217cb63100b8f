/*
 * Runs the exit screen from a few observable states: the movement, its price table, the latest
 * calculation and the confirmed one. Loading fills the first two, and _calcular derives the
 * calculation from them and the chosen time, on load, on a timer, on a time change and on
 * confirming. Confirming freezes that calculation, writes it, publishes it as the confirmed one
 * and then closes the page. The text getters hold no state of their own, so a property is
 * refreshed only through the change signal of the state it reads.
 */
#include "presentation/views/saida/saida_view_model.h"

#include "database/daos/movimentacao_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/utils/db_utils.h"
#include "domain/placa/placa.h"
#include "domain/precos/calculadora_preco.h"
#include "domain/precos/descricao_preco.h"
#include "routes/constants/app_route_paths.h"
#include "shared/formatters/formatadores.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"

namespace vallora {

namespace {

const QString kTraco = QStringLiteral("—");

QString placaFormatada(const MovimentacaoDetalhada& m) {
    return Placa::formatar(m.veiculo.placa, m.veiculo.formatoPlaca);
}

} // namespace

// Text that does not begin with "R$" is returned whole. For "R$ 12,50" the index starts at 2,
// passes the blank to 3, and the first three characters are removed.
QString valorSemSimbolo(qint64 centavos) {
    QString texto = Formatadores::moeda(centavos);
    if (texto.startsWith(QStringLiteral("R$"))) {
        qsizetype i = 2;
        // The symbol is followed by a no-break space.
        while (i < texto.size() && texto.at(i).isSpace())
            ++i;
        texto.remove(0, i);
    }
    return texto;
}

QString linhaRegistroEntrada(const MovimentacaoDetalhada& m) {
    const Movimentacao& mov = m.movimentacao;
    // The sign is dropped below, so an entry informed for later than its registration also shows
    // the time. A gap of 59 seconds does not; one of 60 does.
    const Duracao diferenca = mov.entradaRegistradaEm - mov.entradaInformadaEm;
    if (std::chrono::abs(diferenca) >= std::chrono::minutes(1))
        return QStringLiteral("Entrada registrada às %1 por %2")
            .arg(Formatadores::hora(mov.entradaRegistradaEm), m.autorEntradaNome);
    return QStringLiteral("Entrada registrada por ") + m.autorEntradaNome;
}

SaidaViewModel::SaidaViewModel(Dependencias d, QObject* parent)
    : ViewModel(parent)
    , _messenger(d.messenger)
    , _movimentacoes(d.movimentacaoDao)
    , _navigator(d.navigator)
    , _sessao(d.sessao)
    , _tabelas(d.tabelaPrecoDao)
    , _abas(d.navigator, AbaApp::inicio, true, this)
    , _registrar(*this, salvando(), &erro(), fraseFalha()) {
    // estadoCorpo is computed from these three states, so a change in each must announce it. A new
    // state read there needs its signal added to this list, or the page keeps showing the old
    // body.
    for (auto sinal : {&SaidaViewModel::carregandoMudou, &SaidaViewModel::movimentacaoMudou,
                       &SaidaViewModel::concluidaMudou})
        connect(this, sinal, this, &SaidaViewModel::estadoMudou);
    for (auto sinal : {&SaidaViewModel::movimentacaoMudou, &SaidaViewModel::calculoMudou,
                       &SaidaViewModel::salvandoMudou})
        connect(this, sinal, this, &SaidaViewModel::mostrarConfirmarMudou);

    _carregamento = rodar([this, id = d.movimentacaoId] { return _carregar(id); },
                          [this](std::exception_ptr falha) {
                              // Unreadable: the screen shows "Registro não
                              // encontrado" and the failure's sentence.
                              carregando().definir(false);
                              emit falhou(mensagemDeFalha(falha));
                          });
    // Ticks that arrive before the movement is loaded do nothing, because _calcular returns
    // without one.
    periodico(intervaloCalculo, [this] { _calcular(); });
}

// Nothing is published until both reads have ended, so a failure while reading the prices also
// leaves the movement unset. The id is a reference used only before the first suspension; code
// after a co_await that needs it should work on its own copy.
QCoro::Task<void> SaidaViewModel::_carregar(const QString& movimentacaoId) {
    QFuture<std::optional<MovimentacaoDetalhada>> leitura =
        _movimentacoes.obterDetalhada(movimentacaoId);
    std::optional<MovimentacaoDetalhada> m = co_await aguardar(leitura);
    const QString lote = _sessao.estacionamento() ? _sessao.estacionamento()->id : QString();
    // Another lot's movement is not this screen's to close.
    if (m && m->movimentacao.estacionamentoId != lote)
        m.reset();
    std::optional<TabelaPrecoCompleta> t;
    if (m) {
        const Movimentacao& mov = m->movimentacao;
        if (mov.tabelaPrecoId) {
            // The version in force when the vehicle entered, kept by the entry.
            QFuture<std::optional<TabelaPrecoCompleta>> f = _tabelas.obter(*mov.tabelaPrecoId);
            t = co_await aguardar(f);
        } else {
            // Only an entry without a table id gets here: first the table in force at the informed
            // entry, then the current one. If neither exists the table stays unset and the amount
            // is 0.
            QFuture<std::optional<TabelaPrecoCompleta>> f =
                _tabelas.vigenteEm(lote, mov.entradaInformadaEm);
            t = co_await aguardar(f);
            if (!t) {
                QFuture<std::optional<TabelaPrecoCompleta>> g = _tabelas.vigente(lote);
                t = co_await aguardar(g);
            }
        }
    }
    // The order matters. The movement is set while the screen still counts as loading, so the page
    // goes straight to the right body; clearing the loading flag first would briefly show "not
    // found". _calcular comes last because it reads both the movement and the table.
    movimentacao().definir(m);
    tabela().definir(t);
    carregando().definir(false);
    _calcular();
}

void SaidaViewModel::_calcular() {
    if (descartado())
        return;
    const auto& m = movimentacao().valor();
    if (!m)
        return;
    // The option is resolved against the clock on every call, so a choice that depends on the
    // present gives a new exit moment at each tick.
    const Instante saidaEm = resolver(_horario.valor().opcao(), agoraUtc()).paraLocal();
    const Instante entrada = m->movimentacao.entradaInformadaEm;
    CalculoSaida c;
    c.saidaEm = saidaEm;
    c.permanencia = m->permanenciaAte(saidaEm);
    const auto& t = tabela().valor();
    // The entry moment is passed along with the stay, so the price can depend on when the vehicle
    // came in and not only on how long it stayed.
    c.valor = t ? CalculadoraPreco::calcular(t->configuracao, c.permanencia, entrada) : 0;
    c.numero = ++_calculos;
    calculo().definir(c);
}

void SaidaViewModel::definirHorario(const OpcaoHorario& opcao) {
    if (descartado())
        return;
    // The option must be stored before _calcular runs, since that reads it from here.
    _horario.definir(OpcaoHorarioValor(opcao));
    erro().definir(QString());
    _calcular();
}

void SaidaViewModel::escolherHorario(const OpcaoHorarioValor& opcao) {
    definirHorario(opcao.opcao());
}

QFuture<Desfecho> SaidaViewModel::confirmar() {
    // These checks also support the dereferences below: with a movement present and the model not
    // discarded, _calcular always leaves a calculation set.
    if (descartado() || !movimentacao().valor() || salvando().valor())
        return desfechoPronto({Desfecho::Tipo::recusada, {}});
    // The exit moment and the amount are those of this instant.
    _calcular();
    // Copies, not references: the timer can replace the current calculation during the write. The
    // amount registered, announced and shown in the confirmation therefore stays the same one,
    // even if a tick meanwhile reaches a higher price.
    const CalculoSaida c = *calculo().valor();
    const MovimentacaoDetalhada m = *movimentacao().valor();
    const std::optional<QString> tabelaId =
        tabela().valor() ? std::optional<QString>(tabela().valor()->tabela.id) : std::nullopt;
    return _registrar.executar([this, c, m, tabelaId]() -> QCoro::Task<void> {
        if (!_sessao.usuario())
            throw SessaoInativaException("user");
        QFuture<Movimentacao> gravacao = _movimentacoes.registrarSaida(
            _sessao.usuario()->id, m.movimentacao.id, c.saidaEm, tabelaId, c.valor);
        // The message and the confirmation come only after the write has completed; if it throws,
        // neither appears and the page stays open.
        co_await aguardar(gravacao);
        _messenger.sucesso(QStringLiteral("Saída de %1 · %2")
                               .arg(placaFormatada(m), Formatadores::moeda(c.valor)));
        // Setting this brings up the confirmation. The action itself goes on through the delay and
        // the close, so it ends only after the page has been asked to go back.
        concluida().definir(c);
        co_await aguardarPrazo(tempoConfirmacao);
        QFuture<void> fechar = fecharConfirmacao();
        co_await aguardar(fechar);
    });
}

QFuture<void> SaidaViewModel::fecharConfirmacao() {
    if (_fechada || descartado())
        return QtFuture::makeReadyFuture();
    // Set before navigating, so a second call finds it and gets a finished future. With a tap at
    // 400 ms, the timer's call at 1100 ms does nothing. The flag is not reset, so one instance
    // goes back once at most.
    _fechada = true;
    QFuture<bool> saida = _navigator.voltar();
    return saida.then([](bool) {});
}

void SaidaViewModel::verDetalhes() {
    const auto& m = movimentacao().valor();
    if (descartado() || !m)
        return;
    _navigator.abrir(AppRoutePaths::movimentacaoDetalhe(m->movimentacao.id));
}

void SaidaViewModel::fechar() {
    // The same single close as the confirmation's: a back tap during it
    // and the timer after it never pop two pages.
    fecharConfirmacao();
}

int SaidaViewModel::estadoCorpo() {
    if (carregando().valor())
        return Carregando;
    const auto& m = movimentacao().valor();
    if (!m)
        return NaoEncontrada;
    // A closed movement counts as already registered only when this screen did not confirm it;
    // after its own exit the form stays beneath the confirmation.
    if (!m->movimentacao.aberta() && !concluida().valor())
        return JaRegistrada;
    return Formulario;
}

QString SaidaViewModel::placaTexto() {
    const auto& m = movimentacao().valor();
    return m ? placaFormatada(*m) : QString();
}

QString SaidaViewModel::vagaTexto() {
    const auto& m = movimentacao().valor();
    if (!m)
        return {};
    return m->vaga.avulsa ? QStringLiteral("Sem vaga") : m->vaga.identificador;
}

QString SaidaViewModel::veiculoTexto() {
    const auto& m = movimentacao().valor();
    if (!m)
        return {};
    QString texto = rotulo(m->veiculo.tipo);
    if (m->movimentacao.cor)
        texto += QStringLiteral(" · ") + rotulo(*m->movimentacao.cor).toLower();
    return texto;
}

QString SaidaViewModel::entradaTexto() {
    const auto& m = movimentacao().valor();
    return m ? Formatadores::hora(m->movimentacao.entradaInformadaEm) : kTraco;
}

QString SaidaViewModel::saidaTexto() {
    const auto& c = calculo().valor();
    return c ? Formatadores::hora(c->saidaEm) : kTraco;
}

QString SaidaViewModel::ficouTexto() {
    const auto& c = calculo().valor();
    return c ? Formatadores::duracao(c->permanencia) : kTraco;
}

QString SaidaViewModel::registroTexto() {
    const auto& m = movimentacao().valor();
    return m ? linhaRegistroEntrada(*m) : QString();
}

// Before the first calculation this shows a formatted zero, unlike the times, which show a dash.
QString SaidaViewModel::valorTexto() {
    const auto& c = calculo().valor();
    return valorSemSimbolo(c ? c->valor : 0);
}

QString SaidaViewModel::valorMoeda() {
    const auto& c = calculo().valor();
    return Formatadores::moeda(c ? c->valor : 0);
}

QString SaidaViewModel::precosTitulo() {
    const auto& t = tabela().valor();
    return t ? QStringLiteral("Preços de quando entrou · desde ") +
                   Formatadores::data(t->tabela.vigenteDesde)
             : QString();
}

QStringList SaidaViewModel::precosLinhas() {
    const auto& t = tabela().valor();
    return t ? DescricaoPreco::linhas(t->configuracao) : QStringList();
}

bool SaidaViewModel::mostrarConfirmar() {
    const auto& m = movimentacao().valor();
    return m && m->movimentacao.aberta() && calculo().valor().has_value();
}

QString SaidaViewModel::textoConfirmar() {
    return QStringLiteral("Confirmar saída · ") + valorMoeda();
}

QDateTime SaidaViewModel::entradaEm() {
    const auto& m = movimentacao().valor();
    return m ? m->movimentacao.entradaInformadaEm.emFusoLocal() : QDateTime();
}

// Reads the confirmed calculation, not the current one, which the timer may still change. With a
// spot, the result is "ABC-1234 liberou a vaga A1." and, on the next line, "R$ 12,50 a receber.";
// without one, the first line is the plate alone.
QString SaidaViewModel::confirmacaoTexto() {
    const auto& c = concluida().valor();
    const auto& m = movimentacao().valor();
    if (!c || !m)
        return {};
    const QString primeira =
        m->vaga.avulsa ? placaFormatada(*m)
                       : QStringLiteral("%1 liberou a vaga %2.")
                             .arg(placaFormatada(*m), m->vaga.identificador);
    return primeira + u'\n' + Formatadores::moeda(c->valor) + QStringLiteral(" a receber.");
}

} // namespace vallora
