import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The course sheet: the built-in courses and the selected cookbook's own, a search that can become a
// new course, and None. It closes with the chosen or created id, or "" for None; dismissed, with none.
Item {
    id: sheetBody

    property AppDatabase database
    property string cookbookId
    property string currentId

    readonly property Appearance colors: App.appearance
    readonly property alias model: sheetModel

    objectName: "coursePickerSheet"
    implicitWidth: 480
    implicitHeight: Math.min(column.implicitHeight + 24, Math.max(320, sheetBody.Sheet.availableHeight))
    width: parent ? parent.width : 480

    TaxonomySheetModel {
        id: sheetModel

        database: sheetBody.database
        cookbookId: sheetBody.cookbookId
        kind: TaxonomyKind.Course
        onCreated: id => sheetBody.Sheet.close(id)
        onNameExists: name => App.snackbar.info(L10n.taxonomyCourseExists(name))
        onCreateFailed: error => App.snackbar.info(L10n.taxonomyCreateError(error))
        Component.onCompleted: sheetModel.load()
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

            Label {
                Layout.fillWidth: true
                text: L10n.selectCourse
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 18
                font.weight: Font.Bold
                color: sheetBody.colors.text
            }
            Button {
                objectName: "noneButton"
                flat: true
                text: L10n.taxonomyNone
                onClicked: sheetBody.Sheet.close("")
            }
        }
        TaxonomySearchField {
            query: sheetModel.searchText
            onQueryEdited: query => sheetModel.searchText = query
        }
        TaxonomyCreateRow {
            model: sheetModel
            subtitle: L10n.addAsNewCourse
        }
        TaxonomyList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            model: sheetModel
            chosenIds: [sheetBody.currentId]
            onPicked: id => sheetBody.Sheet.close(id)
        }
    }
}
