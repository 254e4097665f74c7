import QtQuick
import Brindlewick

// The "Add Meal" row at the foot of a week-grid column: a plus and the label on one line, in the
// accent with a faint fill while the pointer is over it.
Item {
    id: row

    readonly property Appearance colors: App.appearance
    readonly property bool hovered: hover.hovered

    signal tapped

    objectName: "addMealRow"
    implicitHeight: 42

    Rectangle {
        x: 6
        y: 8
        width: parent.width - 12
        height: 34
        radius: 8
        color: row.hovered ? Qt.rgba(row.colors.primary.r, row.colors.primary.g, row.colors.primary.b, 0.06) : "transparent"

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 12
            spacing: 4

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "add"
                size: 16
                color: row.hovered ? row.colors.primary : row.colors.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 20
                text: L10n.plannerAddMeal
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: row.hovered ? row.colors.primary : row.colors.textSecondary
                font.pointSize: TextSizes.points(12 * row.colors.textScale)
            }
        }
        HoverHandler {
            id: hover
        }
        TapHandler {
            onTapped: row.tapped()
        }
    }
}
