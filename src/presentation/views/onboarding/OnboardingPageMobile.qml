pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// The steps of the first-run setup, cross-faded as `passo` changes.
Rectangle {
    id: tela
    property var viewModel: null
    readonly property var vm: viewModel
    readonly property string passo: vm ? vm.passo : "usuario"
    color: AppTheme.cores.fundo

    // The user switch's PIN dialog, for a candidate who has a PIN.
    TrocaDeUsuario { id: troca; objectName: "troca" }

    function escolherCandidato(c) {
        if (!c.exigePin) {
            vm.entrarComoId(c.id)
            return
        }
        troca.acoes = vm.trocaUsuario
        vm.trocaUsuario.listar(tela, function (lista) {
            for (let i = 0; i < lista.length; ++i) {
                if (lista[i].id === c.id)
                    troca._escolhido(lista[i])
            }
        })
    }

    component Passo: Flickable {
        id: passoRaiz
        property string chave
        default property alias conteudo: coluna.data
        anchors.fill: parent
        objectName: "passo:" + chave
        contentHeight: coluna.implicitHeight + 48
        clip: true
        opacity: tela.passo === chave ? 1 : 0
        visible: opacity > 0
        enabled: tela.passo === chave
        Behavior on opacity { NumberAnimation { duration: Movimento.de(220) } }
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: coluna
            x: 24
            y: 24
            width: passoRaiz.width - 48
            spacing: 16
        }
    }

    component Titulo: Texto {
        Layout.fillWidth: true
        estilo: AppTheme.textos.headlineMedium
        wrapMode: Text.Wrap
    }
    component Explicacao: Texto {
        Layout.fillWidth: true
        estilo: AppTheme.textos.bodyMedium
        color: AppTheme.cores.textoSecundario
        wrapMode: Text.Wrap
    }
    component BotaoVoltar: ToolButton {
        Layout.leftMargin: -12
        contentItem: Icone { nome: "arrow_back"; color: AppTheme.cores.texto }
        background: Item {}
        ToolTip.visible: hovered
        ToolTip.text: "Voltar"
        Accessible.name: "Voltar"
    }
    component BotaoOcupado: BotaoPreenchido {
        id: botaoOcupado
        property bool ocupado: false
        property string icone: ""
        enabled: !ocupado
        contentItem: Item {
            implicitHeight: 24
            Girando {
                anchors.centerIn: parent
                visible: botaoOcupado.ocupado
                cor: AppTheme.cores.textoSecundario
            }
            Row {
                anchors.centerIn: parent
                visible: !botaoOcupado.ocupado
                spacing: 8
                Icone {
                    visible: botaoOcupado.icone !== ""
                    nome: botaoOcupado.icone
                    tamanho: 20
                    color: AppTheme.cores.sobrePrimaria
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: botaoOcupado.text
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 17
                    font.weight: 800
                    color: AppTheme.cores.sobrePrimaria
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    // ---- usuario ---------------------------------------------------------
    Passo {
        chave: "usuario"
        MascoteOpcional {
            Layout.alignment: Qt.AlignLeft
            tamanho: 96
            estado: MascoteEstado.neutro
            acenarAoAbrir: true
            pularAoAbrir: false
        }
        MarcaVallora {
            Layout.alignment: Qt.AlignLeft
            visible: !Movimento.mascoteVisivel
            tamanho: 64
        }
        Titulo { text: "Bem-vindo" }
        Explicacao {
            text: "Vagas, entradas e saídas do seu estacionamento, tudo neste aparelho e sem precisar de internet."
        }
        CampoTexto {
            id: campoNome
            objectName: "campoNome"
            Layout.fillWidth: true
            rotulo: "Seu nome"
            ajuda: "Aparece como autor dos registros que você fizer."
            erro: tela.vm ? tela.vm.erroNome.valor : ""
            text: tela.vm ? tela.vm.nome.texto : ""
            onTextChanged: if (tela.vm) tela.vm.nome.texto = text
            onAceito: tela.vm.avancar()
            Component.onCompleted: campo.forceActiveFocus()
        }
        BotaoPreenchido {
            objectName: "continuar"
            Layout.fillWidth: true
            text: "Continuar"
            onClicked: tela.vm.avancar()
        }
        BotaoTexto {
            objectName: "jaUso"
            Layout.alignment: Qt.AlignHCenter
            text: "Já uso em outro aparelho"
            onClicked: tela.vm.entrarEmExistente()
        }
    }

    // ---- estacionamento --------------------------------------------------
    Passo {
        id: passoLote
        chave: "estacionamento"
        onEnabledChanged: if (enabled) campoLote.campo.forceActiveFocus()
        BotaoVoltar { objectName: "voltarLote"; onClicked: tela.vm.voltar() }
        Titulo { text: "Seu estacionamento" }
        Explicacao { text: "Você será o dono: configura preços, planta e acompanha o histórico." }
        CampoTexto {
            id: campoLote
            objectName: "campoLote"
            Layout.fillWidth: true
            rotulo: "Nome do estacionamento"
            erro: tela.vm ? tela.vm.erroEstacionamento.valor : ""
            text: tela.vm ? tela.vm.nomeEstacionamento.texto : ""
            onTextChanged: if (tela.vm) tela.vm.nomeEstacionamento.texto = text
            onAceito: campoEndereco.campo.forceActiveFocus()
        }
        CampoTexto {
            id: campoEndereco
            objectName: "campoEndereco"
            Layout.fillWidth: true
            rotulo: "Endereço (opcional)"
            text: tela.vm ? tela.vm.endereco.texto : ""
            onTextChanged: if (tela.vm) tela.vm.endereco.texto = text
            onAceito: tela.vm.concluir()
        }
        BotaoOcupado {
            objectName: "criar"
            Layout.fillWidth: true
            text: "Criar estacionamento"
            ocupado: tela.vm ? tela.vm.salvando.valor : false
            onClicked: tela.vm.concluir()
        }
    }

    // ---- backup ----------------------------------------------------------
    Passo {
        chave: "backup"
        readonly property bool comCandidatos: tela.vm ? tela.vm.candidatos.length > 0 : false
        readonly property string erroBackup: tela.vm ? tela.vm.erroBackup.valor : ""
        readonly property bool abrindo: tela.vm ? tela.vm.abrindo.valor : false
        id: passoBackup
        BotaoVoltar { objectName: "voltarBackup"; onClicked: tela.vm.voltarDoBackup() }
        Titulo { text: "Entrar com um backup" }
        Explicacao {
            text: "No aparelho do dono, abra Configurações → Backup e envie o arquivo para este aparelho. Depois escolha o arquivo aqui."
        }

        // The file part: no file yet.
        BotaoOcupado {
            objectName: "escolherArquivo"
            Layout.fillWidth: true
            visible: !passoBackup.comCandidatos && !(tela.vm && tela.vm.temArquivo)
            icone: "folder_open"
            text: "Escolher arquivo"
            onClicked: tela.vm.escolherArquivo()
        }
        Texto {
            objectName: "erroArquivo"
            Layout.fillWidth: true
            visible: !passoBackup.comCandidatos && !(tela.vm && tela.vm.temArquivo)
                     && passoBackup.erroBackup !== ""
            text: passoBackup.erroBackup
            color: AppTheme.cores.erro
            wrapMode: Text.Wrap
        }

        // The file part: a file chosen, its clear header before the password.
        Rectangle {
            objectName: "cartaoArquivo"
            Layout.fillWidth: true
            visible: !passoBackup.comCandidatos && tela.vm !== null && tela.vm.temArquivo
            implicitHeight: Math.max(72, linhaArquivo.implicitHeight + 24)
            radius: 16
            color: AppTheme.cores.superficie
            border.color: AppTheme.cores.borda
            RowLayout {
                id: linhaArquivo
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 4
                spacing: 16
                Icone { nome: "lock"; color: AppTheme.cores.primaria }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Texto {
                        Layout.fillWidth: true
                        estilo: AppTheme.textos.titleMedium
                        text: tela.vm ? tela.vm.arquivoNome : ""
                        elide: Text.ElideRight
                    }
                    Texto {
                        Layout.fillWidth: true
                        color: AppTheme.cores.textoSecundario
                        text: tela.vm ? tela.vm.arquivoSubtitulo : ""
                        wrapMode: Text.Wrap
                    }
                }
                ToolButton {
                    objectName: "trocarArquivo"
                    contentItem: Icone { nome: "close"; color: AppTheme.cores.textoSecundario }
                    background: Item {}
                    ToolTip.visible: hovered
                    ToolTip.text: "Trocar arquivo"
                    Accessible.name: "Trocar arquivo"
                    onClicked: tela.vm.trocarArquivo()
                }
            }
        }
        CampoTexto {
            id: campoSenha
            objectName: "campoSenha"
            Layout.fillWidth: true
            visible: !passoBackup.comCandidatos && tela.vm !== null && tela.vm.temArquivo
            rotulo: "Senha do backup"
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            erro: passoBackup.erroBackup
            text: tela.vm ? tela.vm.senhaBackup.texto : ""
            onTextChanged: if (tela.vm) tela.vm.senhaBackup.texto = text
            onAceito: tela.vm.abrirBackup()
        }
        BotaoOcupado {
            objectName: "abrirBackup"
            Layout.fillWidth: true
            visible: !passoBackup.comCandidatos && tela.vm !== null && tela.vm.temArquivo
            text: "Abrir backup"
            ocupado: passoBackup.abrindo
            onClicked: tela.vm.abrirBackup()
        }

        // The candidate part.
        Texto {
            Layout.fillWidth: true
            visible: passoBackup.comCandidatos
            estilo: AppTheme.textos.titleMedium
            text: "Quem é você?"
        }
        Repeater {
            model: passoBackup.comCandidatos ? tela.vm.candidatos : []
            ItemDelegate {
                id: linha
                required property var modelData
                objectName: "candidato_" + modelData.id
                Layout.fillWidth: true
                implicitHeight: 72
                leftPadding: 16
                rightPadding: 16
                enabled: !passoBackup.abrindo
                background: Rectangle {
                    radius: 16
                    color: AppTheme.cores.superficie
                    border.color: AppTheme.cores.borda
                    Ripple { pressionado: linha.pressed }
                }
                contentItem: RowLayout {
                    spacing: 16
                    Icone { nome: "person"; color: AppTheme.cores.textoSecundario }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Texto {
                            Layout.fillWidth: true
                            estilo: AppTheme.textos.titleMedium
                            text: linha.modelData.nome
                            elide: Text.ElideRight
                        }
                        Texto {
                            Layout.fillWidth: true
                            color: AppTheme.cores.textoSecundario
                            text: linha.modelData.papel
                        }
                    }
                }
                onClicked: tela.escolherCandidato(modelData)
                Accessible.name: modelData.nome
            }
        }
        Girando {
            Layout.alignment: Qt.AlignHCenter
            visible: passoBackup.comCandidatos && passoBackup.abrindo
            implicitWidth: 28
            implicitHeight: 28
        }
        Texto {
            objectName: "erroCandidatos"
            Layout.fillWidth: true
            visible: passoBackup.comCandidatos && passoBackup.erroBackup !== ""
            text: passoBackup.erroBackup
            color: AppTheme.cores.erro
            wrapMode: Text.Wrap
        }
    }
}
