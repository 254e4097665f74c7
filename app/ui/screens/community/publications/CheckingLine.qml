import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// While the cookbook publications are compared with their cookbooks on this device: a small spinner
// and "Checking for changes (1/3)".
Row {
    id: checking

    required property int done
    required property int total
    readonly property Appearance colors: App.appearance
    readonly property string text: PublicationFormat.texts.checkingText(checking.done, checking.total)

    objectName: "checkingLine"
    spacing: 8

    BusyIndicator {
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        padding: 0
        running: checking.visible
        Material.accent: checking.colors.textMuted
    }
    Text {
        objectName: "checkingText"
        anchors.verticalCenter: parent.verticalCenter
        text: checking.text
        textFormat: Text.PlainText
        color: checking.colors.textMuted
        font.pointSize: TextSizes.points(13 * checking.colors.textScale)
    }
}
