import QtQuick
import Vallora.Nucleo

// The ad service's banner (the no-ads service gives an empty element).
Loader {
    id: banner
    property ControleAnuncios controle: null
    active: controle !== null && String(controle.banner) !== ""
    source: active ? controle.banner : ""
    height: (item as Item)?.implicitHeight ?? 0
}
