import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Telas.Mais
import Vallora.Nucleo
import Vallora.Ui

// The menu: the heading, the operation group, the owner's group (owner
// only), the account card and, for employees, the ad section; the banner and
// the bottom bar under it (the side rail takes the bar's place on wide
// windows).
Rectangle {
    id: tela
    required property MaisViewModel viewModel
    color: AppTheme.cores.fundo

    TrocaDeUsuario { id: troca; objectName: "troca" }
    EscolhaAnimacao {
        id: escolhaAnimacao
        preferencia: tela.viewModel.animacao
        gravarNaPreferencia: false
        onEscolhida: (escolha) => tela.viewModel.definirAnimacaoEscolha(escolha)
    }

    component TituloGrupo: Row {
        id: tituloGrupo
        property string titulo
        property string sufixo: ""
        Layout.topMargin: 20
        Layout.bottomMargin: 10
        spacing: 0
        Text {
            text: tituloGrupo.titulo
            font.family: AppTheme.familiaTexto
            font.pixelSize: 13
            font.weight: 800
            font.letterSpacing: 0.8
            color: AppTheme.cores.textoSecundario
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            visible: tituloGrupo.sufixo !== ""
            anchors.baseline: parent.children[0].baseline
            text: "   " + tituloGrupo.sufixo
            font.family: AppTheme.familiaTexto
            font.pixelSize: 12
            font.weight: 700
            color: AppTheme.cores.textoSecundario
            Accessible.role: Accessible.StaticText
            Accessible.name: tituloGrupo.sufixo
        }
    }

    component LinhaConta: AbstractButton {
        id: linhaConta
        property string icone
        property string titulo
        property string valor: ""
        Layout.fillWidth: true
        implicitHeight: 56
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        padding: 0
        leftPadding: 16
        rightPadding: 12
        Accessible.role: Accessible.Button
        Accessible.name: valor !== "" ? titulo + ": " + valor : titulo
        background: Rectangle {
            radius: 14
            color: linhaConta.down || linhaConta.hovered ? AppTheme.cores.superficieAlta : "transparent"
            AnelFoco { ativo: linhaConta.visualFocus; raio: 14 }
        }
        contentItem: RowLayout {
            spacing: 16
            Icone { nome: linhaConta.icone; tamanho: 24; color: AppTheme.cores.textoSecundario }
            Text {
                Layout.fillWidth: true
                text: linhaConta.titulo
                elide: Text.ElideRight
                font.family: AppTheme.familiaTexto
                font.pixelSize: 16
                font.weight: 700
                color: AppTheme.cores.texto
            }
            Text {
                visible: linhaConta.valor !== ""
                text: linhaConta.valor
                font.family: AppTheme.familiaTexto
                font.pixelSize: 14
                font.weight: 500
                color: AppTheme.cores.textoSecundario
            }
            Icone { nome: "chevron_right"; tamanho: 24; color: AppTheme.cores.textoSecundario }
        }
    }

    Flickable {
        id: rolagem
        objectName: "rolagem"
        anchors.top: parent.top
        anchors.bottom: rodape.top
        width: parent.width
        contentHeight: centro.height + 40
        clip: true
        ScrollBar.vertical: ScrollBar {}
        ConteudoCentral {
            id: centro
            width: rolagem.width
            larguraMaxima: 1100
            ColumnLayout {
                id: lista
                x: 16
                y: 16
                width: centro.larguraConteudo - 32
                spacing: 0
                Text {
                    text: "Mais"
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 28
                    font.weight: 800
                    color: AppTheme.cores.texto
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                TituloGrupo { titulo: "OPERAÇÃO" }
                GradeAtalhos {
                    objectName: "gradeOperacao"
                    Layout.fillWidth: true
                    viewModel: tela.viewModel
                    modelo: tela.viewModel.operacao
                    minimo: 2
                }
                TituloGrupo { visible: tela.viewModel.ehDono; titulo: "GESTÃO"; sufixo: "só o dono" }
                GradeAtalhos {
                    objectName: "gradeGestao"
                    visible: tela.viewModel.ehDono
                    Layout.fillWidth: true
                    viewModel: tela.viewModel
                    modelo: tela.viewModel.gestao
                    minimo: 3
                }
                TituloGrupo { titulo: "CONTA" }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: conta.implicitHeight + 8
                    radius: 16
                    color: AppTheme.cores.superficie
                    border.color: AppTheme.cores.borda
                    border.width: 1
                    ColumnLayout {
                        id: conta
                        x: 4
                        y: 4
                        width: parent.width - 8
                        spacing: 0
                        LinhaConta {
                            objectName: "animacoes"
                            icone: "sentiment_satisfied"
                            titulo: "Animações"
                            valor: tela.viewModel.animacaoRotulo
                            onClicked: escolhaAnimacao.escolherAnimacao(tela.viewModel.animacao)
                        }
                        Divisor { Layout.fillWidth: true }
                        LinhaConta {
                            objectName: "trocarUsuario"
                            icone: "swap_horiz"
                            titulo: "Trocar usuário"
                            onClicked: troca.trocarUsuario(tela.viewModel.trocaUsuario)
                        }
                    }
                }
                SecaoAnuncios {
                    Layout.fillWidth: true
                    Layout.topMargin: 20
                    visible: !tela.viewModel.ehDono && ativa
                    controle: tela.viewModel.controleAnuncios
                }
            }
        }
    }

    BarraNavegacao {
        id: barra
        abaAtual: AbaApp.mais
        onSelecionada: (aba) => tela.viewModel.irParaAba(aba)
    }
    RodapeComBanner {
        id: rodape
        anchors.bottom: parent.bottom
        width: parent.width
        controle: tela.viewModel.controleAnuncios
        barra: barra
    }
}
