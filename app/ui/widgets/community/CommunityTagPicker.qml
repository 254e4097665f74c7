pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The tags of a publication: the counter (from one tag on, in the error colour at 5), the 20 preset
// chips, a removable chip per custom tag, and a field with an add button for a new one. The picker
// works on its own copy of the host's tags, taken again whenever the host raises the revision; every
// change is handed back whole, a refused sixth tag too.
ColumnLayout {
    id: picker

    // The chosen tags as the host holds them.
    property var tags: []
    // Raised by the host when it hands over a list of its own; handing back the picker's list keeps it.
    property int revision: 0
    readonly property var chosen: pickerModel.chosen

    signal tagsEdited(var tags)

    spacing: 10

    CommunityTagPickerModel {
        id: pickerModel

        tags: picker.tags
        revision: picker.revision
        onTagsEdited: tags => picker.tagsEdited(tags)
    }

    Label {
        objectName: "tagCounter"
        visible: pickerModel.chosenCount > 0
        text: L10n.communityTagsSelected(pickerModel.chosenCount)
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: pickerModel.atLimit ? App.appearance.error : App.appearance.scheme.outline
    }

    Flow {
        objectName: "tagChips"
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: pickerModel.presets

            Rectangle {
                id: presetChip

                required property var modelData

                objectName: "presetChip_" + modelData.tag
                readonly property bool chosen: pickerModel.chosen.indexOf(modelData.tag) >= 0

                height: 32
                width: presetRow.implicitWidth + 22
                radius: height / 2
                color: presetChip.chosen ? App.appearance.primary : App.appearance.scheme.surfaceContainer
                border.width: presetChip.chosen ? 2 : 1
                border.color: presetChip.chosen ? App.appearance.primary : Qt.rgba(App.appearance.scheme.outlineVariant.r, App.appearance.scheme.outlineVariant.g, App.appearance.scheme.outlineVariant.b, 0.5)

                Row {
                    id: presetRow

                    anchors.centerIn: parent
                    spacing: 5

                    Label {
                        text: presetChip.modelData.emoji
                        textFormat: Text.PlainText
                        font.pixelSize: presetChip.chosen ? 14 : 13
                    }
                    Label {
                        text: presetChip.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: presetChip.chosen ? 14 : 13
                        font.weight: presetChip.chosen ? Font.DemiBold : Font.Normal
                        color: presetChip.chosen ? App.appearance.onPrimary : App.appearance.text
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: pickerModel.toggle(presetChip.modelData.tag)
                }
            }
        }

        Repeater {
            model: pickerModel.customTags

            Rectangle {
                id: customChip

                required property string modelData

                objectName: "customChip_" + modelData
                height: 32
                width: customRow.implicitWidth + 22
                radius: height / 2
                color: App.appearance.primary
                border.width: 2
                border.color: App.appearance.primary

                Row {
                    id: customRow

                    anchors.centerIn: parent
                    spacing: 4

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: customChip.modelData
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: App.appearance.onPrimary
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "close"
                        size: 14
                        color: App.appearance.onPrimary
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: pickerModel.toggle(customChip.modelData)
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        TextField {
            id: field

            objectName: "customTagField"
            Layout.fillWidth: true
            placeholderText: L10n.communityTagHint
            onAccepted: picker.addTyped()
        }
        Rectangle {
            objectName: "addTagButton"
            implicitWidth: 36
            implicitHeight: 36
            radius: 18
            color: App.appearance.primary

            AppIcon {
                anchors.centerIn: parent
                name: "add"
                size: 20
                color: App.appearance.onPrimary
            }
            MouseArea {
                anchors.fill: parent
                onClicked: picker.addTyped()
            }
        }
    }

    function addTyped() {
        if (pickerModel.addCustom(field.text))
            field.clear();
    }
}
