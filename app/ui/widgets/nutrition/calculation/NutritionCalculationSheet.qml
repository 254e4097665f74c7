import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The nutrition calculation sheet: a fixed header (title and close), the tabs "Auto-Calculate" (the
// review of the estimate) and "Enter Manually" (the known values of one serving), and the bottom bar
// with "Recalculate" and "Save Nutrition". The visible tab, however it was reached, decides what Save
// saves. It calculates once it is on screen and closes itself when its sheet has answered. (Its dialog
// and picker components are made by the adaptive sheets, outside this file, so they are not bound.)
Item {
    id: body

    required property NutritionSheetSession session

    readonly property NutritionSheetModel sheet: body.session ? body.session.sheet : null
    readonly property Appearance colors: App.appearance

    implicitWidth: 560
    implicitHeight: body.Sheet.isBottomSheet ? body.Sheet.availableHeight * 0.9 : Math.min(760, body.Responsive.height * 0.88)
    Material.accent: body.colors.primary

    Component.onCompleted: {
        if (body.sheet)
            body.sheet.start();
    }

    QtObject {
        id: _private

        property IngredientEditDialogModel dialog: null
        property LinkedRecipePickerModel picker: null
    }

    // The views a row's correction opens over the sheet; one closed any way but by its answer answers
    // nothing.
    Connections {
        target: body.session

        function onDialogChanged() {
            const dialog = body.session.dialog;
            if (dialog === null)
                return;
            _private.dialog = dialog;
            const shown = body.Responsive.showAdaptiveSheet(dialogBody);
            if (shown === null) {
                dialog.cancel();
                return;
            }
            shown.finished.connect(() => { // qmllint disable type
                if (dialog)
                    dialog.cancel();
            });
        }
        function onPickerChanged() {
            const picker = body.session.picker;
            if (picker === null)
                return;
            _private.picker = picker;
            const shown = body.Responsive.showAdaptiveSheet(pickerBody, {
                "constraints": {
                    "maxHeight": body.Responsive.height * 0.95
                }
            });
            if (shown === null) {
                picker.cancel();
                return;
            }
            shown.finished.connect(() => { // qmllint disable type
                if (picker)
                    picker.cancel();
            });
        }
    }

    Component {
        id: dialogBody

        IngredientEditDialog {
            model: _private.dialog // qmllint disable unqualified
        }
    }

    Component {
        id: pickerBody

        LinkedRecipePickerSheet {
            model: _private.picker // qmllint disable unqualified
        }
    }

    Connections {
        target: body.sheet

        function onFinished() {
            body.Sheet.close();
        }
        function onNotice(message: string) {
            App.snackbar.info(message);
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            visible: body.Sheet.isBottomSheet
            topGap: 8
            bottomGap: 4
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            Layout.topMargin: 8
            spacing: 12

            AppIcon {
                name: "calculate"
                size: 24
                color: body.colors.primary
            }
            Label {
                objectName: "sheetTitle"
                Layout.fillWidth: true
                text: L10n.nutritionCalculate
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: body.colors.text
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            ToolButton {
                objectName: "sheetClose"
                ToolTip.visible: hovered
                ToolTip.text: L10n.closeTooltip
                Accessible.name: L10n.closeTooltip
                contentItem: AppIcon {
                    name: "close"
                    size: 22
                    color: body.colors.textSecondary
                }
                onClicked: body.sheet.close()
            }
        }
        TabBar {
            id: tabs

            objectName: "sheetTabs"
            Layout.fillWidth: true
            currentIndex: body.sheet ? body.sheet.currentTab : 0
            onCurrentIndexChanged: {
                if (body.sheet)
                    body.sheet.currentTab = tabs.currentIndex;
            }

            Repeater {
                model: [{
                        "icon": "auto_awesome",
                        "text": L10n.nutritionAutoCalculate
                    }, {
                        "icon": "edit",
                        "text": L10n.nutritionManualEntry
                    }]

                TabButton {
                    id: tab

                    required property var modelData
                    required property int index
                    readonly property Appearance colors: App.appearance

                    objectName: "sheetTab_" + tab.index
                    text: tab.modelData.text
                    contentItem: Row {
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: tab.modelData.icon
                            size: 18
                            color: tab.checked ? tab.colors.primary : tab.colors.textSecondary
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: tab.modelData.text
                            textFormat: Text.PlainText
                            font.weight: Font.DemiBold
                            font.pixelSize: 13
                            color: tab.checked ? tab.colors.primary : tab.colors.textSecondary
                        }
                    }
                }
            }
        }
        SwipeView {
            id: pages

            objectName: "sheetPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            currentIndex: body.sheet ? body.sheet.currentTab : 0
            onCurrentIndexChanged: {
                if (body.sheet)
                    body.sheet.currentTab = pages.currentIndex;
            }

            NutritionResultReview {
                model: body.session.review
                onRowTapped: row => body.sheet.openRow(row)
                onRetryRequested: body.sheet.recalculate()
            }
            NutritionManualEntry {
                sheet: body.sheet
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: body.colors.hairline
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 12

            Button {
                objectName: "sheetRecalculate"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                visible: body.sheet && !body.sheet.manualMode
                enabled: body.sheet && !body.sheet.loading
                text: L10n.nutritionRecalculate
                onClicked: body.sheet.recalculate()
            }
            Button {
                objectName: "sheetSave"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                highlighted: true
                text: L10n.nutritionSave
                onClicked: body.sheet.save()
            }
        }
    }

    // "Discard changes?" before a linked recipe opens over corrections the sheet would drop.
    Dialog {
        objectName: "discardDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, body.Responsive.width - 48)
        modal: true
        visible: body.session !== null && body.session.askingDiscard
        title: L10n.unsavedChangesTitle
        closePolicy: Popup.CloseOnEscape

        onRejected: {
            if (body.session)
                body.session.answerDiscard(false);
        }

        Label {
            width: parent.width
            text: L10n.unsavedChangesBody
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: body.colors.textSecondary
        }

        footer: DialogButtonBox {
            Button {
                objectName: "discardKeepEditing"
                flat: true
                text: L10n.unsavedKeepEditing
                onClicked: body.session.answerDiscard(false)
            }
            Button {
                objectName: "discardConfirm"
                flat: true
                text: L10n.unsavedDiscard
                Material.foreground: body.colors.error
                onClicked: body.session.answerDiscard(true)
            }
        }
    }
}
