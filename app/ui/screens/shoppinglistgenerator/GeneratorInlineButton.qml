import QtQuick
import QtQuick.Layouts
import Brindlewick

// A bordered button of the meal-plan card: an icon, a label cut to fit, and a drop-down arrow.
Rectangle {
    id: button

    required property string iconName
    required property string label
    readonly property Appearance colors: App.appearance

    signal clicked

    implicitHeight: 40
    implicitWidth: row.implicitWidth + 20
    radius: 10
    color: tap.pressed ? button.colors.hoverFill : "transparent"
    border.color: button.colors.border

    Accessible.role: Accessible.Button
    Accessible.name: button.label

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 6
        spacing: 6

        AppIcon {
            name: button.iconName
            size: 18
            color: button.colors.primary
        }
        Text {
            Layout.fillWidth: true
            text: button.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: button.colors.text
        }
        AppIcon {
            name: "arrow_drop_down"
            size: 20
            color: button.colors.textMuted
        }
    }
    TapHandler {
        id: tap

        onTapped: button.clicked()
    }
}
