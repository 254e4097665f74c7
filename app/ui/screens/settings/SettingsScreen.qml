pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// "/settings": every preference and settings screen in one place. Below 900 one list at most 760 wide
// under a title bar that scrolls away and comes back when scrolled up: the search field, the account
// card and the sections. From 900 a 264-wide sidebar (the title, the search, the account row and one
// row per section) beside a pane whose own stack has the selected section, the account view or the
// search results as its root page, and into which the rows' screens open. Both layouts share the one
// query, so a query stays in force when the window changes width.
Rectangle {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property SettingsScreenServices services: App.settingsScreen
    property AppRouter router: App.router

    readonly property SettingsScreenModel model: settingsModel
    readonly property bool wide: screen.Responsive.useExpandedSidebar
    // The text both search fields show.
    property string searchText: ""
    // The wide layout's pane stack, null on a narrow window.
    readonly property StackView paneStack: screen.wide ? wideLayout.stack : null
    readonly property SettingsPickers pickers: pickerSet
    readonly property Appearance colors: App.appearance

    // The search field's change, from either layout.
    function search(text: string) {
        screen.searchText = text;
        settingsModel.setSearchText(text);
    }

    // A row's tap: its picker, its screen (pushed on a narrow window, in the pane on a wide one).
    function activate(entry: var) {
        if (entry.action === "value")
            pickerSet.open(entry.key);
        else if (entry.action === "screen" && screen.wide)
            screen.openSettingsPanel(entry.location, entry.dialogHeight, entry.dialogWidth);
        else if (entry.action === "screen" || entry.action === "route")
            settingsModel.openRoute(entry.key);
    }

    // Opens a screen in the pane's stack, or, with no pane, in a dialog of the screen's limits.
    function openSettingsPanel(location: string, maxHeight: real, maxWidth: real) {
        const url = screen.router.builtPageUrl(location);
        if (String(url).length === 0)
            return;
        const properties = {
            "location": location
        };
        const stack = screen.paneStack;
        if (stack) {
            const page = stack.push(url, properties);
            if (page)
                paneHost.adopt(page);
            return;
        }
        paneDialog.show(url, properties, maxHeight, maxWidth);
    }

    // Closes every page opened in the pane, then shows the section (or "__account"); a page that
    // refuses to be closed (unsaved edits) keeps the pane as it is and asks about its edits.
    function selectDesktopSection(key: string) {
        if (screen.paneStack && screen.paneStack.depth > 1 && !paneHost.close())
            return;
        if (screen.paneStack)
            screen.paneStack.pop(null, StackView.Immediate);
        settingsModel.selectSection(key);
    }

    objectName: "settingsScreen"
    color: screen.colors.background

    SettingsScreenModel {
        id: settingsModel

        services: screen.services
    }

    SettingsPickers {
        id: pickerSet

        model: settingsModel
        editorStack: screen.paneStack ? screen.paneStack : (screen.StackView.view as StackView)
    }

    SettingsPaneHost {
        id: paneHost

        router: screen.router
        onCloseRequested: {
            if (screen.paneStack && screen.paneStack.depth > 1)
                screen.paneStack.pop();
        }
    }

    SettingsPaneDialog {
        id: paneDialog
    }

    // The sections one under the other; with single, only the pane's one section, without its header.
    component SectionList: Column {
        id: sectionList

        required property SettingsScreenModel model
        property bool wide: false
        property string single: ""

        signal activated(var entry)

        spacing: sectionList.wide ? 20 : 0

        Repeater {
            model: sectionList.model.sections

            SettingsSectionBlock {
                id: section

                required property var row

                width: sectionList.width
                visible: sectionList.single.length === 0 || section.row.key === sectionList.single
                sectionKey: section.row.key
                title: section.row.title
                icon: section.row.icon
                model: sectionList.model
                wide: sectionList.wide
                showHeader: sectionList.single.length === 0
                onActivated: entry => sectionList.activated(entry)
            }
        }
    }

    // The query that matches nothing.
    component NoMatches: ColumnLayout {
        id: noMatches

        readonly property Appearance colors: App.appearance

        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "search_off"
            size: 48
            color: noMatches.colors.textMuted
        }
        Text {
            objectName: "settingsNoMatches"
            Layout.alignment: Qt.AlignHCenter
            text: L10n.settingsNoMatchingSettings
            textFormat: Text.PlainText
            color: noMatches.colors.textMuted
            font.pointSize: TextSizes.points(16 * noMatches.colors.textScale)
        }
    }

    // The narrow list.
    Item {
        id: narrow

        anchors.fill: parent
        visible: !screen.wide

        // How far the title bar has scrolled away: 0 shows it whole.
        property real barOffset: 0
        property real lastY: 0

        ConstrainScrollable {
            id: cap

            anchors.fill: parent
            maxWidth: 760
            minSidePadding: 16
            topPadding: bar.height + 4
            bottomPadding: 32

            Flickable {
                id: list

                objectName: "settingsList"
                anchors.fill: parent
                contentWidth: list.width
                contentHeight: Math.max(column.implicitHeight + cap.insets.top + cap.insets.bottom, list.height)
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                onContentYChanged: {
                    // The bar follows the list away, and comes back whole as soon as the list goes up.
                    const delta = list.contentY - narrow.lastY;
                    narrow.lastY = list.contentY;
                    if (delta < 0 || list.contentY <= 0)
                        narrow.barOffset = 0;
                    else
                        narrow.barOffset = Math.min(bar.height, narrow.barOffset + delta);
                }

                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: column

                    x: cap.insets.left
                    y: cap.insets.top
                    width: Math.max(0, list.width - cap.insets.left - cap.insets.right)
                    spacing: 8

                    SettingsAccountCard {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        visible: settingsModel.showsAccountCard
                        model: settingsModel
                    }
                    SectionList {
                        Layout.fillWidth: true
                        visible: !settingsModel.noMatches
                        model: settingsModel
                        onActivated: entry => screen.activate(entry)
                    }
                    NoMatches {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: Math.max(24, (list.height - bar.height) / 2 - 80)
                        visible: settingsModel.noMatches
                    }
                }
            }
        }

        Rectangle {
            id: bar

            objectName: "settingsTitleBar"
            width: parent.width
            height: barColumn.implicitHeight + 16
            y: -narrow.barOffset
            color: screen.colors.background

            Behavior on y {
                enabled: narrow.barOffset === 0
                NumberAnimation {
                    duration: 150
                }
            }

            ColumnLayout {
                id: barColumn

                x: cap.insets.left
                y: 8
                width: Math.max(0, parent.width - cap.insets.left - cap.insets.right)
                spacing: 10

                Text {
                    objectName: "screenTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    text: L10n.settingsTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: screen.colors.text
                    font: screen.colors.typography.appBarTitle
                }
                TouchSearchField {
                    objectName: "settingsSearch"
                    Layout.fillWidth: true
                    placeholderText: L10n.settingsSearchHint
                    text: screen.searchText
                    onEdited: text => screen.search(text)
                }
            }
        }
    }


    // The wide sidebar and pane.
    Item {
        id: wideLayout

        anchors.fill: parent
        visible: screen.wide

        readonly property StackView stack: paneStack

        Rectangle {
            id: sidebar

            objectName: "settingsSidebar"
            width: 264
            height: parent.height
            color: Qt.tint(screen.colors.background, Qt.rgba(screen.colors.primary.r, screen.colors.primary.g, screen.colors.primary.b, 0.04))

            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: screen.colors.hairline
            }

            Flickable {
                anchors.fill: parent
                anchors.rightMargin: 1
                contentHeight: sideColumn.implicitHeight + 32
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ColumnLayout {
                    id: sideColumn

                    x: 12
                    y: 16
                    width: parent.width - 24
                    spacing: 4

                    Text {
                        objectName: "settingsSidebarTitle"
                        Layout.fillWidth: true
                        Layout.leftMargin: 4
                        Layout.bottomMargin: 8
                        text: L10n.settingsTitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: screen.colors.text
                        font: screen.colors.typography.appBarTitle
                    }
                    ToolbarSearchField {
                        id: wideSearch

                        objectName: "settingsSearch"
                        Layout.fillWidth: true
                        Layout.bottomMargin: 8
                        placeholderText: L10n.settingsSearchHint
                        text: screen.searchText
                        onEdited: text => screen.search(text)
                    }
                    SettingsSidebarAccount {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 8
                        model: settingsModel
                        onClicked: screen.selectDesktopSection("__account")
                    }
                    Repeater {
                        model: settingsModel.sections

                        NavRow {
                            id: navRow

                            required property var row

                            objectName: "settingsNav_" + navRow.row.key
                            Layout.fillWidth: true
                            icon: navRow.row.icon
                            label: navRow.row.title
                            selected: !settingsModel.hasQuery && settingsModel.selectedKey === navRow.row.key
                            onClicked: {
                                if (settingsModel.hasQuery)
                                    screen.search("");
                                screen.selectDesktopSection(navRow.row.key);
                            }
                        }
                    }
                }
            }
        }

        StackView {
            id: paneStack

            objectName: "settingsPane"
            anchors.left: sidebar.right
            anchors.right: parent.right
            height: parent.height
            clip: true
            initialItem: paneRoot
        }

        // The pane's root page: the account view, the selected section under its heading, or the
        // search's results.
        Item {
            id: paneRoot

            objectName: "settingsPaneRoot"

            Item {
                anchors.fill: parent

                AccountScreenBody {
                    objectName: "settingsAccountView"
                    anchors.fill: parent
                    visible: settingsModel.paneShowsAccount
                }

                NoMatches {
                    anchors.centerIn: parent
                    visible: settingsModel.noMatches
                }

                Flickable {
                    id: paneList

                    objectName: "settingsPaneList"
                    anchors.fill: parent
                    visible: !settingsModel.paneShowsAccount && !settingsModel.noMatches
                    contentWidth: paneList.width
                    contentHeight: paneColumn.implicitHeight + 64
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    ScrollBar.vertical: ScrollBar {}

                    ColumnLayout {
                        id: paneColumn

                        width: Math.min(720, paneList.width - 64)
                        x: Math.max(32, (paneList.width - paneColumn.width) / 2)
                        y: 32
                        spacing: 16

                        Text {
                            objectName: "settingsPaneHeading"
                            Layout.fillWidth: true
                            visible: !settingsModel.hasQuery
                            text: settingsModel.paneSectionTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: screen.colors.text
                            font.family: screen.colors.headlineFamily
                            font.pointSize: TextSizes.points(28 * screen.colors.textScale)
                            font.weight: Font.DemiBold
                        }
                        SectionList {
                            Layout.fillWidth: true
                            model: settingsModel
                            wide: true
                            single: settingsModel.paneSection
                            onActivated: entry => screen.activate(entry)
                        }
                    }
                }
            }
        }
    }
}
