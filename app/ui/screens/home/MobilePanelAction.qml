import QtQuick
import QtQuick.Controls
import Brindlewick

// The compact text button of a panel's header and of the narrow home's section titles: the label in
// the primary colour, at least 48 by 40.
AbstractButton {
    id: action

    readonly property Appearance colors: App.appearance

    implicitWidth: Math.max(48, label.implicitWidth + 24)
    implicitHeight: 40
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: action.text

    background: Rectangle {
        radius: 20
        color: action.pressed ? action.colors.hairline : action.hovered ? action.colors.hoverFill : "transparent"
    }

    contentItem: content

    Item {
        id: content

        Text {
            id: label

            anchors.centerIn: parent
            text: action.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: action.colors.primary
            font.pointSize: TextSizes.points(14 * action.colors.textScale)
            font.weight: Font.DemiBold
            Accessible.ignored: true
        }
    }
}
