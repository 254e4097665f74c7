pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

// A book page's ingredient lines in two columns of equal width, each line behind a gold bullet.
RowLayout {
    id: columns

    required property var leftLines
    required property var rightLines
    required property int pixelSize

    spacing: 12

    Repeater {
        model: [columns.leftLines, columns.rightLines]

        Column {
            id: column

            required property var modelData

            Layout.preferredWidth: (columns.width - columns.spacing) / 2
            Layout.alignment: Qt.AlignTop
            spacing: 2

            Repeater {
                model: column.modelData

                Row {
                    id: line

                    required property string modelData

                    width: column.width

                    Text {
                        id: bullet

                        text: "•  "
                        textFormat: Text.PlainText
                        color: "#8B6914"
                        font.family: "Cormorant Garamond"
                        font.weight: Font.Bold
                        font.pixelSize: columns.pixelSize
                    }
                    Text {
                        width: line.width - bullet.width
                        text: line.modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: "#3A2410"
                        font.family: "Cormorant Garamond"
                        font.pixelSize: columns.pixelSize
                    }
                }
            }
        }
    }
}
