import QtQuick
import QtQuick.Controls
import Brindlewick

// A figure of a creator's profile: the value large and bold, its label under it.
Column {
    id: stat

    required property string value
    required property string label

    spacing: 2

    Label {
        objectName: "statValue"
        anchors.horizontalCenter: parent.horizontalCenter
        text: stat.value
        textFormat: Text.PlainText
        font.pixelSize: 22
        font.weight: Font.Bold
        color: App.appearance.text
    }
    Label {
        objectName: "statLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        text: stat.label
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: App.appearance.scheme.outline
    }
}
