// No `pragma ComponentBehavior: Bound` here: the import sheet's body is made by the sheet host in a
// context of its own and reads this page's objects through this file's context.

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The full-page way of adding items to one list: one item after another with Enter, suggestions as
// they are typed, what was just added (tap to rename, X to take it off the list again), and pasted
// lists reviewed line by line and merged into the list. Every change is written at once, so closing
// writes nothing.
FocusScope {
    id: page

    required property ShoppingServices services
    required property string listId
    // Opens with the paste dialog instead of the focused input.
    property bool startWithImport: false

    readonly property Appearance colors: App.appearance
    readonly property ShoppingAddModel model: addModel
    readonly property alias input: input
    readonly property alias pasteDialog: pasteDialog
    readonly property alias reviewDialog: reviewDialog
    readonly property alias editDialog: editDialog

    signal closed

    Material.accent: page.colors.primary

    ShoppingAddModel {
        id: addModel

        services: page.services
        listId: page.listId
        suggestionLimit: 20
        recentLimit: 10
        onAdded: {
            input.clear();
            page.keepInputFocused();
        }
        onBulkAdded: page.keepInputFocused()
    }

    // The input takes the focus back after every action; on a desktop without an on-screen keyboard
    // that is all there is to do.
    function keepInputFocused() {
        input.forceActiveFocus();
        Qt.inputMethod.show(); // qmllint disable type
    }

    function close() {
        pasteDialog.close();
        reviewDialog.close();
        editDialog.close();
        if (_private.sheet)
            _private.sheet.close(); // qmllint disable type
        page.closed();
    }

    function openPasteDialog() {
        pasteField.text = "";
        pasteDialog.open();
    }

    function openReview(text: string) {
        if (!addModel.checkPastedText(text))
            return;
        reviewDialog.lines = addModel.pastedLines(text);
        reviewDialog.chosen = reviewDialog.lines.map(() => true);
        reviewDialog.open();
    }

    function editRecent(itemId: string, name: string) {
        editDialog.itemId = itemId;
        editField.text = name;
        editDialog.open();
    }

    QtObject {
        id: _private

        property QtObject sheet: null
    }

    Component.onCompleted: Qt.callLater(() => { // qmllint disable type
        if (!page)
            return;
        if (page.startWithImport)
            page.openPasteDialog();
        else
            page.keepInputFocused();
    })
    Component.onDestruction: {
        if (_private.sheet)
            _private.sheet.close(); // qmllint disable type
    }

    Keys.onEscapePressed: page.close()

    Rectangle {
        anchors.fill: parent
        color: page.colors.background
    }

    // Nothing under the page reacts while it shows.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "addPageBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.leftMargin: 8
            Layout.rightMargin: 12
            spacing: 8

            ToolbarIconButton {
                objectName: "closeAddPage"
                icon: "close"
                tooltip: L10n.closeTooltip
                boxSize: 40
                iconSize: 22
                onClicked: page.close()
            }
            Text {
                Layout.fillWidth: true
                text: L10n.shoppingAddItems
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: page.colors.text
                font.bold: true
                font.pointSize: TextSizes.points(18 * page.colors.textScale)
            }
            Rectangle {
                objectName: "addedPill"
                visible: addModel.recentCount > 0
                Layout.preferredWidth: pillText.implicitWidth + 16
                Layout.preferredHeight: 24
                radius: 12
                color: page.colors.selectedFill

                Text {
                    id: pillText

                    anchors.centerIn: parent
                    text: addModel.addedPill
                    textFormat: Text.PlainText
                    color: page.colors.primary
                    font.bold: true
                    font.pointSize: TextSizes.points(11.5 * page.colors.textScale)
                }
            }
            Button {
                id: importButton

                objectName: "importButton"
                flat: true
                text: L10n.importTitle
                icon.name: ""
                onClicked: page.showImportOptions()

                contentItem: RowLayout {
                    spacing: 6

                    AppIcon {
                        name: "download"
                        size: 18
                        color: page.colors.primary
                    }
                    Text {
                        text: importButton.text
                        textFormat: Text.PlainText
                        color: page.colors.primary
                        font.bold: true
                    }
                }
            }
        }

        // The input band and the content, centred and at most 720 wide.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumWidth: 720
            Layout.alignment: Qt.AlignHCenter
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 4
                spacing: 8

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    radius: 12
                    color: Qt.rgba(page.colors.text.r, page.colors.text.g, page.colors.text.b, 0.045)
                    border.width: input.activeFocus ? 1.5 : 1
                    border.color: input.activeFocus ? page.colors.primary : page.colors.hairline

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 4
                        spacing: 8

                        AppIcon {
                            name: "add_shopping_cart"
                            size: 20
                            color: page.colors.textMuted
                        }
                        TextField {
                            id: input

                            objectName: "addInput"
                            Layout.fillWidth: true
                            background: null
                            leftPadding: 0
                            topPadding: 0
                            bottomPadding: 0
                            verticalAlignment: TextInput.AlignVCenter
                            placeholderText: L10n.shoppingAddItemHintLong
                            EnterKey.type: Qt.EnterKeySend
                            selectByMouse: true
                            color: page.colors.text
                            placeholderTextColor: page.colors.textMuted
                            font.pointSize: TextSizes.points(14 * page.colors.textScale)
                            onTextChanged: addModel.query = input.text
                            onAccepted: addModel.add(input.text)
                        }
                        ToolbarIconButton {
                            objectName: "clearInput"
                            visible: input.text.length > 0
                            icon: "close"
                            tooltip: L10n.actionClear
                            boxSize: 32
                            iconSize: 18
                            onClicked: {
                                input.clear();
                                page.keepInputFocused();
                            }
                        }
                    }
                }
                AbstractButton {
                    id: sendButton

                    objectName: "sendButton"
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    enabled: input.text.trim().length > 0
                    Accessible.role: Accessible.Button
                    Accessible.name: L10n.shoppingAddItem
                    AppToolTip {
                        objectName: "toolTip"
                        text: L10n.shoppingAddItem
                        delay: 500
                        visible: sendButton.hovered
                    }
                    hoverEnabled: true
                    onClicked: addModel.add(input.text)

                    background: Rectangle {
                        radius: 12
                        color: page.colors.primary
                        opacity: sendButton.enabled ? 1 : 0.4
                    }
                    contentItem: AppIcon {
                        name: "arrow_upward"
                        size: 22
                        color: page.colors.onPrimary
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 16
                Layout.topMargin: 6
                Layout.bottomMargin: 10
                text: L10n.shoppingAddHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: page.colors.textMuted
                font.pointSize: TextSizes.points(11.5 * page.colors.textScale)
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: page.colors.hairline
            }

            ListView {
                id: suggestionList

                objectName: "addSuggestions"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: input.text.trim().length > 0 && addModel.suggestions.length > 0
                clip: true
                model: addModel.suggestions
                boundsBehavior: Flickable.StopAtBounds

                delegate: SuggestionTile {
                    required property var modelData
                    required property int index

                    objectName: "suggestion" + index
                    width: ListView.view.width
                    suggestion: modelData
                    onClicked: addModel.addSuggestion(modelData.name) // qmllint disable unqualified
                    onAddRequested: addModel.addSuggestion(modelData.name) // qmllint disable unqualified
                }
            }

            ListView {
                id: recentList

                objectName: "recentList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !suggestionList.visible && addModel.recentCount > 0
                clip: true
                model: addModel.recent
                boundsBehavior: Flickable.StopAtBounds

                header: RowLayout {
                    width: ListView.view.width
                    height: 40
                    spacing: 8

                    AppIcon {
                        Layout.leftMargin: 16
                        name: "check_circle"
                        size: 18
                        color: page.colors.primary // qmllint disable unqualified
                    }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.shoppingJustAdded
                        textFormat: Text.PlainText
                        color: page.colors.textSecondary // qmllint disable unqualified
                        font.bold: true
                    }
                }
                delegate: Clickable {
                    id: entry

                    required property var modelData
                    required property int index

                    objectName: "recent" + entry.index
                    width: ListView.view.width
                    height: 48
                    semanticLabel: entry.modelData.name
                    onClicked: page.editRecent(entry.modelData.id, entry.modelData.name) // qmllint disable unqualified

                    Rectangle {
                        anchors.fill: parent
                        visible: entry.highlighted
                        color: page.colors.hoverFill // qmllint disable unqualified
                    }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 8
                        spacing: 12

                        Text {
                            text: entry.modelData.emoji
                            textFormat: Text.PlainText
                            font.pointSize: TextSizes.points(16)
                        }
                        Text {
                            objectName: "recentName"
                            Layout.fillWidth: true
                            text: entry.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: page.colors.text // qmllint disable unqualified
                        }
                        ToolbarIconButton {
                            objectName: "removeRecent"
                            icon: "close"
                            tooltip: L10n.shoppingRemoveFromList
                            boxSize: 32
                            iconSize: 18
                            onClicked: {
                                addModel.remove(entry.modelData.id); // qmllint disable unqualified
                                page.keepInputFocused();
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "addEmptyHint"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !suggestionList.visible && !recentList.visible
                spacing: 8

                Item {
                    Layout.fillHeight: true
                }
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "search"
                    size: 40
                    color: page.colors.textMuted
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: L10n.shoppingStartTyping
                    textFormat: Text.PlainText
                    color: page.colors.textSecondary
                }
                Text {
                    objectName: "availableHint"
                    Layout.alignment: Qt.AlignHCenter
                    visible: addModel.ready
                    text: addModel.availableText
                    textFormat: Text.PlainText
                    color: page.colors.textMuted
                    font.pointSize: TextSizes.points(11.5 * page.colors.textScale)
                }
                Item {
                    Layout.fillHeight: true
                    Layout.preferredHeight: 2
                }
            }
        }
    }

    function showImportOptions() {
        const sheet = page.Responsive.showAdaptiveSheet(importOptionsBody, {
            desktopMaxWidth: 420,
            desktopMaxHeight: 260
        });
        if (sheet === null)
            return;
        _private.sheet = sheet;
        sheet.finished.connect(result => { // qmllint disable type
            if (!_private)
                return;
            if (_private.sheet === sheet)
                _private.sheet = null;
            if (result === "text")
                page.openPasteDialog();
        });
    }

    Component {
        id: importOptionsBody

        Column {
            id: optionsBody

            width: parent ? parent.width : 360
            bottomPadding: 12

            SheetHandle {
                width: parent.width
                topGap: 8
                bottomGap: 8
            }
            Text {
                leftPadding: 20
                bottomPadding: 8
                text: L10n.shoppingImportItems
                textFormat: Text.PlainText
                color: page.colors.text // qmllint disable unqualified
                font.bold: true
                font.pointSize: TextSizes.points(16 * page.colors.textScale) // qmllint disable unqualified
            }
            ItemDelegate {
                id: fromText

                objectName: "importFromTextChoice"
                width: optionsBody.width
                onClicked: optionsBody.Sheet.close("text")

                contentItem: RowLayout {
                    spacing: 14

                    Rectangle {
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        radius: 10
                        color: page.colors.selectedFill // qmllint disable unqualified

                        AppIcon {
                            anchors.centerIn: parent
                            name: "text_snippet"
                            size: 22
                            color: page.colors.primary // qmllint disable unqualified
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Text {
                            text: L10n.shoppingFromText
                            textFormat: Text.PlainText
                            color: page.colors.text // qmllint disable unqualified
                            font.bold: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: L10n.importFromTextShoppingSubtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: page.colors.textSecondary // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: pasteDialog

        objectName: "pasteDialog"
        parent: Overlay.overlay
        Material.accent: page.colors.primary
        Material.background: page.colors.surface
        Material.foreground: page.colors.text
        anchors.centerIn: parent
        modal: true
        title: L10n.importFromText
        width: Math.min(480, (parent ? parent.width : 480) - 32)
        onOpened: pasteField.forceActiveFocus()
        onClosed: {
            if (!reviewDialog.visible)
                page.keepInputFocused();
        }

        ColumnLayout {
            width: parent.width
            spacing: 8

            Text {
                text: L10n.shoppingOneItemPerLine
                textFormat: Text.PlainText
                color: page.colors.textSecondary
            }
            ScrollView {
                Layout.fillWidth: true
                // Three to six lines of text.
                Layout.preferredHeight: Math.max(3, Math.min(6, pasteField.lineCount)) * (pasteField.font.pixelSize > 0 ? pasteField.font.pixelSize * 1.45 : 20) + 20

                TextArea {
                    id: pasteField

                    objectName: "pasteField"
                    placeholderText: L10n.shoppingImportTextHint
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                }
            }
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelPaste"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: pasteDialog.close()
            }
            Button {
                objectName: "pasteAdd"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.shoppingAddItems
                onClicked: {
                    const text = pasteField.text;
                    pasteDialog.close();
                    page.openReview(text);
                }
            }
        }
    }

    Dialog {
        id: reviewDialog

        // The lines, and whether each is chosen.
        property var lines: []
        property var chosen: []
        readonly property int chosenCount: reviewDialog.chosen.filter(each => each).length
        readonly property bool allChosen: reviewDialog.chosenCount === reviewDialog.lines.length

        objectName: "reviewDialog"
        parent: Overlay.overlay
        Material.accent: page.colors.primary
        Material.background: page.colors.surface
        Material.foreground: page.colors.text
        anchors.centerIn: parent
        modal: true
        width: Math.min(480, (parent ? parent.width : 480) - 32)
        onClosed: page.keepInputFocused()

        header: RowLayout {
            spacing: 8

            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.topMargin: 16
                text: L10n.importReviewItems
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: page.colors.text
                font.bold: true
                font.pointSize: TextSizes.points(17 * page.colors.textScale)
            }
            Button {
                objectName: "toggleAll"
                Layout.rightMargin: 12
                Layout.topMargin: 12
                flat: true
                text: reviewDialog.allChosen ? L10n.deselectAll : L10n.selectAll
                onClicked: {
                    const choose = !reviewDialog.allChosen;
                    reviewDialog.chosen = reviewDialog.lines.map(() => choose);
                }
            }
        }

        Item {
            width: parent.width
            implicitHeight: 350

            ListView {
                objectName: "reviewLines"
                anchors.fill: parent
                clip: true
                model: reviewDialog.lines
                boundsBehavior: Flickable.StopAtBounds

                delegate: CheckDelegate {
                    id: line

                    required property string modelData
                    required property int index

                    objectName: "reviewLine" + line.index
                    width: ListView.view.width
                    height: 40
                    text: line.modelData
                    checked: reviewDialog.chosen[line.index] === true // qmllint disable unqualified
                    LayoutMirroring.enabled: true
                    onToggled: {
                        const next = reviewDialog.chosen.slice();
                        next[line.index] = line.checked;
                        reviewDialog.chosen = next;
                    }

                    contentItem: Text {
                        leftPadding: line.indicator.width + 12
                        text: line.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        color: page.colors.text // qmllint disable unqualified
                        LayoutMirroring.enabled: false
                    }
                }
            }
            Text {
                anchors.centerIn: parent
                visible: reviewDialog.lines.length === 0
                text: L10n.importNoItemsDetected
                textFormat: Text.PlainText
                color: page.colors.textMuted
            }
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelReview"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: reviewDialog.close()
            }
            Button {
                objectName: "reviewAdd"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.shoppingAddCountItems(reviewDialog.chosenCount)
                onClicked: {
                    const chosenLines = reviewDialog.lines.filter((each, index) => reviewDialog.chosen[index]);
                    reviewDialog.close();
                    addModel.bulkAdd(chosenLines);
                }
            }
        }
    }

    Dialog {
        id: editDialog

        property string itemId

        objectName: "editRecentDialog"
        parent: Overlay.overlay
        Material.accent: page.colors.primary
        Material.background: page.colors.surface
        Material.foreground: page.colors.text
        anchors.centerIn: parent
        modal: true
        title: L10n.shoppingEditItem
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        onOpened: editField.forceActiveFocus()
        onClosed: page.keepInputFocused()

        TextField {
            id: editField

            objectName: "editRecentField"
            width: parent.width
            selectByMouse: true
            onAccepted: saveEdit.clicked()
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: editDialog.close()
            }
            Button {
                id: saveEdit

                objectName: "saveRecentEdit"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.actionSave
                onClicked: {
                    addModel.rename(editDialog.itemId, editField.text);
                    editDialog.close();
                }
            }
        }
    }
}
