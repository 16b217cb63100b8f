import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo

// The settings section of the ads; renders nothing while ads are off.
ColumnLayout {
    id: secao
    property ControleAnuncios controle: null
    property bool semTitulo: false
    readonly property bool ativa: controle !== null && controle.ativos
    visible: ativa
    spacing: 8

    component Linha: Rectangle {
        id: linha
        property string icone
        property string titulo
        property string subtitulo
        property Component fim: null
        property bool acionavel: false
        property bool habilitada: true
        signal tocado()
        Layout.fillWidth: true
        implicitHeight: Math.max(64, textos.implicitHeight + 20)
        color: "transparent"
        RowLayout {
            anchors.fill: parent
            spacing: 16
            Icone { nome: linha.icone; tamanho: 24; color: AppTheme.cores.textoSecundario }
            ColumnLayout {
                id: textos
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: linha.titulo
                    wrapMode: Text.Wrap
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 16
                    font.weight: 700
                    color: AppTheme.cores.texto
                }
                Text {
                    Layout.fillWidth: true
                    text: linha.subtitulo
                    wrapMode: Text.Wrap
                    font.family: AppTheme.familiaTexto
                    font.pixelSize: 14
                    font.weight: 500
                    color: AppTheme.cores.textoSecundario
                }
            }
            Loader { sourceComponent: linha.fim }
        }
        MouseArea {
            anchors.fill: parent
            enabled: linha.habilitada && linha.acionavel
            onClicked: linha.tocado()
        }
        opacity: habilitada ? 1 : 0.6
    }

    Texto {
        visible: secao.ativa && !secao.semTitulo
        text: "Anúncios"
        estilo: AppTheme.textos.titleMedium
    }
    Linha {
        visible: secao.ativa
        icone: secao.ativa && secao.controle.comFimSemAnuncios ? "check_circle" : "campaign"
        titulo: secao.ativa && secao.controle.comFimSemAnuncios
                ? "Sem anúncios até " + secao.controle.horaFimSemAnuncios : "Anúncios ligados"
        subtitulo: !secao.ativa ? ""
                   : secao.controle.comFimSemAnuncios
                     ? "Assista de novo para somar mais " + secao.controle.horasSemAnuncios + " horas."
                     : "Um anúncio em tela cheia a cada " + secao.controle.textoIntervalo
                       + ", só ao trocar de aba, e um banner pequeno no Histórico e no Mais."
    }
    Linha {
        visible: secao.ativa
        icone: "favorite"
        titulo: "Apoie o Vallora"
        subtitulo: secao.ativa ? "Assista a um vídeo curto até o fim e fique "
                                 + secao.controle.horasSemAnuncios + " horas sem anúncios." : ""
        habilitada: secao.ativa && !secao.controle.ocupado
        acionavel: true
        onTocado: secao.controle.apoiarQml()
        fim: secao.ativa && secao.controle.ocupado ? carregando : play
    }
    Linha {
        visible: secao.ativa && secao.controle.privacidadeDisponivel
        icone: "privacy_tip"
        titulo: "Privacidade dos anúncios"
        subtitulo: "Rever o consentimento para anúncios personalizados."
        acionavel: true
        onTocado: secao.controle.opcoesPrivacidade()
        fim: Component { Icone { nome: "chevron_right"; tamanho: 24; color: AppTheme.cores.textoSecundario } }
    }
    Component { id: play; Icone { nome: "play_arrow"; tamanho: 24; color: AppTheme.cores.textoSecundario } }
    // `_Carregando`: a 20 by 20 box with a circular indicator of stroke 2.
    Component {
        id: carregando
        Item {
            width: 20
            height: 20
            BusyIndicator { anchors.fill: parent; running: true; padding: 0 }
        }
    }
}
