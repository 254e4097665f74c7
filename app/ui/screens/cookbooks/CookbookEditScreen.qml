import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The cookbook editor of the route "/cookbook/:cookbookId/edit" ("new" makes a cookbook): the cover,
// the name and the description; for a stored cookbook also its recipe count, the bulk nutrition and
// the delete button. Everything it decides is in its model.
Page {
    id: page

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // Tests give services of their own.
    property CookbookScreens services: App.cookbookScreens

    readonly property Appearance colors: App.appearance
    readonly property CookbookEditModel model: edit
    readonly property bool ready: !edit.loading

    objectName: "cookbookEditScreen"

    background: Rectangle {
        color: page.colors.background
    }

    CookbookEditModel {
        id: edit

        services: page.services
        cookbookId: page.routeArguments && page.routeArguments.cookbookId ? page.routeArguments.cookbookId : "new"
        onCloseRequested: App.router.popOrGo("/cookbooks", true)
        onDeleteConfirmationRequested: (title, question) => {
            deleteDialog.title = title;
            deleteDialog.question = question;
            deleteDialog.open();
        }
    }

    Component.onCompleted: edit.load()

    Shortcut {
        sequences: ["Ctrl+S"]
        onActivated: edit.save()
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: page.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 12
            spacing: 8

            HeaderBackButton {
                objectName: "cookbookEditBack"
            }
            Label {
                objectName: "cookbookEditTitle"
                Layout.fillWidth: true
                text: edit.editing ? L10n.editCookbook : L10n.newCookbook
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: page.colors.text
                font: page.colors.typography.appBarTitle
            }
            ToolButton {
                id: deleteButton

                objectName: "cookbookDeleteButton"
                visible: page.ready && edit.editing
                Accessible.name: L10n.cookbookDelete
                AppToolTip {
                    objectName: "toolTip"
                    text: L10n.cookbookDelete
                    delay: 500
                    visible: deleteButton.hovered
                }
                onClicked: edit.requestDelete()

                contentItem: AppIcon {
                    name: "delete_outline"
                    size: 22
                    color: page.colors.error
                }
            }
            Button {
                objectName: "cookbookSaveButton"
                visible: page.ready
                highlighted: true
                implicitHeight: 44
                enabled: !edit.saving
                text: edit.saving ? "" : L10n.actionSave
                onClicked: edit.save()

                BusyIndicator {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    visible: edit.saving
                    running: visible
                }
            }
        }
    }

    BusyIndicator {
        objectName: "cookbookEditLoading"
        anchors.centerIn: parent
        visible: !page.ready
        running: visible
    }

    ScrollView {
        id: scroll

        objectName: "cookbookEditScroll"
        anchors.fill: parent
        visible: page.ready
        contentWidth: availableWidth
        contentHeight: form.implicitHeight + 48

        ColumnLayout {
            id: form

            readonly property real cap: Math.min(scroll.availableWidth - 32, page.Responsive.desktopCap(760))

            x: (scroll.availableWidth - form.width) / 2
            y: 24
            width: form.cap
            spacing: 12

            Rectangle {
                id: coverBox

                objectName: "coverBox"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 200
                Layout.preferredHeight: 200
                radius: 16
                color: page.colors.surface
                border.width: 1
                border.color: page.colors.border
                clip: true

                readonly property bool hasCover: edit.coverPath !== ""

                Column {
                    objectName: "coverPlaceholder"
                    anchors.centerIn: parent
                    visible: !coverBox.hasCover || cover.failed
                    spacing: 8

                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "add_photo_alternate"
                        size: 48
                        color: page.colors.textSecondary
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: L10n.addCover
                        textFormat: Text.PlainText
                        font: page.colors.typography.labelLarge
                        color: page.colors.textSecondary
                    }
                }
                FileImage {
                    id: cover

                    objectName: "coverImage"
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: coverBox.hasCover && !cover.failed
                    reference: edit.coverPath
                    cacheHeight: 400
                    showsErrorView: false
                }
                Rectangle {
                    objectName: "coverEditBadge"
                    visible: coverBox.hasCover
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 8
                    width: 32
                    height: 32
                    radius: 16
                    color: page.colors.primary

                    AppIcon {
                        anchors.centerIn: parent
                        name: "edit"
                        size: 18
                        color: page.colors.onPrimary
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    Accessible.role: Accessible.Button
                    Accessible.name: L10n.tapToAddCoverImage
                    onClicked: page.openCoverChoice()
                }
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: L10n.tapToAddCoverImage
                textFormat: Text.PlainText
                font: page.colors.typography.bodySmall
                color: page.colors.textSecondary
            }

            Label {
                Layout.topMargin: 8
                text: L10n.cookbookNameLabel
                textFormat: Text.PlainText
                font: page.colors.typography.labelMedium
                color: page.colors.textSecondary
            }
            TextField {
                objectName: "cookbookNameField"
                Layout.fillWidth: true
                text: edit.name
                placeholderText: L10n.cookbookNameHint
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextEdited: edit.name = text
                onAccepted: edit.save()
            }
            Label {
                objectName: "cookbookNameError"
                visible: edit.nameError !== ""
                text: edit.nameError
                textFormat: Text.PlainText
                font: page.colors.typography.bodySmall
                color: page.colors.error
            }

            Label {
                Layout.topMargin: 8
                text: L10n.cookbookDescriptionLabel
                textFormat: Text.PlainText
                font: page.colors.typography.labelMedium
                color: page.colors.textSecondary
            }
            TextArea {
                objectName: "cookbookDescriptionField"
                Layout.fillWidth: true
                Layout.maximumHeight: 3 * 24 + 24
                text: edit.description
                placeholderText: L10n.cookbookDescriptionHint
                wrapMode: TextEdit.Wrap
                onTextChanged: {
                    if (text !== edit.description)
                        edit.description = text;
                }
            }

            Rectangle {
                objectName: "recipeCountCard"
                visible: edit.editing
                Layout.fillWidth: true
                Layout.topMargin: 8
                implicitHeight: 56
                radius: 12
                color: page.colors.surface
                border.width: 1
                border.color: page.colors.hairline

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 12

                    AppIcon {
                        name: "menu_book"
                        size: 22
                        color: page.colors.primary
                    }
                    Label {
                        objectName: "recipeCountLabel"
                        Layout.fillWidth: true
                        text: L10n.recipeCount(edit.recipeCount)
                        textFormat: Text.PlainText
                        font: page.colors.typography.bodyLarge
                        color: page.colors.text
                    }
                }
            }

            ItemDelegate {
                objectName: "nutritionTile"
                visible: edit.canCalculateNutrition
                Layout.fillWidth: true
                implicitHeight: 64
                onClicked: edit.calculateNutrition()

                background: Rectangle {
                    radius: 12
                    color: page.colors.surface
                    border.width: 1
                    border.color: page.colors.hairline
                }
                contentItem: RowLayout {
                    spacing: 12

                    AppIcon {
                        name: "calculate"
                        size: 22
                        color: page.colors.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            Layout.fillWidth: true
                            text: L10n.bulkNutritionAction
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: page.colors.typography.titleSmall
                            color: page.colors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: L10n.bulkNutritionCookbookSubtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: page.colors.typography.bodySmall
                            color: page.colors.textSecondary
                        }
                    }
                    AppIcon {
                        name: "chevron_right"
                        size: 22
                        color: page.colors.textSecondary
                    }
                }
            }
        }
    }

    // The choice's sheet, or null when it could not be shown.
    function openCoverChoice() {
        const shown = page.Responsive.showAdaptiveSheet(coverChoice, {});
        if (shown === null)
            return null;
        shown.finished.connect(result => { // qmllint disable type
            if (result === "gallery")
                edit.pickFromGallery();
            else if (result === "remove")
                edit.removeCover();
        });
        return shown;
    }

    Component {
        id: coverChoice

        CookbookCoverChoice {
            hasCover: edit.coverPath !== "" // qmllint disable unqualified
        }
    }

    Dialog {
        id: deleteDialog

        property string question

        objectName: "cookbookDeleteDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, page.width - 48)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onAccepted: edit.answerDelete(true)
        onRejected: edit.answerDelete(false)

        header: RowLayout {
            spacing: 12

            AppIcon {
                Layout.leftMargin: 24
                Layout.topMargin: 20
                name: "warning_amber"
                size: 24
                color: page.colors.error
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: 20
                Layout.rightMargin: 24
                text: deleteDialog.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: page.colors.typography.titleLarge
                color: page.colors.text
            }
        }

        Label {
            objectName: "cookbookDeleteQuestion"
            width: parent ? parent.width : 360
            text: deleteDialog.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: page.colors.typography.bodyMedium
            color: page.colors.text
        }

        footer: DialogButtonBox {
            Button {
                objectName: "cookbookDeleteCancel"
                flat: true
                text: L10n.actionCancel
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
            Button {
                objectName: "cookbookDeleteConfirm"
                text: L10n.actionDelete
                Material.background: page.colors.error
                Material.foreground: page.colors.onError
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
        }
    }
}
