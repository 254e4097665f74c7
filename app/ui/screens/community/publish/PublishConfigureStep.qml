import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The wizard's configure step: the title, the description (at most 2,000 characters, as its counter
// counts them), the tags, whether photos and the user's notes go along, a summary of what will be
// published and the Publish button. A republish whose publication could not be read says so and keeps
// the title, description and tags out of reach, since they are not sent.
Flickable {
    id: configureStep

    required property CommunityPublishState wizard

    readonly property Appearance colors: App.appearance
    readonly property bool editable: configureStep.wizard.detailsEditable

    objectName: "publishConfigureStep"
    contentWidth: width
    contentHeight: form.implicitHeight + 48
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    component Heading: Label {
        Layout.fillWidth: true
        Layout.topMargin: 8
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: App.appearance.text
    }

    component OptionSwitch: RowLayout {
        id: option

        required property string title
        required property string subtitle
        property bool checked: false

        signal toggled(bool checked)

        Layout.fillWidth: true
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: option.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: App.appearance.text
            }
            Label {
                Layout.fillWidth: true
                text: option.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: App.appearance.textSecondary
            }
        }
        Switch {
            id: optionSwitch

            checked: option.checked
            Accessible.name: option.title
            onToggled: option.toggled(optionSwitch.checked)
        }
    }

    ColumnLayout {
        id: form

        x: 16
        y: 16
        width: configureStep.width - 32
        spacing: 8

        Label {
            objectName: "detailsUnavailable"
            Layout.fillWidth: true
            visible: configureStep.wizard.detailsUnavailable
            text: L10n.communityRepublishDetailsUnavailable
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: configureStep.colors.error
        }

        Heading {
            text: L10n.communityPublishTitleHeading
        }
        TextField {
            id: titleField

            objectName: "publishTitleField"
            Layout.fillWidth: true
            enabled: configureStep.editable
            text: configureStep.wizard.title
            placeholderText: L10n.communityPublishTitleHint
            Accessible.name: L10n.communityPublishTitleHeading
            onTextEdited: configureStep.wizard.title = titleField.text
        }

        Heading {
            text: L10n.communityPublishDescriptionHeading
        }
        ScrollView {
            id: descriptionScroll

            Layout.fillWidth: true
            // Up to three lines show; more scroll inside the field.
            Layout.preferredHeight: Math.min(descriptionField.implicitHeight, descriptionField.topPadding + descriptionField.bottomPadding + 3 * fontMetrics.lineSpacing + 4)
            enabled: configureStep.editable

            TextArea {
                id: descriptionField

                objectName: "publishDescriptionField"
                text: configureStep.wizard.description
                placeholderText: L10n.communityPublishDescriptionHint
                wrapMode: TextEdit.Wrap
                Accessible.name: L10n.communityPublishDescriptionHeading
                onTextChanged: {
                    // The limit is the counter's: UTF-16 units, as the field counts its length.
                    if (descriptionField.length > configureStep.wizard.descriptionLimit)
                        descriptionField.remove(configureStep.wizard.descriptionLimit, descriptionField.length);
                    else if (descriptionField.text !== configureStep.wizard.description)
                        configureStep.wizard.description = descriptionField.text;
                }
            }
        }
        FontMetrics {
            id: fontMetrics

            font: descriptionField.font
        }
        Label {
            objectName: "descriptionCounter"
            Layout.alignment: Qt.AlignRight
            text: descriptionField.length + "/" + configureStep.wizard.descriptionLimit
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: configureStep.colors.textSecondary
        }

        Heading {
            text: L10n.communityPublishTagsHeading
        }
        CommunityTagPicker {
            id: tagPicker

            objectName: "publishTagPicker"
            Layout.fillWidth: true
            opacity: configureStep.editable ? 1 : 0.5
            enabled: configureStep.editable
            tags: configureStep.wizard.tags
            revision: configureStep.wizard.tagsRevision
            onTagsEdited: tags => configureStep.wizard.tags = tags
        }

        OptionSwitch {
            objectName: "includeImagesSwitch"
            Layout.topMargin: 8
            title: L10n.communityPublishIncludeImages
            subtitle: L10n.communityPublishIncludeImagesSubtitle
            checked: configureStep.wizard.includePhotos
            onToggled: checked => configureStep.wizard.includePhotos = checked
        }
        OptionSwitch {
            objectName: "includeNotesSwitch"
            title: L10n.communityPublishIncludeNotes
            subtitle: L10n.communityPublishIncludeNotesSubtitle
            checked: configureStep.wizard.includeNotes
            onToggled: checked => configureStep.wizard.includeNotes = checked
        }

        Rectangle {
            objectName: "publishSummary"
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: summaryColumn.implicitHeight + 32
            radius: 12
            color: configureStep.colors.scheme.surfaceContainerLow
            border.width: 1
            border.color: configureStep.colors.hairline

            ColumnLayout {
                id: summaryColumn

                anchors.fill: parent
                anchors.margins: 16
                spacing: 8

                Label {
                    text: L10n.communityPublishSummary
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: configureStep.colors.text
                }
                SummaryRow {
                    objectName: "recipesSummary"
                    Layout.fillWidth: true
                    icon: "restaurant_menu"
                    text: configureStep.wizard.recipesSummary
                }
                SummaryRow {
                    objectName: "tagsSummary"
                    Layout.fillWidth: true
                    visible: configureStep.wizard.tagsSummary.length > 0
                    icon: "label"
                    text: configureStep.wizard.tagsSummary
                }
                SummaryRow {
                    objectName: "imagesSummary"
                    Layout.fillWidth: true
                    icon: "image"
                    text: configureStep.wizard.imagesSummary
                }
            }
        }

        Button {
            objectName: "publishButton"
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.preferredHeight: 48
            highlighted: true
            enabled: !configureStep.wizard.publishing
            text: L10n.communityPublish
            onClicked: configureStep.wizard.startPublish()
            contentItem: RowLayout {
                spacing: 8

                Item {
                    Layout.fillWidth: true
                }
                AppIcon {
                    name: "publish"
                    size: 20
                    color: configureStep.colors.onPrimary
                }
                Label {
                    text: L10n.communityPublish
                    textFormat: Text.PlainText
                    font.weight: Font.Medium
                    color: configureStep.colors.onPrimary
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
