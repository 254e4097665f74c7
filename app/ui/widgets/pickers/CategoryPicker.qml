import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The category field: a chip per stored category, or "Select categories"; a tap opens the category
// sheet. changed(ids) hands the new comma-joined text on, "" for none; the field never writes it.
Item {
    id: picker

    property AppDatabase database
    // The stored categories joined by ","; empty for none.
    property string categoryIds
    property string cookbookId

    readonly property Appearance colors: App.appearance
    readonly property TaxonomyField field: field
    property QtObject openSheet: null

    signal changed(string categoryIds)

    function openSheetNow() {
        const shown = picker.Responsive.showAdaptiveSheet(sheetComponent);
        if (shown === null)
            return;
        picker.openSheet = shown;
        shown.finished.connect(result => { // qmllint disable type
            picker.openSheet = null;
            if (result === undefined || result === null)
                return;
            const ids = [];
            for (let i = 0; i < result.length; ++i)
                ids.push(String(result[i]));
            picker.changed(ids.join(","));
        });
    }

    objectName: "categoryPicker"
    implicitHeight: Math.max(56, frame.implicitHeight)
    Layout.fillWidth: true

    TaxonomyField {
        id: field

        database: picker.database
        kind: TaxonomyKind.Category
        value: picker.categoryIds
    }

    TaxonomyFieldFrame {
        id: frame

        anchors.fill: parent
        label: L10n.category
        leadingEmoji: field.items.length > 0 ? field.items[0].emoji : ""
        leadingIcon: "label"
        onTapped: picker.openSheetNow()

        Label {
            Layout.fillWidth: true
            visible: field.items.length === 0
            text: L10n.selectCategories
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: picker.colors.textMuted
        }
        Flow {
            objectName: "categoryChips"
            Layout.fillWidth: true
            visible: field.items.length > 0
            spacing: 4

            Repeater {
                model: field.items

                delegate: Rectangle {
                    id: chip

                    required property var modelData

                    objectName: "categoryChip"
                    width: chipLabel.implicitWidth + 14
                    height: chipLabel.implicitHeight + 6
                    radius: 8
                    color: Qt.alpha(App.appearance.primary, 0.12)

                    Label {
                        id: chipLabel

                        anchors.centerIn: parent
                        text: chip.modelData.name
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: App.appearance.text
                    }
                }
            }
        }
    }

    Component {
        id: sheetComponent

        CategoryPickerSheet {
            database: picker.database // qmllint disable unqualified
            cookbookId: picker.cookbookId // qmllint disable unqualified
            initialIds: picker.field.ids // qmllint disable unqualified
        }
    }
}
