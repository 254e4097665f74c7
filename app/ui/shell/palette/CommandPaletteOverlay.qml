pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The open command palette: a search field over the ranked rows, in a panel that hangs below the top
// of the window over the dimmed, blurred window. The search field holds the focus; the arrows move
// the selection, Enter runs the selected row and Esc closes the palette.
FocusScope {
    id: root

    required property CommandPalette palette
    required property ShellOverlays overlays
    // The items under the palette, shown blurred.
    property list<Item> covered

    readonly property CommandPaletteModel resultRows: rows
    readonly property TextField searchField: field
    readonly property ListView resultList: list

    // 0 to 1 while the palette appears.
    property real progress

    function handleKey(event: KeyEvent) {
        switch (event.key) {
        case Qt.Key_Down:
            rows.moveSelection(1);
            break;
        case Qt.Key_Up:
            rows.moveSelection(-1);
            break;
        case Qt.Key_Return:
        case Qt.Key_Enter:
            rows.activateSelected();
            break;
        case Qt.Key_Escape:
            root.overlays.closeCommandPalette();
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    opacity: root.progress

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: 180
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.32, 0.72, 0.0, 1.0, 1.0, 1.0]
    }

    // The field takes the focus as the palette comes up, once: taken a turn of the event loop later,
    // it could come after the first keys typed, which went to the page under the palette.
    Component.onCompleted: field.forceActiveFocus()

    CommandPaletteModel {
        id: rows

        palette: root.palette
        catalogue: App.catalogue
        query: field.text

        // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
        onSelectionMoved: Qt.callLater(() => scrollToSelection.restartAt(rows.selectedIndex)) // qmllint disable type
    }

    OverlayBackdrop {
        anchors.fill: parent
        // Qt 6.4's qmllint reads a list<Item> property as a list of another type.
        covered: root.covered // qmllint disable type
        blurRadius: 10
        onTapped: root.overlays.closeCommandPalette()
    }

    PanelShadow {
        x: panel.x
        y: panel.y
        width: panel.width
        height: panel.height
        scale: panel.scale
        transformOrigin: Item.Top
        radius: panel.radius
        color: App.appearance.scheme.shadow
    }

    Rectangle {
        id: panel

        anchors.top: parent.top
        anchors.topMargin: 96
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(0, Math.min(640, root.width - 48))
        height: Math.min(content.implicitHeight, root.height * 0.66)
        scale: 0.96 + 0.04 * root.progress
        transformOrigin: Item.Top
        radius: 16
        color: App.appearance.surface
        border.width: 1
        border.color: Qt.rgba(App.appearance.text.r, App.appearance.text.g, App.appearance.text.b, 0.12)
        clip: true

        // Clicks on the panel stay on the panel.
        MouseArea {
            anchors.fill: parent
        }

        ColumnLayout {
            id: content

            anchors.fill: parent
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                spacing: 10

                AppIcon {
                    name: "search"
                    size: 20
                    color: App.appearance.textMuted
                }
                TextField {
                    id: field

                    Layout.fillWidth: true
                    focus: true
                    placeholderText: L10n.paletteHint
                    placeholderTextColor: App.appearance.textMuted
                    color: App.appearance.text
                    font.pointSize: TextSizes.points(16.5)
                    background: null
                    leftPadding: 0
                    rightPadding: 0
                    selectByMouse: true
                    Keys.onPressed: event => root.handleKey(event)
                }
                Keycap {
                    label: L10n.keyEsc
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: App.appearance.hairline
            }

            ListView {
                id: list

                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: list.contentHeight + list.bottomMargin
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                visible: rows.count > 0
                clip: true
                model: rows
                boundsBehavior: Flickable.StopAtBounds
                bottomMargin: 8
                // Rows past the shown ones are made in the background; Qt 6.4's view keeps asking for
                // one after typing has narrowed the rows past it, and warns as it closes. The rows are
                // light enough to make when scrolled to.
                cacheBuffer: 0

                delegate: Column {
                    id: entry

                    required property int index
                    required property string icon
                    required property string label
                    required property string subtitle
                    required property string shortcut
                    required property string sectionHeader

                    width: ListView.view.width

                    Text {
                        visible: entry.sectionHeader !== ""
                        topPadding: entry.index === 0 ? 4 : 12
                        bottomPadding: 4
                        leftPadding: 12
                        text: entry.sectionHeader
                        textFormat: Text.PlainText
                        color: App.appearance.textMuted
                        font.pointSize: TextSizes.points(10.5)
                        font.weight: Font.Bold
                        font.letterSpacing: 0.7
                    }
                    PaletteRow {
                        width: entry.width
                        icon: entry.icon
                        label: entry.label
                        subtitle: entry.subtitle
                        shortcut: entry.shortcut
                        selected: entry.index === rows.selectedIndex
                        onHovered: rows.selectedIndex = entry.index
                        onClicked: rows.activate(entry.index)
                    }
                }

                NumberAnimation {
                    id: scrollToSelection

                    function restartAt(index: int) {
                        if (!list.visible)
                            return;
                        const end = Math.max(0, list.contentHeight + list.bottomMargin - list.height);
                        scrollToSelection.to = Math.max(0, Math.min(40 * index - 120, end));
                        scrollToSelection.restart();
                    }

                    target: list
                    property: "contentY"
                    duration: 120
                    easing.type: Easing.Bezier
                    easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
                }
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 28
                Layout.bottomMargin: 28
                visible: rows.count === 0
                horizontalAlignment: Text.AlignHCenter
                text: L10n.paletteNoMatches
                textFormat: Text.PlainText
                color: App.appearance.textMuted
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: hints.implicitHeight + 16
                color: Qt.rgba(App.appearance.text.r, App.appearance.text.g, App.appearance.text.b, 0.025)

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: 1
                    color: App.appearance.hairline
                }

                RowLayout {
                    id: hints

                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 6

                    // On a narrow window the last hint gives way, never the keys.
                    Keycap {
                        Layout.minimumWidth: implicitWidth
                        label: "↑↓"
                        compact: true
                    }
                    HintText {
                        objectName: "navigateHint"
                        text: L10n.paletteNavigateHint
                    }
                    Keycap {
                        Layout.leftMargin: 10
                        Layout.minimumWidth: implicitWidth
                        label: L10n.keyEnter
                        compact: true
                    }
                    HintText {
                        objectName: "openHint"
                        text: L10n.paletteOpenHint
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    Keycap {
                        Layout.minimumWidth: implicitWidth
                        label: rows.cheatSheetShortcut
                        compact: true
                    }
                    HintText {
                        objectName: "cheatSheetHint"
                        yields: true
                        text: L10n.shortcutsTitle
                    }
                }
            }
        }
    }

    component HintText: Text {
        // Whether the hint is cut short when the strip is too narrow. Only an item that fills may be
        // narrower than its text, so such a hint fills up to its text's width.
        property bool yields: false
        // The layout cuts widths to whole pixels: the text's own width rounded up, or a hint with room
        // to spare would lose a fraction of a pixel and end in an ellipsis.
        readonly property real wholeWidth: Math.ceil(implicitWidth)

        Layout.fillWidth: yields
        Layout.preferredWidth: wholeWidth
        Layout.maximumWidth: wholeWidth
        Layout.minimumWidth: yields ? Math.min(wholeWidth, 24) : wholeWidth
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: App.appearance.textMuted
        font.pointSize: TextSizes.points(11.5)
    }
}
