import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The delegates and sheets here are components that Qt 6.4 cannot bind to this file's context when a
// list header or a sheet makes them elsewhere, so their reads of the screen's ids are unqualified.
// qmllint disable unqualified

// The trash of "/settings/trash": every recipe in the trash with its deletion date and days left, a
// tap opening its actions (restore, delete permanently), a long press starting the select mode, whose
// bar selects all, restores or deletes the selection; "Empty trash" outside it. At most 760 wide and
// centred. A restore shows the message at the bottom with "View".
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property TrashScreenServices services: App.trashScreen
    property AppRouter router: App.router
    // A way out: the settings pane the page lies in, or a page below it on the router.
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)
    readonly property TrashScreenModel trash: trashModel
    readonly property Appearance colors: App.appearance
    readonly property bool listed: !trashModel.loading && !trashModel.failed

    objectName: "trashScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    TrashScreenModel {
        id: trashModel

        services: screen.services
        onRestored: (recipeId, message) => {
            restoredMessage.recipeId = recipeId;
            restoredMessage.show(message, L10n.actionView);
        }
    }

    QtObject {
        id: _private

        // The recipe the open dialog or sheet is about.
        property string recipeId
        property var sheet: null

        function openActions(recipeId: string) {
            _private.recipeId = recipeId;
            const sheet = screen.Responsive.showAdaptiveSheet(actionsBody, {
                desktopMaxWidth: 420,
                desktopMaxHeight: 240
            });
            if (sheet === null)
                return;
            _private.sheet = sheet;
            // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
            sheet.finished.connect(result => { // qmllint disable type
                if (!_private)
                    return;
                _private.sheet = null;
                if (result === "restore")
                    trashModel.restore(recipeId);
                else if (result === "delete")
                    _private.confirmDelete(recipeId);
            });
        }

        function confirmDelete(recipeId: string) {
            _private.recipeId = recipeId;
            confirmDialog.mode = "one";
            confirmDialog.title = L10n.trashDeletePermanently;
            confirmDialog.message = L10n.confirmDeleteMessage + "\n\n\"" + trashModel.titleOf(recipeId) + "\"";
            confirmDialog.confirmLabel = L10n.actionDelete;
            confirmDialog.open();
        }

        function confirmBulkDelete() {
            confirmDialog.mode = "bulk";
            confirmDialog.title = L10n.trashDeletePermanently;
            confirmDialog.message = trashModel.bulkDeleteQuestion();
            confirmDialog.confirmLabel = L10n.actionDelete;
            confirmDialog.open();
        }

        function confirmEmpty() {
            confirmDialog.mode = "empty";
            confirmDialog.title = L10n.trashEmptyTrash;
            confirmDialog.message = L10n.trashEmptyConfirm;
            confirmDialog.confirmLabel = L10n.trashEmptyTrash;
            confirmDialog.open();
        }
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose || trashModel.selectMode ? 4 : 20
            anchors.rightMargin: 12
            spacing: 4

            ToolbarIconButton {
                objectName: "trashCloseSelection"
                visible: trashModel.selectMode
                icon: "close"
                tooltip: L10n.actionCancel
                onClicked: trashModel.deselectAll()
            }
            HeaderBackButton {
                objectName: "trashBack"
                visible: !trashModel.selectMode && screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: trashModel.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
            ToolbarIconButton {
                objectName: "trashSelectAll"
                visible: trashModel.selectMode && screen.listed
                icon: trashModel.allSelected ? "deselect" : "select_all"
                tooltip: trashModel.allSelected ? L10n.deselectAll : L10n.selectAll
                boxSize: 36
                onClicked: {
                    if (trashModel.allSelected)
                        trashModel.deselectAll();
                    else
                        trashModel.selectAll();
                }
            }
            ToolbarIconButton {
                objectName: "trashBulkRestore"
                visible: trashModel.selectMode
                enabled: trashModel.selectedCount > 0
                icon: "restore"
                tooltip: L10n.actionRestore
                boxSize: 36
                onClicked: trashModel.bulkRestore()
            }
            ToolbarIconButton {
                objectName: "trashBulkDelete"
                visible: trashModel.selectMode
                enabled: trashModel.selectedCount > 0
                icon: "delete_forever"
                tooltip: L10n.trashDeletePermanently
                iconColor: screen.colors.danger
                boxSize: 36
                onClicked: _private.confirmBulkDelete()
            }
            Button {
                id: emptyButton

                objectName: "trashEmptyTrash"
                visible: !trashModel.selectMode && screen.listed && trashModel.count > 0
                flat: true
                text: L10n.trashEmptyTrash
                onClicked: _private.confirmEmpty()
                contentItem: RowLayout {
                    spacing: 6

                    AppIcon {
                        name: "delete_forever"
                        size: 18
                        color: screen.colors.danger
                    }
                    Text {
                        text: emptyButton.text
                        textFormat: Text.PlainText
                        color: screen.colors.danger
                        font.weight: Font.DemiBold
                        font.pointSize: TextSizes.points(14 * screen.colors.textScale)
                    }
                }
            }
        }
    }

    Item {
        id: body

        anchors.fill: parent

        BusyIndicator {
            objectName: "trashLoading"
            anchors.centerIn: parent
            visible: trashModel.loading
            running: visible
        }

        Text {
            objectName: "trashError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 560)
            visible: trashModel.failed
            text: trashModel.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: screen.colors.text
        }

        Column {
            objectName: "trashEmptyState"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 480)
            visible: screen.listed && trashModel.count === 0
            spacing: 12

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "delete_outline"
                size: 80
                color: Qt.alpha(screen.colors.scheme.outline, 0.5)
            }
            Text {
                width: parent.width
                text: L10n.trashEmpty
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: screen.colors.text
                font.weight: Font.DemiBold
                font.pointSize: TextSizes.points(18 * screen.colors.textScale)
            }
            Text {
                width: parent.width
                text: L10n.trashEmptySubtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: screen.colors.textSecondary
                font.pointSize: TextSizes.points(14 * screen.colors.textScale)
            }
        }

        AppRefreshIndicator {
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 760)
            visible: screen.listed && trashModel.count > 0

            ListView {
                id: list

                objectName: "trashList"
                clip: true
                model: trashModel
                spacing: 8
                topMargin: 8
                bottomMargin: 72
                leftMargin: 16
                rightMargin: 16
                boundsBehavior: Flickable.DragAndOvershootBounds

                delegate: TrashRecipeCard {
                    id: cardDelegate

                    selectMode: trashModel.selectMode
                    width: list.width - list.leftMargin - list.rightMargin
                    onTapped: {
                        if (trashModel.tap(cardDelegate.recipeId))
                            _private.openActions(cardDelegate.recipeId);
                    }
                    onLongPressed: trashModel.longPress(cardDelegate.recipeId)
                    onRestoreClicked: trashModel.restore(cardDelegate.recipeId)
                }
            }
        }
    }

    Component {
        id: actionsBody

        TrashActionsSheet {}
    }

    Dialog {
        id: confirmDialog

        // "one", "bulk" or "empty": what Delete confirms.
        property string mode
        property string message
        property string confirmLabel

        objectName: "trashConfirmDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(460, (parent ? parent.width : 460) - 32)

        header: RowLayout {
            spacing: 12

            AppIcon {
                Layout.leftMargin: 24
                Layout.topMargin: 20
                name: "delete_forever"
                size: 24
                color: screen.colors.danger
            }
            Label {
                objectName: "trashConfirmTitle"
                Layout.fillWidth: true
                Layout.topMargin: 20
                Layout.rightMargin: 24
                text: confirmDialog.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: 20
            }
        }

        DialogMessage {
            objectName: "trashConfirmMessage"
            text: confirmDialog.message
            color: screen.colors.textSecondary
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "trashConfirmCancel"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: confirmDialog.reject()
            }
            Button {
                id: confirmButton

                objectName: "trashConfirmDelete"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: confirmDialog.confirmLabel
                onClicked: {
                    // The dialog closes before the action starts.
                    confirmDialog.close();
                    if (confirmDialog.mode === "one")
                        trashModel.deletePermanently(_private.recipeId);
                    else if (confirmDialog.mode === "bulk")
                        trashModel.bulkDelete();
                    else
                        trashModel.emptyTrash();
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: screen.colors.danger
                }
                contentItem: Text {
                    text: confirmButton.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: screen.colors.onError
                    font.bold: true
                }
            }
        }
    }

    BottomMessageBar {
        id: restoredMessage

        // The recipe "View" opens.
        property string recipeId

        objectName: "trashRestoredMessage"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        onActed: trashModel.viewRecipe(restoredMessage.recipeId)
    }
}
