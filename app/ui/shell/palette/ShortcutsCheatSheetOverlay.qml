pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The open keyboard shortcuts sheet: the groups of shortcuts in a centred panel over the dimmed,
// blurred window, in two columns when the panel's body is at least 560 wide. It holds the focus, so
// the application's shortcuts do not fire while it is up; only a fresh press of Esc closes it.
FocusScope {
    id: root

    required property ShellOverlays overlays
    // The items under the sheet, shown blurred.
    property list<Item> covered

    // The width the groups are laid out in, and whether they stand in two columns there.
    readonly property real bodyWidth: body.width
    readonly property bool twoColumns: root.bodyWidth >= 560
    readonly property ShortcutSheetContent sheetContent: content

    // 0 to 1 while the sheet appears.
    property real progress

    opacity: root.progress
    focus: true

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape && !event.isAutoRepeat) {
            event.accepted = true;
            root.overlays.closeShortcutsCheatSheet();
        }
    }

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: 160
    }

    // The sheet takes the focus once it is on screen.
    // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
    Component.onCompleted: Qt.callLater(() => root.forceActiveFocus()) // qmllint disable type

    ShortcutSheetContent {
        id: content

        catalogue: App.catalogue
    }

    OverlayBackdrop {
        anchors.fill: parent
        // Qt 6.4's qmllint reads a list<Item> property as a list of another type.
        covered: root.covered // qmllint disable type
        blurRadius: 6
        onTapped: root.overlays.closeShortcutsCheatSheet()
    }

    PanelShadow {
        x: panel.x
        y: panel.y
        width: panel.width
        height: panel.height
        scale: panel.scale
        radius: panel.radius
        color: App.appearance.scheme.shadow
    }

    Rectangle {
        id: panel

        objectName: "shortcutsPanel"
        // Centred across; vertically 35 % of the way from the centre to the top edge.
        readonly property real freeHeight: root.height - panel.height

        x: (root.width - panel.width) / 2
        y: panel.freeHeight / 2 * (1 - 0.35)
        width: Math.max(0, Math.min(720, root.width - 48))
        // The header's own height (fixed at 60, above its content's), the hairline and the whole body; the
        // header's smaller implicit height left the last line below the panel's edge.
        height: Math.min(header.height + 1 + body.contentHeight, root.height * 0.8)
        // Grows about its centre with an ease-out cubic curve.
        scale: 0.97 + 0.03 * (1 - Math.pow(1 - root.progress, 3))
        radius: 16
        color: App.appearance.surface
        border.width: 1
        border.color: Qt.rgba(App.appearance.text.r, App.appearance.text.g, App.appearance.text.b, 0.12)
        clip: true

        // Clicks on the panel stay on the panel.
        MouseArea {
            anchors.fill: parent
        }

        RowLayout {
            id: header

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 24
            anchors.rightMargin: 20
            height: 60
            spacing: 12

            AppIcon {
                name: "keyboard"
                size: 20
                color: App.appearance.textMuted
            }
            Text {
                Layout.fillWidth: true
                text: L10n.shortcutsTitle
                textFormat: Text.PlainText
                color: App.appearance.text
                font.pointSize: TextSizes.points(19)
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Keycap {
                label: L10n.keyEsc
            }
        }

        Rectangle {
            id: hairline

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            height: 1
            color: App.appearance.hairline
        }

        Flickable {
            id: body

            objectName: "shortcutsBody"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: hairline.bottom
            anchors.bottom: parent.bottom
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            contentHeight: groups.implicitHeight + 24
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {
                parent: body.parent
                anchors.top: body.top
                anchors.bottom: body.bottom
                anchors.right: parent.right
            }

            GridLayout {
                id: groups

                width: body.width
                y: 8
                columns: root.twoColumns ? 2 : 1
                columnSpacing: 32
                rowSpacing: 0

                GroupColumn {
                    Layout.preferredWidth: root.twoColumns ? (body.width - 32) / 2 : body.width
                    Layout.alignment: Qt.AlignTop
                    groups: root.twoColumns ? content.firstColumnGroups : content.groups
                }
                GroupColumn {
                    Layout.preferredWidth: (body.width - 32) / 2
                    Layout.alignment: Qt.AlignTop
                    visible: root.twoColumns
                    groups: content.secondColumnGroups
                }
            }
        }
    }

    component GroupColumn: Column {
        id: column

        required property var groups

        Repeater {
            model: column.groups

            delegate: Column {
                id: group

                required property var modelData

                width: column.width

                Text {
                    topPadding: 12
                    bottomPadding: 6
                    text: group.modelData.title
                    textFormat: Text.PlainText
                    color: App.appearance.textMuted
                    font.pointSize: TextSizes.points(10.5)
                    font.weight: Font.Bold
                    font.letterSpacing: 0.8
                }
                Repeater {
                    model: group.modelData.entries

                    delegate: RowLayout {
                        id: line

                        required property var modelData

                        objectName: "shortcutLine"
                        width: group.width
                        height: Math.max(label.implicitHeight, keys.implicitHeight) + 8
                        spacing: 12

                        Text {
                            id: label

                            Layout.fillWidth: true
                            text: line.modelData.label
                            textFormat: Text.PlainText
                            color: App.appearance.textSecondary
                            font.pointSize: TextSizes.points(13)
                            elide: Text.ElideRight
                        }
                        Keycap {
                            id: keys

                            label: line.modelData.keys
                        }
                    }
                }
            }
        }
    }
}
