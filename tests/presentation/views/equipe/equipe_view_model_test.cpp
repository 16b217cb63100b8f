// The team screen's view model over a real database: the owner alone, adding,
// renaming, deactivating and reactivating with the rules' messages, the
// owner's PIN, one member per double tap, and the invitation's status line
// through a fake invitation service.

#include "equipe_teste.h"
#include "support/banco_ocupado.h"

#include <QPromise>

namespace vallora {
namespace {

using namespace teste;

// Adding, renaming and reactivating are all expected to fail with this one text, compared whole.
// The screen test spells the same sentence out by itself, so a change of wording has to reach
// both.
const QString kNomeEmUso =
    QStringLiteral("Já existe alguém com esse nome. Use outro para não confundir o histórico.");

// Every test starts from the fixture's SetUp: Ana is the signed-in owner and the only member, so
// she is row 0 and the first member added is row 1.
class EquipeTest : public EquipeTeste {};

TEST_F(EquipeTest, DonoSozinho) {
    auto vm = criar();
    // criar() has already waited for the first reading, so the list can be checked without another
    // wait.
    EXPECT_FALSE(vm->carregando().valor());
    ASSERT_EQ(vm->total(), 1);
    EXPECT_TRUE(papel(*vm, 0, "ehDono").toBool());
    EXPECT_EQ(papel(*vm, 0, "subtitulo").toString(), "Dono");
    // The owner's menu has "Renomear" only.
    EXPECT_EQ(papel(*vm, 0, "acaoAlternar").toString(), "");
    EXPECT_FALSE(vm->temPin());
    // The rule holds by itself, not just because the menu leaves the action out.
    EXPECT_EQ(desfechoDe(vm->alternarAtivo(dono.id)).erro(),
              QString("O dono não pode ser desativado."));
}

TEST_F(EquipeTest, AdicionarERenomearComAsRegrasDoNome) {
    auto vm = criar();
    ASSERT_TRUE(desfechoDe(vm->adicionar("  Bia  ")).ok());
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Funcionário adicionado."});
    // Read again before the dialog hears of the success.
    EXPECT_EQ(nomes(*vm), (QStringList{"Ana", "Bia"}));
    EXPECT_EQ(papel(*vm, 1, "subtitulo").toString(), "Funcionário");
    EXPECT_EQ(papel(*vm, 1, "acaoAlternar").toString(), "Desativar");

    // Each pair is a typed name and its message. 81 letters is one past the limit of 80, and " ana
    // " matches "Ana" once the spaces are cut and case is ignored.
    const std::pair<QString, QString> recusados[] = {
        {"   ", "Informe o nome."},
        {QString(81, u'x'), "O nome pode ter no máximo 80 letras."},
        {" ana ", kNomeEmUso},
    };
    for (const auto& [nome, mensagem] : recusados) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(desfechoDe(vm->adicionar(nome)).erro(), mensagem);
        // The message is also kept on the add command after the call has ended.
        EXPECT_EQ(vm->adicao()->erro(), mensagem);
        const QString bia = vm->usuarios().valor().at(1).id;
        // The clash is tried here as "ANA", without spaces, so case alone has to be enough; the
        // other two names go in unchanged.
        EXPECT_EQ(desfechoDe(vm->renomear(bia, nome == " ana " ? "ANA" : nome)).erro(), mensagem);
    }
    EXPECT_EQ(nomes(*vm), (QStringList{"Ana", "Bia"}));

    // The id stays the same through the renames below, so it is read once.
    const QString bia = vm->usuarios().valor().at(1).id;
    ASSERT_TRUE(desfechoDe(vm->renomear(bia, " Beatriz ")).ok());
    EXPECT_EQ(nomes(*vm), (QStringList{"Ana", "Beatriz"}));
    // Its own name in another case is no clash.
    ASSERT_TRUE(desfechoDe(vm->renomear(bia, "BEATRIZ")).ok());
    EXPECT_EQ(nomes(*vm), (QStringList{"Ana", "BEATRIZ"}));
}

TEST_F(EquipeTest, ToqueDuploNoSalvarCriaUmMembro) {
    auto vm = criar();
    {
        // The first add stays under way until liberar(), which makes the overlap certain instead
        // of a matter of timing.
        BancoOcupado ocupado(aparelho.banco);
        auto primeira = vm->adicionar("Bia");
        EXPECT_TRUE(vm->adicao()->ocupada());
        // The second call ends while the database is still held: it is refused at once, with its
        // own outcome type, and not queued behind the first.
        EXPECT_EQ(desfechoDe(vm->adicionar("Bia")).tipo, Desfecho::Tipo::recusada);
        ocupado.liberar();
        EXPECT_TRUE(desfechoDe(primeira).ok());
    }
    // Read from the database, not from the view model, so a duplicate could not hide behind a list
    // not yet refreshed.
    EXPECT_EQ(aparelho.nomes(lote.id), (QStringList{"Ana", "Bia"}));
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: Funcionário adicionado."});
}

TEST_F(EquipeTest, DesativarEReativar) {
    // Added through the service before criar(), so the first reading already lists her.
    const Usuario bia = esperar(aparelho.equipe.adicionarFuncionario(dono.id, lote.id, "Bia"));
    auto vm = criar();
    ASSERT_TRUE(desfechoDe(vm->alternarAtivo(bia.id)).ok());
    EXPECT_EQ(casca.host.textos().last(), "info: Bia foi desativado.");
    EXPECT_FALSE(papel(*vm, 1, "ativo").toBool());
    EXPECT_EQ(papel(*vm, 1, "subtitulo").toString(), "Funcionário · desativado");
    EXPECT_EQ(papel(*vm, 1, "acaoAlternar").toString(), "Reativar");

    // Someone else took the name meanwhile: no reactivation.
    esperar(aparelho.equipe.adicionarFuncionario(dono.id, lote.id, "BIA"));
    // A deactivated member's name is free for others, so "BIA" was accepted above and the clash
    // only appears when Bia tries to come back.
    EXPECT_EQ(desfechoDe(vm->alternarAtivo(bia.id)).erro(), kNomeEmUso);
    // A failure reads nothing: the new member shows up with the next success.
    EXPECT_EQ(vm->total(), 2);

    // Renaming works on a deactivated member and clears the clash. Its success reads the list
    // again, taking the total from 2 to 3.
    ASSERT_TRUE(desfechoDe(vm->renomear(bia.id, "Bia Souza")).ok());
    EXPECT_EQ(vm->total(), 3);
    ASSERT_TRUE(desfechoDe(vm->alternarAtivo(bia.id)).ok());
    EXPECT_EQ(casca.host.textos().last(), "info: Bia Souza foi reativado.");
}

TEST_F(EquipeTest, PinDoDono) {
    auto vm = criar();
    // One digit too few, one too many, a letter among digits, and nothing at all: the same message
    // answers all four.
    for (const QString& pin : {QString("123"), QString("1234567"), QString("12a4"), QString("")}) {
        SCOPED_TRACE(pin.toStdString());
        EXPECT_EQ(desfechoDe(vm->definirPin(pin)).erro(),
                  QString("O PIN precisa ter de 4 a 6 números."));
    }
    EXPECT_FALSE(vm->temPin());

    {
        BancoOcupado ocupado(aparelho.banco);
        auto primeira = vm->definirPin("1234");
        EXPECT_EQ(desfechoDe(vm->definirPin("5678")).tipo, Desfecho::Tipo::recusada);
        ocupado.liberar();
        ASSERT_TRUE(desfechoDe(primeira).ok());
    }
    EXPECT_TRUE(vm->temPin());
    // The whole list is compared: neither the four invalid PINs nor the refused second call sent a
    // message.
    EXPECT_EQ(casca.host.textos(), QStringList{"sucesso: PIN do dono definido."});
    // Checked on the owner as the view model now holds it; the fixture's dono was stored in SetUp,
    // before there was a PIN. "1234" matching also shows that "5678" did not replace it.
    EXPECT_TRUE(esperar(aparelho.equipe.pinConfere(*vm->dono(), "1234")));

    ASSERT_TRUE(desfechoDe(vm->removerPin()).ok());
    EXPECT_FALSE(vm->temPin());
    EXPECT_EQ(casca.host.textos().last(),
              "info: PIN removido. Qualquer usuário do aparelho pode entrar como dono.");
}

// An invitation service answered by hand.
struct ConviteFalso {
    // The test settles this promise to play how the invitation ends. It serves a single opening,
    // so each view model gets its own ConviteFalso.
    QPromise<QString> nome;
    int aberturas = 0;
    int cancelamentos = 0;

    // The returned function keeps a pointer to this object, so declare the ConviteFalso before the
    // view model that uses it.
    EquipeViewModel::AbrirConvite abrir() {
        return [this](const QString&, const QString& host, const QString& lote) {
            ++aberturas;
            nome.start();
            ConviteSync c{.host = host, .porta = 4321, .segredo = QByteArray(32, 'k'),
                          .estacionamentoId = lote, .expiraEm = agoraUtc()};
            // Cancelling only counts and leaves the promise open, so a test can still deliver a
            // name after closing.
            ConviteEquipeAberto aberto{c, nome.future(), [this] {
                                           ++cancelamentos;
                                           return QtFuture::makeReadyFuture();
                                       }};
            return QtFuture::makeReadyFuture(aberto);
        };
    }
};

EquipeViewModel::EnderecoLocal endereco(std::optional<QString> e) {
    return [e] { return QtFuture::makeReadyFuture(e); };
}

TEST_F(EquipeTest, SemWifiNaoAbreConvite) {
    ConviteFalso falso;
    auto vm = criar(falso.abrir(), endereco(std::nullopt));
    EXPECT_EQ(desfechoDe(vm->abrirConvite()).erro(),
              QString("Conecte este aparelho ao Wi-Fi para convidar alguém."));
    EXPECT_FALSE(vm->conviteAberto().valor());
    // The address is asked for first; without one the invitation service is never called.
    EXPECT_EQ(falso.aberturas, 0);
}

TEST_F(EquipeTest, LinhaDeStatusDoConvite) {
    struct Caso {
        std::function<void(QPromise<QString>&)> fim;
        QString status;
    };
    const Caso casos[] = {
        {[](QPromise<QString>& p) { p.addResult(QStringLiteral("Bia")); }, "Bia entrou na equipe!"},
        {[](QPromise<QString>& p) {
             // A business rule's message reaches the status line as it is, while the other
             // exception below gives a fixed sentence and its "rede" is not shown.
             p.setException(RegraNegocioException(
                 QStringLiteral("O convite expirou ou foi cancelado. Gere outro.")));
         },
         "O convite expirou ou foi cancelado. Gere outro."},
        {[](QPromise<QString>& p) {
             p.setException(std::make_exception_ptr(std::runtime_error("rede")));
         },
         "O convite não foi concluído."},
    };
    // Counts across the cases because they share one database: the names stay distinct and antes
    // goes 1, 2, 3.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status.toStdString());
        ConviteFalso falso;
        auto vm = criar(falso.abrir(), endereco(QStringLiteral("192.168.0.10")));
        const int antes = vm->total();
        ASSERT_TRUE(desfechoDe(vm->abrirConvite()).ok());
        ASSERT_TRUE(vm->conviteAberto().valor());
        EXPECT_TRUE(vm->conviteQr().valor().startsWith("estbk://sync?"));
        EXPECT_TRUE(vm->conviteQr().valor().contains("h=192.168.0.10"));
        EXPECT_EQ(vm->conviteStatus().valor(), "Aguardando a leitura do QR...");

        // Someone joins meanwhile; the list shows them after "Fechar".
        esperar(aparelho.equipe.adicionarFuncionario(dono.id, lote.id,
                                                     QStringLiteral("Membro %1").arg(++n)));
        c.fim(falso.nome);
        falso.nome.finish();
        // The status line changes when the follow-up runs, so wait for it before reading.
        ASSERT_TRUE(terminou(vm->acompanhamento()));
        EXPECT_EQ(vm->conviteStatus().valor(), c.status);
        EXPECT_EQ(vm->total(), antes);

        vm->fecharConvite();
        // Closing cancels once even though the invitation had already ended.
        EXPECT_EQ(falso.cancelamentos, 1);
        EXPECT_FALSE(vm->conviteAberto().valor());
        // The list is read again after fecharConvite() returns, hence the wait.
        ASSERT_TRUE(rodarAte([&] { return vm->total() == antes + 1; }));
    }
}

TEST_F(EquipeTest, ConviteFechadoOuDescartadoPara) {
    ConviteFalso falso;
    auto vm = criar(falso.abrir(), endereco(QStringLiteral("192.168.0.10")));
    ASSERT_TRUE(desfechoDe(vm->abrirConvite()).ok());
    vm->fecharConvite();
    // A late join after "Fechar" changes no status line.
    falso.nome.addResult(QStringLiteral("Bia"));
    falso.nome.finish();
    ASSERT_TRUE(terminou(vm->acompanhamento()));
    EXPECT_EQ(vm->conviteStatus().valor(), "");

    ConviteFalso outro;
    auto vm2 = criar(outro.abrir(), endereco(QStringLiteral("192.168.0.10")));
    ASSERT_TRUE(desfechoDe(vm2->abrirConvite()).ok());
    // Leaving the screen stops the host.
    vm2->dispose();
    EXPECT_EQ(outro.cancelamentos, 1);
    outro.nome.finish();
}

} // namespace
} // namespace vallora
