import QtQuick
import QtQuick.Dialogs

// The system's file dialog for one pick: an existing file to open, or where
// to save a file under a proposed name.
FileDialog {
    property bool salvar: false
    property string nomeSugerido: ""
    title: salvar ? "Salvar backup" : "Escolher arquivo"
    fileMode: salvar ? FileDialog.SaveFile : FileDialog.OpenFile
}
