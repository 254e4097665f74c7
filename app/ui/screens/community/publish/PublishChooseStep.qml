pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The wizard's first step: the user's cookbooks to choose from, under the note on what publishing
// does and, while any publish of the program uploads, a warning that only informs. A spinner while
// the list reads, its failure's text when it cannot be read, a note when there are no cookbooks.
Item {
    id: chooseStep

    required property CommunityPublishState wizard

    readonly property Appearance colors: App.appearance
    readonly property bool empty: chooseStep.wizard.cookbookCount === 0

    objectName: "publishChooseStep"

    BusyIndicator {
        anchors.centerIn: parent
        visible: chooseStep.wizard.cookbooksLoading && chooseStep.empty
        running: visible
    }

    Label {
        objectName: "cookbooksError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: chooseStep.wizard.cookbooksError.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: chooseStep.wizard.cookbooksError
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: chooseStep.colors.error
    }

    ColumnLayout {
        objectName: "noCookbooks"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: chooseStep.empty && !chooseStep.wizard.cookbooksLoading && chooseStep.wizard.cookbooksError.length === 0
        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "menu_book"
            size: 56
            color: chooseStep.colors.scheme.outline
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.communityNoCookbooksToPublish
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: chooseStep.colors.textSecondary
        }
    }

    Flickable {
        id: list

        objectName: "cookbookList"
        anchors.fill: parent
        visible: !chooseStep.empty && chooseStep.wizard.cookbooksError.length === 0
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            x: 16
            y: 16
            width: list.width - 32
            spacing: 12

            // What publishing does.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: infoRow.implicitHeight + 24
                radius: 12
                color: chooseStep.colors.scheme.primaryContainer

                RowLayout {
                    id: infoRow

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "info"
                        size: 20
                        color: chooseStep.colors.scheme.onPrimaryContainer
                    }
                    Label {
                        objectName: "publishInfo"
                        Layout.fillWidth: true
                        text: L10n.communityPublishInfo
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: chooseStep.colors.scheme.onPrimaryContainer
                    }
                }
            }

            // Another publish of the program still uploads; publishing again is allowed.
            Rectangle {
                objectName: "uploadInProgress"
                Layout.fillWidth: true
                visible: chooseStep.wizard.uploadWarning.length > 0
                implicitHeight: warningRow.implicitHeight + 24
                radius: 12
                color: chooseStep.colors.scheme.tertiaryContainer

                RowLayout {
                    id: warningRow

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12

                    BusyIndicator {
                        Layout.preferredWidth: 20
                        Layout.preferredHeight: 20
                        running: parent.visible
                    }
                    Label {
                        objectName: "uploadInProgressText"
                        Layout.fillWidth: true
                        text: chooseStep.wizard.uploadWarning
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: chooseStep.colors.scheme.onTertiaryContainer
                    }
                }
            }

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: L10n.communitySelectCookbook
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: App.appearance.bodyPixelSize + 2
                font.weight: Font.DemiBold
                color: chooseStep.colors.text
            }

            Repeater {
                model: chooseStep.wizard.cookbooks

                delegate: CookbookSelectTile {
                    id: tileDelegate

                    Layout.fillWidth: true
                    onChosen: chooseStep.wizard.selectCookbook(tileDelegate.row.id)
                }
            }
        }
    }
}
