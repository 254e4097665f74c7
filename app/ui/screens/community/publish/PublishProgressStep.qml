import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The wizard's publish step, which follows the program's publish progress: while it works the stage
// with a spinner (and, for the uploads, the bar, a rate-limit wait and the images left out) and Cancel
// Upload; "Published!" with the recipes whose photos moderation refused, that could not be read or
// that the server did not keep, and Done; the photos that did not upload with Retry failed photos and
// Try Again; any other failure with its text and Try Again.
Flickable {
    id: progressStep

    required property CommunityPublishState wizard

    readonly property Appearance colors: App.appearance
    readonly property int view: progressStep.wizard.progressView

    objectName: "publishProgressStep"
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 64)
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    component Line: Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    ColumnLayout {
        id: column

        x: 24
        width: progressStep.width - 48
        y: Math.max(32, (progressStep.height - column.implicitHeight) / 2)
        spacing: 12

        // Working.
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: progressStep.view === CommunityPublishState.Working
            running: visible
        }
        Line {
            objectName: "stageText"
            visible: progressStep.view === CommunityPublishState.Working
            text: progressStep.wizard.stageText
            font.pixelSize: App.appearance.bodyPixelSize + 2
            color: progressStep.colors.text
        }
        ProgressBar {
            objectName: "uploadBar"
            Layout.fillWidth: true
            Layout.maximumWidth: 420
            Layout.alignment: Qt.AlignHCenter
            visible: progressStep.view === CommunityPublishState.Working && progressStep.wizard.barVisible
            value: progressStep.wizard.barValue
        }
        Line {
            objectName: "waitText"
            visible: progressStep.view === CommunityPublishState.Working && progressStep.wizard.waitText.length > 0
            text: progressStep.wizard.waitText
            font.pixelSize: 12
            color: progressStep.colors.textSecondary
        }
        Line {
            objectName: "leftOutText"
            visible: progressStep.view === CommunityPublishState.Working && progressStep.wizard.leftOutText.length > 0
            text: progressStep.wizard.leftOutText
            color: progressStep.colors.error
        }
        Line {
            objectName: "backgroundText"
            visible: progressStep.view === CommunityPublishState.Working
            text: L10n.communityPublishBackground
            font.pixelSize: 13
            color: progressStep.colors.textSecondary
        }
        Button {
            id: cancelButton

            objectName: "cancelUploadButton"
            Layout.alignment: Qt.AlignHCenter
            visible: progressStep.view === CommunityPublishState.Working && progressStep.wizard.cancelVisible
            flat: true
            text: L10n.communityCancelUpload
            onClicked: progressStep.wizard.cancelUpload()
            contentItem: Row {
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "cancel"
                    size: 18
                    color: progressStep.colors.error
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: cancelButton.text
                    textFormat: Text.PlainText
                    color: progressStep.colors.error
                }
            }
        }

        // Done.
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            visible: progressStep.view === CommunityPublishState.Done
            name: "check_circle"
            size: 72
            color: progressStep.colors.primary
        }
        Line {
            objectName: "doneText"
            visible: progressStep.view === CommunityPublishState.Done
            text: L10n.communityPublishDone
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: progressStep.colors.text
        }
        Line {
            objectName: "rejectedText"
            visible: progressStep.view === CommunityPublishState.Done && progressStep.wizard.rejectedText.length > 0
            text: progressStep.wizard.rejectedText
            color: progressStep.colors.error
        }
        RecipeTitleList {
            objectName: "rejectedList"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: progressStep.view === CommunityPublishState.Done && progressStep.wizard.rejectedRecipes.length > 0
            recipeTitles: progressStep.wizard.rejectedRecipes
        }
        Line {
            objectName: "unsupportedText"
            visible: progressStep.view === CommunityPublishState.Done && progressStep.wizard.unsupportedRecipes.length > 0
            text: L10n.communityPublishPhotosUnsupported
            color: progressStep.colors.error
        }
        RecipeTitleList {
            objectName: "unsupportedList"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: progressStep.view === CommunityPublishState.Done && progressStep.wizard.unsupportedRecipes.length > 0
            recipeTitles: progressStep.wizard.unsupportedRecipes
        }
        Line {
            objectName: "droppedText"
            visible: progressStep.view === CommunityPublishState.Done && progressStep.wizard.droppedText.length > 0
            text: progressStep.wizard.droppedText
            color: progressStep.colors.error
        }
        RecipeTitleList {
            objectName: "droppedList"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: progressStep.view === CommunityPublishState.Done && progressStep.wizard.droppedRecipes.length > 0
            recipeTitles: progressStep.wizard.droppedRecipes
        }
        Button {
            objectName: "doneButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            visible: progressStep.view === CommunityPublishState.Done
            highlighted: true
            text: L10n.actionDone
            onClicked: progressStep.wizard.done()
        }

        // Photos that did not upload: nothing was published.
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            visible: progressStep.view === CommunityPublishState.PhotosFailed
            name: "cloud_off"
            size: 64
            color: progressStep.colors.error
        }
        Line {
            objectName: "photosFailedTitle"
            visible: progressStep.view === CommunityPublishState.PhotosFailed
            text: L10n.communityPublishPhotosFailedTitle
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: progressStep.colors.text
        }
        Line {
            visible: progressStep.view === CommunityPublishState.PhotosFailed
            text: L10n.communityPublishPhotosFailedBody
            color: progressStep.colors.textSecondary
        }
        RecipeTitleList {
            objectName: "failedList"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: progressStep.view === CommunityPublishState.PhotosFailed
            recipeTitles: progressStep.wizard.failedRecipes
        }
        Button {
            objectName: "retryFailedPhotosButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            visible: progressStep.view === CommunityPublishState.PhotosFailed
            enabled: progressStep.wizard.retryEnabled
            highlighted: true
            text: L10n.communityRetryFailedPhotos
            onClicked: progressStep.wizard.retryFailedPhotos()
            contentItem: RowLayout {
                spacing: 6

                AppIcon {
                    name: "refresh"
                    size: 18
                    color: progressStep.colors.onPrimary
                }
                Label {
                    text: L10n.communityRetryFailedPhotos
                    textFormat: Text.PlainText
                    font.weight: Font.Medium
                    color: progressStep.colors.onPrimary
                }
            }
        }
        Button {
            objectName: "photosTryAgainButton"
            Layout.alignment: Qt.AlignHCenter
            visible: progressStep.view === CommunityPublishState.PhotosFailed
            flat: true
            text: L10n.communityPublishTryAgain
            onClicked: progressStep.wizard.tryAgain()
        }

        // Any other failure.
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            visible: progressStep.view === CommunityPublishState.Failed
            name: "error"
            size: 64
            color: progressStep.colors.error
        }
        Line {
            objectName: "failedTitle"
            visible: progressStep.view === CommunityPublishState.Failed
            text: L10n.communityPublishFailed
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: progressStep.colors.text
        }
        Line {
            objectName: "errorText"
            visible: progressStep.view === CommunityPublishState.Failed
            text: progressStep.wizard.errorText
            color: progressStep.colors.error
        }
        Button {
            objectName: "tryAgainButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            visible: progressStep.view === CommunityPublishState.Failed
            highlighted: true
            text: L10n.communityPublishTryAgain
            onClicked: progressStep.wizard.tryAgain()
        }
    }
}
