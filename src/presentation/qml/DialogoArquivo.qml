pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo

// The app's own file dialog, to open a file or to save one, modal over a
// scrim (a tap beside it does nothing; Esc or "Cancelar" closes it). The
// path bar, the places to start from (Downloads and the home folder first),
// the folders and the files of `extensao` with their date and size ("Todos
// os arquivos" shows the others when opening), and for saving the name field
// with the extension added and a confirmation before a file is replaced.
// Full screen below 600 wide, a window of at most 880 by 640 beyond.
//     DialogoArquivo { salvar: true; nomeSugerido: "backup.estbk"
//                      onEscolhido: (caminho) => ...; onCancelado: ... }
// Keyboard: arrows move in the list, Enter opens a folder or picks a file,
// Backspace goes up a folder, Tab goes through the controls.
DialogoApp {
    id: d
    property bool salvar: false
    property string extensao: ".estbk"
    property string nomeSugerido: ""
    // Where it opens (the last folder used); else the first place.
    property string pastaInicial: ""
    property bool todosOsArquivos: false
    // The file picked in the list (opening) or where the name leads (saving).
    property string selecionado: ""
    property string erroNome: ""
    property bool _respondido: false
    readonly property bool compacto: parent ? parent.width < 600 : true
    // Name, date and size in columns when the list has room; else on two lines.
    readonly property bool colunas: !compacto && width >= 800
    readonly property alias navegador: nav
    signal escolhido(string caminho)
    signal cancelado()

    title: salvar ? "Salvar como" : "Escolher arquivo"
    width: compacto ? (parent ? parent.width : 400) : Math.min(parent ? parent.width - 48 : 880, 880)
    height: compacto ? (parent ? parent.height : 800) : Math.min(parent ? parent.height - 48 : 640, 640)
    padding: compacto ? 12 : 20
    topPadding: 12
    closePolicy: Popup.CloseOnEscape
    background: Rectangle {
        radius: d.compacto ? 0 : 20
        color: AppTheme.cores.superficie
    }
    function responder(caminho) {
        if (_respondido)
            return
        _respondido = true
        d.escolhido(caminho)
        d.close()
    }
    function cancelar() {
        if (_respondido)
            return
        _respondido = true
        d.cancelado()
        d.close()
    }
    // Opening: the file; saving: its name goes to the field.
    function tocarArquivo(caminho, nome) {
        if (salvar) {
            campoNome.text = nome
            erroNome = ""
        } else {
            selecionado = caminho
        }
    }
    function confirmar() {
        if (!salvar) {
            if (selecionado !== "")
                responder(selecionado)
            return
        }
        erroNome = nav.problemaNoNome(campoNome.text)
        if (erroNome !== "")
            return
        if (nav.existe(campoNome.text)) {
            substituir.open()
            return
        }
        responder(nav.caminhoPara(campoNome.text))
    }

    onOpened: {
        _respondido = false
        nav.abrirInicial(pastaInicial)
        if (salvar) {
            campoNome.text = nomeSugerido
            campoNome.campo.forceActiveFocus()
            // The name without its extension is selected, ready to be typed over.
            const ponto = nomeSugerido.toLowerCase().lastIndexOf(extensao.toLowerCase())
            campoNome.campo.select(0, ponto > 0 ? ponto : nomeSugerido.length)
        } else {
            lista.forceActiveFocus()
        }
    }
    onClosed: if (!_respondido) { _respondido = true; d.cancelado() }

    NavegadorArquivos {
        id: nav
        extensao: d.todosOsArquivos && !d.salvar ? "" : d.extensao
        onPastaMudou: {
            d.selecionado = ""
            lista.currentIndex = -1
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: d.title

        // ---- the path bar ------------------------------------------------
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            BotaoIcone {
                objectName: "pastaAcima"
                icone: "arrow_upward"
                dica: "Pasta acima"
                enabled: nav.podeSubir
                onClicked: nav.subir()
            }
            ListView {
                id: trilha
                objectName: "trilha"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                orientation: ListView.Horizontal
                clip: true
                spacing: 0
                boundsBehavior: Flickable.StopAtBounds
                model: nav.trilha
                onCountChanged: positionViewAtEnd()
                Accessible.role: Accessible.List
                Accessible.name: "Caminho da pasta"
                delegate: Row {
                    id: pedaco
                    required property string nome
                    required property string caminho
                    required property int index
                    height: 40
                    Icone {
                        visible: pedaco.index > 0
                        nome: "chevron_right"
                        tamanho: 18
                        color: AppTheme.cores.textoSecundario
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    BotaoTexto {
                        text: pedaco.nome
                        height: 40
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.name: "Ir para " + pedaco.nome
                        onClicked: nav.abrirPasta(pedaco.caminho)
                    }
                }
            }
        }

        // ---- places on a phone: a row of chips ---------------------------
        Flickable {
            visible: d.compacto
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            contentWidth: chips.implicitWidth
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Row {
                id: chips
                spacing: 8
                Repeater {
                    model: nav.lugares
                    delegate: Chip {
                        required property string nome
                        required property string caminho
                        required property string icone
                        text: nome
                        // (the chip shows its icon only when not selected)
                        selecionado: nav.pasta === caminho
                        onClicked: nav.abrirPasta(caminho)
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12

            // ---- places on a computer: a column ----------------------------
            ColumnLayout {
                visible: !d.compacto
                Layout.preferredWidth: 180
                Layout.maximumWidth: 180
                Layout.fillHeight: true
                spacing: 2
                Repeater {
                    model: nav.lugares
                    delegate: ItemLugar {
                        required property string nome
                        required property string caminho
                        required property string icone
                        Layout.fillWidth: true
                        texto: nome
                        iconeNome: icone
                        marcado: nav.pasta === caminho
                        onClicked: nav.abrirPasta(caminho)
                    }
                }
                Item { Layout.fillHeight: true }
                Interruptor {
                    objectName: "todosOsArquivosComputador"
                    visible: !d.salvar
                    Layout.fillWidth: true
                    titulo: "Todos os arquivos"
                    ligado: d.todosOsArquivos
                    onAlternado: (ligado) => d.todosOsArquivos = ligado
                }
            }

            Rectangle {
                visible: !d.compacto
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                color: AppTheme.cores.divisor
            }

            // ---- the folder's entries --------------------------------------
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                // Column titles on a computer.
                RowLayout {
                    visible: d.colunas
                    Layout.fillWidth: true
                    Layout.leftMargin: 48
                    Layout.rightMargin: 12
                    Layout.bottomMargin: 4
                    spacing: 12
                    Texto { Layout.fillWidth: true; text: "Nome"; estilo: AppTheme.textos.bodySmall; color: AppTheme.cores.textoSecundario }
                    Texto { Layout.preferredWidth: 130; text: "Modificado em"; estilo: AppTheme.textos.bodySmall; color: AppTheme.cores.textoSecundario }
                    Texto { Layout.preferredWidth: 72; text: "Tamanho"; horizontalAlignment: Text.AlignRight; estilo: AppTheme.textos.bodySmall; color: AppTheme.cores.textoSecundario }
                }

                ListView {
                    id: lista
                    objectName: "listaArquivos"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    currentIndex: -1
                    keyNavigationEnabled: true
                    boundsBehavior: Flickable.StopAtBounds
                    activeFocusOnTab: true
                    model: nav.entradas
                    ScrollBar.vertical: ScrollBar { }
                    Accessible.role: Accessible.List
                    Accessible.name: "Pastas e arquivos de " + nav.nomePasta
                    Keys.onPressed: (evento) => {
                        if (evento.key === Qt.Key_Backspace) {
                            nav.subir()
                            evento.accepted = true
                        } else if ((evento.key === Qt.Key_Return || evento.key === Qt.Key_Enter)
                                   && lista.currentItem) {
                            (lista.currentItem as LinhaArquivo).ativar(true)
                            evento.accepted = true
                        } else if (evento.key === Qt.Key_Down && lista.currentIndex < 0 && lista.count > 0) {
                            lista.currentIndex = 0
                            evento.accepted = true
                        }
                    }
                    onCurrentIndexChanged: {
                        const linha = lista.currentItem as LinhaArquivo
                        if (linha && !linha.ehPasta)
                            d.tocarArquivo(linha.caminho, linha.nome)
                    }
                    delegate: LinhaArquivo {
                        id: linha
                        objectName: (linha.ehPasta ? "pasta:" : "arquivo:") + linha.nome
                        width: lista.width
                        compacto: !d.colunas
                        atual: ListView.isCurrentItem
                        focoNaLista: lista.activeFocus
                        escolhido: !linha.ehPasta && d.selecionado === linha.caminho
                        onAtivado: (duplo) => {
                            lista.currentIndex = linha.index
                            if (linha.ehPasta)
                                nav.abrirPasta(linha.caminho)
                            else if (duplo)
                                d.confirmar()
                            else
                                d.tocarArquivo(linha.caminho, linha.nome)
                        }
                    }

                    Texto {
                        objectName: "pastaVazia"
                        anchors.centerIn: parent
                        width: parent.width - 32
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        visible: !nav.carregando && lista.count === 0
                        color: nav.erro !== "" ? AppTheme.cores.erro : AppTheme.cores.textoSecundario
                        text: nav.erro !== "" ? nav.erro
                              : nav.extensao !== "" ? "Nenhuma pasta nem arquivo " + nav.extensao + " aqui."
                              : "Esta pasta está vazia."
                        Accessible.role: nav.erro !== "" ? Accessible.AlertMessage : Accessible.StaticText
                    }
                }
            }
        }

        // ---- the name, when saving -------------------------------------------
        CampoTexto {
            id: campoNome
            objectName: "nomeArquivo"
            visible: d.salvar
            Layout.fillWidth: true
            rotulo: "Nome do arquivo"
            erro: d.erroNome
            onTextChanged: d.erroNome = ""
            onAceito: d.confirmar()
        }

        Texto {
            visible: d.salvar && !nav.podeGravar && !nav.carregando
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: AppTheme.cores.textoSecundario
            estilo: AppTheme.textos.bodySmall
            text: "Esta pasta não aceita arquivos novos. Escolha outra."
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            // On a phone the filter sits here, beside the buttons.
            Chip {
                objectName: "todosOsArquivos"
                visible: !d.salvar && d.compacto
                text: "Todos os arquivos"
                selecionado: d.todosOsArquivos
                onClicked: d.todosOsArquivos = !d.todosOsArquivos
            }
            Item { visible: !d.salvar && d.compacto; Layout.fillWidth: true }
            Texto {
                Layout.fillWidth: true
                visible: !d.salvar && !d.compacto
                elide: Text.ElideMiddle
                color: AppTheme.cores.textoSecundario
                estilo: AppTheme.textos.bodySmall
                text: d.selecionado === "" ? "Nenhum arquivo escolhido" : d.selecionado.substring(d.selecionado.lastIndexOf("/") + 1)
            }
            Item { visible: d.salvar; Layout.fillWidth: true }
            BotaoTexto {
                objectName: "cancelarArquivo"
                text: "Cancelar"
                onClicked: d.cancelar()
            }
            BotaoPreenchido {
                objectName: "confirmarArquivo"
                Layout.preferredWidth: d.compacto ? 112 : 140
                implicitWidth: Layout.preferredWidth
                text: d.salvar ? "Salvar" : "Abrir"
                enabled: d.salvar ? campoNome.text.trim() !== "" : d.selecionado !== ""
                onClicked: d.confirmar()
            }
        }
    }

    DialogoApp {
        id: substituir
        objectName: "confirmarSubstituir"
        title: "Substituir o arquivo?"
        parent: Overlay.overlay
        // In a layout: a wrapped text sized from the dialog itself made the
        // dialog's height depend on itself.
        ColumnLayout {
            width: parent.width
            Texto {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Já existe “" + nav.nomeFinal(campoNome.text) + "” nesta pasta. Se substituir, o arquivo que está lá é apagado."
            }
        }
        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null
            padding: 12
            BotaoTexto { objectName: "naoSubstituir"; text: "Cancelar"; onClicked: substituir.reject() }
            BotaoTexto { objectName: "substituir"; text: "Substituir"; onClicked: substituir.accept() }
        }
        onAccepted: d.responder(nav.caminhoPara(campoNome.text))
        onRejected: campoNome.campo.forceActiveFocus()
    }
}
