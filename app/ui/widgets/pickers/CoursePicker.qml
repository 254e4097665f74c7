import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The course field: the recipe's course with its emoji, or "Select Course"; a tap opens the course
// sheet. The field never writes the recipe: changed(id) hands the new course on, "" for none.
Item {
    id: picker

    property AppDatabase database
    // The stored course id; empty for none.
    property string courseId
    // The cookbook whose own courses the sheet offers and creates.
    property string cookbookId

    readonly property Appearance colors: App.appearance
    readonly property TaxonomyField field: field
    // The sheet while it is open.
    property QtObject openSheet: null

    signal changed(string courseId)

    function openSheetNow() {
        const shown = picker.Responsive.showAdaptiveSheet(sheetComponent);
        if (shown === null)
            return;
        picker.openSheet = shown;
        shown.finished.connect(result => { // qmllint disable type
            picker.openSheet = null;
            if (result === undefined || result === null)
                return;
            picker.changed(String(result));
        });
    }

    objectName: "coursePicker"
    implicitHeight: 56
    Layout.fillWidth: true

    TaxonomyField {
        id: field

        database: picker.database
        kind: TaxonomyKind.Course
        value: picker.courseId
    }

    TaxonomyFieldFrame {
        anchors.fill: parent
        label: L10n.recipeFieldCourse
        leadingEmoji: field.items.length > 0 ? field.items[0].emoji : ""
        leadingIcon: "restaurant"
        onTapped: picker.openSheetNow()

        Label {
            objectName: "courseName"
            Layout.fillWidth: true
            text: field.items.length > 0 ? field.items[0].name : L10n.selectCourse
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: field.items.length > 0 ? picker.colors.text : picker.colors.textMuted
        }
    }

    Component {
        id: sheetComponent

        CoursePickerSheet {
            database: picker.database // qmllint disable unqualified
            cookbookId: picker.cookbookId // qmllint disable unqualified
            currentId: picker.courseId // qmllint disable unqualified
        }
    }
}
