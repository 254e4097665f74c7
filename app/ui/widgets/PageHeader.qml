import QtQuick
import Brindlewick

// The header of a desktop page, where an app bar would stand: 70 high, or 88 with a subtitle, on the
// background colour. In one row, vertically centred: the back button when given, the title (the text,
// or a component of the caller's in its place) with the subtitle under it, and the trailing actions.
Rectangle {
    id: header

    property string title: ""
    // Shown instead of the title text when given.
    property Item titleItem: null
    property string subtitle: ""
    // Put a HeaderBackButton here for a page that can go back.
    property HeaderBackButton backButton: null
    // The actions at the end of the row, in order.
    property list<Item> actions

    readonly property bool hasSubtitle: header.subtitle.length > 0
    readonly property Appearance colors: App.appearance

    implicitHeight: header.hasSubtitle ? 88 : 70
    color: header.colors.background

    Item {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.topMargin: 18
        anchors.rightMargin: 20
        anchors.bottomMargin: 12

        Item {
            id: leading

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: header.backButton ? header.backButton.width + 8 : 0
            height: header.backButton ? header.backButton.height : 0
        }

        Binding {
            when: header.backButton !== null
            target: header.backButton
            property: "parent"
            value: leading
        }

        Binding {
            when: header.titleItem !== null
            target: header.titleItem
            property: "parent"
            value: titleSlot
        }

        Column {
            id: titleBlock

            anchors.left: leading.right
            anchors.right: trailing.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Item {
                id: titleSlot

                width: titleBlock.width
                height: header.titleItem ? header.titleItem.height : titleText.height

                Text {
                    id: titleText

                    objectName: "headerTitle"
                    visible: !header.titleItem
                    width: parent.width
                    text: header.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: header.colors.text
                    font.family: header.colors.headlineFamily
                    font.pointSize: TextSizes.points(24 * header.colors.textScale)
                    font.weight: Font.DemiBold
                    font.letterSpacing: -0.3
                    // A line height of 1.15, its extra space shared above and below the line.
                    topPadding: 24 * header.colors.textScale * 0.075
                    bottomPadding: 24 * header.colors.textScale * 0.075
                }
            }

            Text {
                objectName: "headerSubtitle"
                visible: header.hasSubtitle
                width: titleBlock.width
                text: header.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: header.colors.textMuted
                font.pointSize: TextSizes.points(12 * header.colors.textScale)
                font.letterSpacing: 0.4
            }
        }

        Row {
            id: trailing

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            // 12 before the first action, 6 between the others.
            leftPadding: header.actions.length > 0 ? 12 : 0
            spacing: 6
            // Qt 6.4's qmllint reads a list<Item> property as a list of another type.
            children: header.actions // qmllint disable type
        }
    }
}
