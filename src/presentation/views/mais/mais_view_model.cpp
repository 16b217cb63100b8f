/*
 * Backs the menu screen with two fixed shortcut groups, the pure grid arithmetic that lays them
 * out, and the actions of the account card. The constructor fills both groups once, whoever is
 * signed in, and from then on only relays changes of the session and of the animation level as its
 * own signals, so the page rereads values that are not stored here. Navigation, user switching and
 * the animation preference are handed to the injected services. `dispose` cuts the relays before
 * the base class releases the rest.
 */
#include "presentation/views/mais/mais_view_model.h"

#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/widgets/controle_anuncios.h"
#include "shared/equipe/equipe_service.h"
#include "shared/navigation/navegador_com_anuncios.h"

#include <QPointer>
#include <cmath>

namespace vallora {

namespace {

// Each tile asks for 220 plus the gap after it.
constexpr double larguraPorColuna = 228;

// The icon is worked out from the route when the role is read, so a shortcut stores only its label
// and route.
QList<ModeloLista<AtalhoMais>::Papel> papeisAtalho() {
    return {{"rotulo", [](const AtalhoMais& a) { return QVariant(a.rotulo); }},
            {"rota", [](const AtalhoMais& a) { return QVariant(a.rota); }},
            {"icone", [](const AtalhoMais& a) { return QVariant(iconeDaRota(a.rota)); }}};
}

// The route is the row's key, so two shortcuts of one group must not share a route.
QString chaveAtalho(const AtalhoMais& a) {
    return a.rota;
}

} // namespace

QList<AtalhoMais> atalhosOperacao() {
    return {{QStringLiteral("Sincronizar por Wi-Fi"), QStringLiteral("/sincronizar")},
            {QStringLiteral("Contagem do pátio"), QStringLiteral("/contagens")},
            {QStringLiteral("Turnos"), QStringLiteral("/turnos")}};
}

QList<AtalhoMais> atalhosGestao() {
    return {{QStringLiteral("Preços"), QStringLiteral("/precos")},
            {QStringLiteral("Mensalistas"), QStringLiteral("/mensalistas")},
            {QStringLiteral("Reservas de vaga"), QStringLiteral("/reservas")},
            {QStringLiteral("Relatórios"), QStringLiteral("/relatorios")},
            {QStringLiteral("Movimento da equipe"), QStringLiteral("/ranking")},
            {QStringLiteral("Auditoria"), QStringLiteral("/auditoria")},
            {QStringLiteral("Equipe"), QStringLiteral("/equipe")},
            {QStringLiteral("Backup"), QStringLiteral("/backup")},
            {QStringLiteral("Configurações"), QStringLiteral("/configuracoes")}};
}

QString iconeDaRota(const QString& rota) {
    // Built on the first call and kept. A shortcut added to either group needs an entry here too,
    // or it shows the fallback circle.
    static const QHash<QString, QString> icones{
        {QStringLiteral("/sincronizar"), QStringLiteral("wifi")},
        {QStringLiteral("/contagens"), QStringLiteral("checklist")},
        {QStringLiteral("/turnos"), QStringLiteral("timelapse")},
        {QStringLiteral("/precos"), QStringLiteral("sell")},
        {QStringLiteral("/mensalistas"), QStringLiteral("calendar_month")},
        {QStringLiteral("/reservas"), QStringLiteral("bookmark")},
        {QStringLiteral("/relatorios"), QStringLiteral("bar_chart")},
        {QStringLiteral("/ranking"), QStringLiteral("emoji_events")},
        {QStringLiteral("/auditoria"), QStringLiteral("verified_user")},
        {QStringLiteral("/equipe"), QStringLiteral("group")},
        {QStringLiteral("/backup"), QStringLiteral("cloud_upload")},
        {QStringLiteral("/configuracoes"), QStringLiteral("settings")},
    };
    return icones.value(rota, QStringLiteral("circle"));
}

int colunasGrade(double largura, int minimo) {
    if (!std::isfinite(largura) || largura <= 0)
        return minimo;
    // The last tile has no gap after it, so one gap is added to the width before dividing: 448
    // gives 456 / 228 = 2 columns, while 447 gives 1 before the minimum applies.
    const double cabem = std::floor((largura + espacoGrade) / larguraPorColuna);
    // The cap comes before the cast because converting a double too large for an int is undefined.
    // `minimo` is applied last and wins even when its tiles do not fit.
    return std::max(minimo, int(std::min(cabem, 1000.0)));
}

double larguraBloco(double largura, int colunas) {
    if (colunas <= 0)
        return 0;
    // The gaps between columns come off first: 1000 wide with 4 columns gives (1000 - 24) / 4 =
    // 244. A width smaller than its gaps would go negative, hence the floor of 0.
    return std::max(0.0, (largura - (colunas - 1) * espacoGrade) / colunas);
}

QString rotuloAnimacao(std::optional<NivelAnimacao> nivel) {
    return nivel ? rotulo(*nivel) : QStringLiteral("Automática");
}

MaisViewModel::MaisViewModel(Dependencias dependencias, QObject* parent)
    : ViewModel(parent)
    , _d(dependencias)
    , _trocaDeUsuario(_d.sessao, _d.equipe)
    , _abas(_d.navigator, AbaApp::mais, false)
    , _operacao(chaveAtalho, papeisAtalho(), this)
    , _gestao(chaveAtalho, papeisAtalho(), this) {
    // The groups are set here and not touched again; which of them shows is left to `ehDono`.
    _operacao.definir(atalhosOperacao());
    _gestao.definir(atalhosGestao());
    _troca = new TrocaUsuarioQml(*this, &_d.messenger, this);
    // The groups follow the signed-in user and the account card the
    // animation level, while the screen is open.
    _conexoes << connect(&_d.sessao, &Sessao::usuarioMudou, this, &MaisViewModel::usuarioMudou);
    _conexoes << connect(&_d.animacaoMascote, &PreferenciaAnimacao::valorChanged, this,
                         &MaisViewModel::animacaoMudou);
}

void MaisViewModel::dispose() {
    // `as_const` keeps the loop from detaching the shared list.
    for (const auto& c : std::as_const(_conexoes))
        disconnect(c);
    _conexoes.clear();
    ViewModel::dispose();
}

void MaisViewModel::abrir(const AtalhoMais& atalho) {
    _d.navigator.abrir(atalho.rota);
}

void MaisViewModel::abrirRota(const QString& rota) {
    // The label stays empty because `abrir` reads only the route.
    abrir(AtalhoMais{QString(), rota});
}

void MaisViewModel::definirAnimacao(std::optional<NivelAnimacao> nivel) {
    // The level changes at once; a failed write of the preference only
    // means the next start uses the old one.
    QFuture<void> escrita = _d.animacaoMascote.definir(nivel);
    rodar([this, escrita]() -> QCoro::Task<void> { co_await aguardar(escrita); },
          [](std::exception_ptr) {});
}

void MaisViewModel::definirAnimacaoEscolha(int escolha) {
    // Any negative number stands for no choice, which `rotuloAnimacao` shows as "Automática".
    if (escolha < 0) {
        definirAnimacao(std::nullopt);
        return;
    }
    // The number is compared with the known levels instead of being cast, so one that matches none
    // changes nothing.
    for (NivelAnimacao n :
         {NivelAnimacao::completo, NivelAnimacao::reduzido, NivelAnimacao::desligado})
        if (static_cast<int>(n) == escolha)
            definirAnimacao(n);
}

QFuture<QList<Usuario>> MaisViewModel::usuariosParaTroca() {
    return _trocaDeUsuario.usuarios();
}

std::optional<Usuario> MaisViewModel::usuario() const {
    return _d.sessao.usuario();
}

bool MaisViewModel::exigePin(const Usuario& usuario) const {
    return _trocaDeUsuario.exigePin(usuario);
}

QFuture<std::optional<QString>> MaisViewModel::trocarPara(const Usuario& usuario,
                                                          std::optional<QString> pin) {
    // The switch may finish after this object is gone. The guarded pointer turns null on
    // destruction, so the callback can answer true both then and after a dispose, without touching
    // freed memory.
    QPointer<MaisViewModel> vivo(this);
    return _trocaDeUsuario.trocarPara(
        usuario, [vivo] { return !vivo || vivo->descartado(); }, std::move(pin));
}

bool MaisViewModel::ehDono() const {
    return _d.sessao.ehDono();
}

QString MaisViewModel::animacaoRotulo() const {
    return rotuloAnimacao(_d.animacaoMascote.valor());
}

ControleAnuncios& MaisViewModel::controleAnuncios() {
    // Created on first use and owned by this object; later calls return the same instance, as the
    // constant property requires.
    if (!_controleAnuncios)
        _controleAnuncios = new ControleAnuncios(_d.anuncios, _d.messenger, this);
    return *_controleAnuncios;
}

QObject* MaisViewModel::controleAnunciosObjeto() {
    return &controleAnuncios();
}

QObject* MaisViewModel::animacaoObjeto() {
    return &_d.animacaoMascote;
}

} // namespace vallora
