import QtQuick
import Brindlewick

// What the search shows before anything is typed where no recent recipes are listed: the search icon
// over "Search recipes...".
Item {
    id: prompt

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.max(0, prompt.width - 32)
        spacing: 16

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "search"
            size: 64
            color: App.appearance.scheme.outline
        }
        Text {
            objectName: "promptText"
            width: parent.width
            text: L10n.searchHint
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: App.appearance.scheme.outline
            font.pointSize: TextSizes.points(15 * App.appearance.textScale)
        }
    }
}
