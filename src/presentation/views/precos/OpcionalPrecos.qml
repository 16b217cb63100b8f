import QtQuick
import Vallora.Nucleo
import Vallora.Ui

// A switched option with its money field under it while it is on.
Column {
    id: raiz
    property string titulo
    property string subtitulo
    property bool ligado: false
    property string rotuloCampo
    property string valor
    signal alternado(bool ligado)
    signal editado(string texto)
    spacing: 4

    Interruptor {
        objectName: raiz.objectName + "Chave"
        width: raiz.width
        titulo: raiz.titulo
        subtitulo: raiz.subtitulo
        ligado: raiz.ligado
        onAlternado: (l) => raiz.alternado(l)
    }
    CampoMoeda {
        objectName: raiz.objectName + "Valor"
        visible: raiz.ligado
        width: raiz.width
        rotulo: raiz.rotuloCampo
        valor: raiz.valor
        onEditado: (t) => raiz.editado(t)
        bottomPadding: 8
    }
}
