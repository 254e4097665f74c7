pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The category sheet: any number of categories toggled in the order the user picks them, a search
// that can become a new category (selected at once, the sheet stays), Clear and Done. Done closes with
// the selection as a list; dismissed, the sheet answers none and the changes are dropped.
Item {
    id: sheetBody

    property AppDatabase database
    property string cookbookId
    property list<string> initialIds

    readonly property Appearance colors: App.appearance
    readonly property alias model: sheetModel

    objectName: "categoryPickerSheet"
    implicitWidth: 480
    implicitHeight: Math.min(column.implicitHeight + 24, Math.max(360, sheetBody.Sheet.availableHeight))
    width: parent ? parent.width : 480

    TaxonomySheetModel {
        id: sheetModel

        database: sheetBody.database
        cookbookId: sheetBody.cookbookId
        kind: TaxonomyKind.Category
        onNameExists: name => App.snackbar.info(L10n.taxonomyCategoryExists(name))
        onCreateFailed: error => App.snackbar.info(L10n.taxonomyCreateError(error))
        Component.onCompleted: {
            sheetModel.selectedIds = sheetBody.initialIds;
            sheetModel.load();
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Label {
                Layout.fillWidth: true
                text: L10n.selectCategories
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 18
                font.weight: Font.Bold
                color: sheetBody.colors.text
            }
            Button {
                objectName: "clearButton"
                flat: true
                // Hidden by opacity: a button that turns visible later is not laid out again in Qt 6.4's
                // row layout inside a sheet, and lands on the title.
                opacity: sheetModel.selectedIds.length > 0 ? 1 : 0
                enabled: sheetModel.selectedIds.length > 0
                text: L10n.actionClear
                onClicked: sheetModel.clearSelection()
            }
            Button {
                objectName: "doneButton"
                highlighted: true
                text: sheetModel.selectedIds.length > 0 ? L10n.doneWithCount(sheetModel.selectedIds.length) : L10n.actionDone
                onClicked: sheetBody.Sheet.close(sheetModel.selectedIds)
            }
        }
        Flow {
            objectName: "selectedChips"
            Layout.fillWidth: true
            visible: sheetModel.selectedIds.length > 0
            spacing: 6

            Repeater {
                model: sheetModel.selectedChips

                delegate: Rectangle {
                    id: chip

                    required property var modelData

                    objectName: "selectedChip"
                    width: chipRow.implicitWidth + 16
                    height: 30
                    radius: 15
                    color: Qt.alpha(sheetBody.colors.primary, 0.12)

                    Row {
                        id: chipRow

                        anchors.centerIn: parent
                        spacing: 4

                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: sheetBody.colors.text
                        }
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "cancel"
                            size: 16
                            color: sheetBody.colors.error

                            TapHandler {
                                onTapped: sheetModel.toggle(chip.modelData.id)
                            }
                        }
                    }
                }
            }
        }
        TaxonomySearchField {
            query: sheetModel.searchText
            onQueryEdited: query => sheetModel.searchText = query
        }
        TaxonomyCreateRow {
            model: sheetModel
            subtitle: L10n.addAsNewCategory
        }
        TaxonomyList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            model: sheetModel
            chosenIds: sheetModel.selectedIds
            onPicked: id => sheetModel.toggle(id)
        }
    }
}
