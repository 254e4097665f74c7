import QtQuick
import QtQuick.Layouts
import Brindlewick

// One sample line of a layout preview: the emoji, then the amount and the name flowing as one text
// (inline) or the amount in a column exactly 60 wide, an 8 px gap and the name (columnar), so that every
// name starts at one place. The amount is semi-bold in the colour given.
RowLayout {
    id: sample

    required property var modelData
    property bool columnar: false
    property color amountColor

    readonly property Appearance colors: App.appearance

    // A sample text inside the inline line's markup.
    function markup(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    objectName: "sampleLine"
    spacing: 10

    Text {
        text: sample.modelData.emoji
        textFormat: Text.PlainText
        font.pixelSize: 16
    }
    // Inline: the amount, which ends with a blank, runs on into the name.
    Text {
        objectName: "inlineText"
        Layout.fillWidth: true
        visible: !sample.columnar
        text: "<b><font color=\"" + sample.amountColor + "\">" + sample.markup(sample.modelData.inlineAmount) + "</font></b>" + sample.markup(sample.modelData.name)
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        color: sample.colors.text
        font: sample.colors.typography.bodyMedium
    }
    RowLayout {
        Layout.fillWidth: true
        visible: sample.columnar
        spacing: 8

        Text {
            objectName: "columnarAmount"
            Layout.alignment: Qt.AlignBaseline
            Layout.preferredWidth: 60
            Layout.maximumWidth: 60
            text: sample.modelData.columnarAmount
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: sample.amountColor
            font.family: sample.colors.typography.bodyMedium.family
            font.pixelSize: sample.colors.typography.bodyMedium.pixelSize
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "columnarName"
            Layout.alignment: Qt.AlignBaseline
            Layout.fillWidth: true
            text: sample.modelData.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: sample.colors.text
            font: sample.colors.typography.bodyMedium
        }
    }
}
