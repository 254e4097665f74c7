import QtQuick
import Brindlewick

// One entry of the sidebar's lists: a group caption (a hairline when collapsed) or a navigation row.
Item {
    id: entry

    required property string kind
    required property int destination
    required property string label
    required property string icon
    required property string selectedIcon
    required property bool selected
    required property int count
    required property bool countFailed
    required property bool emphasised
    required property string tooltip
    property bool collapsed: false

    signal activated(string kind, int destination)

    implicitHeight: entry.kind === "group" ? (entry.collapsed ? 17 : caption.implicitHeight) : 36

    GroupLabel {
        id: caption

        visible: entry.kind === "group" && !entry.collapsed
        width: entry.width
        text: entry.label
        leftInset: 10
        topInset: 16
        rightInset: 8
        bottomInset: 6
    }

    Rectangle {
        visible: entry.kind === "group" && entry.collapsed
        x: 12
        y: 8
        width: entry.width - 24
        height: 1
        color: App.appearance.hairline
    }

    NavRow {
        objectName: "sidebarRow"
        visible: entry.kind !== "group"
        y: 1
        width: entry.width
        icon: entry.icon
        selectedIcon: entry.selectedIcon
        label: entry.label
        selected: entry.selected
        iconOnly: entry.collapsed
        count: entry.count >= 1 ? entry.count : -1
        countFailed: entry.countFailed
        countEmphasized: entry.emphasised
        tooltip: entry.tooltip
        onClicked: entry.activated(entry.kind, entry.destination)
    }
}
