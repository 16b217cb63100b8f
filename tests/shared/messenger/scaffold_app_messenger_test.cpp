/*
 * Checks how a kind, a text and a colour scheme become a message, and how the messenger delivers
 * it. montar builds the message on its own; sucesso, erro and info send theirs to the host bound
 * to the key, asking it to hide first and show second, and drop them when no host is bound.
 * HostGravado records those requests in one log, so their order can be compared.
 */
#include "domain/impressao.h"
#include "shared/messenger/scaffold_app_messenger.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vallora {
namespace {

using namespace std::chrono_literals;

EsquemaCoresMensagem esquemaCompleto() {
    return {QColor("#ffffff"), QColor("#f0f0f0"), QColor("#b00020"),
            QColor("#fffffe"), QColor("#ffdad6"), QColor("#410002")};
}

// Leaves out the second, fifth and sixth colours, so each must fall back on another: plain text
// from the second to the first, the error background from the fifth to the third, and the error
// text from the sixth to the fourth.
EsquemaCoresMensagem esquemaSemOpcionais() {
    return {QColor("#fafafa"), std::nullopt, QColor("#cc0000"),
            QColor("#fefefe"), std::nullopt, std::nullopt};
}

// A host that keeps what it was asked, in order.
class HostGravado : public HostMensagens {
public:
    EsquemaCoresMensagem cores = esquemaCompleto();
    QStringList log;
    // Whole messages, for the fields the log leaves out.
    QList<MensagemFlutuante> mostradas;

    EsquemaCoresMensagem esquemaCores() const override { return cores; }
    void esconderMensagemAtual() override { log << "esconder"; }
    void mostrarMensagem(const MensagemFlutuante& m) override {
        log << "mostrar " + m.texto;
        mostradas << m;
    }
};

struct CasoTipo {
    TipoMensagem tipo;
    const char* icone;
    std::optional<MascoteEstado> mascote;
    std::chrono::milliseconds duracao;
    // Expected colours with the full scheme and with the optional ones missing.
    QColor texto, textoSemOpcionais;
    // nullopt means the message sets no background of its own, as for sucesso and info under both
    // schemes; only erro brings one.
    std::optional<QColor> fundo, fundoSemOpcionais;
};

TEST(ScaffoldAppMessengerTest, EachKindHasItsIconMascotColoursAndDuration) {
    const CasoTipo casos[] = {
        {TipoMensagem::sucesso, "check_circle_outline", MascoteEstado::feliz, 2s, QColor("#f0f0f0"),
         QColor("#fafafa"), std::nullopt, std::nullopt},
        {TipoMensagem::erro, "error_outline", MascoteEstado::preocupado, 4s, QColor("#410002"),
         QColor("#fefefe"), QColor("#ffdad6"), QColor("#cc0000")},
        {TipoMensagem::info, "info_outline", std::nullopt, 2s, QColor("#f0f0f0"), QColor("#fafafa"),
         std::nullopt, std::nullopt},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.icone);
        const auto m = ScaffoldAppMessenger::montar(caso.tipo, "Salvo.", esquemaCompleto());
        EXPECT_EQ(m.tipo, caso.tipo);
        EXPECT_EQ(m.texto, "Salvo.");
        EXPECT_EQ(m.icone, caso.icone);
        EXPECT_EQ(m.mascote, caso.mascote);
        EXPECT_EQ(m.duracao, caso.duracao);
        EXPECT_EQ(m.corTexto, caso.texto);
        EXPECT_EQ(m.corFundo, caso.fundo);

        const auto s = ScaffoldAppMessenger::montar(caso.tipo, "Salvo.", esquemaSemOpcionais());
        EXPECT_EQ(s.corTexto, caso.textoSemOpcionais);
        EXPECT_EQ(s.corFundo, caso.fundoSemOpcionais);
    }
    EXPECT_EQ(MensagemFlutuante::espacoAposIlustracao, 12);
}

TEST(ScaffoldAppMessengerTest, MessageBeforeTheRootViewExistsIsDropped) {
    ScaffoldAppMessenger messenger;
    EXPECT_EQ(messenger.chave().estado(), nullptr);
    messenger.sucesso("Entrada registrada.");
    messenger.erro("Falhou.");
    messenger.info("Oi.");

    HostGravado host;
    messenger.chave().vincular(&host);
    messenger.info("Agora sim.");
    messenger.chave().desvincular(&host);
    messenger.info("Depois do fim.");
    // One pair only: binding does not replay the three messages sent earlier, and unbinding stops
    // the one sent later.
    EXPECT_EQ(host.log, (QStringList{"esconder", "mostrar Agora sim."}));
}

TEST(ScaffoldAppMessengerTest, HostBoundToAnObjectEndsWithIt) {
    ScaffoldAppMessenger messenger;
    HostGravado host;
    auto vida = std::make_unique<QObject>();
    // The host outlives vida here, so it is the object's end, not the host's, that clears the key.
    messenger.chave().vincular(&host, vida.get());
    EXPECT_EQ(messenger.chave().estado(), &host);
    vida.reset();
    EXPECT_EQ(messenger.chave().estado(), nullptr);
    messenger.sucesso("Ninguém vê.");
    EXPECT_TRUE(host.log.isEmpty());
}

TEST(ScaffoldAppMessengerTest, NewMessageClosesTheOneOnScreenFirst) {
    ScaffoldAppMessenger messenger;
    HostGravado host;
    messenger.chave().vincular(&host);
    messenger.sucesso("Saída registrada.");
    messenger.erro("Vaga ocupada.");
    // The hide is asked for each time, even before the first message, so a host must accept it
    // with nothing on screen.
    EXPECT_EQ(host.log, (QStringList{"esconder", "mostrar Saída registrada.", "esconder",
                                     "mostrar Vaga ocupada."}));
    ASSERT_EQ(host.mostradas.size(), 2);
    EXPECT_EQ(host.mostradas[0].duracao, 2s);
    EXPECT_EQ(host.mostradas[1].duracao, 4s);
    EXPECT_EQ(host.mostradas[1].mascote, MascoteEstado::preocupado);
}

TEST(ScaffoldAppMessengerTest, FailingHostDoesNotReachTheCaller) {
    class HostQuebrado : public HostGravado {
        void mostrarMensagem(const MensagemFlutuante&) override {
            // The override is private but still reached through the virtual call. It throws inside
            // erro(), which must keep the exception to itself.
            throw std::runtime_error("host quebrado");
        }
    } host;
    ScaffoldAppMessenger messenger;
    messenger.chave().vincular(&host);
    EXPECT_NO_THROW(messenger.erro("Qualquer coisa."));
}

TEST(MascoteEstadoTest, CodesInOrder) {
    const auto estados = membrosDe<MascoteEstado>();
    ASSERT_EQ(estados.size(), 5u);
    // Codes are positions counted from 0, so preocupado is 3, the number the queue's mascote
    // property gives for an error. Reordering the enumerators would change it.
    for (std::size_t i = 0; i < estados.size(); ++i) {
        EXPECT_EQ(codigoDe(estados[i]), static_cast<int>(i));
    }
    EXPECT_EQ(nomeAscii(MascoteEstado::preocupado), "preocupado");
}

} // namespace
} // namespace vallora
