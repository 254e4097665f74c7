import QtQuick
import QtQuick.Controls
import Brindlewick

// One entry of the sidebar's menus: an optional leading icon or picture, the text and an optional
// check mark. Hover and keyboard focus show the hover tone, a press the hairline tone.
AbstractButton {
    id: entry

    // A Material icon name, or empty when the entry leads with a cookbook's picture or nothing.
    property string glyph: ""
    // Leads with a cookbook's picture (thumbnail, empty for the placeholder).
    property bool showsThumbnail: false
    property url thumbnail
    // Shows the check mark at the end.
    property bool marked: false
    property real maximumTextWidth: Infinity

    readonly property Appearance colors: App.appearance

    implicitWidth: leftPadding + rightPadding + content.implicitWidth
    implicitHeight: Math.max(34, content.implicitHeight)
    leftPadding: 10
    rightPadding: 10
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.MenuItem
    Accessible.name: entry.text
    Accessible.checked: entry.marked

    Keys.onReturnPressed: entry.clicked()
    Keys.onEnterPressed: entry.clicked()

    background: Rectangle {
        radius: 6
        color: entry.pressed ? entry.colors.hairline : (entry.hovered || entry.activeFocus ? entry.colors.hoverFill : "transparent")
    }

    contentItem: content

    Item {
        id: content

        readonly property real captionX: leadingIcon.visible ? leadingIcon.width + 10 : (picture.visible ? picture.width + 10 : 0)
        readonly property real checkSpace: check.visible ? check.width + 10 : 0

        implicitWidth: content.captionX + caption.implicitWidth + content.checkSpace
        implicitHeight: Math.max(caption.implicitHeight, 18)

        AppIcon {
            id: leadingIcon

            visible: entry.glyph.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: entry.glyph
            size: 18
            color: entry.colors.textSecondary
        }

        CookbookThumb {
            id: picture

            visible: entry.showsThumbnail
            anchors.verticalCenter: parent.verticalCenter
            image: entry.thumbnail
            size: 22
        }

        Text {
            id: caption

            objectName: "entryText"
            x: content.captionX
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, entry.maximumTextWidth, content.width - content.captionX - content.checkSpace))
            text: entry.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: entry.colors.text
            font.pointSize: TextSizes.points(13.5 * entry.colors.textScale)
            font.weight: Font.Medium
        }

        AppIcon {
            id: check

            objectName: "entryCheck"
            visible: entry.marked
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "check"
            size: 16
            color: entry.colors.primary
        }
    }
}
