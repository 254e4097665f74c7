import QtQuick
import QtQuick.Layouts
import Brindlewick

// The pill that states why a dinner is suggested: the kind's 13 px icon and its label on one line,
// shortened with an ellipsis, in the kind's colours (favourites red, what the pantry holds in the
// primary colour, the rest in the secondary text colour).
Rectangle {
    id: chip

    required property string text
    required property string icon
    // A DinnerReasonTone: 0 neutral, 1 primary, 2 danger.
    required property int tone

    readonly property Appearance colors: App.appearance
    readonly property color foreground: chip.tone === 2 ? chip.colors.danger : chip.tone === 1 ? chip.colors.primary : chip.colors.textSecondary
    readonly property color tint: chip.tone === 0 ? chip.colors.text : chip.foreground

    implicitWidth: content.implicitWidth + 16
    implicitHeight: Math.max(22, label.implicitHeight + 6)
    radius: height / 2
    color: Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, chip.tone === 0 ? 0.05 : 0.12)

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4

        AppIcon {
            name: chip.icon
            size: 13
            color: chip.foreground
        }
        Text {
            id: label

            objectName: "dinnerReasonLabel"
            Layout.fillWidth: true
            text: chip.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: chip.foreground
            font.weight: Font.Medium
            font.pointSize: TextSizes.points(11 * chip.colors.textScale)
        }
    }
}
