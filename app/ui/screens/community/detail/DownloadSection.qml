import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The publication page's download buttons: "Download all" (which shows the download's progress while
// it runs), beside it the options chevron when the publication has photos, and below them the way into
// choosing recipes one by one. While a download runs none of them takes a tap. Both download buttons
// ask the flow for its choice, which the page's download sheets answer.
ColumnLayout {
    id: section

    // The publication shown (a CommunityDetail): its recipe and photo counts are read.
    required property var detail
    // The page's CommunityDownloadFlow.
    required property var flow
    readonly property Appearance colors: App.appearance
    readonly property bool downloading: section.flow ? section.flow.downloading : false
    readonly property int recipeCount: section.detail ? section.detail.recipeCount : 0
    readonly property int imageCount: section.detail ? section.detail.imageCount : 0

    signal selectIndividually

    objectName: "downloadSection"
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Button {
            id: downloadAll

            objectName: "downloadAllButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            highlighted: true
            enabled: !section.downloading
            text: section.downloading ? section.flow.statusText : L10n.cookbookDownloadAll(section.recipeCount)
            onClicked: section.flow.requestChoice(null)

            // Filled in the theme's colour also while it shows the download's progress, when it takes
            // no taps.
            background: Rectangle {
                implicitHeight: 48
                radius: 6
                color: section.colors.primary
                opacity: downloadAll.enabled || section.downloading ? (downloadAll.down ? 0.85 : 1) : 0.5
            }
            contentItem: RowLayout {
                spacing: 8

                Item {
                    Layout.fillWidth: true
                }
                BusyIndicator {
                    objectName: "downloadSpinner"
                    visible: section.downloading
                    running: visible
                    padding: 0
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    Material.accent: "white"
                }
                AppIcon {
                    visible: !section.downloading
                    name: "download"
                    size: 18
                    color: section.colors.onPrimary
                }
                Text {
                    objectName: "downloadAllLabel"
                    Layout.maximumWidth: downloadAll.availableWidth - 26
                    text: downloadAll.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: section.colors.onPrimary
                    font.pointSize: TextSizes.points(14 * section.colors.textScale)
                    font.weight: Font.Medium
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
        Button {
            id: optionsButton

            objectName: "downloadOptionsButton"
            visible: section.imageCount > 0 && !section.downloading
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Accessible.name: L10n.communityDownloadOptions
            onClicked: section.flow.requestChoice(null)

            background: Rectangle {
                implicitHeight: 48
                radius: 6
                color: optionsButton.down ? section.colors.hoverFill : "transparent"
                border.width: 1
                border.color: optionsButton.enabled ? section.colors.primary : section.colors.border
            }
            contentItem: AppIcon {
                name: "expand_more"
                size: 24
                color: section.colors.primary
            }
        }
    }
    Button {
        id: selectButton

        objectName: "selectIndividualButton"
        Layout.fillWidth: true
        Layout.preferredHeight: 44
        enabled: !section.downloading
        text: L10n.communitySelectIndividualRecipes
        onClicked: section.selectIndividually()

        background: Rectangle {
            implicitHeight: 44
            radius: 6
            color: selectButton.down ? section.colors.hoverFill : "transparent"
            border.width: 1
            border.color: selectButton.enabled ? section.colors.primary : section.colors.border
        }
        contentItem: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            AppIcon {
                name: "checklist"
                size: 18
                color: selectButton.enabled ? section.colors.primary : section.colors.textMuted
            }
            Text {
                Layout.maximumWidth: selectButton.availableWidth - 26
                text: selectButton.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: selectButton.enabled ? section.colors.primary : section.colors.textMuted
                font.pointSize: TextSizes.points(14 * section.colors.textScale)
                font.weight: Font.Medium
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
}
