import QtQuick
import QtQuick.Controls
import Brindlewick

// The sidebar's way into the command palette: a button that looks like a search field, with the
// palette's shortcut on a key cap; collapsed, a magnifier button.
Item {
    id: search

    required property DesktopSidebarModel model
    property bool collapsed: false

    readonly property Appearance colors: App.appearance

    signal searchRequested

    implicitWidth: search.collapsed ? 36 : 200
    implicitHeight: search.collapsed ? 36 : 32

    ToolbarIconButton {
        objectName: "collapsedSearch"
        visible: search.collapsed
        anchors.centerIn: parent
        icon: "search"
        tooltip: L10n.searchTitle
        shortcut: search.model.searchShortcut
        boxSize: 36
        iconSize: 18
        onClicked: search.searchRequested()
    }

    AbstractButton {
        id: field

        objectName: "searchField"
        visible: !search.collapsed
        anchors.fill: parent
        leftPadding: 10
        rightPadding: 10
        hoverEnabled: true
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: L10n.searchTitle
        onClicked: search.searchRequested()

        AppToolTip {
            objectName: "toolTip"
            text: search.model.searchTooltip
            delay: 800
            visible: field.hovered
        }

        background: Rectangle {
            radius: 8
            color: Qt.rgba(search.colors.surface.r, search.colors.surface.g, search.colors.surface.b, 0.55)
            border.width: 1
            border.color: search.colors.hairline

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: field.hovered
                color: search.colors.hoverFill
            }
        }

        contentItem: content

        Item {
            id: content

            AppIcon {
                id: magnifier

                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 16
                color: search.colors.textMuted
            }

            Text {
                x: magnifier.width + 8
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, keycap.x - x - 8)
                text: L10n.searchTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: search.colors.textMuted
                font.pointSize: TextSizes.points(13 * search.colors.textScale)
            }

            Keycap {
                id: keycap

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: search.model.searchShortcut
                compact: true
            }
        }
    }
}
