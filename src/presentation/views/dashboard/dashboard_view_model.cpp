/*
 * Feeds the home page from three live queries: spots, vehicles in the yard and the price table in
 * force. recalcular waits for the first two, works out the occupancy and hands over to filtrar,
 * which applies the search and hands over to montarPatio, which computes stay, amount and limit
 * for each row. The clock, the limit and newly loaded price tables rerun only that last step. The
 * coroutines here hold a QPointer to the view model and check it before they write state, since
 * the screen may close while they wait.
 */
#include "presentation/views/dashboard/dashboard_view_model.h"

#include "database/daos/movimentacao_dao.h"
#include "database/daos/tabela_preco_dao.h"
#include "database/daos/vaga_dao.h"
#include "domain/exceptions/regra_negocio_exception.h"
#include "domain/placa/placa.h"
#include "domain/precos/calculadora_preco.h"
#include "packages/view_model/ao_vivo.h"
#include "routes/constants/app_route_paths.h"
#include "shared/alerta/alerta_permanencia.h"
#include "shared/async/futuro_de_corrotina.h"
#include "shared/formatters/formatadores.h"
#include "shared/navigation/navegador_com_anuncios.h"
#include "shared/session/sessao.h"
#include "shared/sync/automatica/sincronizacao_automatica.h"

#include <QJSEngine>
#include <QPointer>
#include <memory>

namespace vallora {

// ---- the cards and the notices ------------------------------------------------------

QString CartaoOcupacao::titulo() const {
    return tipo == TipoVeiculo::carro ? QStringLiteral("Carros") : QStringLiteral("Motos");
}

QString CartaoOcupacao::rodape() const {
    // The blocked part appears only when there are such spots: 1 free and 2 blocked gives "1 livre
    // · 2 bloq.".
    QString texto = contagem.livres == 1 ? QStringLiteral("1 livre")
                                         : QStringLiteral("%1 livres").arg(contagem.livres);
    if (contagem.bloqueadas > 0)
        texto += QStringLiteral(" · %1 bloq.").arg(contagem.bloqueadas);
    return texto;
}

QString CartaoOcupacao::rotuloAcessivel() const {
    return QStringLiteral("%1 de %2 ocupadas").arg(contagem.ocupadas).arg(total());
}

double CartaoOcupacao::fracao() const {
    // A card without spots gives 0 instead of dividing by zero; 3 occupied of 4 gives 0.75.
    return total() == 0 ? 0.0 : double(contagem.ocupadas) / double(total());
}

QList<CartaoOcupacao> cartoesDe(const ResumoOcupacao& resumo) {
    QList<CartaoOcupacao> cartoes;
    // The fixed list sets the order of the cards, cars first, whatever order the map has. A type
    // that is absent or has no spots gets no card.
    for (TipoVeiculo tipo : {TipoVeiculo::carro, TipoVeiculo::moto}) {
        const auto it = resumo.porTipo.find(tipo);
        if (it == resumo.porTipo.end())
            continue;
        CartaoOcupacao c{tipo, it->second};
        if (c.total() > 0)
            cartoes.append(c);
    }
    return cartoes;
}

QString textoAcimaDoLimite(int veiculos, int horas) {
    // An empty text stands for no notice.
    if (veiculos <= 0)
        return {};
    if (veiculos == 1)
        return QStringLiteral("1 veículo acima de %1 h").arg(horas);
    return QStringLiteral("%1 veículos acima de %2 h").arg(veiculos).arg(horas);
}

namespace {

QStringList passosDe(ProblemaRedeComputador problema) {
    QStringList passos;
    // A public network profile needs two steps of its own ahead of the three firewall steps, five
    // in all; other problems get just the three.
    if (problema == ProblemaRedeComputador::redePublica) {
        passos << QStringLiteral("Abra Configurações do Windows → Rede e Internet → Ethernet (ou "
                                 "Wi-Fi, se o computador usa Wi-Fi).")
               << QStringLiteral("Em \"Tipo de perfil de rede\", escolha \"Rede privada\". Use isso "
                                 "só na rede do estacionamento, nunca em Wi-Fi público.");
    }
    passos << QStringLiteral("No menu Iniciar, procure \"Permitir um aplicativo pelo Firewall do "
                             "Windows\" e abra.")
           << QStringLiteral("Clique em \"Alterar configurações\". Procure o app (Vallora) na "
                             "lista; se não estiver, clique em \"Permitir outro aplicativo…\" → "
                             "\"Procurar…\" e escolha o arquivo indicado abaixo.")
           << QStringLiteral("Marque a coluna \"Privada\" do app e clique em OK.");
    return passos;
}

QVariant valorOuNada(const std::optional<qint64>& valor) {
    // A missing amount becomes an empty text and not an invalid QVariant, so the page has
    // something to display in both cases.
    return valor ? QVariant(Formatadores::moeda(*valor)) : QVariant(QString());
}

} // namespace

QString DashboardViewModel::mensagemFalhaLiberar() {
    return QStringLiteral("Não deu para liberar. Se o Windows perguntou \"Deseja permitir…?\", "
                          "clique em Sim. Sem acesso de administrador, siga o passo a passo "
                          "abaixo.");
}

// ---- construction ------------------------------------------------------------------------

DashboardViewModel::DashboardViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(dependencias)
    // 1. The user switch, from the session and the team service.
    , _trocaUsuario(_d.sessao, _d.equipe)
    , _cartoes([](const CartaoOcupacao& c) { return nomeDe(c.tipo); },
               {{"tipo", [](const CartaoOcupacao& c) { return QVariant(nomeDe(c.tipo)); }},
                {"titulo", [](const CartaoOcupacao& c) { return QVariant(c.titulo()); }},
                {"ocupadas", [](const CartaoOcupacao& c) { return QVariant(c.contagem.ocupadas); }},
                {"total", [](const CartaoOcupacao& c) { return QVariant(c.total()); }},
                {"fracao", [](const CartaoOcupacao& c) { return QVariant(c.fracao()); }},
                {"rodape", [](const CartaoOcupacao& c) { return QVariant(c.rodape()); }},
                {"rotuloAcessivel",
                 [](const CartaoOcupacao& c) { return QVariant(c.rotuloAcessivel()); }}},
               this)
    , _patio(
          [](const LinhaPatio& l) { return l.movimentacao.movimentacao.id; },
          {{"movimentacaoId",
            [](const LinhaPatio& l) { return QVariant(l.movimentacao.movimentacao.id); }},
           {"placa",
            [](const LinhaPatio& l) {
                return QVariant(Placa::formatar(l.movimentacao.veiculo.placa,
                                                l.movimentacao.veiculo.formatoPlaca));
            }},
           {"formatoMercosul",
            [](const LinhaPatio& l) {
                return QVariant(l.movimentacao.veiculo.formatoPlaca == FormatoPlaca::mercosul);
            }},
           {"vaga",
            [](const LinhaPatio& l) {
                return QVariant(l.movimentacao.vaga.avulsa ? QStringLiteral("Sem vaga")
                                                           : l.movimentacao.vaga.identificador);
            }},
           {"vagaId", [](const LinhaPatio& l) { return QVariant(l.movimentacao.vaga.id); }},
           {"semVaga", [](const LinhaPatio& l) { return QVariant(l.movimentacao.vaga.avulsa); }},
           {"tipo", [](const LinhaPatio& l) { return QVariant(rotulo(l.movimentacao.veiculo.tipo)); }},
           {"entrada",
            [](const LinhaPatio& l) {
                return QVariant(
                    Formatadores::hora(l.movimentacao.movimentacao.entradaInformadaEm));
            }},
           {"permanencia",
            [](const LinhaPatio& l) { return QVariant(Formatadores::duracao(l.permanencia)); }},
           {"valor", [](const LinhaPatio& l) { return valorOuNada(l.valor); }},
           {"acimaDoLimite", [](const LinhaPatio& l) { return QVariant(l.acimaDoLimite); }}},
          this) {
    _troca = new TrocaUsuarioQml(*this, &_d.messenger, this);
    connect(&_d.sessao, &Sessao::usuarioMudou, this, &DashboardViewModel::usuarioMudou);
    // The notice is computed when read, from the count of late rows and the limit, so changes in
    // what it depends on have to be passed on as its own signal.
    connect(this, &DashboardViewModel::ativasMudou, this, &DashboardViewModel::avisoPermanenciaMudou);
    connect(this, &DashboardViewModel::agoraMudou, this, &DashboardViewModel::avisoPermanenciaMudou);
    connect(this, &DashboardViewModel::limiteAlertaMudou, this,
            &DashboardViewModel::avisoPermanenciaMudou);

    // 2. The automatic synchronisation, not awaited.
    if (_d.ligarSincronizacao)
        _d.ligarSincronizacao();
    if (_d.sincronizacao) {
        // The signal below reports later changes only, so the current status is copied first.
        statusEquipe().definir(_d.sincronizacao->status());
        connect(_d.sincronizacao, &SincronizacaoAutomatica::statusMudou, this, [this] {
            if (!descartado())
                statusEquipe().definir(_d.sincronizacao->status());
        });
    }

    // 3. The session's lot (the route's session guard ensures one).
    _loteId = _d.sessao.estacionamento() ? _d.sessao.estacionamento()->id : QString();

    // 4. The spots, the yard and the price table in force, in this order.
    assinar(aoVivo(_d.vagas, &VagaDao::observarPorEstacionamento, _loteId),
            [this](const QList<Vaga>& vagas) {
                // The member is an optional: even an empty list marks the spots as arrived, which
                // recalcular relies on.
                _vagas = vagas;
                recalcular();
            });
    assinar(aoVivo(_d.movimentacoes, &MovimentacaoDao::observarAtivas, _loteId),
            [this](const QList<MovimentacaoDetalhada>& ativas) {
                _patioCompleto = ativas;
                // The rows appear at once. Those whose price table is not loaded yet show no
                // amount until carregarTabelasFaltando brings it.
                recalcular();
                carregarTabelasFaltando();
            });
    assinar(aoVivo(_d.tabelasPreco, &TabelaPrecoDao::observarVigente, _loteId),
            [this](const std::optional<TabelaPrecoCompleta>& vigente) {
                _vigente = vigente;
                // The query also reports that no table is in force, as an empty optional, and that
                // is what raises this flag.
                semTabelaPreco().definir(!vigente.has_value());
                // The yard's rows are priced again.
                montarPatio();
            });

    // 5. The search.
    connect(&busca(), &NotificadorBase::mudou, this, &DashboardViewModel::filtrar);

    // 6. The long-stay limit, now and on every change of the setting.
    _ouvinteLimite = connect(&_d.alertaPermanencia, &AlertaPermanencia::valorMudou, this,
                             [this](int) { aplicarLimite(); });
    // The connection reacts only to later changes, so the current setting is applied by hand once.
    aplicarLimite();

    // 7. The clock of stays and amounts.
    periodico(intervaloRelogio, [this] { agora().definir(agoraUtc()); });

    // 8. The network, where the diagnostics exist.
    if (_d.diagnostico) {
        // The first check runs now; the timer only repeats it.
        verificarRede();
        periodico(intervaloRede, [this] { verificarRede(); });
    }

    // None of these three changes which vehicles are listed, only what their rows say, so the
    // search is not run again.
    connect(this, &DashboardViewModel::agoraMudou, this, &DashboardViewModel::montarPatio);
    connect(this, &DashboardViewModel::tabelasMudou, this, &DashboardViewModel::montarPatio);
    connect(this, &DashboardViewModel::limiteAlertaMudou, this, &DashboardViewModel::montarPatio);
}

void DashboardViewModel::dispose() {
    // The setting outlives the screen: its listener goes first.
    disconnect(_ouvinteLimite);
    ViewModel::dispose();
}

// ---- the lists -------------------------------------------------------------------------------

void DashboardViewModel::recalcular() {
    // The two queries answer in either order. Until both have, `carregando` stays true and no
    // occupancy is worked out from half the data.
    if (!_vagas || !_patioCompleto)
        return;
    // The full yard is used here, not the search result, so typing in the search never changes the
    // cards.
    const ResumoOcupacao r = Ocupacao::resumir(Ocupacao::calcular(*_vagas, *_patioCompleto));
    resumo().definir(r);
    totalVagas().definir(int(_vagas->size()));
    _cartoes.definir(cartoesDe(r));
    carregando().definir(false);
    // Needed with an empty search too: a new yard reaches `ativas` and the rows only through
    // filtrar.
    filtrar();
}

void DashboardViewModel::filtrar() {
    // The search can change before the yard has arrived; the list is then empty.
    const QList<MovimentacaoDetalhada> todas = _patioCompleto.value_or(QList<MovimentacaoDetalhada>{});
    // The typed text goes through the plate normalisation before it is compared with the stored
    // plates. If nothing is left of it, the whole yard is shown.
    const QString texto = Placa::normalizar(busca().texto());
    if (texto.isEmpty()) {
        ativas().definir(todas);
    } else {
        QList<MovimentacaoDetalhada> achadas;
        for (const MovimentacaoDetalhada& m : todas) {
            // A match anywhere in the plate counts: "1D2" finds ABC1D23.
            if (m.veiculo.placa.contains(texto))
                achadas.append(m);
        }
        ativas().definir(achadas);
    }
    // Called directly because ativasMudou is connected to the notice, not to the rows.
    montarPatio();
}

void DashboardViewModel::montarPatio() {
    if (descartado())
        return;
    // One instant serves the whole pass, so the stay and the amount of a row agree and the rows
    // can be compared with each other.
    const Instante ate = agora().valor();
    const std::optional<Duracao> limite = limiteAlerta().valor();
    QList<LinhaPatio> linhas;
    int acima = 0;
    for (const MovimentacaoDetalhada& m : ativas().valor()) {
        LinhaPatio l;
        l.movimentacao = m;
        l.permanencia = m.permanenciaAte(ate);
        l.valor = valorParcial(m, ate);
        // Reaching the limit is enough: with a limit of 12 h, a stay of exactly 12 h is marked.
        // Without a limit no row is.
        l.acimaDoLimite = limite && l.permanencia >= *limite;
        if (l.acimaDoLimite)
            ++acima;
        linhas.append(std::move(l));
    }
    _patio.definir(std::move(linhas));
    // The clock signal has already announced the notice, possibly with the old count, so a changed
    // count is announced again here. The count covers the rows listed, so a search narrows the
    // notice as well.
    if (acima != _acimaDoLimite) {
        _acimaDoLimite = acima;
        emit avisoPermanenciaMudou();
    }
}

// Entries keep the id of the price table they are charged by, which need not be the one in force.
// This loads the versions that are named in the yard and not yet in `tabelas`.
void DashboardViewModel::carregarTabelasFaltando() {
    QStringList faltando;
    for (const MovimentacaoDetalhada& m : _patioCompleto.value_or(QList<MovimentacaoDetalhada>{})) {
        const auto& id = m.movimentacao.tabelaPrecoId;
        // Each id is asked for once, however many vehicles share it: with A loaded, entries naming
        // A, B and B leave just B.
        if (id && !tabelas().valor().contains(*id) && !faltando.contains(*id))
            faltando.append(*id);
    }
    if (faltando.isEmpty())
        return;
    QPointer<DashboardViewModel> vivo(this);
    futuroDeCorrotina<void>([vivo, faltando]() -> QCoro::Task<void> {
        MapaTabelas carregadas;
        for (const QString& id : faltando) {
            if (!vivo)
                co_return;
            QFuture<std::optional<TabelaPrecoCompleta>> leitura = vivo->_d.tabelasPreco.obter(id);
            std::optional<TabelaPrecoCompleta> tabela;
            try {
                tabela = co_await vivo->aguardar(leitura);
            } catch (const Interrompida&) {
                // An interrupted wait ends the whole load and merges nothing, while another
                // failure skips only the table concerned.
                co_return;
            } catch (...) {
                // Asked for again at the next yard event.
                continue;
            }
            // An id without a table is not recorded, so it still counts as missing at the next
            // yard event.
            if (tabela)
                carregadas.insert(id, *tabela);
        }
        // Tables are gathered first and published together, so the rows are priced again once per
        // load and not once per table.
        if (!vivo || vivo->descartado() || carregadas.isEmpty())
            co_return;
        // Merged into the map as it is now: a slower load that started
        // earlier never drops what a newer one added.
        MapaTabelas mapa = vivo->tabelas().valor();
        for (auto it = carregadas.cbegin(); it != carregadas.cend(); ++it) {
            if (!mapa.contains(it.key()))
                mapa.insert(it.key(), it.value());
        }
        // The tabelasMudou signal reruns montarPatio, which fills in the amounts that were
        // missing.
        vivo->tabelas().definir(mapa);
    });
}

void DashboardViewModel::aplicarLimite() {
    limiteAlerta().definir(AlertaPermanencia::limite(_d.alertaPermanencia.valor()));
}

QString DashboardViewModel::avisoPermanencia() {
    const auto& limite = limiteAlerta().valor();
    if (!limite)
        return {};
    // The cast cuts off any part of an hour, so the notice speaks of whole hours.
    const int horas = int(std::chrono::duration_cast<std::chrono::hours>(*limite).count());
    return textoAcimaDoLimite(_acimaDoLimite, horas);
}

// The amount owed if the vehicle left at `ate`. An entry that names a price table is charged by
// that version; one that names none uses the table in force.
std::optional<qint64> DashboardViewModel::valorParcial(const MovimentacaoDetalhada& movimentacao,
                                                       const Instante& ate) {
    std::optional<TabelaPrecoCompleta> tabela;
    if (const auto& id = movimentacao.movimentacao.tabelaPrecoId) {
        // Its own version, once loaded; never the one in force instead.
        const auto it = tabelas().valor().constFind(*id);
        if (it != tabelas().valor().cend())
            tabela = it.value();
    } else {
        tabela = _vigente;
    }
    // Either the entry's table is still to be loaded or none is in force; the row then shows an
    // empty amount and not a zero.
    if (!tabela)
        return std::nullopt;
    const Instante entrada = movimentacao.movimentacao.entradaInformadaEm;
    // The stay is passed together with its start: an entry at 09:00 seen at 11:30 is priced as 2 h
    // 30 min from 09:00.
    return CalculadoraPreco::calcular(tabela->configuracao, ate - entrada, entrada);
}

// ---- operations ------------------------------------------------------------------------------

void DashboardViewModel::irPara(int aba) {
    const auto a = static_cast<AbaApp>(aba);
    // The home tab is this very page, so there is nowhere to go.
    if (a == AbaApp::inicio)
        return;
    // A failed navigation is reported through the `falhou` signal, so the exception does not
    // escape into the QML call.
    try {
        _d.navigator.ir(caminhoDe(a));
    } catch (...) {
        emit falhou(mensagemDe(std::current_exception()));
    }
}

// Registers an entry without a chosen spot. The future carries no value on success and the message
// to show on failure.
QFuture<std::optional<QString>> DashboardViewModel::registrarAvulso(std::optional<CorVeiculo> cor,
                                                                    const QString& placa,
                                                                    TipoVeiculo tipo) {
    using Resposta = std::optional<QString>;
    // A bad plate is answered straight away with a finished future, before the action starts and
    // before anything is written.
    const std::optional<ResultadoPlaca> valida = Placa::validar(placa);
    if (!valida)
        return QtFuture::makeReadyFuture(Resposta(mensagemPlacaInvalida()));
    // The entry is completed here and copied into the coroutine, so its time and author are those
    // of the call, even if the session changes during the write.
    NovaEntrada entrada;
    entrada.autorId = _d.sessao.usuario() ? _d.sessao.usuario()->id : QString();
    entrada.cor = cor;
    entrada.entradaInformadaEm = agoraUtc();
    entrada.estacionamentoId = _loteId;
    entrada.origem = OrigemEntrada::manual;
    entrada.placa = *valida;
    entrada.tipo = tipo;
    QFuture<Desfecho> registro = _registro.executar([this, entrada]() -> QCoro::Task<void> {
        QFuture<Movimentacao> f = _d.movimentacoes.registrarEntradaAvulsa(entrada);
        co_await aguardar(f);
    });
    // The outcome is reduced to its error, the only part the form needs.
    return registro.then([](const Desfecho& d) { return d.erro(); });
}

void DashboardViewModel::registrarAvulsoQml(const QString& cor, const QString& placa,
                                            const QString& tipo, QJSValue aoTerminar) {
    // An empty colour means none was given. A type name that is not recognised counts as a car.
    const std::optional<CorVeiculo> c = cor.isEmpty() ? std::nullopt : deNome<CorVeiculo>(cor);
    const TipoVeiculo t = deNome<TipoVeiculo>(tipo).value_or(TipoVeiculo::carro);
    QPointer<DashboardViewModel> vivo(this);
    // Passing `this` as context runs the continuation in this object's thread, which matters
    // because a QJSValue may only be called in the thread of its engine.
    registrarAvulso(c, placa, t).then(this, [vivo, aoTerminar](const std::optional<QString>& erro) mutable {
        if (!vivo || vivo->descartado() || !aoTerminar.isCallable())
            return;
        // The callback gets null on success and the error text otherwise.
        aoTerminar.call({erro ? QJSValue(*erro) : QJSValue(QJSValue::NullValue)});
    });
}

void DashboardViewModel::limparBusca() {
    // The search's own change signal runs filtrar, so the list is not rebuilt here.
    busca().definirTexto(QString());
}

QFuture<QVariant> DashboardViewModel::abrirSincronizacao() {
    return _d.navigator.abrir(AppRoutePaths::sincronizar);
}

QFuture<QVariant> DashboardViewModel::abrirPrecos() {
    return _d.navigator.abrir(AppRoutePaths::precos);
}

void DashboardViewModel::abrirPlanta(std::optional<QString> vagaId) {
    // With a spot id the path asks the plan to highlight that spot.
    _d.navigator.ir(vagaId ? AppRoutePaths::plantaComDestaque(*vagaId) : AppRoutePaths::planta);
}

QFuture<QVariant> DashboardViewModel::abrirSaida(const MovimentacaoDetalhada& movimentacao) {
    return _d.navigator.abrir(AppRoutePaths::saidaDe(movimentacao.movimentacao.id));
}

// QML rows know only the id, so the vehicle is looked up among the listed ones. An id that is no
// longer there, for instance because the vehicle has just left, does nothing.
void DashboardViewModel::abrirSaidaDe(const QString& movimentacaoId) {
    for (const MovimentacaoDetalhada& m : ativas().valor()) {
        if (m.movimentacao.id == movimentacaoId) {
            abrirSaida(m);
            return;
        }
    }
}

// The returned future also completes when the check fails, so liberarRede can wait for it without
// handling that case.
QFuture<void> DashboardViewModel::verificarRede() {
    if (!_d.diagnostico)
        return QtFuture::makeReadyFuture();
    QPointer<DashboardViewModel> vivo(this);
    return futuroDeCorrotina<void>([vivo]() -> QCoro::Task<void> {
        QFuture<std::optional<ProblemaRedeComputador>> verificacao = vivo->_d.diagnostico->verificar();
        std::optional<ProblemaRedeComputador> problema;
        try {
            problema = co_await vivo->aguardar(verificacao);
        } catch (const Interrompida&) {
            // An interrupted check leaves the previous warning as it was; after another failure
            // `problema` is still empty and clears it.
            co_return;
        } catch (...) {
            // A failed check shows no warning.
        }
        if (vivo && !vivo->descartado())
            vivo->problemaRede().definir(problema);
    });
}

QFuture<void> DashboardViewModel::liberarRede() {
    // A second call while one is running returns a finished future and does not ask Windows again.
    if (!_d.diagnostico || liberandoRede().valor())
        return QtFuture::makeReadyFuture();
    // Raised before the coroutine starts, so the test above holds from this point on.
    liberandoRede().definir(true);
    erroLiberarRede().definir(QString());
    QPointer<DashboardViewModel> vivo(this);
    return futuroDeCorrotina<void>([vivo]() -> QCoro::Task<void> {
        bool liberou = false;
        try {
            QFuture<bool> fix = vivo->_d.diagnostico->liberar();
            liberou = co_await vivo->aguardar(fix);
            // The network is checked again even when the release was refused, so the warning shows
            // the state after the attempt before the busy flag falls.
            QFuture<void> verificacao = vivo->verificarRede();
            co_await vivo->aguardar(verificacao);
        } catch (const Interrompida&) {
            co_return;
        } catch (...) {
            // An error during the release counts as a refusal and shows the same message.
            liberou = false;
        }
        if (!vivo || vivo->descartado())
            co_return;
        vivo->liberandoRede().definir(false);
        if (!liberou)
            vivo->erroLiberarRede().definir(mensagemFalhaLiberar());
    });
}

// ---- the user switch ---------------------------------------------------------------------------

QFuture<QList<Usuario>> DashboardViewModel::usuariosParaTroca() {
    return _trocaUsuario.usuarios();
}

std::optional<Usuario> DashboardViewModel::usuario() const {
    return _d.sessao.usuario();
}

bool DashboardViewModel::exigePin(const Usuario& usuario) const {
    return _trocaUsuario.exigePin(usuario);
}

QFuture<std::optional<QString>> DashboardViewModel::trocarPara(const Usuario& usuario,
                                                               std::optional<QString> pin) {
    // The switch may finish after the screen has closed. The function passed along tells it so
    // without keeping the view model alive or touching a destroyed one.
    QPointer<DashboardViewModel> vivo(this);
    return _trocaUsuario.trocarPara(
        usuario, [vivo] { return !vivo || vivo->descartado(); }, std::move(pin));
}

// ---- what the page reads ---------------------------------------------------------------------------

QStringList DashboardViewModel::passosRede() {
    // The steps follow the last check: as soon as it finds no problem, the list is empty.
    const auto& p = problemaRede().valor();
    return p ? passosDe(*p) : QStringList{};
}

QString DashboardViewModel::caminhoPrograma() const {
    return _d.diagnostico ? _d.diagnostico->caminhoPrograma() : QString();
}

QString DashboardViewModel::nomeUsuario() const {
    return _d.sessao.usuario() ? _d.sessao.usuario()->nome : QString();
}

QString DashboardViewModel::papelUsuario() const {
    return _d.sessao.usuario() ? rotulo(_d.sessao.usuario()->papel) : QString();
}

bool DashboardViewModel::ehDono() const {
    // Read from the session each time, so it follows a user switch; with nobody signed in it is
    // false.
    return _d.sessao.usuario() && _d.sessao.usuario()->papel == PapelUsuario::dono;
}

} // namespace vallora
