import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The last row of a moderation card: two buttons of equal width, the removing one on the left. Each is
// filled or outlined as its card says; a filled removing button stands on the error colour, an
// outlined one writes its label and icon in it.
RowLayout {
    id: buttons

    required property string removeText
    required property string removeIcon
    property bool removeFilled: true
    required property string keepText
    required property string keepIcon
    property bool keepFilled: false

    readonly property Appearance colors: App.appearance

    signal removeClicked
    signal keepClicked

    spacing: 8

    CardButton {
        objectName: "removeButton"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        text: buttons.removeText
        glyph: buttons.removeIcon
        filled: buttons.removeFilled
        fill: buttons.colors.error
        ink: buttons.removeFilled ? buttons.colors.onError : buttons.colors.error
        onClicked: buttons.removeClicked()
    }
    CardButton {
        objectName: "keepButton"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        text: buttons.keepText
        glyph: buttons.keepIcon
        filled: buttons.keepFilled
        fill: buttons.colors.primary
        ink: buttons.keepFilled ? buttons.colors.onPrimary : buttons.colors.primary
        onClicked: buttons.keepClicked()
    }

    component CardButton: AbstractButton {
        id: control

        required property string glyph
        required property bool filled
        required property color fill
        required property color ink

        implicitHeight: 40
        implicitWidth: content.implicitWidth + 24
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: control.text

        background: Rectangle {
            radius: 20
            color: control.filled ? (control.pressed ? Qt.darker(control.fill, 1.15) : control.fill) : (control.hovered ? buttons.colors.hoverFill : "transparent")
            border.width: control.filled ? 0 : 1
            border.color: control.filled ? "transparent" : (control.ink === buttons.colors.error ? control.ink : buttons.colors.border)
        }
        contentItem: Item {
            implicitWidth: content.implicitWidth
            implicitHeight: content.implicitHeight

            RowLayout {
                id: content

                anchors.centerIn: parent
                width: Math.min(content.implicitWidth, parent.width)
                spacing: 6

                AppIcon {
                    name: control.glyph
                    size: 18
                    color: control.ink
                }
                Text {
                    Layout.fillWidth: true
                    text: control.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: control.ink
                    font: buttons.colors.typography.labelLarge
                }
            }
        }
    }
}
