pragma Singleton
import QtQuick

// What the app's floating notices keep clear of: items at the bottom of a
// page that stay in use while a notice is shown (the phone's tab bar, a
// page's floating button). Each one says so itself, once made and when it
// goes (`reservar(item)` / `liberar(item)`; the kit's tab bar and floating
// button do it for their pages). The notice stands above the highest of them
// that is shown in the lower half of the window where it would cover it.
QtObject {
    // Read-only for the rest of the app: changed by the two functions.
    property var itens: []

    function reservar(item) {
        if (item && itens.indexOf(item) < 0)
            itens = itens.concat([item])
    }
    function liberar(item) {
        itens = itens.filter(i => i && i !== item)
    }
}
