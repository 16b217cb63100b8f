import QtQuick

// The ad service's banner (the no-ads service gives an empty element).
Loader {
    property var controle: null
    active: controle !== null && controle.banner.toString() !== ""
    source: active ? controle.banner : ""
    height: item ? item.implicitHeight : 0
}
