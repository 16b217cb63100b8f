import QtQuick
import Vallora.Nucleo
import Vallora.Ui

// A titled section of the phone layout: the title in title-medium, the
// content under it, 20 of space below.
Column {
    id: raiz
    property string titulo
    default property alias conteudo: area.data
    spacing: 12
    bottomPadding: 20
    Texto {
        width: raiz.width
        text: raiz.titulo
        estilo: AppTheme.textos.titleMedium
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
    }
    Coluna {
        id: area
        width: raiz.width
        spacing: 8
    }
}
