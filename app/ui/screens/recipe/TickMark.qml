import QtQuick

// The mark that ticks an ingredient line or a step: tapped, clicked, or space while it has the
// focus. A plain rectangle with a tap handler rather than a button control: a control builds its
// background and content items when it completes, which a long recipe pays once for every line.
Rectangle {
    id: mark

    property bool checked: false
    // What assistive technology reads for it.
    property string name

    signal toggled

    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: mark.checked
    Accessible.name: mark.name
    Accessible.onToggleAction: mark.toggled()
    Accessible.onPressAction: mark.toggled()
    Keys.onSpacePressed: mark.toggled()

    Behavior on color {
        ColorAnimation {
            duration: 120
        }
    }

    TapHandler {
        onTapped: mark.toggled()
    }
}
