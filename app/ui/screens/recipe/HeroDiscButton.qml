import QtQuick
import QtQuick.Controls
import Brindlewick

// A white icon in a dark disc over a header's photo: the recipe header's desktop buttons and the full
// community recipe's back and save.
AbstractButton {
    id: disc

    required property string glyph
    required property string tooltip

    width: 40
    height: 40
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: disc.tooltip
    AppToolTip {
        objectName: "toolTip"
        text: disc.tooltip
        delay: 500
        visible: disc.hovered
    }
    background: Rectangle {
        radius: 20
        color: Qt.rgba(0, 0, 0, disc.pressed ? 0.45 : disc.hovered ? 0.38 : 0.3)
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: disc.glyph
            size: 22
            color: "white"
        }
    }
}
