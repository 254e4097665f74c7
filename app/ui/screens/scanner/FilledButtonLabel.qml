import QtQuick
import QtQuick.Layouts
import Brindlewick

// The label of the scanner's filled buttons: the icon, when there is one, and the text, centred, in
// the colour for text on the primary colour (the style draws a highlighted button's text dark on it).
Item {
    id: label

    property string iconName
    property string text
    property font font
    property color color

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row

        anchors.centerIn: parent
        width: Math.min(row.implicitWidth, label.width)
        spacing: 8

        AppIcon {
            visible: label.iconName !== ""
            name: label.iconName
            size: 20
            color: label.color
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: label.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: label.font
            color: label.color
        }
    }
}
