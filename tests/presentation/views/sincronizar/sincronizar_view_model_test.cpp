// The Wi-Fi exchange's view model with a host of the test's own: the three
// steps, the countdown on the screen's clock, the host's own failures, a
// silent cancel, a host that is no longer wanted (stopped, and its late news
// ignored), the summary's texts, and dispose stopping the host.

#include "domain/exceptions/regra_negocio_exception.h"
#include "presentation/views/sincronizar/sincronizar_view_model.h"
#include "support/acao_teste.h"
#include "support/patio_teste.h"

#include <QPromise>

namespace vallora {
namespace {

using namespace teste;
using std::chrono::seconds;

// Kept in one place because both the stop handler of the fake host and the expiry test fail the
// result with this sentence, and the latter compares it with the error on screen.
const QString expirou =
    QStringLiteral("O QR expirou ou foi cancelado antes de ser lido. Gere outro.");

// One host handed out by the fake service: its result finishes when the test
// says so, and stopping it fails the result as the real server does.
struct HostFalso {
    ConviteSync convite;
    // Shared with the stop handler, which keeps its own reference and so can still end the result
    // after this object is gone.
    std::shared_ptr<QPromise<ResumoImportacao>> resultado =
        std::make_shared<QPromise<ResumoImportacao>>();
    // Shared for the same reason, so stops made through the session handed out are the ones
    // paradas() counts.
    std::shared_ptr<int> contagemParadas = std::make_shared<int>(0);

    int paradas() const { return *contagemParadas; }

    // Starts the promise and returns the invitation, its future and a stop handler. The handler
    // counts the call first, so a stop is recorded even when the result has already ended, then
    // fails the result through the static falhar, which needs no HostFalso.
    SessaoHost sessao() {
        resultado->start();
        return {convite, resultado->future(), [r = resultado, n = contagemParadas] {
                    ++*n;
                    falhar(*r, RegraNegocioException(expirou));
                    return QtFuture::makeReadyFuture();
                }};
    }
    void concluir(const ResumoImportacao& r) {
        // A stop may already have ended the result, and a promise gives only one outcome.
        if (resultado->future().isFinished())
            return;
        resultado->addResult(r);
        resultado->finish();
    }
    void falhar(const QException& e) { falhar(*resultado, e); }
    static void falhar(QPromise<ResumoImportacao>& p, const QException& e) {
        if (p.future().isFinished())
            return;
        // The exception has to be stored before finish(), since a finished promise ignores what is
        // set later.
        p.setException(e);
        p.finish();
    }
};

class SincronizarTest : public PatioTeste {
protected:
    // Builds the view model with both slow steps, finding the address and opening the host,
    // answered by the gates below, so a test decides when and in which order they complete.
    std::unique_ptr<SincronizarViewModel> abrir() {
        return std::make_unique<SincronizarViewModel>(SincronizarViewModel::Dependencias{
            estacionamentos, casca.navigator,
            [this](QString usuario, QString host, QString loteId) {
                // Recorded before the gate answers, so a request counts even if its host is never
                // delivered.
                pedidos << QStringList{usuario, host, loteId};
                return portao.futuro();
            },
            sessao,
            [this] {
                return rede.futuro();
            }});
    }

    // The expiry is 300 s from the clock at this call, so the host must be made after clock moves
    // that should not shorten its countdown.
    std::unique_ptr<HostFalso> novoHost(int porta = 48213) {
        auto h = std::make_unique<HostFalso>();
        h->convite = {QStringLiteral("192.168.0.17"), porta, QByteArray(32, 'k'), lote.id,
                      relogio.agora() + seconds(300)};
        return h;
    }

    // Taps "Mostrar QR" and lets the network and the host answer.
    void mostrar(SincronizarViewModel& vm, HostFalso& host) {
        // The future is kept while both gates are opened in turn; its outcome is checked only once
        // the host has been delivered.
        auto f = vm.mostrarQr();
        rede.liberar(std::optional<QString>(QStringLiteral("192.168.0.17")));
        // The host is requested only after the address arrives, so this waits for that request
        // before answering it.
        ASSERT_TRUE(aguardar([&] { return portao.pendentes() == 1; }));
        portao.liberar(host.sessao());
        ASSERT_TRUE(desfechoDe(f).ok());
    }

    void passar(seconds s) {
        // The clock moves the whole distance first, so ticks fired by the timers read the final
        // time; the other way round they would compute from the old one.
        relogio.avancar(s);
        timers.avancar(s);
    }

    Portao<std::optional<QString>> rede;
    Portao<SessaoHost> portao;
    // One entry per host requested: user, address, lot.
    QList<QStringList> pedidos;
};

TEST_F(SincronizarTest, CountsDownFromFiveMinutesAndStaysAtZeroUntilTheHostGivesUp) {
    auto vm = abrir();
    auto host = novoHost();
    mostrar(*vm, *host);
    // The address found on the network is passed on as the host, with the session's user and lot.
    EXPECT_EQ(pedidos, (QList<QStringList>{{dono.id, "192.168.0.17", lote.id}}));
    EXPECT_EQ(vm->passo(), QStringLiteral("mostrandoQr"));
    EXPECT_EQ(vm->qr().valor(), host->convite.paraQr());
    EXPECT_EQ(vm->validade(), QStringLiteral("Válido por 5:00 · uso único"));
    passar(seconds(1));
    EXPECT_EQ(vm->validade(), QStringLiteral("Válido por 4:59 · uso único"));
    // 1 + 290 s have passed, so 9 of the 300 are left.
    passar(seconds(290));
    EXPECT_EQ(vm->validade(), QStringLiteral("Válido por 0:09 · uso único"));
    // Now 311 s in, 11 past the expiry: the count is held at zero and the step does not change,
    // because the host's own failure is what ends the invitation.
    passar(seconds(20));
    EXPECT_EQ(vm->segundosRestantes().valor(), 0);
    EXPECT_EQ(vm->passo(), QStringLiteral("mostrandoQr"));

    host->falhar(RegraNegocioException(expirou));
    ASSERT_TRUE(aguardar([&] { return vm->passo() == QStringLiteral("inicio"); }));
    EXPECT_EQ(vm->erro().valor(), expirou);
    EXPECT_TRUE(vm->qr().valor().isEmpty());
}

TEST_F(SincronizarTest, FailuresBeforeTheQrShowTheirSentence) {
    // An empty `host` marks the row that must fail before a host is requested.
    struct Caso {
        const char* nome;
        bool comRede;
        std::function<void(Portao<SessaoHost>&)> host;
        QString erro;
    };
    const QList<Caso> casos{
        {"no network address", false, {}, SincronizarViewModel::fraseSemRede()},
        {"the service's rule", true,
         [](Portao<SessaoHost>& p) {
             // A business rule's own message reaches the screen unchanged, while the plain
             // QException in the next row is replaced by the general sentence.
             p.falhar(RegraNegocioException(QStringLiteral("Porta ocupada.")));
         },
         QStringLiteral("Porta ocupada.")},
        {"anything else", true, [](Portao<SessaoHost>& p) { p.falhar(QException()); },
         SincronizarViewModel::frasePreparar()},
    };
    for (const Caso& c : casos) {
        auto vm = abrir();
        auto f = vm->mostrarQr();
        EXPECT_TRUE(vm->preparando().valor()) << c.nome;
        rede.liberar(c.comRede ? std::optional<QString>(QStringLiteral("10.0.0.2"))
                               : std::optional<QString>());
        if (c.host) {
            ASSERT_TRUE(aguardar([&] { return portao.pendentes() == 1; })) << c.nome;
            c.host(portao);
        }
        EXPECT_EQ(desfechoDe(f).tipo, Desfecho::Tipo::falha) << c.nome;
        EXPECT_EQ(vm->erro().valor(), c.erro) << c.nome;
        EXPECT_EQ(vm->passo(), QStringLiteral("inicio")) << c.nome;
        EXPECT_FALSE(vm->preparando().valor()) << c.nome;
    }
    // The list spans the three rows: only the two with an address got as far as requesting a host.
    EXPECT_EQ(pedidos.size(), 2);
}

TEST_F(SincronizarTest, ASecondTapWhilePreparingDoesNothing) {
    auto vm = abrir();
    // The empty address lets the accepted call end at the network step, with no host to provide.
    chamadaDuplaRecusada(
        rede, [&] { return vm->mostrarQr(); }, std::optional<QString>());
}

TEST_F(SincronizarTest, CancelIsSilentAndStopsTheHost) {
    auto vm = abrir();
    auto host = novoHost();
    mostrar(*vm, *host);
    ASSERT_TRUE(terminou(vm->cancelar()));
    EXPECT_EQ(host->paradas(), 1);
    // Stopping failed the result with the expiry sentence; pending events run here so that a late
    // delivery of that failure would show up in the checks on the step and the error.
    QCoreApplication::processEvents();
    EXPECT_EQ(vm->passo(), QStringLiteral("inicio"));
    EXPECT_TRUE(vm->erro().valor().isEmpty());
    EXPECT_TRUE(vm->qr().valor().isEmpty());
    // The countdown no longer moves.
    const int antes = vm->segundosRestantes().valor();
    passar(seconds(5));
    EXPECT_EQ(vm->segundosRestantes().valor(), antes);
}

TEST_F(SincronizarTest, AHostNoLongerWantedIsStoppedAndItsNewsIgnored) {
    auto vm = abrir();
    auto velho = novoHost(1111);
    auto novo = novoHost(2222);
    // The first start is cancelled while its host is still being opened;
    // a second start follows.
    auto primeira = vm->mostrarQr();
    rede.liberar(std::optional<QString>(QStringLiteral("10.0.0.2")));
    ASSERT_TRUE(aguardar([&] { return portao.pendentes() == 1; }));
    ASSERT_TRUE(terminou(vm->cancelar()));
    EXPECT_FALSE(vm->preparando().valor());
    auto segunda = vm->mostrarQr();
    rede.liberar(std::optional<QString>(QStringLiteral("10.0.0.2")));
    // Two, because cancelling does not withdraw the first request: it is still waiting for its
    // host, and is the first to be answered.
    ASSERT_TRUE(aguardar([&] { return portao.pendentes() == 2; }));

    // The old host arrives late: stopped at once, nothing shown.
    portao.liberar(velho->sessao());
    ASSERT_TRUE(aguardar([&] { return velho->paradas() == 1; }));
    EXPECT_EQ(vm->passo(), QStringLiteral("inicio"));
    EXPECT_TRUE(vm->erro().valor().isEmpty());

    portao.liberar(novo->sessao());
    EXPECT_TRUE(desfechoDe(segunda).ok());
    EXPECT_EQ(vm->qr().valor(), novo->convite.paraQr());
    // A start overtaken by a cancel ends as `esquecida`, not as a failure; a disposed one ends as
    // `interrompida`.
    EXPECT_EQ(desfechoDe(primeira).tipo, Desfecho::Tipo::esquecida);
    // The old host's failure (from its stop) never touched the new one.
    QCoreApplication::processEvents();
    EXPECT_EQ(vm->passo(), QStringLiteral("mostrandoQr"));
    EXPECT_TRUE(vm->erro().valor().isEmpty());
    EXPECT_EQ(novo->paradas(), 0);
}

// A host already on screen is stopped inside dispose() itself, so the count is checked at once.
// One still being opened can be stopped only when it arrives, hence the wait in the second block.
TEST_F(SincronizarTest, DisposeStopsTheHostShownOrStillComing) {
    {
        auto vm = abrir();
        auto host = novoHost();
        mostrar(*vm, *host);
        vm->dispose();
        EXPECT_EQ(host->paradas(), 1);
    }
    {
        auto vm = abrir();
        auto host = novoHost();
        auto f = vm->mostrarQr();
        rede.liberar(std::optional<QString>(QStringLiteral("10.0.0.2")));
        ASSERT_TRUE(aguardar([&] { return portao.pendentes() == 1; }));
        vm->dispose();
        portao.liberar(host->sessao());
        ASSERT_TRUE(aguardar([&] { return host->paradas() == 1; }));
        EXPECT_EQ(desfechoDe(f).tipo, Desfecho::Tipo::interrompida);
    }
}

TEST_F(SincronizarTest, TheExchangeEndsWithItsSummaryAndTheLotReloaded) {
    auto vm = abrir();
    auto host = novoHost();
    mostrar(*vm, *host);
    // The merge renamed the lot.
    esperar(estacionamentos.atualizar(lote.id, dono.id, QStringLiteral("Rua A, 10"),
                                      QStringLiteral("Pátio Norte")));
    ResumoImportacao r;
    r.somarInseridos(QStringLiteral("Vagas"), 2);
    // Audit events stay out of the summary: the heading says 2, not 11, and they get no line of
    // their own.
    r.somarInseridos(QStringLiteral("Eventos de auditoria"), 9);
    r.conflitosResolvidos = 1;
    r.conflitosParaRever = 2;
    r.pendentesRevisao = {QStringLiteral("Movimentação de ABC1234 sem saída")};
    host->concluir(r);
    ASSERT_TRUE(aguardar([&] { return vm->passo() == QStringLiteral("concluido"); }));
    // The rename was made after the QR was shown, so the new name proves the session reloaded the
    // lot when the exchange ended.
    EXPECT_EQ(sessao.estacionamento()->nome, QStringLiteral("Pátio Norte"));
    EXPECT_TRUE(vm->qr().valor().isEmpty());
    EXPECT_EQ(vm->resumoNovos(), QStringLiteral("Recebido do outro aparelho: 2 novo(s)"));
    EXPECT_EQ(vm->resumoPorTipo(), QStringList{"   Vagas: 2"});
    EXPECT_EQ(vm->resumoConflitos(), QStringLiteral("Conflitos resolvidos: 1"));
    EXPECT_EQ(vm->resumoRever(), QStringLiteral("Rever 2 conflitos"));
    EXPECT_EQ(vm->resumoConferir(), r.pendentesRevisao);
    vm->abrirConflitos();
    EXPECT_EQ(casca.caminhos, QStringList{"abrir /conflitos"});

    // "Concluir", then a new invitation with a new countdown.
    vm->recomecar();
    EXPECT_EQ(vm->passo(), QStringLiteral("inicio"));
    // With 30 s gone, a countdown left over from the first invitation could not read 5:00; the new
    // host takes its expiry from the moved clock.
    passar(seconds(30));
    auto outro = novoHost();
    mostrar(*vm, *outro);
    EXPECT_EQ(vm->validade(), QStringLiteral("Válido por 5:00 · uso único"));
}

TEST_F(SincronizarTest, TheConflictsButtonIsTheOwnersOnly) {
    const Usuario bia =
        esperar(usuarios.criarFuncionario(dono.id, lote.id, std::nullopt, QStringLiteral("Bia")));
    // The session changes hands before the view model is opened, so the whole exchange runs as an
    // employee.
    esperar(sessao.iniciar(bia, lote));
    auto vm = abrir();
    auto host = novoHost();
    mostrar(*vm, *host);
    ResumoImportacao r;
    r.conflitosParaRever = 1;
    host->concluir(r);
    ASSERT_TRUE(aguardar([&] { return vm->passo() == QStringLiteral("concluido"); }));
    EXPECT_TRUE(vm->resumoRever().isEmpty());
    // The action itself refuses to navigate, so hiding the button is not the only barrier.
    vm->abrirConflitos();
    EXPECT_TRUE(casca.caminhos.isEmpty());
}

TEST(LinhasResumoWifi, HeadingKindsAndConflicts) {
    struct Caso {
        const char* nome;
        // A list of pairs rather than a map, because the lines must come out in the order given.
        QList<QPair<QString, qint64>> inseridos;
        qint64 resolvidos;
        QString novos;
        QStringList porTipo;
        QString conflitos;
    };
    const QString emDia = QStringLiteral("Este aparelho já estava em dia.");
    const QString eventos = QStringLiteral("Eventos de auditoria");
    // "Up to date" needs both no counted records and no resolved conflict: audit events alone keep
    // it, but one conflict turns the heading into "0 novo(s)". In the last row 3 + 0 + 1 gives 4,
    // and the zero kind gets no line.
    const QList<Caso> casos{
        {"nothing at all", {}, 0, emDia, {}, {}},
        {"only audit events", {{eventos, 5}}, 0, emDia, {}, {}},
        {"audit events and a resolved conflict",
         {{eventos, 5}},
         1,
         QStringLiteral("Recebido do outro aparelho: 0 novo(s)"),
         {},
         QStringLiteral("Conflitos resolvidos: 1")},
        {"kinds in order, zeros left out",
         {{QStringLiteral("Movimentações"), 3},
          {QStringLiteral("Vagas"), 0},
          {QStringLiteral("Usuários"), 1}},
         0,
         QStringLiteral("Recebido do outro aparelho: 4 novo(s)"),
         {QStringLiteral("   Movimentações: 3"), QStringLiteral("   Usuários: 1")},
         {}},
    };
    for (const Caso& c : casos) {
        ResumoImportacao r;
        r.inseridos = c.inseridos;
        r.conflitosResolvidos = c.resolvidos;
        const LinhasResumo l = linhasResumoWifi(r);
        EXPECT_EQ(l.novos, c.novos) << c.nome;
        EXPECT_EQ(l.porTipo, c.porTipo) << c.nome;
        EXPECT_EQ(l.conflitos, c.conflitos) << c.nome;
        EXPECT_TRUE(l.iguais.isEmpty()) << c.nome;
    }
    EXPECT_EQ(textoValidade(300), QStringLiteral("Válido por 5:00 · uso único"));
    // 61 s is one minute and one second, with the seconds padded to two digits.
    EXPECT_EQ(textoValidade(61), QStringLiteral("Válido por 1:01 · uso único"));
    // Time past the expiry is shown as zero, never as a negative count.
    EXPECT_EQ(textoValidade(-3), QStringLiteral("Válido por 0:00 · uso único"));
}

} // namespace
} // namespace vallora
