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
    // The buttons' object names, one pair per kind of card.
    required property string removeName
    required property string keepName

    readonly property Appearance colors: App.appearance

    signal removeClicked
    signal keepClicked

    spacing: 8

    CardButton {
        objectName: buttons.removeName
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        text: buttons.removeText
        glyph: buttons.removeIcon
        filled: buttons.removeFilled
        fill: buttons.colors.error
        danger: true
        ink: buttons.removeFilled ? buttons.colors.onError : buttons.colors.error
        onClicked: buttons.removeClicked()
    }
    CardButton {
        objectName: buttons.keepName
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
        // The removing button: outlined, its border takes the error colour too.
        property bool danger: false

        implicitHeight: 40
        implicitWidth: control.implicitContentWidth + 24
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: control.text

        background: Rectangle {
            radius: 20
            color: control.filled ? (control.pressed ? Qt.darker(control.fill, 1.15) : control.fill) : (control.hovered ? App.appearance.hoverFill : "transparent")
            border.width: control.filled ? 0 : 1
            border.color: control.filled ? "transparent" : (control.danger ? control.ink : App.appearance.border)
        }
        contentItem: ButtonFace {
            glyph: control.glyph
            label: control.text
            ink: control.ink
        }
    }

    // The icon and the label, centred; the label gives way (and elides) only when the button is narrower.
    component ButtonFace: Item {
        id: face

        required property string glyph
        required property string label
        required property color ink

        implicitWidth: faceRow.implicitWidth
        implicitHeight: faceRow.implicitHeight

        Row {
            id: faceRow

            anchors.centerIn: parent
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: face.glyph
                size: 18
                color: face.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, face.width - 24))
                text: face.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: face.ink
                font: App.appearance.typography.labelLarge
            }
        }
    }
}
