pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Brindlewick

// The custom theme editor, pushed as a page without a route on the stack that shows its caller (the
// settings pane included): two tabs, the first for the brightness the desktop asks for and the second
// for the other, each with its live preview, its three colours and the presets; while linked the
// second tab is covered and derived from the first. Save stores the colours and closes; any other way
// out drops the changes.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property SettingsScreenServices services: App.settingsScreen
    property PlatformBrightness brightness: App.platformBrightness
    property AppRouter router: App.router

    readonly property CustomThemeEditorModel editor: editorModel
    readonly property Appearance colors: App.appearance
    readonly property alias currentTab: tabs.currentIndex

    // The page has closed itself, saved or not.
    signal finished(bool saved)

    // Off the stack that shows it: through the host that adopted it (its opener's or the settings
    // pane's), else off the stack it was pushed on, else a step back on the router.
    function leave(saved) {
        if (screen.SettingsPaneHost.inPane)
            screen.SettingsPaneHost.close(screen.router);
        else if (screen.StackView.view !== null && screen.StackView.view.currentItem === screen)
            screen.StackView.view.pop();
        else if (screen.router !== null && screen.router.canPop)
            screen.router.pop();
        screen.finished(saved);
    }

    function pickColor(title, dark, role) {
        colorPicker.dark = dark;
        colorPicker.role = role;
        colorPicker.openWith(editorModel.colorOf(dark, role), title);
    }

    objectName: "customThemeScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    CustomThemeEditorModel {
        id: editorModel

        services: screen.services
        brightness: screen.brightness
        onSaved: screen.leave(true)
        onSaveFailed: message => App.snackbar.error(message)
    }

    ColorPickerDialog {
        id: colorPicker

        property bool dark: false
        property int role: CustomThemeEditorModel.Background

        objectName: "customThemeColorPicker"
        onSelected: color => editorModel.chooseColor(colorPicker.dark, colorPicker.role, color)
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        implicitHeight: headerColumn.implicitHeight

        ColumnLayout {
            id: headerColumn

            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                Layout.leftMargin: 4
                Layout.rightMargin: 12
                spacing: 4

                ToolbarIconButton {
                    objectName: "customThemeBack"
                    icon: "arrow_back_rounded"
                    tooltip: L10n.backButtonTooltip
                    onClicked: screen.leave(false)
                }
                Label {
                    objectName: "screenTitle"
                    Layout.fillWidth: true
                    text: L10n.customThemeTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: screen.colors.text
                    font: screen.colors.typography.appBarTitle
                }
                Button {
                    id: saveButton

                    objectName: "customThemeSave"
                    highlighted: true
                    implicitHeight: 44
                    text: L10n.actionSave
                    onClicked: editorModel.save()
                    contentItem: Row {
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "check"
                            size: 18
                            color: saveButton.Material.foreground
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: saveButton.text
                            textFormat: Text.PlainText
                            color: saveButton.Material.foreground
                            font: saveButton.font
                        }
                    }
                }
            }

            TabBar {
                id: tabs

                objectName: "customThemeTabs"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(820, screen.width - 32)
                currentIndex: swipe.currentIndex

                Repeater {
                    model: 2

                    TabButton {
                        id: tabButton

                        required property int index

                        readonly property bool dark: editorModel.firstTabDark === (tabButton.index === 0)

                        objectName: "customThemeTab_" + tabButton.index
                        text: tabButton.index === 0 ? editorModel.firstTabTitle : editorModel.secondTabTitle
                        // The icon and the title centred together; the control defers its content item, so
                        // neither is named.
                        contentItem: Item {
                            implicitWidth: children[0].implicitWidth
                            implicitHeight: children[0].implicitHeight

                            Row {
                                anchors.centerIn: parent
                                spacing: 6

                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: tabButton.dark ? "dark_mode" : "light_mode"
                                    size: 18
                                    color: tabButton.checked ? screen.colors.primary : screen.colors.textSecondary
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: tabButton.text
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.weight: Font.DemiBold
                                    font.pixelSize: 13
                                    color: tabButton.checked ? screen.colors.primary : screen.colors.textSecondary
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    SwipeView {
        id: swipe

        objectName: "customThemeSwipe"
        anchors.fill: parent
        currentIndex: tabs.currentIndex
        clip: true

        Repeater {
            model: 2

            EditorTab {}
        }
    }

    // One tab: the preview, the three colours, the presets and, unless covered, the link button.
    component EditorTab: Item {
        id: tab

        required property int index

        readonly property bool dark: editorModel.firstTabDark === (tab.index === 0)
        readonly property bool linked: tab.index === 1 && editorModel.secondaryLinked

        objectName: "customThemeTabBody_" + tab.index

        Flickable {
            id: flick

            objectName: "customThemeScroll_" + tab.index
            anchors.fill: parent
            contentWidth: width
            contentHeight: body.implicitHeight + 20 + 32
            boundsBehavior: Flickable.StopAtBounds
            interactive: !tab.linked
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: body

                x: Math.max(16, (flick.width - 820) / 2)
                y: 20
                width: Math.min(820, flick.width) - 32
                spacing: 12

                SectionHeader {
                    icon: "visibility"
                    title: L10n.customThemeLivePreview
                }
                ThemePreviewCard {
                    objectName: "customThemePreview_" + tab.index
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    preview: tab.dark ? editorModel.darkPreview : editorModel.lightPreview
                }
                SectionHeader {
                    icon: "palette"
                    title: L10n.customThemeColors
                }
                ColorTile {
                    objectName: "customThemeTile_" + tab.index + "_background"
                    title: L10n.customThemeBackground
                    description: L10n.customThemeBackgroundDesc
                    swatch: tab.dark ? editorModel.darkBackground : editorModel.lightBackground
                    onClicked: screen.pickColor(title, tab.dark, CustomThemeEditorModel.Background)
                }
                ColorTile {
                    objectName: "customThemeTile_" + tab.index + "_primary"
                    title: L10n.customThemePrimary
                    description: L10n.customThemePrimaryDesc
                    swatch: tab.dark ? editorModel.darkPrimary : editorModel.lightPrimary
                    onClicked: screen.pickColor(title, tab.dark, CustomThemeEditorModel.Primary)
                }
                ColorTile {
                    objectName: "customThemeTile_" + tab.index + "_accent"
                    title: L10n.customThemeAccent
                    description: L10n.customThemeAccentDesc
                    swatch: tab.dark ? editorModel.darkAccent : editorModel.lightAccent
                    onClicked: screen.pickColor(title, tab.dark, CustomThemeEditorModel.Accent)
                }
                SectionHeader {
                    Layout.topMargin: 8
                    icon: "auto_awesome"
                    title: L10n.customThemeStartFromPreset
                }
                PresetGrid {
                    objectName: "customThemePresets_" + tab.index
                    tab: tab.index
                    Layout.fillWidth: true
                    onPicked: key => editorModel.loadPreset(key, tab.dark)
                }
                Button {
                    id: linkButton

                    objectName: "customThemeLink_" + tab.index
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    Layout.maximumWidth: body.width
                    visible: !tab.linked
                    flat: true
                    text: editorModel.linkButtonText
                    onClicked: editorModel.link()
                    background: Rectangle {
                        implicitHeight: 40
                        radius: 20
                        color: linkButton.hovered ? screen.colors.hoverFill : "transparent"
                        border.width: 1
                        border.color: screen.colors.border
                    }
                    contentItem: Row {
                        spacing: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "link"
                            size: 18
                            color: screen.colors.primary
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, body.width - 80)
                            text: linkButton.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: screen.colors.primary
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }

        // The cover of the linked tab, which takes every tap.
        Rectangle {
            id: overlay

            objectName: "customThemeLinkedOverlay"
            anchors.fill: parent
            visible: tab.linked
            color: Qt.alpha(screen.colors.surface, 0.8)

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
                preventStealing: true
                onWheel: wheel => wheel.accepted = true
            }

            // The message on a card of its own, so that it reads clearly over the covered tab.
            Rectangle {
                objectName: "customThemeLinkedCard"
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                height: linkedColumn.implicitHeight + 48
                radius: 20
                color: screen.colors.surface
                border.width: 1
                border.color: screen.colors.hairline
            }
            ColumnLayout {
                id: linkedColumn

                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32) - 48
                spacing: 16

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 88
                    Layout.preferredHeight: 88
                    radius: 44
                    color: Qt.alpha(screen.colors.primary, 0.12)

                    AppIcon {
                        anchors.centerIn: parent
                        name: "link"
                        size: 48
                        color: screen.colors.primary
                    }
                }
                Label {
                    objectName: "customThemeLinkedText"
                    Layout.fillWidth: true
                    text: editorModel.linkedOverlayText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: screen.colors.text
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
                Button {
                    id: unlockButton

                    objectName: "customThemeUnlock"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: parent.width
                    Material.foreground: screen.colors.scheme.onSecondaryContainer
                    text: L10n.customThemeUnlockButton
                    onClicked: editorModel.unlink()
                    // Tonal: the secondary container's fill.
                    background: Rectangle {
                        implicitHeight: 44
                        radius: 22
                        color: unlockButton.pressed ? Qt.darker(screen.colors.scheme.secondaryContainer, 1.1) : screen.colors.scheme.secondaryContainer
                    }
                    leftPadding: 20
                    rightPadding: 20
                    contentItem: Row {
                        spacing: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "link_off"
                            size: 18
                            color: unlockButton.Material.foreground
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: unlockButton.text
                            textFormat: Text.PlainText
                            color: unlockButton.Material.foreground
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }

    // A section's small icon and title in the primary colour.
    component SectionHeader: RowLayout {
        id: header

        required property string icon
        required property string title

        Layout.fillWidth: true
        spacing: 8

        AppIcon {
            name: header.icon
            size: 18
            color: screen.colors.primary
        }
        Label {
            Layout.fillWidth: true
            text: header.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: screen.colors.primary
            font.bold: true
            font.pixelSize: 13
            font.letterSpacing: 0.6
        }
    }

    // One editable colour: its square, title and description, its code and an edit icon; the whole
    // row opens the colour dialog.
    component ColorTile: Clickable {
        id: tile

        required property string title
        required property string description
        required property color swatch

        readonly property string code: editorModel.colorCode(tile.swatch)

        Layout.fillWidth: true
        implicitHeight: tileRow.implicitHeight + 24
        semanticLabel: tile.title + " " + tile.code

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: tile.pressed ? Qt.alpha(screen.colors.surfaceHigh, 0.8) : tile.highlighted ? Qt.alpha(screen.colors.surfaceHigh, 0.65) : Qt.alpha(screen.colors.surface, 0.5)
            border.width: 1
            border.color: Qt.alpha(screen.colors.border, 0.25)
        }

        RowLayout {
            id: tileRow

            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 12

            Item {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44

                BoxShadow {
                    radius: 10
                    blur: 10
                    color: Qt.alpha(tile.swatch, 0.45)
                }
                Rectangle {
                    objectName: "swatch"
                    anchors.fill: parent
                    radius: 10
                    color: tile.swatch
                    border.width: 1
                    border.color: Qt.alpha(screen.colors.text, 0.12)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: tile.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: screen.colors.text
                    font.weight: Font.DemiBold
                }
                Label {
                    Layout.fillWidth: true
                    text: tile.description
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: screen.colors.textSecondary
                    font.pixelSize: 12
                }
            }
            Rectangle {
                Layout.preferredWidth: codeLabel.implicitWidth + 16
                Layout.preferredHeight: codeLabel.implicitHeight + 8
                radius: 8
                color: Qt.alpha(screen.colors.text, 0.06)

                Label {
                    id: codeLabel

                    objectName: "colorCode"
                    anchors.centerIn: parent
                    text: tile.code
                    textFormat: Text.PlainText
                    color: screen.colors.textSecondary
                    font.family: "monospace"
                    font.pixelSize: 12
                }
            }
            AppIcon {
                name: "edit"
                size: 18
                color: screen.colors.textMuted
            }
        }
    }

    // The eleven built-in themes in three columns; a tap reports the theme's key.
    component PresetGrid: Grid {
        id: grid

        // The tab it lies on, for the tiles' names.
        required property int tab

        signal picked(string key)

        columns: 3
        spacing: 8

        readonly property real cellWidth: Math.max(0, (grid.width - 2 * grid.spacing) / 3)

        Repeater {
            model: editorModel.presets

            Clickable {
                id: preset

                required property var modelData

                objectName: "preset_" + grid.tab + "_" + preset.modelData.key
                width: grid.cellWidth
                height: grid.cellWidth / 1.3
                semanticLabel: preset.modelData.label
                onClicked: grid.picked(preset.modelData.key)

                BoxShadow {
                    radius: 12
                    offsetY: 1
                    blur: 6
                    color: Qt.rgba(0, 0, 0, 0.12)
                }
                Item {
                    anchors.fill: parent
                    clip: true

                    Item {
                        anchors.fill: parent

                        Shape {
                            anchors.fill: parent
                            visible: banner.status !== Image.Ready

                            ShapePath {
                                strokeWidth: -1
                                fillGradient: LinearGradient {
                                    x1: 0
                                    y1: 0
                                    x2: preset.width
                                    y2: preset.height

                                    GradientStop {
                                        position: 0
                                        color: preset.modelData.primary
                                    }
                                    GradientStop {
                                        position: 1
                                        color: preset.modelData.accent
                                    }
                                }
                                startX: 0
                                startY: 0
                                PathLine {
                                    x: preset.width
                                    y: 0
                                }
                                PathLine {
                                    x: preset.width
                                    y: preset.height
                                }
                                PathLine {
                                    x: 0
                                    y: preset.height
                                }
                                PathLine {
                                    x: 0
                                    y: 0
                                }
                            }
                        }
                        Image {
                            id: banner

                            anchors.fill: parent
                            source: preset.modelData.banner
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            sourceSize.width: 360
                        }
                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: Math.max(28, parent.height * 0.45)
                            gradient: Gradient {
                                GradientStop {
                                    position: 0
                                    color: "transparent"
                                }
                                GradientStop {
                                    position: 1
                                    color: Qt.rgba(0, 0, 0, 0.6)
                                }
                            }
                        }
                        // The symbol and the name on one line; only the name takes the dark shadow, as
                        // a colour emoji has no outline to draw one from.
                        Row {
                            objectName: "presetLabel"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 6
                            spacing: 4

                            readonly property string text: preset.modelData.label

                            Text {
                                id: presetEmoji

                                text: preset.modelData.emoji
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                            }
                            Text {
                                width: Math.max(0, parent.width - presetEmoji.width - parent.spacing)
                                text: preset.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: "white"
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                style: Text.Raised
                                styleColor: Qt.rgba(0, 0, 0, 0.6)
                            }
                        }
                    }
                    CornerMask {
                        radius: 12
                        color: screen.colors.background
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: "transparent"
                    border.width: preset.highlighted ? 2 : 0
                    border.color: screen.colors.primary
                }
            }
        }
    }
}
