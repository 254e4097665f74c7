import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// "Edit Publication": a page over the whole page area with the close button, the title and Save; below,
// within the content width, the description (five lines show, a longer one scrolls in the field) and
// the tag picker. Closing sends nothing; Save hands the description as typed and the tags to the screen,
// which trims and sends them. The title is not edited here.
Popup {
    id: editPage

    // The publication being edited and its values when the page opened.
    property string publicationId
    property string startDescription
    property var startTags: []
    // The picker's working copy, replaced by its every change.
    property var workingTags: []
    property int tagRevision: 0

    readonly property Appearance colors: App.appearance
    readonly property alias descriptionField: descriptionField

    signal saveRequested(string publicationId, string description, var tags)

    // Where the page area begins in the window: the page stays below the program's own title bar, so
    // the window can still be moved, minimised or closed while it is open.
    property real pageTop: 0

    objectName: "publicationEditPage"
    parent: Overlay.overlay
    x: 0
    y: editPage.pageTop
    width: parent ? parent.width : 0
    height: parent ? Math.max(0, parent.height - editPage.pageTop) : 0
    padding: 0
    // It covers the page area itself, so nothing below takes a press; not modal, so that the title bar
    // above it stays usable.
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape
    Material.accent: editPage.colors.primary

    function openFor(publicationId: string, description: string, tags: var) {
        editPage.publicationId = publicationId;
        editPage.startDescription = description;
        editPage.startTags = tags;
        editPage.workingTags = tags;
        editPage.tagRevision += 1;
        descriptionField.text = description;
        editPage.open();
    }

    function save() {
        const id = editPage.publicationId;
        const description = descriptionField.text;
        const tags = editPage.workingTags;
        editPage.close();
        editPage.saveRequested(id, description, tags);
    }

    background: Rectangle {
        color: editPage.colors.background
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "editPageBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.leftMargin: 4
            Layout.rightMargin: 12
            spacing: 4

            ToolbarIconButton {
                objectName: "editPageClose"
                icon: "close"
                tooltip: L10n.closeTooltip
                boxSize: 40
                iconSize: 22
                onClicked: editPage.close()
            }
            Text {
                objectName: "editPageTitle"
                Layout.fillWidth: true
                text: L10n.communityEditPublication
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: editPage.colors.text
                font.family: editPage.colors.typography.titleLarge.family
                font.pointSize: editPage.colors.typography.titleLarge.pointSize
                font.weight: Font.Bold
            }
            PublicationButton {
                objectName: "editPageSave"
                text: L10n.actionSave
                onClicked: editPage.save()
            }
        }

        Flickable {
            id: scroller

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: scroller.width
            contentHeight: fields.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            readonly property real cap: editPage.Responsive.maxContentWidth !== undefined ? Math.min(editPage.Responsive.maxContentWidth, 720) : scroller.width

            ColumnLayout {
                id: fields

                x: Math.max(16, (scroller.width - scroller.cap) / 2)
                y: 16
                width: Math.min(scroller.width - 32, scroller.cap)
                spacing: 10

                Text {
                    text: L10n.cookbookDescriptionLabel
                    textFormat: Text.PlainText
                    color: editPage.colors.textSecondary
                    font.pointSize: TextSizes.points(13 * editPage.colors.textScale)
                    font.weight: Font.Medium
                }
                // Five lines show; a longer description scrolls inside the field.
                ScrollView {
                    id: descriptionScroll

                    objectName: "editDescriptionScroll"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(descriptionField.implicitHeight, 5 * descriptionField.font.pixelSize * 1.45 + descriptionField.topPadding + descriptionField.bottomPadding)
                    background: Rectangle {
                        radius: 12
                        color: "transparent"
                        border.width: descriptionField.activeFocus ? 2 : 1
                        border.color: descriptionField.activeFocus ? editPage.colors.primary : editPage.colors.border
                    }

                    TextArea {
                        id: descriptionField

                        objectName: "editDescriptionField"
                        wrapMode: TextEdit.Wrap
                        placeholderText: L10n.communityEditDescriptionHint
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 10
                        bottomPadding: 10
                        background: null
                        Accessible.name: L10n.cookbookDescriptionLabel
                    }
                }
                Text {
                    Layout.topMargin: 10
                    text: L10n.tagsTitle
                    textFormat: Text.PlainText
                    color: editPage.colors.textSecondary
                    font.pointSize: TextSizes.points(13 * editPage.colors.textScale)
                    font.weight: Font.Medium
                }
                CommunityTagPicker {
                    objectName: "editTagPicker"
                    Layout.fillWidth: true
                    tags: editPage.startTags
                    revision: editPage.tagRevision
                    onTagsEdited: tags => editPage.workingTags = tags
                }
            }
        }
    }
}
