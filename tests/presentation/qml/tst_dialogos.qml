pragma ComponentBehavior: Bound
// acoesFalsas, trocaFalsa and preferenciaAnimacao are context properties of
// the test runner (qml_test_main.cpp).
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtTest
import Vallora.Nucleo
import Vallora.Ui

Item {
    id: raiz
    width: 800
    height: 900

    Component { id: fabricaTroca; TrocaDeUsuario { } }
    Component { id: fabricaAnimacao; EscolhaAnimacao { parent: Overlay.overlay; preferencia: preferenciaAnimacao } }
    Component { id: fabricaVazio; EstadoVazio { titulo: "Nada"; icone: "inbox" } }

    TestCase {
        name: "Dialogos"
        when: windowShown

        function init() {
            acoesFalsas.cenario(0)
            preferenciaAnimacao.definirEscolha(NivelAnimacao.automatico)
        }

        function abrirEscolha(t) {
            t.trocarUsuario(trocaFalsa)
            const d = findChild(t, "dialogoEscolha")
            tryCompare(d, "opened", true)
            return d
        }
        function linha(d, id) { return findChild(d.contentItem, "usuario_" + id) }

        function test_listaComCadeadoSoParaQuemTemPin() {
            const t = createTemporaryObject(fabricaTroca, raiz)
            const d = abrirEscolha(t)
            verify(!findChild(d.contentItem, "notaUnico").visible)
            verify(linha(d, "u1") && linha(d, "u2") && linha(d, "u3"))
            verify(!findChild(linha(d, "u2"), "cadeado").visible)
            verify(findChild(linha(d, "u3"), "cadeado").visible)
            d.close()
        }

        function test_semPinTrocaNaHoraEAvisa() {
            const t = createTemporaryObject(fabricaTroca, raiz)
            const d = abrirEscolha(t)
            mouseClick(linha(d, "u2"))
            tryCompare(acoesFalsas, "atualId", "u2")
            tryCompare(acoesFalsas, "mensagens", ["Agora usando: Bruno"])
        }

        function test_unicoUsuarioMostraANotaEEscolherNaoFazNada() {
            acoesFalsas.cenario(1)
            const t = createTemporaryObject(fabricaTroca, raiz)
            const d = abrirEscolha(t)
            verify(findChild(d.contentItem, "notaUnico").visible)
            mouseClick(linha(d, "u1"))
            tryCompare(d, "opened", false)
            compare(acoesFalsas.atualId, "u1")
            compare(acoesFalsas.mensagens.length, 0)
            verify(t.dialogoPin === null)
        }

        function test_pinCancelarMantemOUsuario() {
            const t = createTemporaryObject(fabricaTroca, raiz)
            const d = abrirEscolha(t)
            mouseClick(linha(d, "u3"))
            tryVerify(function () { return t.dialogoPin !== null && t.dialogoPin.opened })
            const p = t.dialogoPin
            compare(p.title, "PIN de Carla")
            tryCompare(p.campo, "activeFocus", true)
            mouseClick(findChild(p.footer, "cancelarPin"))
            tryCompare(p, "opened", false)
            compare(acoesFalsas.atualId, "u1")
        }

        function test_campoDoPinRecusaLetrasEOSetimoDigito() {
            const t = createTemporaryObject(fabricaTroca, raiz)
            const d = abrirEscolha(t)
            mouseClick(linha(d, "u3"))
            tryVerify(function () { return t.dialogoPin !== null && t.dialogoPin.opened })
            const p = t.dialogoPin
            tryCompare(p.campo, "activeFocus", true)
            keyClick(Qt.Key_1); keyClick(Qt.Key_A); keyClick(Qt.Key_2)
            keyClick(Qt.Key_3); keyClick(Qt.Key_4); keyClick(Qt.Key_5); keyClick(Qt.Key_6)
            keyClick(Qt.Key_7)
            compare(p.campo.text, "123456")
            compare(p.campo.displayText, "••••••")
            p.close()
        }

        function test_pinErradoMantemODialogoComAMensagemECertoTroca() {
            const t = createTemporaryObject(fabricaTroca, raiz)
            const d = abrirEscolha(t)
            mouseClick(linha(d, "u3"))
            tryVerify(function () { return t.dialogoPin !== null && t.dialogoPin.opened })
            const p = t.dialogoPin
            tryCompare(p.campo, "activeFocus", true)
            keyClick(Qt.Key_9); keyClick(Qt.Key_9); keyClick(Qt.Key_9); keyClick(Qt.Key_9)
            mouseClick(findChild(p.footer, "entrarPin"))
            tryCompare(p, "erro", "PIN incorreto.")
            verify(p.opened)
            verify(findChild(p.contentItem, "erroCampo").visible)
            compare(findChild(p.contentItem, "erroCampo").text, "PIN incorreto.")
            compare(acoesFalsas.atualId, "u1")
            p.campo.text = "1234"
            mouseClick(findChild(p.footer, "entrarPin"))
            tryCompare(acoesFalsas, "atualId", "u3")
            tryCompare(p, "opened", false)
            // No notice follows a switch made with a PIN.
            compare(acoesFalsas.mensagens.length, 0)
        }

        function test_animacaoAutomaticaMarcadaEDesligadaEscondeOMascote() {
            const vazio = createTemporaryObject(fabricaVazio, raiz)
            const a = createTemporaryObject(fabricaAnimacao, raiz)
            a.open()
            tryCompare(a, "opened", true)
            const radio = function (titulo) {
                return findChild(findChild(a.contentItem, "animacao_" + titulo), "radio").nome
            }
            compare(radio("Automática"), "radio_button_checked")
            compare(radio("Desligada"), "radio_button_unchecked")
            verify(Movimento.mascoteVisivel)
            mouseClick(findChild(a.contentItem, "animacao_Desligada"))
            tryCompare(Movimento, "mascoteVisivel", false)
            verify(a.opened)
            compare(radio("Desligada"), "radio_button_checked")
            compare(radio("Automática"), "radio_button_unchecked")
            // The empty state shows its icon, never an empty gap.
            verify(vazio.children[1].visible)
            verify(!vazio.children[0].visible)
            mouseClick(findChild(a.footer, "fecharAnimacao"))
            tryCompare(a, "opened", false)
            preferenciaAnimacao.definirEscolha(NivelAnimacao.automatico)
            tryCompare(Movimento, "mascoteVisivel", true)
        }
    }
}
