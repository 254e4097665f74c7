pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The sidebar of the desktop layout: the cookbook switcher and the collapse button, the way into the
// command palette, the destinations in three groups with their counts, help and settings, and the
// account. It collapses to a strip of icons; the width moves over 260 ms while the content is laid out
// at the width it moves to, so it does not reflow on the way.
Rectangle {
    id: sidebar

    required property AppRouter router
    // The destination to highlight (ShellDestination's index).
    property int destination: 0
    property int badgeCount: 0

    readonly property bool collapsed: App.shell.sidebarCollapsed
    readonly property real targetWidth: sidebar.collapsed ? 60 : 244
    readonly property real inset: sidebar.collapsed ? 8 : 12
    readonly property alias model: sidebarModel

    signal searchRequested

    implicitWidth: sidebar.targetWidth
    width: sidebar.targetWidth
    color: App.appearance.chrome
    clip: true

    Behavior on width {
        NumberAnimation {
            duration: 260
            easing.type: Easing.BezierSpline
            // The toolkit's standard deceleration.
            easing.bezierCurve: [0.0, 0.0, 0.0, 1.0, 1.0, 1.0]
        }
    }

    DesktopSidebarModel {
        id: sidebarModel

        router: sidebar.router
        shell: App.shell
        destination: sidebar.destination
        badgeCount: sidebar.badgeCount
        onBannerRequested: message => App.snackbar.success(message)
        onJoinWithLinkRequested: App.shell.requestJoinWithLink()
    }

    ColumnLayout {
        width: sidebar.targetWidth
        height: sidebar.height
        spacing: 0

        Item {
            id: header

            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.topMargin: 12
            Layout.bottomMargin: 4
            implicitHeight: sidebar.collapsed ? switcher.height + 4 + collapseButton.height : switcher.height

            SidebarCookbookSwitcher {
                id: switcher

                objectName: "cookbookSwitcher"
                x: sidebar.collapsed ? (header.width - width) / 2 : 0
                width: sidebar.collapsed ? 40 : header.width - 2 - collapseButton.width
                model: sidebarModel
                collapsed: sidebar.collapsed
            }

            ToolbarIconButton {
                id: collapseButton

                objectName: "collapseButton"
                x: sidebar.collapsed ? (header.width - width) / 2 : header.width - width
                y: sidebar.collapsed ? switcher.height + 4 : (switcher.height - height) / 2
                icon: sidebar.collapsed ? "keyboard_double_arrow_right" : "keyboard_double_arrow_left"
                tooltip: sidebar.collapsed ? L10n.sidebarExpand : L10n.sidebarCollapse
                shortcut: sidebarModel.collapseShortcut
                boxSize: 28
                iconSize: 17
                onClicked: App.shell.toggleSidebar()
            }
        }

        SidebarSearchButton {
            objectName: "sidebarSearch"
            Layout.fillWidth: !sidebar.collapsed
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: sidebar.inset
            Layout.rightMargin: sidebar.inset
            Layout.topMargin: 4
            model: sidebarModel
            collapsed: sidebar.collapsed
            onSearchRequested: sidebar.searchRequested()
        }

        ListView {
            id: list

            objectName: "sidebarList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftMargin: sidebar.inset
            rightMargin: sidebar.inset
            topMargin: 4
            bottomMargin: 4
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: sidebarModel.listRows
            delegate: entry
            ScrollBar.vertical: ScrollBar {}
        }

        Column {
            Layout.fillWidth: true
            Layout.leftMargin: sidebar.inset
            Layout.rightMargin: sidebar.inset

            Repeater {
                model: sidebarModel.pinnedRows
                delegate: entry
            }
        }

        SidebarAccountRow {
            objectName: "accountRow"
            Layout.fillWidth: true
            Layout.leftMargin: sidebar.inset
            Layout.rightMargin: sidebar.inset
            Layout.topMargin: 4
            Layout.bottomMargin: 12
            model: sidebarModel
            collapsed: sidebar.collapsed
        }
    }

    Component {
        id: entry

        SidebarEntry {
            width: sidebar.targetWidth - 2 * sidebar.inset
            collapsed: sidebar.collapsed
            onActivated: (kind, destination) => sidebarModel.activateRow(kind, destination)
        }
    }
}
