pragma ComponentBehavior: Bound
import QtQuick
import Vallora.Telas.Onboarding
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// The steps of the first-run setup, cross-faded as `passo` changes.
Rectangle {
    id: tela
    required property OnboardingViewModel viewModel
    readonly property string passo: viewModel.passoAtual
    color: AppTheme.cores.fundo

    // The user switch's PIN dialog, for a candidate who has a PIN.
    TrocaDeUsuario { id: troca; objectName: "troca" }

    function escolherCandidato(usuarioId: string, exigePin: bool) {
        if (!exigePin) {
            viewModel.entrarComoId(usuarioId)
            return
        }
        troca.acoes = viewModel.trocaUsuario
        viewModel.trocaUsuario.listar(tela, function (lista) {
            for (let i = 0; i < lista.length; ++i) {
                if (lista[i].id === usuarioId)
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
    component BotaoVoltar: BotaoIcone {
        Layout.leftMargin: -12
        icone: "arrow_back"
        dica: "Voltar"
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
            erro: tela.viewModel.erroNome
            text: tela.viewModel.nome
            onTextChanged: tela.viewModel.nome = text
            onAceito: tela.viewModel.avancar()
            Component.onCompleted: campo.forceActiveFocus()
        }
        BotaoPreenchido {
            objectName: "continuar"
            Layout.fillWidth: true
            text: "Continuar"
            onClicked: tela.viewModel.avancar()
        }
        BotaoTexto {
            objectName: "jaUso"
            Layout.alignment: Qt.AlignHCenter
            text: "Já uso em outro aparelho"
            onClicked: tela.viewModel.entrarEmExistente()
        }
    }

    // ---- estacionamento --------------------------------------------------
    Passo {
        id: passoLote
        chave: "estacionamento"
        onEnabledChanged: if (enabled) campoLote.campo.forceActiveFocus()
        BotaoVoltar { objectName: "voltarLote"; onClicked: tela.viewModel.voltar() }
        Titulo { text: "Seu estacionamento" }
        Explicacao { text: "Você será o dono: configura preços, planta e acompanha o histórico." }
        CampoTexto {
            id: campoLote
            objectName: "campoLote"
            Layout.fillWidth: true
            rotulo: "Nome do estacionamento"
            erro: tela.viewModel.erroEstacionamento
            text: tela.viewModel.nomeEstacionamento
            onTextChanged: tela.viewModel.nomeEstacionamento = text
            onAceito: campoEndereco.campo.forceActiveFocus()
        }
        CampoTexto {
            id: campoEndereco
            objectName: "campoEndereco"
            Layout.fillWidth: true
            rotulo: "Endereço (opcional)"
            text: tela.viewModel.endereco
            onTextChanged: tela.viewModel.endereco = text
            onAceito: tela.viewModel.concluir()
        }
        BotaoOcupado {
            objectName: "criar"
            Layout.fillWidth: true
            text: "Criar estacionamento"
            ocupado: tela.viewModel.salvando
            onClicked: tela.viewModel.concluir()
        }
    }

    // ---- backup ----------------------------------------------------------
    Passo {
        chave: "backup"
        readonly property bool comCandidatos: tela.viewModel.listaCandidatos.quantidade > 0
        readonly property string erroBackup: tela.viewModel.erroBackup
        readonly property bool abrindo: tela.viewModel.abrindo
        readonly property bool temArquivo: tela.viewModel.temArquivo
        id: passoBackup
        BotaoVoltar { objectName: "voltarBackup"; onClicked: tela.viewModel.voltarDoBackup() }
        Titulo { text: "Entrar com um backup" }
        Explicacao {
            text: "No aparelho do dono, abra Configurações → Backup e envie o arquivo para este aparelho. Depois escolha o arquivo aqui."
        }

        // The file part: no file yet.
        BotaoOcupado {
            objectName: "escolherArquivo"
            Layout.fillWidth: true
            visible: !passoBackup.comCandidatos && !passoBackup.temArquivo
            icone: "folder_open"
            text: "Escolher arquivo"
            onClicked: tela.viewModel.escolherArquivo()
        }
        Texto {
            objectName: "erroArquivo"
            Layout.fillWidth: true
            visible: !passoBackup.comCandidatos && !passoBackup.temArquivo
                     && passoBackup.erroBackup !== ""
            text: passoBackup.erroBackup
            color: AppTheme.cores.erro
            wrapMode: Text.Wrap
        }

        // The file part: a file chosen, its clear header before the password.
        Rectangle {
            objectName: "cartaoArquivo"
            Layout.fillWidth: true
            visible: !passoBackup.comCandidatos && passoBackup.temArquivo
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
                        text: tela.viewModel.arquivoNome
                        elide: Text.ElideRight
                    }
                    Texto {
                        Layout.fillWidth: true
                        color: AppTheme.cores.textoSecundario
                        text: tela.viewModel.arquivoSubtitulo
                        wrapMode: Text.Wrap
                    }
                }
                BotaoIcone {
                    objectName: "trocarArquivo"
                    icone: "close"
                    cor: AppTheme.cores.textoSecundario
                    dica: "Trocar arquivo"
                    onClicked: tela.viewModel.trocarArquivo()
                }
            }
        }
        CampoTexto {
            id: campoSenha
            objectName: "campoSenha"
            Layout.fillWidth: true
            visible: !passoBackup.comCandidatos && passoBackup.temArquivo
            rotulo: "Senha do backup"
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            erro: passoBackup.erroBackup
            text: tela.viewModel.senhaBackup
            onTextChanged: tela.viewModel.senhaBackup = text
            onAceito: tela.viewModel.abrirBackup()
        }
        BotaoOcupado {
            objectName: "abrirBackup"
            Layout.fillWidth: true
            visible: !passoBackup.comCandidatos && passoBackup.temArquivo
            text: "Abrir backup"
            ocupado: passoBackup.abrindo
            onClicked: tela.viewModel.abrirBackup()
        }

        // The candidate part.
        Texto {
            Layout.fillWidth: true
            visible: passoBackup.comCandidatos
            estilo: AppTheme.textos.titleMedium
            text: "Quem é você?"
        }
        Repeater {
            model: tela.viewModel.listaCandidatos
            ItemDelegate {
                id: linha
                required property string usuarioId
                required property string nome
                required property string papel
                required property bool exigePin
                objectName: "candidato_" + usuarioId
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
                            text: linha.nome
                            elide: Text.ElideRight
                        }
                        Texto {
                            Layout.fillWidth: true
                            color: AppTheme.cores.textoSecundario
                            text: linha.papel
                        }
                    }
                }
                onClicked: tela.escolherCandidato(usuarioId, exigePin)
                Accessible.name: nome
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
