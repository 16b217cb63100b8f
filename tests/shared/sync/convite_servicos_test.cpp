// Hand synchronisation and joining the team, between two devices with their
// own databases, over loopback.

#include "aparelho_teste.h"
#include "database/utils/db_utils.h"
#include "domain/impressao.h"
#include "shared/plataforma/rede_local.h"
#include "shared/sync/cliente_sync.h"
#include "shared/sync/convite_equipe_service.h"
#include "shared/sync/sincronizacao_service.h"

#include <gtest/gtest.h>

namespace vallora {
namespace {

using namespace teste;

const QString local = QStringLiteral("127.0.0.1");
const QString expirouOuCancelado =
    QStringLiteral("O QR expirou ou foi cancelado antes de ser lido. Gere outro.");
const QString conviteEncerrado = QStringLiteral("O convite expirou ou foi cancelado. Gere outro.");
const QString pedidoInvalido = QStringLiteral("Pedido de entrada inválido.");
const QString nomeEmUso =
    QStringLiteral("Já existe alguém com esse nome. Use outro para não confundir o histórico.");

class ConviteServicosTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto r = esperar(host.estacionamentos.criarComDono("", "Dono", "Pátio"));
        lote = r.estacionamento.id;
        dono = r.dono;
    }

    // Every server of the test has stopped and let go of itself.
    void TearDown() override {
        EXPECT_TRUE(rodarAte([] { return ServidorSync::instanciasVivas() == 0; }));
    }

    // The guest receives the host's lot by file, as on a new device.
    void levarLoteAoConvidado() {
        BackupPreparado p = esperar(host.backup.desempacotar(esperar(host.backup.empacotar(lote))));
        esperar(convidado.backup.mesclar(std::move(p), dono.id, lote));
    }

    Aparelho host;
    Aparelho convidado;
    QString lote;
    Usuario dono;
};

TEST_F(ConviteServicosTest, SincronizacaoTrazAsDuasPontas) {
    levarLoteAoConvidado();
    esperar(host.usuarios.criarFuncionario(dono.id, lote, std::nullopt, "Ana"));
    esperar(convidado.usuarios.criarFuncionario(dono.id, lote, std::nullopt, "Bia"));

    SincronizacaoService noHost(host.backup);
    SincronizacaoService noConvidado(convidado.backup);
    const SessaoHost sessao = esperar(noHost.hospedar(dono.id, local, lote));
    EXPECT_EQ(sessao.convite.estacionamentoId, lote);
    // What the screen shows is read back as the same invitation.
    ASSERT_EQ(ConviteSync::interpretar(sessao.convite.paraQr()), sessao.convite);

    const ResumoImportacao noGuest = esperar(noConvidado.conectar(sessao.convite, dono.id, lote));
    const ResumoImportacao noDono = esperar(sessao.resultado);
    EXPECT_EQ(noGuest.inseridosDe("Usuários"), 1) << noGuest.toJsonTexto().toStdString();
    EXPECT_EQ(noDono.inseridosDe("Usuários"), 1) << noDono.toJsonTexto().toStdString();
    const QStringList todos = {"Ana", "Bia", "Dono"};
    EXPECT_EQ(host.nomes(lote), todos);
    EXPECT_EQ(convidado.nomes(lote), todos);

    // Each side recorded one import over Wi-Fi (the guest also its first
    // import by file).
    const auto hHost = host.historico();
    ASSERT_EQ(hHost.size(), 1);
    EXPECT_EQ(hHost[0].origem, OrigemImportacao::wifi);
    const auto hConvidado = convidado.historico();
    ASSERT_EQ(hConvidado.size(), 2);
    int wifi = 0;
    for (const auto& h : hConvidado) {
        wifi += h.origem == OrigemImportacao::wifi;
    }
    EXPECT_EQ(wifi, 1);

    // The host served its one exchange.
    EXPECT_EQ(falhaDe(noConvidado.conectar(sessao.convite, dono.id, lote)),
              DiagnosticoConexao::mensagem(FalhaConexao::recusada, local,
                                           esperar(RedeLocal::enderecosLocais())));
}

TEST_F(ConviteServicosTest, PacoteJaImportadoDaResumoVazio) {
    levarLoteAoConvidado();
    // The host already has the guest's package, imported by file.
    const QByteArray pacoteConvidado = esperar(convidado.backup.empacotar(lote));
    esperar(host.backup.mesclar(esperar(host.backup.desempacotar(pacoteConvidado)), dono.id, lote));

    SincronizacaoService noHost(host.backup);
    SincronizacaoService noConvidado(convidado.backup);
    const SessaoHost sessao = esperar(noHost.hospedar(dono.id, local, lote));
    esperar(noConvidado.conectar(sessao.convite, dono.id, lote));
    EXPECT_EQ(esperar(sessao.resultado), ResumoImportacao{});
    EXPECT_EQ(host.historico().size(), 1); // nothing more recorded
}

TEST_F(ConviteServicosTest, RecusasDaSincronizacao) {
    SincronizacaoService noHost(host.backup);
    SincronizacaoService noConvidado(convidado.backup);
    {
        // A package the host cannot open: 422 with the refusal, the host
        // stops and its screen hears that the QR ended.
        const SessaoHost sessao = esperar(noHost.hospedar(dono.id, local, lote));
        EXPECT_EQ(falhaDe(ClienteSync::trocar(sessao.convite, "não é um pacote")),
                  "O conteúdo do backup está corrompido ou foi alterado.");
        EXPECT_EQ(falhaDe(sessao.resultado), expirouOuCancelado);
    }
    {
        // Checked on the guest before anything is sent.
        const SessaoHost sessao = esperar(noHost.hospedar(dono.id, local, lote));
        EXPECT_EQ(falhaDe(noConvidado.conectar(sessao.convite, dono.id, "outro-lote")),
                  "Este QR é de outro estacionamento.");
        ConviteSync vencido = sessao.convite;
        vencido.expiraEm = agoraUtc();
        EXPECT_EQ(falhaDe(noConvidado.conectar(vencido, dono.id, lote)),
                  "Este QR expirou. Peça para gerar outro.");
        EXPECT_FALSE(sessao.resultado.isFinished());
        // Cancelled from the screen.
        esperarTerminar(sessao.cancelar());
        EXPECT_EQ(falhaDe(sessao.resultado), expirouOuCancelado);
    }
}

// A repository whose merge waits until the test lets it finish.
struct RepositorioParado : RepositorioBackup {
    QPromise<ResumoImportacao> mescla;
    int chamadas = 0;
    RepositorioParado() { mescla.start(); }
    QFuture<DadosBackup> coletar(QString) override {
        return QtFuture::makeReadyFuture(DadosBackup{});
    }
    QFuture<ResumoImportacao> mesclar(DadosBackup, QString, QString, QString, OrigemImportacao,
                                      bool) override {
        ++chamadas;
        return mescla.future();
    }
};

class SincronizacaoCorridaTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_TRUE(rodarAte([] { return ServidorSync::instanciasVivas() == 0; }));
    }
};

TEST_F(SincronizacaoCorridaTest, PedidoDuranteAMesclaNaoApagaOResultado) {
    RepositorioParado repositorio;
    BackupService backup(repositorio);
    SincronizacaoService servico(backup);
    const SessaoHost sessao = esperar(servico.hospedar("u1", local, "e1"));
    const QByteArray pacote = esperar(backup.empacotar("e1"));

    QFuture<QByteArray> primeira = ClienteSync::trocar(sessao.convite, pacote);
    ASSERT_TRUE(rodarAte([&] { return repositorio.chamadas == 1; }));
    // A second guest with the same QR while the host merges: refused, and
    // the host stops listening.
    EXPECT_EQ(falhaDe(ClienteSync::trocar(sessao.convite, pacote)),
              "QR inválido ou já usado. Peça para gerar outro.");
    // The host's screen still gets the summary of the exchange that runs.
    ResumoImportacao resumo;
    resumo.somarInseridos("Vagas", 3);
    repositorio.mescla.addResult(resumo);
    repositorio.mescla.finish();
    EXPECT_FALSE(esperar(primeira).isEmpty());
    EXPECT_EQ(esperar(sessao.resultado), resumo);
    esperarTerminar(sessao.cancelar());
}

TEST_F(ConviteServicosTest, EntradaNaEquipe) {
    ConviteEquipeService doDono(host.backup, host.equipe, host.usuarios, host.estacionamentos);
    ConviteEquipeService novo(convidado.backup, convidado.equipe, convidado.usuarios,
                              convidado.estacionamentos);
    esperar(host.usuarios.criarFuncionario(dono.id, lote, std::nullopt, "Ana"));

    const ConviteEquipeAberto convite = esperar(doDono.abrirConvite(dono.id, local, lote));
    // A name in use is refused; the same QR still holds.
    EXPECT_EQ(falhaDe(novo.entrar(convite.convite, " ana ", convidado.sessao)), nomeEmUso);
    EXPECT_FALSE(convite.nomeMembro.isFinished());
    EXPECT_FALSE(convidado.sessao.ativa());

    const Usuario entrou = esperar(novo.entrar(convite.convite, "  Bia  ", convidado.sessao));
    EXPECT_EQ(entrou.nome, "Bia");
    EXPECT_EQ(entrou.papel, PapelUsuario::funcionario);
    EXPECT_EQ(entrou.estacionamentoId, lote);
    EXPECT_EQ(esperar(convite.nomeMembro), "Bia");

    // The new device holds the whole lot and works as the newcomer.
    EXPECT_EQ(convidado.nomes(lote), (QStringList{"Ana", "Bia", "Dono"}));
    EXPECT_EQ(host.nomes(lote), (QStringList{"Ana", "Bia", "Dono"}));
    ASSERT_TRUE(convidado.sessao.ativa());
    EXPECT_EQ(convidado.sessao.usuario()->id, entrou.id);
    EXPECT_EQ(convidado.sessao.estacionamento()->id, lote);
    EXPECT_EQ(esperar(convidado.prefs.userId.value()), entrou.id);
    const auto historico = convidado.historico();
    ASSERT_EQ(historico.size(), 1);
    EXPECT_EQ(historico[0].origem, OrigemImportacao::arquivo);
    EXPECT_EQ(historico[0].autorId, entrou.id);

    // The invitation served its join.
    EXPECT_NE(falhaDe(novo.entrar(convite.convite, "Carla", convidado.sessao)), "<sem falha>");
}

TEST_F(ConviteServicosTest, PedidosDeEntradaRecusados) {
    ConviteEquipeService doDono(host.backup, host.equipe, host.usuarios, host.estacionamentos);
    const ConviteEquipeAberto convite = esperar(doDono.abrirConvite(dono.id, local, lote));
    const QList<QByteArray> ruins = {
        "não é json",           R"({"nome":"Carla"})",
        R"({"usuarioId":"x"})", R"({"nome":1,"usuarioId":"x"})",
        R"(["Carla","x"])",     "{\"nome\":\"Ca\xff\",\"usuarioId\":\"x\"}",
    };
    // Four refusals keep the invitation (the fifth attempt would end it).
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(ruins[i].toStdString());
        EXPECT_EQ(falhaDe(ClienteSync::trocar(convite.convite, ruins[i])), pedidoInvalido);
    }
    EXPECT_FALSE(convite.nomeMembro.isFinished());
    EXPECT_EQ(falhaDe(ClienteSync::trocar(convite.convite, ruins[4])), pedidoInvalido);
    EXPECT_EQ(falhaDe(convite.nomeMembro), conviteEncerrado);
    for (const QByteArray& r : ruins) {
        EXPECT_THROW(ConviteEquipeService::lerPedido(r), RegraNegocioException);
    }
    EXPECT_THROW(ConviteEquipeService::lerPedido(R"({"nome":"A","usuarioId":" "})"),
                 RegraNegocioException);

    // The request as sent: compact, name first.
    EXPECT_EQ(ConviteEquipeService::montarPedido({"Zé", "0194-id"}),
              QByteArray("{\"nome\":\"Zé\",\"usuarioId\":\"0194-id\"}"));

    // The same request on a new invitation: that user exists already.
    const QString id = novoId();
    const QByteArray pedido = ConviteEquipeService::montarPedido({"Carla", id});
    const ConviteEquipeAberto primeiro = esperar(doDono.abrirConvite(dono.id, local, lote));
    esperar(ClienteSync::trocar(primeiro.convite, pedido));
    EXPECT_EQ(esperar(primeiro.nomeMembro), "Carla");
    const ConviteEquipeAberto segundo = esperar(doDono.abrirConvite(dono.id, local, lote));
    EXPECT_EQ(falhaDe(ClienteSync::trocar(segundo.convite, pedido)),
              "Este QR já foi usado. Peça um novo ao dono.");
    esperarTerminar(segundo.cancelar());
    EXPECT_EQ(falhaDe(segundo.nomeMembro), conviteEncerrado);
}

} // namespace
} // namespace vallora
