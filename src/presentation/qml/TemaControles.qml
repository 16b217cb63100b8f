import QtQuick
import QtQuick.Controls.Material
import Vallora.Nucleo

// The stock controls' theme on `alvo` and everything inside it: the theme in
// force, its primary colour as accent and primary, its text and page colours.
// Kept out of the files the first frame needs (the Material style is a good
// part of a start-up); RaizApp makes it once that frame is on screen.
Item {
    id: tema
    required property Item alvo
    visible: false

    Binding {
        target: tema.alvo
        property: "Material.theme"
        value: AppTheme.escuro ? Material.Dark : Material.Light
    }
    Binding {
        target: tema.alvo
        property: "Material.accent"
        value: AppTheme.cores.primaria
    }
    Binding {
        target: tema.alvo
        property: "Material.primary"
        value: AppTheme.cores.primaria
    }
    Binding {
        target: tema.alvo
        property: "Material.foreground"
        value: AppTheme.cores.texto
    }
    Binding {
        target: tema.alvo
        property: "Material.background"
        value: AppTheme.cores.fundo
    }
}
