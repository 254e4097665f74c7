import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The tab bodies are components shared by both layouts, which Qt 6.4 cannot bind to this file's
// context, so their reads of the screen's ids are unqualified.
// qmllint disable unqualified

// The recipe editor of the routes "/recipe/:id/edit" and "/cookbook/:cookbookId/new-recipe": a
// header with the save button, the tabs (three below 1000 pixels, two from there on) and their
// bodies. Everything typed lives in the editor's record, so building the tabs anew loses nothing.
Page {
    id: screen

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    // Tests give recording ones.
    property RecipeNeighbourSet neighbours: App.recipeScreens.neighbours

    readonly property Appearance colors: App.appearance
    readonly property RecipeEditor editor: view.editor
    readonly property bool wide: screen.width >= 1000
    readonly property bool ready: screen.editor !== null && !screen.editor.loading
    readonly property ImageCropDialog cropDialog: cropLoader.item as ImageCropDialog
    readonly property RecipeEditView editView: view

    background: Rectangle {
        color: screen.colors.background
    }

    RecipeEditView {
        id: view

        services: App.recipeScreens
        router: App.router
        neighbours: screen.neighbours
        routeArguments: screen.routeArguments ?? ({})

        onDiscardQuestionRequested: discardDialog.open()
        onPhotoPreviewRequested: screen.cropDialog.openNow()
    }

    // The record as first shown counts as unchanged.
    onReadyChanged: {
        if (screen.ready)
            screen.editor.takeSnapshot();
    }
    Component.onCompleted: {
        // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
        Qt.callLater(screen.snapshotWhenReady); // qmllint disable type
    }

    function snapshotWhenReady() {
        if (screen.ready)
            screen.editor.takeSnapshot();
    }
    onWideChanged: tabs.currentIndex = 0

    // The question goes into the router's guard once the screen has shown its first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: view.registerGuard()
    }

    Shortcut {
        sequences: ["Ctrl+S"]
        autoRepeat: true
        onActivated: view.save()
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        ColumnLayout {
            anchors.fill: parent
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 12
                spacing: 8

                ToolbarIconButton {
                    objectName: "editorBackButton"
                    icon: "arrow_back_rounded"
                    tooltip: L10n.backButtonTooltip
                    onClicked: view.requestLeave()
                }
                Label {
                    objectName: "editorTitle"
                    Layout.fillWidth: true
                    text: screen.editor && screen.editor.editing ? L10n.recipeEdit : L10n.recipeAdd
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: screen.colors.text
                    font: screen.colors.typography.appBarTitle
                }
                Button {
                    id: saveButton

                    objectName: "saveButton"
                    highlighted: true
                    implicitHeight: 44
                    enabled: screen.ready && !screen.editor.saving
                    text: screen.editor && screen.editor.saving ? "" : L10n.actionSave
                    onClicked: view.save()

                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        visible: screen.editor !== null && screen.editor.saving
                        running: visible
                    }
                }
            }

            TabBar {
                id: tabs

                objectName: "editorTabs"
                visible: screen.ready
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(720, screen.width - 32)
                Layout.bottomMargin: 4

                Repeater {
                    model: screen.wide ? [L10n.tabDetails, L10n.recipeEditIngredientsSteps] : [L10n.tabDetails, L10n.ingredientsTitle, L10n.tabInstructions]

                    TabButton {
                        id: tabButton

                        required property string modelData
                        required property int index

                        objectName: "editorTab_" + tabButton.index

                        // A lone "&" would mark a mnemonic.
                        text: tabButton.modelData.replace("&", "&&")
                        contentItem: Label {
                            text: tabButton.modelData
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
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

    BusyIndicator {
        anchors.centerIn: parent
        visible: !screen.ready
        running: visible
    }

    StackLayout {
        id: bodies

        anchors.fill: parent
        visible: screen.ready
        currentIndex: tabs.currentIndex

        ScrollView {
            id: detailsScroll

            objectName: "detailsScroll"
            contentWidth: availableWidth
            contentHeight: details.implicitHeight + 32

            Loader {
                id: details

                x: Math.max(16, (detailsScroll.availableWidth - 820) / 2)
                y: 16
                width: Math.min(820, detailsScroll.availableWidth - 32)
                active: screen.ready
                sourceComponent: Component {
                    DetailsTab {
                        editor: screen.editor
                        onPhotoRequested: mainPhotoSheet.open()
                    }
                }
            }

            TabWheelSwitch {
                objectName: "detailsWheel"
                view: detailsScroll.contentItem
                currentIndex: tabs.currentIndex
                count: tabs.count
                onAdvance: index => tabs.currentIndex = index
            }
        }

        Loader {
            active: screen.ready && !screen.wide
            sourceComponent: ingredientsBody
        }
        Loader {
            active: screen.ready && !screen.wide
            sourceComponent: instructionsBody
        }
    }

    // The wide layout's second tab: both bodies side by side.
    Loader {
        anchors.fill: parent
        active: screen.ready && screen.wide && tabs.currentIndex === 1
        sourceComponent: Component {
            RowLayout {
                spacing: 0

                Loader {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    sourceComponent: ingredientsBody
                }
                Rectangle {
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    color: Qt.alpha(screen.colors.border, 0.4)
                }
                Loader {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    sourceComponent: instructionsBody
                }
            }
        }
    }

    Component {
        id: ingredientsBody

        ScrollView {
            id: scroll

            objectName: "ingredientsScroll"
            contentWidth: availableWidth
            contentHeight: ingredients.implicitHeight + 132

            IngredientsTab {
                id: ingredients

                x: Math.max(16, (scroll.availableWidth - 820) / 2)
                width: Math.min(820, scroll.availableWidth - 32)
                y: 16
                editor: screen.editor
            }

            TabWheelSwitch {
                view: scroll.contentItem
                currentIndex: tabs.currentIndex
                count: tabs.count
                onAdvance: index => tabs.currentIndex = index
            }
            Connections {
                target: screen.editor

                function onIngredientAdded() {
                    scrollTimer.restart();
                }
            }
            Timer {
                id: scrollTimer

                interval: 100
                onTriggered: {
                    const flick = scroll.contentItem;
                    const row = ingredients.addRow;
                    if (!flick || !row || !row.visible)
                        return;
                    // The add boxes come to the bottom edge of the view.
                    const bottom = ingredients.y + row.y + row.height;
                    const most = Math.max(0, flick.contentHeight - flick.height);
                    addRowScroll.target = flick;
                    addRowScroll.to = Math.max(0, Math.min(most, bottom - flick.height));
                    addRowScroll.restart();
                }
            }
            NumberAnimation {
                id: addRowScroll

                property: "contentY"
                duration: 300
                easing.type: Easing.OutCubic
            }
        }
    }

    Component {
        id: instructionsBody

        ScrollView {
            id: stepsScroll

            contentWidth: availableWidth
            contentHeight: instructions.implicitHeight + 132

            InstructionsEditor {
                id: instructions

                x: Math.max(16, (stepsScroll.availableWidth - 820) / 2)
                y: 16
                width: Math.min(820, stepsScroll.availableWidth - 32)
                steps: screen.editor.steps
                onPhotoRequested: (row, hasPhoto) => {
                    photoSheet.row = row;
                    photoSheet.hasPhoto = hasPhoto;
                    photoSheet.open();
                }
            }
            TabWheelSwitch {
                view: stepsScroll.contentItem
                currentIndex: tabs.currentIndex
                count: tabs.count
                onAdvance: index => tabs.currentIndex = index
            }
        }
    }

    // The photo box's options.
    Dialog {
        id: mainPhotoSheet

        objectName: "mainPhotoSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true

        ItemDelegate {
            objectName: "chooseMainPhoto"
            text: L10n.chooseFromGallery
            onClicked: {
                mainPhotoSheet.close();
                view.pickMainPhoto();
            }
        }
    }

    Dialog {
        id: photoSheet

        property int row: -1
        property bool hasPhoto: false

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true

        ColumnLayout {
            ItemDelegate {
                visible: photoSheet.hasPhoto
                Layout.fillWidth: true
                text: L10n.removeImage
                onClicked: {
                    photoSheet.close();
                    screen.editor.steps.setRowImage(photoSheet.row, "");
                }
            }
            ItemDelegate {
                Layout.fillWidth: true
                text: L10n.chooseFromGallery
                onClicked: {
                    photoSheet.close();
                    view.pickStepPhoto(photoSheet.row);
                }
            }
        }
    }

    // The picked photo's preview and crop; it answers the file to keep, or "" for none.
    Loader {
        id: cropLoader

        active: view.cropper !== null
        sourceComponent: Component {
            ImageCropDialog {
                cropper: view.cropper
                onAnswered: path => view.usePhoto(path)
            }
        }
    }

    Loader {
        active: screen.editor !== null
        sourceComponent: Component {
            RecipeLinkPage {
                objectName: "linkPage"
                picker: screen.editor.linkPicker
            }
        }
    }

    Dialog {
        id: discardDialog

        objectName: "discardDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.unsavedChangesTitle
        closePolicy: Popup.CloseOnEscape

        Label {
            text: L10n.unsavedChangesBody
            wrapMode: Text.Wrap
        }

        footer: DialogButtonBox {
            Button {
                objectName: "keepEditingButton"
                flat: true
                text: L10n.unsavedKeepEditing
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
            Button {
                objectName: "discardButton"
                text: L10n.unsavedDiscard
                Material.background: screen.colors.error
                Material.foreground: screen.colors.onError
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
        }
        onAccepted: view.answerDiscard(true)
        onRejected: view.answerDiscard(false)
    }
}
