pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The one body of the categories and the courses screens: the built-in entries, locked, then the
// selected cookbook's own with their edit and delete buttons. Below 600 pixels the add control is the
// floating button with its label, from 600 the title bar's plus; the title bar's menu restores the
// defaults after a question. Each dialog closes on its model's signal, once the write is done.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    required property int kind
    // What the model works with; tests give their own.
    property TaxonomyServices services: App.taxonomy
    property AppRouter router: App.router
    // A way out: the settings pane the page lies in, or a page below it on the router.
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)
    readonly property bool wide: screen.Responsive.useNavRail

    readonly property TaxonomyManageModel model: taxonomyModel
    readonly property Appearance colors: App.appearance

    background: Rectangle {
        color: screen.colors.background
    }

    TaxonomyManageModel {
        id: taxonomyModel

        kind: screen.kind
        services: screen.services
    }

    QtObject {
        id: _private

        // The entry the delete question is about.
        property string entryId: ""

        function openDelete(entryId: string) {
            _private.entryId = entryId;
            deleteDialog.message = taxonomyModel.deleteQuestion(entryId);
            deleteDialog.open();
        }
    }

    Connections {
        target: taxonomyModel

        function onAdded(entryId: string) {
            entryDialog.accept();
        }
        function onEdited(entryId: string) {
            if (entryId === entryDialog.entryId)
                entryDialog.accept();
        }
        function onRemoved(entryId: string) {
            if (entryId === _private.entryId)
                deleteDialog.accept();
        }
        function onRestoreQuestion(title: string, message: string) {
            restoreDialog.title = title;
            restoreDialog.message = message;
            restoreDialog.open();
        }
        function onRestored() {
            restoreDialog.accept();
        }
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose ? 4 : 20
            anchors.rightMargin: 8
            spacing: 4

            HeaderBackButton {
                objectName: "taxonomyBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: taxonomyModel.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
            ToolbarIconButton {
                objectName: "addInTitleBar"
                visible: screen.wide
                icon: "add"
                tooltip: taxonomyModel.addTooltip
                boxSize: 40
                iconSize: 22
                onClicked: entryDialog.openFor("")
            }
            ToolbarIconButton {
                id: menuButton

                objectName: "taxonomyMenu"
                icon: "more_vert"
                tooltip: L10n.moreLabel
                boxSize: 40
                iconSize: 22
                onClicked: menu.popup(menuButton, 0, menuButton.height)
            }
        }
    }

    Menu {
        id: menu

        objectName: "taxonomyMenuPopup"

        MenuItem {
            objectName: "restoreDefaults"
            text: L10n.taxonomyRestoreDefaults
            onTriggered: taxonomyModel.askRestore()
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: taxonomyModel.loading
        running: visible
    }

    ListView {
        id: list

        objectName: "taxonomyList"
        anchors.fill: parent
        visible: !taxonomyModel.loading
        clip: true
        topMargin: 8
        // Room below the last row, so the floating button never covers it.
        bottomMargin: 80
        boundsBehavior: Flickable.StopAtBounds
        model: taxonomyModel

        delegate: Item {
            id: row

            required property string entryId
            required property string title
            required property string emoji
            required property string subtitle
            required property bool builtIn

            objectName: "entry_" + row.entryId
            width: list.width
            height: 64

            RowLayout {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(760, row.width) - 32
                spacing: 14

                Rectangle {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 20
                    color: screen.colors.surfaceHigh

                    Text {
                        objectName: "entryEmoji"
                        anchors.centerIn: parent
                        text: row.emoji
                        textFormat: Text.PlainText
                        font.pointSize: TextSizes.points(20)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        objectName: "entryTitle"
                        Layout.fillWidth: true
                        text: row.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: screen.colors.text
                        font.weight: Font.Medium
                        font.pointSize: TextSizes.points(15 * screen.colors.textScale)
                    }
                    Text {
                        objectName: "entrySubtitle"
                        Layout.fillWidth: true
                        text: row.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: screen.colors.textMuted
                        font.pointSize: TextSizes.points(12 * screen.colors.textScale)
                    }
                }
                AppIcon {
                    objectName: "entryLock"
                    visible: row.builtIn
                    name: "lock"
                    size: 18
                    color: screen.colors.textMuted
                }
                ToolbarIconButton {
                    objectName: "editEntry"
                    visible: !row.builtIn
                    icon: "edit"
                    tooltip: taxonomyModel.editTitle
                    boxSize: 40
                    iconSize: 20
                    onClicked: entryDialog.openFor(row.entryId)
                }
                ToolbarIconButton {
                    objectName: "deleteEntry"
                    visible: !row.builtIn
                    icon: "delete_outline"
                    tooltip: taxonomyModel.deleteTitle
                    boxSize: 40
                    iconSize: 20
                    iconColor: screen.colors.error
                    onClicked: _private.openDelete(row.entryId)
                }
            }
        }
    }

    AccentFab {
        objectName: "addFab"
        visible: !screen.wide
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        icon: "add"
        label: taxonomyModel.addLabel
        extended: true
        onClicked: entryDialog.openFor("")
    }

    TaxonomyEntryDialog {
        id: entryDialog

        model: taxonomyModel
    }

    TaxonomyDeleteDialog {
        id: deleteDialog

        objectName: "deleteEntryDialog"
        title: taxonomyModel.deleteTitle
        onConfirmed: taxonomyModel.remove(_private.entryId)
    }

    TaxonomyDeleteDialog {
        id: restoreDialog

        objectName: "restoreDefaultsDialog"
        onConfirmed: taxonomyModel.restore()
        onCancelled: taxonomyModel.cancelRestore()
    }
}
