import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The sheet's body is a component that the draggable sheet makes in its own place, so its reads of
// this file's ids are unqualified.
// qmllint disable unqualified

// "Edit Cookbook" of the own publication: the title, the description (three lines shown) and the
// tags of the tag picker, on a working copy; Save closes the sheet and hands the three to the page,
// which sends only what changed. Opens at 85 % of the offered height, dragged between 40 % and 95 %.
Item {
    id: sheet

    required property CommunityDetailState detail

    readonly property Appearance colors: App.appearance
    // The working copy of the tags, replaced by the picker's every change.
    property var workingTags: sheet.detail ? sheet.detail.tagList : []
    property int tagRevision: 0

    objectName: "communityEditSheet"
    implicitWidth: 480
    implicitHeight: draggable.implicitHeight

    function save(title: string, description: string) {
        const state = sheet.detail;
        const tags = sheet.workingTags;
        sheet.Sheet.close(true);
        state.saveEdit(title, description, tags);
    }

    AdaptiveDraggableSheet {
        id: draggable

        anchors.fill: parent
        initialSize: 0.85
        minSize: 0.4
        maxSize: 0.95
        expand: false
        body: Component {
            Flickable {
                id: body

                objectName: "editSheetBody"
                implicitWidth: 480
                implicitHeight: fields.implicitHeight + 32
                contentWidth: body.width
                contentHeight: fields.implicitHeight + 32
                clip: true

                ColumnLayout {
                    id: fields

                    x: 16
                    y: 16
                    width: body.width - 32
                    spacing: 12

                    SheetHandle {
                        Layout.alignment: Qt.AlignHCenter
                        bottomGap: 4
                    }
                    Label {
                        Layout.fillWidth: true
                        text: L10n.communityEditCookbook
                        textFormat: Text.PlainText
                        font.pixelSize: 18
                        font.weight: Font.Bold
                        color: sheet.colors.text
                    }
                    Label {
                        text: L10n.communityEditTitle
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: sheet.colors.textSecondary
                    }
                    TextField {
                        id: titleField

                        objectName: "editTitleField"
                        Layout.fillWidth: true
                        placeholderText: L10n.communityEditTitle
                        text: sheet.detail ? sheet.detail.title : ""
                        Accessible.name: L10n.communityEditTitle
                    }
                    Label {
                        text: L10n.cookbookDescriptionLabel
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: sheet.colors.textSecondary
                    }
                    // Three lines show; a longer description scrolls inside the field.
                    TextArea {
                        id: descriptionField

                        objectName: "editDescriptionField"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.min(descriptionField.implicitHeight, 3 * descriptionField.font.pixelSize * 1.4 + descriptionField.topPadding + descriptionField.bottomPadding)
                        clip: true
                        wrapMode: TextEdit.Wrap
                        text: sheet.detail ? sheet.detail.description : ""
                        Accessible.name: L10n.cookbookDescriptionLabel
                    }
                    Label {
                        text: L10n.tagsTitle
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: sheet.colors.text
                    }
                    CommunityTagPicker {
                        objectName: "editTagPicker"
                        Layout.fillWidth: true
                        tags: sheet.workingTags
                        revision: sheet.tagRevision
                        onTagsEdited: tags => sheet.workingTags = tags
                    }
                    Button {
                        id: saveButton

                        objectName: "editSaveButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 48
                        text: L10n.communitySaveChanges
                        onClicked: sheet.save(titleField.text, descriptionField.text)
                        background: Rectangle {
                            radius: 6
                            color: sheet.colors.primary
                            opacity: saveButton.down ? 0.85 : 1
                        }
                        contentItem: Label {
                            text: saveButton.text
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: sheet.colors.onPrimary
                        }
                    }
                }
            }
        }
    }
}
