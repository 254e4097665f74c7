import QtQuick
import Brindlewick

// What quick access shows when its filter leaves no item: the filter's icon and text, centred.
Item {
    id: empty

    // LibraryEnums.QuickAccessFilter: all, meal plan, pinned or recent.
    required property int filter

    readonly property Appearance colors: App.appearance
    readonly property var marks: [
        { "icon": "restaurant_menu", "text": L10n.quickAccessEmptyAll },
        { "icon": "today", "text": L10n.quickAccessEmptyMealPlan },
        { "icon": "push_pin", "text": L10n.quickAccessEmptyPinned },
        { "icon": "history", "text": L10n.quickAccessEmptyRecent }
    ]
    readonly property var mark: empty.marks[Math.max(0, Math.min(3, empty.filter))]

    implicitWidth: column.implicitWidth + 64
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.max(0, empty.width - 64)
        spacing: 16

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: empty.mark.icon
            size: 64
            color: empty.colors.textMuted
        }

        Text {
            objectName: "emptyText"
            width: parent.width
            text: empty.mark.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: empty.colors.textMuted
            font.pointSize: TextSizes.points(15 * empty.colors.textScale)
        }
    }
}
