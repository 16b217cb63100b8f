// The settings' view model over a real database: the fields filled from the
// session's lot, saving (a blank name, the session following the saved lot,
// a blank address, a failure's text, a second tap, dispose), the long-stay
// alert's choices and texts, the live count of pending conflicts and the
// signed-in user's row.

#include "database/daos/backup_dao.h"
#include "database/escrita.h"
#include "presentation/views/configuracoes/configuracoes_view_model.h"
#include "presentation/widgets/controle_anuncios.h"
#include "shared/alerta/alerta_permanencia.h"
#include "support/acao_teste.h"
#include "support/banco_ocupado.h"
#include "support/patio_teste.h"

#include <QSignalSpy>

namespace vallora {
namespace {

using namespace teste;

class ConfiguracoesTest : public PatioTeste {
protected:
    std::unique_ptr<ConfiguracoesViewModel> abrir() {
        return std::make_unique<ConfiguracoesViewModel>(ConfiguracoesViewModel::Dependencias{
            alerta, casca.anuncios, banco.backupDao(), estacionamentos, casca.messenger,
            casca.navigator, sessao});
    }

    void conflito(const QString& id) {
        sql([id](Sqlite& db) {
            inserir(db, ConflitoMesclagem{.id = id,
                                          .tipo = "vaga",
                                          .entidadeId = "g-" + id,
                                          .descricao = "Vaga A1",
                                          .versaoAtual = "{}",
                                          .versaoAlternativa = "{}",
                                          .origem = OrigemImportacao::arquivo,
                                          .status = StatusConflito::pendente,
                                          .criadoEm = agoraUtc()});
        });
    }

    AlertaPermanencia alerta{prefs.alertaPermanenciaHoras};
};

TEST_F(ConfiguracoesTest, CamposVemDoEstacionamentoDaSessao) {
    lote = sessao.atualizarEstacionamento(
        esperar(estacionamentos.atualizar(lote.id, dono.id, "Rua A, 10", "Pátio Central")));
    auto vm = abrir();
    EXPECT_EQ(vm->nome().texto(), "Pátio Central");
    EXPECT_EQ(vm->endereco().texto(), "Rua A, 10");
    EXPECT_EQ(vm->usuarioNome(), "Ana");
    EXPECT_EQ(vm->usuarioPapel(), "Dono");
    // The ad service of this system shows no ads: no "Anúncios" card.
    EXPECT_FALSE(vm->controleAnuncios().ativos());
}

TEST_F(ConfiguracoesTest, SalvarGravaEAtualizaASessao) {
    auto vm = abrir();
    QSignalSpy loteMudou(&sessao, &Sessao::estacionamentoMudou);
    vm->nome().definirTexto("  Pátio Norte ");
    vm->endereco().definirTexto("   ");
    EXPECT_TRUE(desfechoDe(vm->salvar()).ok());

    const auto gravado = esperar(estacionamentos.obter(lote.id));
    ASSERT_TRUE(gravado);
    EXPECT_EQ(gravado->nome, "Pátio Norte");
    // A blank address is stored as none, and the field keeps what it had.
    EXPECT_EQ(gravado->endereco, std::nullopt);
    EXPECT_EQ(vm->endereco().texto(), "   ");
    EXPECT_EQ(sessao.estacionamento()->nome, "Pátio Norte");
    EXPECT_EQ(loteMudou.count(), 1);
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Dados do estacionamento salvos."});
    EXPECT_FALSE(vm->salvando().valor());
}

TEST_F(ConfiguracoesTest, NomeEmBrancoNaoSalvaNada) {
    auto vm = abrir();
    for (const QString& nome : {QString(), QStringLiteral("   ")}) {
        vm->nome().definirTexto(nome);
        const Desfecho d = desfechoDe(vm->salvar());
        EXPECT_EQ(d.erro(), "Informe o nome do estacionamento.");
        EXPECT_EQ(vm->erroNome().valor(), "Informe o nome do estacionamento.");
    }
    EXPECT_EQ(esperar(estacionamentos.obter(lote.id))->nome, "Pátio Central");
    EXPECT_TRUE(casca.host.textos().isEmpty());
    // The next good save clears the field's error.
    vm->nome().definirTexto("Pátio Sul");
    EXPECT_TRUE(desfechoDe(vm->salvar()).ok());
    EXPECT_EQ(vm->erroNome().valor(), QString());
}

TEST_F(ConfiguracoesTest, FalhaMostraAFraseSemTextoInterno) {
    // The session's lot is gone from this file: the data access object fails
    // with an internal text (the table and the id), which never reaches the
    // screen.
    Estacionamento sumido = lote;
    sumido.id = QStringLiteral("lote-que-nao-existe");
    sessao.atualizarEstacionamento(sumido);
    auto vm = abrir();
    vm->nome().definirTexto("Outro nome");
    const Desfecho d = desfechoDe(vm->salvar());
    EXPECT_EQ(d.erro(), "Não foi possível salvar os dados do estacionamento.");
    EXPECT_EQ(casca.host.textos(),
              QStringList{"erro: Não foi possível salvar os dados do estacionamento."});
    EXPECT_EQ(vm->nome().texto(), "Outro nome");
    EXPECT_FALSE(vm->salvando().valor());
}

TEST_F(ConfiguracoesTest, SegundoToqueEnquantoSalvaNaoGravaDeNovo) {
    auto vm = abrir();
    vm->nome().definirTexto("Pátio Norte");
    QFuture<Desfecho> primeira;
    {
        BancoOcupado ocupado(banco);
        primeira = vm->salvar();
        EXPECT_TRUE(vm->salvando().valor());
        EXPECT_EQ(desfechoDe(vm->salvar()).tipo, Desfecho::Tipo::recusada);
    }
    EXPECT_TRUE(desfechoDe(primeira).ok());
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Dados do estacionamento salvos."});
    EXPECT_FALSE(vm->salvando().valor());
}

TEST_F(ConfiguracoesTest, DescartadaDuranteOSalvarNaoMostraNada) {
    auto vm = abrir();
    vm->nome().definirTexto("Pátio Norte");
    QFuture<Desfecho> pendente;
    {
        BancoOcupado ocupado(banco);
        pendente = vm->salvar();
        vm->dispose();
    }
    EXPECT_EQ(desfechoDe(pendente).tipo, Desfecho::Tipo::interrompida);
    EXPECT_TRUE(casca.host.textos().isEmpty());
    // The write itself was already queued and stands; the session is left
    // alone by a screen that is gone.
    EXPECT_EQ(sessao.estacionamento()->nome, "Pátio Central");
}

TEST_F(ConfiguracoesTest, EscolhasDoAlertaETextos) {
    struct Caso {
        int horas;
        QString rotulo;
        QString subtitulo;
    };
    const Caso casos[] = {
        {0, "Desligado", "Desligado."},
        {2, "2 horas", "Destaca veículos há mais de 2 h no pátio."},
        {4, "4 horas", "Destaca veículos há mais de 4 h no pátio."},
        {6, "6 horas", "Destaca veículos há mais de 6 h no pátio."},
        {8, "8 horas", "Destaca veículos há mais de 8 h no pátio."},
        {12, "12 horas", "Destaca veículos há mais de 12 h no pátio."},
        {24, "24 horas", "Destaca veículos há mais de 24 h no pátio."},
        {48, "48 horas", "Destaca veículos há mais de 48 h no pátio."},
    };
    auto vm = abrir();
    const QList<int> opcoes = vm->valoresAlerta();
    ASSERT_EQ(opcoes.size(), std::size(casos));
    QSignalSpy mudou(vm.get(), &ConfiguracoesViewModel::alertaMudou);
    // From the last to the first (the alert starts off), so every choice is
    // a change.
    for (int i = int(std::size(casos)) - 1; i >= 0; --i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.horas);
        EXPECT_EQ(opcoes[i], c.horas);
        EXPECT_EQ(vm->rotuloAlerta(c.horas), c.rotulo);
        vm->definirAlerta(c.horas);
        // At once, before the preference is written.
        EXPECT_EQ(vm->alertaHoras(), c.horas);
        EXPECT_EQ(vm->alertaSubtitulo(), c.subtitulo);
        EXPECT_TRUE(aguardar([&] { return esperar(prefs.alertaPermanenciaHoras.value()) == c.horas; }));
    }
    EXPECT_EQ(mudou.count(), int(std::size(casos)));
    EXPECT_TRUE(casca.host.textos().isEmpty());
}

TEST_F(ConfiguracoesTest, ConflitosPendentesAoVivo) {
    auto vm = abrir();
    EXPECT_EQ(vm->conflitosPendentes().valor(), 0);
    EXPECT_EQ(vm->conflitosSubtitulo(), "Nenhum para rever.");
    conflito("c1");
    ASSERT_TRUE(aguardar([&] { return vm->conflitosPendentes().valor() == 1; }));
    EXPECT_EQ(vm->conflitosSubtitulo(), "1 registro foi alterado em dois aparelhos.");
    conflito("c2");
    conflito("c3");
    ASSERT_TRUE(aguardar([&] { return vm->conflitosPendentes().valor() == 3; }));
    EXPECT_EQ(vm->conflitosSubtitulo(), "3 registros foram alterados em dois aparelhos.");
}

TEST_F(ConfiguracoesTest, LinhaVoceSegueOUsuarioDaSessao) {
    const Usuario beto = esperar(usuarios.criarFuncionario(dono.id, lote.id, std::nullopt, "Beto"));
    auto vm = abrir();
    QSignalSpy mudou(vm.get(), &ConfiguracoesViewModel::usuarioMudou);
    esperar(sessao.iniciar(beto, lote));
    EXPECT_EQ(mudou.count(), 1);
    EXPECT_EQ(vm->usuarioNome(), "Beto");
    EXPECT_EQ(vm->usuarioPapel(), "Funcionário");
    // Once disposed the screen follows nothing.
    vm->dispose();
    esperar(sessao.iniciar(dono, lote));
    EXPECT_EQ(mudou.count(), 1);
}

TEST_F(ConfiguracoesTest, AtalhosAbremAsTelas) {
    auto vm = abrir();
    vm->abrirEquipe();
    vm->abrirConflitos();
    vm->abrirBackup();
    vm->voltar();
    EXPECT_EQ(casca.caminhos,
              (QStringList{"abrir /equipe", "abrir /conflitos", "abrir /backup", "voltar"}));
    // Once disposed, the back arrow does nothing.
    vm->dispose();
    vm->voltar();
    EXPECT_EQ(casca.caminhos.size(), 4);
}

} // namespace
} // namespace vallora
