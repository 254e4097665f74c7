pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The tag sheet: every tag with a tick, a search that filters the list and can become a new tag, and
// "Create new tag". Ticks go to the field at once; the sheet answers nothing when it is dismissed.
Item {
    id: sheetBody

    required property TagPickerState picker

    readonly property Appearance colors: App.appearance
    readonly property alias model: sheetState
    readonly property alias createDialog: createDialog

    objectName: "tagPickerSheet"
    implicitWidth: 480
    implicitHeight: Math.max(360, 0.7 * sheetBody.Sheet.availableHeight)
    width: parent ? parent.width : 480

    TagSheetState {
        id: sheetState

        picker: sheetBody.picker
        Component.onCompleted: sheetState.open()
    }

    ColumnLayout {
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
                text: L10n.tagsSelect
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 18
                font.weight: Font.Bold
                color: sheetBody.colors.text
            }
            Button {
                objectName: "createNewTagButton"
                flat: true
                text: L10n.tagsCreateNew
                onClicked: createDialog.openWith("")

                contentItem: RowLayout {
                    spacing: 4

                    AppIcon {
                        name: "add"
                        size: 18
                        color: sheetBody.colors.primary
                    }
                    Label {
                        text: L10n.tagsCreateNew
                        textFormat: Text.PlainText
                        font.weight: Font.DemiBold
                        color: sheetBody.colors.primary
                    }
                }
            }
        }
        TaxonomySearchField {
            objectName: "tagSearch"
            clearable: true
            placeholderText: L10n.tagsSearchOrCreate
            query: sheetState.searchText
            onQueryEdited: query => sheetState.searchText = query
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.alpha(sheetBody.colors.border, 0.3)
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: sheetState.loading
                running: visible
            }
            ColumnLayout {
                objectName: "tagSheetEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width, 360)
                visible: sheetState.empty
                spacing: 8

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "label"
                    size: 56
                    color: sheetBody.colors.textMuted
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: L10n.tagsNoTags
                    textFormat: Text.PlainText
                    font.weight: Font.DemiBold
                    color: sheetBody.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.tagPickerOrganize
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: sheetBody.colors.textMuted
                }
                Button {
                    objectName: "loadDefaultTagsButton"
                    Layout.alignment: Qt.AlignHCenter
                    highlighted: true
                    text: L10n.tagPickerLoadDefaults
                    onClicked: sheetState.loadDefaults()
                }
            }
            ColumnLayout {
                anchors.fill: parent
                visible: !sheetState.loading && !sheetState.failed && !sheetState.empty
                spacing: 2

                ItemDelegate {
                    objectName: "tagCreateTile"
                    Layout.fillWidth: true
                    visible: sheetState.createOffered
                    onClicked: createDialog.openWith(sheetState.createName)
                    background: Rectangle {
                        radius: 12
                        color: Qt.alpha(sheetBody.colors.primary, 0.06)
                    }
                    contentItem: RowLayout {
                        spacing: 12

                        AppIcon {
                            name: "add_circle"
                            size: 22
                            color: sheetBody.colors.primary
                        }
                        Label {
                            objectName: "tagCreateTitle"
                            Layout.fillWidth: true
                            text: L10n.tagsCreate + " \"" + sheetState.createName + "\""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.weight: Font.DemiBold
                            color: sheetBody.colors.primary
                        }
                    }
                }
                ListView {
                    objectName: "tagList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: 2
                    // Rows kept across ticks: a script array would rebuild the list and scroll it
                    // back to its top under the finger at every tick.
                    model: VariantRowsModel {
                        values: sheetState.shownRows
                    }
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    delegate: TagSheetRow {
                        required property var modelData

                        width: ListView.view.width
                        entry: modelData
                        onToggled: sheetState.toggle(modelData.id)
                    }
                }
            }
        }
    }

    TagCreateDialog {
        id: createDialog

        sheet: sheetState
    }
}
