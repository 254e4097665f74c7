pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The add or edit dialog of a tag: its name, its icon and one of the 16 colours. A tag whose colour is
// none of them shows no swatch selected and keeps that colour unless a swatch is tapped. Saving hands
// the texts to the model, which keeps the dialog open for a blank name; the caller closes it once the
// model tells that the write is done.
Dialog {
    id: dialog

    required property ManageTagsModel model
    // Empty while adding.
    property string tagId: ""
    property string selectedColor: ""
    readonly property bool adding: dialog.tagId.length === 0

    readonly property Appearance colors: App.appearance

    function openFor(tagId: string) {
        dialog.tagId = tagId;
        nameField.text = dialog.adding ? "" : dialog.model.nameOf(tagId);
        iconField.text = dialog.adding ? "" : dialog.model.iconOf(tagId);
        dialog.selectedColor = dialog.model.initialColor(tagId);
        dialog.open();
    }

    function save() {
        dialog.model.save(dialog.tagId, nameField.text, iconField.text, dialog.selectedColor);
    }

    objectName: "tagDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: dialog.adding ? L10n.tagsAddNew : L10n.tagsEdit
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 600) - 32)
    onOpened: nameField.forceActiveFocus()

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        implicitHeight: content.implicitHeight

        ColumnLayout {
            id: content

            width: parent.width
            spacing: 12

            TextField {
                id: nameField

                objectName: "tagNameField"
                Layout.fillWidth: true
                placeholderText: L10n.tagsNameLabel
                onAccepted: dialog.save()
            }
            TextField {
                id: iconField

                objectName: "tagIconField"
                Layout.fillWidth: true
                // The label of a tag, drawn as an emoji.
                placeholderText: L10n.tagsIconLabel + "  \u{1F3F7}\uFE0F"
                onAccepted: dialog.save()
            }
            Text {
                Layout.fillWidth: true
                text: L10n.color
                textFormat: Text.PlainText
                color: dialog.colors.textSecondary
                font.weight: Font.Medium
                font.pointSize: TextSizes.points(13 * dialog.colors.textScale)
            }
            Flow {
                objectName: "swatches"
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: dialog.model.swatches

                    Rectangle {
                        id: swatch

                        required property string modelData
                        readonly property bool selected: swatch.modelData === dialog.selectedColor

                        objectName: "swatch_" + swatch.modelData
                        width: 36
                        height: 36
                        radius: 18
                        color: swatch.modelData
                        border.width: swatch.selected ? 3 : 0
                        border.color: "white"

                        BoxShadow {
                            anchors.fill: parent
                            visible: swatch.selected
                            z: -1
                            radius: 18
                            blur: 8
                            color: swatch.modelData
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            visible: swatch.selected
                            name: "check"
                            size: 20
                            color: "white"
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: dialog.selectedColor = swatch.modelData
                        }
                    }
                }
            }
        }
    }
    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "cancelTag"
            Layout.bottomMargin: 8
            flat: true
            text: L10n.actionCancel
            onClicked: dialog.reject()
        }
        Button {
            objectName: "saveTag"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            highlighted: true
            text: L10n.actionSave
            onClicked: dialog.save()
        }
    }
}
