import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The tag section of the details tab: "Tags" with Add Tag, and the chosen tags as coloured chips that
// each take their tag away. The field keeps its choice itself from the ids it first gets, and hands
// the whole list on as changed(ids) after every change.
ColumnLayout {
    id: picker

    property AppDatabase database
    // Read when the field is first shown; later values are ignored.
    property var selectedTagIds: []

    readonly property Appearance colors: App.appearance
    readonly property TagPickerState state: pickerState
    // The sheet while it is open.
    property QtObject openSheet: null

    signal changed(var ids)

    function openSheetNow() {
        const shown = picker.Responsive.showAdaptiveSheet(sheetComponent);
        if (shown === null)
            return;
        picker.openSheet = shown;
        shown.finished.connect(() => { // qmllint disable type
            // A sheet still open when the field goes finishes after it.
            if (!picker)
                return;
            picker.openSheet = null;
        });
    }

    objectName: "tagPicker"
    spacing: 8
    Layout.fillWidth: true

    TagPickerState {
        id: pickerState

        database: picker.database
        initialIds: picker.selectedTagIds
        fallbackColor: picker.colors.primary
        onChanged: ids => picker.changed(ids)
    }

    RowLayout {
        Layout.fillWidth: true

        Label {
            Layout.fillWidth: true
            text: L10n.tagsTitle
            textFormat: Text.PlainText
            font.bold: true
            font.pixelSize: 16
            color: picker.colors.text
        }
        Button {
            objectName: "addTagButton"
            flat: true
            text: L10n.tagsAdd
            icon.source: ""
            leftPadding: 8
            rightPadding: 8
            onClicked: picker.openSheetNow()

            contentItem: RowLayout {
                spacing: 4

                AppIcon {
                    name: "add"
                    size: 18
                    color: picker.colors.primary
                }
                Label {
                    text: L10n.tagsAdd
                    textFormat: Text.PlainText
                    font.weight: Font.DemiBold
                    color: picker.colors.primary
                }
            }
        }
    }

    // While the tag list has not arrived, or failed: a blank of the chips' height.
    Item {
        objectName: "tagChipsBlank"
        Layout.fillWidth: true
        Layout.preferredHeight: 40
        visible: !pickerState.ready
    }

    Rectangle {
        objectName: "noTagsBox"
        Layout.fillWidth: true
        implicitHeight: 48
        visible: pickerState.ready && pickerState.chips.length === 0
        radius: 12
        color: "transparent"
        border.color: Qt.alpha(picker.colors.border, 0.3)

        TapHandler {
            onTapped: picker.openSheetNow()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 8

            AppIcon {
                name: "label"
                size: 20
                color: picker.colors.textMuted
            }
            Label {
                Layout.fillWidth: true
                text: L10n.tagsNoTags
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: picker.colors.textMuted
            }
            AppIcon {
                name: "add_circle"
                size: 22
                color: picker.colors.primary
            }
        }
    }

    TagChipFlow {
        Layout.fillWidth: true
        visible: pickerState.ready && pickerState.chips.length > 0
        chips: pickerState.chips
        onRemoveRequested: id => pickerState.remove(id)
    }

    Component {
        id: sheetComponent

        TagPickerSheet {
            picker: pickerState // qmllint disable unqualified
        }
    }
}
