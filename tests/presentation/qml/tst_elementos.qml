pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtTest
import Vallora.Nucleo
import Vallora.Ui

Item {
    id: raiz
    width: 1000
    height: 900

    Component { id: campo; CampoPlaca { autofoco: true } }
    Component { id: cores; SeletorCorVeiculo { } }
    Component { id: placa; PlacaVisual { placa: "ABC1D23" } }
    Component { id: grade; GradeCartoes { larguraMinima: 320; Repeater { model: 4; Rectangle { height: 40 } } } }
    Component { id: duas; DuasColunas { height: 600 } }
    Component { id: cartao; CartaoSecao { } }
    Component { id: aviso; AvisoBanner { titulo: "Aviso" } }
    Component { id: vazio; EstadoVazio { titulo: "Nada" } }
    // A banner with an action between two buttons, and one without.
    Component { id: avisosEntreBotoes; Column {
        property alias antes: antes
        property alias comAcao: comAcao
        property alias semAcao: semAcao
        property alias depois: depois
        width: 320
        spacing: 8
        BotaoTexto { id: antes; text: "Antes" }
        AvisoBanner {
            id: comAcao; width: 320; tipo: TipoAviso.alerta
            titulo: "Tabela de preços não configurada"
            detalhe: "Sem ela, as saídas ficam com valor R$ 0,00."
            rotuloAcao: "Configurar"
        }
        AvisoBanner { id: semAcao; width: 320; titulo: "Permanência longa" }
        BotaoTexto { id: depois; text: "Depois" }
    } }
    // A page with a floating button at its bottom right and its own notice.
    Component { id: paginaComBotao; Item {
        width: 400; height: 800
        property alias botao: fab
        property alias avisoAcima: acimaDoBotao
        property alias avisoSolto: solto
        BotaoFlutuante { id: fab; text: "Nova"; anchors.right: parent.right; anchors.bottom: parent.bottom; anchors.margins: 16 }
        AvisoPagina { id: acimaDoBotao; acima: fab }
        AvisoPagina { id: solto }
    } }
    Component { id: barraComVoltar; BarraSuperior { width: 400; titulo: "Saída"; comVoltar: true; nomeVoltar: "voltarSaida" } }
    Component { id: auditoria; ItemEventoAuditoria { width: 400 } }
    Component { id: textoMaisForte; Texto { estilo: AppTheme.textos.titleMedium; font.weight: 800 } }
    Component { id: menu; MenuApp { MenuItem { text: "Editar" } MenuItem { text: "Excluir" } } }
    Component { id: folha; FolhaInferior { parent: Overlay.overlay; Texto { text: "Opções" } } }
    Component { id: outros; Column {
        CampoTexto { rotulo: "Nome" }
        BotoesSegmentados { opcoes: ["Carro", "Moto"] }
        BotaoFlutuante { text: "Nova" }
        BarraSuperior { titulo: "Título" }
        Progresso { valor: 0.5 }
        Divisor { }
        SecaoAnuncios { }
        RodapeComBanner { }
        RaizApp { width: 100; height: 100 }
    } }

    TestCase {
        name: "Elementos"
        when: windowShown

        function test_campoPlacaAceitaSoCaracteresDePlacaAteOito() {
            const c = createTemporaryObject(campo, raiz)
            tryCompare(c.campo, "activeFocus", true)
            keyClick(Qt.Key_A); keyClick(Qt.Key_B); keyClick(Qt.Key_C)
            keyClick(Qt.Key_Minus)
            keyClick(Qt.Key_1); keyClick(Qt.Key_D); keyClick(Qt.Key_2); keyClick(Qt.Key_3)
            keyClick(Qt.Key_X)
            compare(c.texto, "ABC-1D23")
            const d = createTemporaryObject(campo, raiz)
            tryCompare(d.campo, "activeFocus", true)
            keyClick(Qt.Key_A); keyClick(Qt.Key_Period); keyClick(Qt.Key_Slash); keyClick(Qt.Key_B)
            compare(d.texto, "AB")
        }

        function test_campoPlacaComErroMudaABorda() {
            const c = createTemporaryObject(campo, raiz, {erro: "Placa inválida.", autofoco: false})
            verify(c.children[0].border.color === AppTheme.cores.erro)
            c.erro = ""
            compare(c.children[0].border.color, Qt.color("#0F172A"))
            // With the focus the border is the theme's focus colour; an error wins.
            c.campo.forceActiveFocus()
            tryCompare(c.campo, "activeFocus", true)
            verify(c.children[0].border.color === AppTheme.cores.primaria)
            c.erro = "Placa inválida."
            verify(c.children[0].border.color === AppTheme.cores.erro)
        }

        function test_seletorDeCorRelataOToqueSemMudar() {
            let recebida = "nada"
            const s = createTemporaryObject(cores, raiz, {cor: "prata"})
            s.escolhida.connect(function (c) { recebida = c })
            compare(findChild(s, "legenda").text, "Cor: prata. Toque de novo para voltar ao automático.")
            mouseClick(findChild(s, "opcao_prata"))
            compare(recebida, "prata")
            mouseClick(findChild(s, "opcaoAuto"))
            compare(recebida, "")
            s.cor = ""
            compare(findChild(s, "legenda").text, "Sem escolha, a cor vem da placa (sempre a mesma).")
            verify(findChild(s, "opcaoAuto").selecionado)
            verify(findChild(s, "opcao_branco").amostraClara)
            verify(findChild(s, "opcao_prata").amostraClara)
            verify(!findChild(s, "opcao_bege").amostraClara)
            verify(!findChild(s, "opcao_amarelo").amostraClara)
        }

        function test_placaVisualBordaPelaAltura() {
            const a = createTemporaryObject(placa, raiz, {altura: 47.9})
            compare(a.children[1].border.width, 2)
            const b = createTemporaryObject(placa, raiz, {altura: 48})
            compare(b.children[1].border.width, 3)
            compare(b.width, 3.1 * 48)
            compare(b.Accessible.name, "Placa ABC1D23")
        }

        function test_gradeDeCartoes() {
            const g = createTemporaryObject(grade, raiz, {width: 1000})
            compare(g.colunas, 3)
            fuzzyCompare(g.larguraCartao, (1000 - 24) / 3, 1e-9)
            fuzzyCompare(g.children[0].width, (1000 - 24) / 3, 1e-9)
            g.width = 200
            compare(g.colunas, 1)
            compare(g.children[0].width, 200)
        }

        // A page that makes one text bolder keeps the rest of its style.
        function test_textoComPesoProprioMantemFamiliaETamanhoDoEstilo() {
            const t = createTemporaryObject(textoMaisForte, raiz, {text: "Faltou R$ 2,50"})
            compare(t.font.family, AppTheme.textos.titleMedium.family)
            compare(t.font.pixelSize, AppTheme.textos.titleMedium.pixelSize)
            compare(t.font.weight, 800)
        }

        function test_duasColunasDobramAbaixoDe980() {
            const d = createTemporaryObject(duas, raiz, {width: 979.9})
            verify(!d.largo)
            d.width = 980
            verify(d.largo)
        }

        function test_cartaoComAcaoSemTituloMostraSoOConteudo() {
            const c = createTemporaryObject(cartao, raiz, {width: 400, rotuloAcao: "Salvar"})
            // 20 of padding on each side and 20 of space below.
            compare(c.implicitHeight, 2 * 20 + 20)
            const d = createTemporaryObject(cartao, raiz, {width: 400, titulo: "Título", rotuloAcao: "Salvar"})
            verify(d.implicitHeight > 60)
        }

        function test_menuFolhaEOutrosElementosCarregam() {
            const m = createTemporaryObject(menu, raiz)
            m.popup(raiz, 10, 10)
            tryCompare(m, "opened", true)
            compare(m.count, 2)
            m.close()
            const f = createTemporaryObject(folha, raiz)
            f.open()
            tryCompare(f, "opened", true)
            f.close()
            const o = createTemporaryObject(outros, raiz)
            verify(o !== null)
            // Without an ad service the section renders nothing.
            verify(!o.children[6].visible)
        }

        function test_linhaDeAuditoria() {
            const a = createTemporaryObject(auditoria, raiz, {comEntidade: true, evento: {
                entidade: "movimentacao", campo: "saida", valorAnterior: null, valorNovo: null,
                autorNome: "Ana", ocorridoEm: "10/05/2026 09:41"}})
            compare(findChild(a, "titulo").text, "Movimentação · Saída")
            compare(findChild(a, "mudanca").text, "")
            compare(findChild(a, "autoria").text, "Ana · 10/05/2026 09:41")
            const b = createTemporaryObject(auditoria, raiz, {evento: {
                entidade: "vaga", campo: "bloqueada", valorAnterior: "false", valorNovo: "true",
                autorNome: "Ana", ocorridoEm: "10/05/2026 09:41"}})
            compare(findChild(b, "titulo").text, "Bloqueada")
            compare(findChild(b, "mudanca").text, "Não → Sim")
        }

        function test_avisoSoETocavelComCallback() {
            const a = createTemporaryObject(aviso, raiz, {width: 300, tipo: TipoAviso.reserva})
            compare(a.corIcone, a.corTexto)
            compare(a.border.color, AppTheme.cores.reservaFundo)
            const b = createTemporaryObject(aviso, raiz, {width: 300, tipo: TipoAviso.alerta})
            compare(b.corIcone, AppTheme.cores.destaque)
            let tocado = 0
            const c = createTemporaryObject(aviso, raiz, {width: 300, acionavel: true})
            c.tocado.connect(function () { tocado++ })
            mouseClick(c)
            compare(tocado, 1)
            verify(c.height >= 48)
        }

        // With an action the banner is a button of the keyboard: Tab and
        // Shift+Tab stop on it with its ring, Space, Return and Enter press
        // it, Escape is not its key; without one, Tab passes it by.
        function test_avisoComAcaoPeloTeclado() {
            const c = createTemporaryObject(avisosEntreBotoes, raiz)
            let tocado = 0
            c.comAcao.tocado.connect(function () { tocado++ })
            const anel = findChild(c.comAcao, "anelFoco")
            verify(anel !== null)
            c.antes.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(c.antes, "activeFocus", true)
            verify(!anel.visible)
            keyClick(Qt.Key_Tab)
            verify(c.comAcao.activeFocus)
            verify(anel.visible)
            const teclas = [Qt.Key_Space, Qt.Key_Return, Qt.Key_Enter]
            for (let i = 0; i < teclas.length; ++i) {
                keyClick(teclas[i])
                compare(tocado, i + 1)
            }
            keyClick(Qt.Key_Escape)
            compare(tocado, 3)
            verify(c.comAcao.activeFocus)
            keyClick(Qt.Key_Tab)
            verify(c.depois.activeFocus)
            verify(!anel.visible)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(c.comAcao.activeFocus)
            compare(c.comAcao.Accessible.role, Accessible.Button)
            compare(c.comAcao.Accessible.name, "Tabela de preços não configurada")
            compare(c.comAcao.Accessible.description, "Sem ela, as saídas ficam com valor R$ 0,00.")
            verify(c.comAcao.Accessible.focusable)
            // Without an action nothing presses it.
            verify(!c.semAcao.activeFocusOnTab)
            compare(c.semAcao.Accessible.role, Accessible.StaticText)
            c.semAcao.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(tocado, 3)
            verify(!findChild(c.semAcao, "anelFoco").visible)
        }

        function test_avisoDaPaginaFicaAcimaDoBotaoFlutuante() {
            const p = createTemporaryObject(paginaComBotao, raiz)
            p.avisoAcima.mostrar("Não foi possível concluir.")
            p.avisoSolto.mostrar("Não foi possível concluir.")
            compare(p.avisoAcima.y + p.avisoAcima.height, p.botao.y - 8)
            compare(p.avisoSolto.y + p.avisoSolto.height, p.height - 24)
            // A hidden button leaves the notice at its usual place.
            p.botao.visible = false
            compare(p.avisoAcima.y + p.avisoAcima.height, p.height - 24)
        }

        function test_setaDeVoltarComNomeDaPagina() {
            const b = createTemporaryObject(barraComVoltar, raiz)
            let voltas = 0
            b.voltar.connect(function () { voltas++ })
            const seta = findChild(b, "voltarSaida")
            verify(seta !== null)
            compare(seta.Accessible.name, "Voltar")
            mouseClick(seta)
            compare(voltas, 1)
        }
    }
}
