import QtQuick
import QtQuick.Controls
import Brindlewick

// The warning at the end of the info block when the recipe holds allergens the user avoids: a card in
// the error colours naming them, with the way to the allergy settings and a close button; closing it
// cross-fades to the question whether to turn the warning off for this recipe.
Item {
    id: warning

    property RecipeScreenView view: null

    readonly property RecipeScreenLists lists: warning.view ? warning.view.lists : null
    readonly property int shown: warning.lists ? warning.lists.allergyShown : 0
    readonly property Appearance colors: App.appearance
    readonly property color errorContainer: Qt.rgba(warning.colors.error.r, warning.colors.error.g, warning.colors.error.b, 0.1)

    objectName: "allergyWarning"
    implicitHeight: warning.shown === 1 ? card.implicitHeight + 16 : warning.shown === 2 ? question.implicitHeight + 16 : 0
    visible: warning.shown !== 0 || card.opacity > 0 || question.opacity > 0

    Rectangle {
        id: card

        objectName: "allergyWarningCard"
        y: 16
        width: warning.width
        implicitHeight: cardColumn.implicitHeight
        height: card.implicitHeight
        radius: 12
        color: warning.errorContainer
        border.width: 1
        border.color: Qt.rgba(warning.colors.error.r, warning.colors.error.g, warning.colors.error.b, 0.4)
        // The card comes at once and fades only into the question.
        opacity: warning.shown === 1 ? 1 : 0
        visible: card.opacity > 0

        Behavior on opacity {
            enabled: warning.shown === 2
            NumberAnimation {
                duration: 300
            }
        }

        Column {
            id: cardColumn

            width: card.width

            Row {
                x: 12
                width: card.width - 24
                topPadding: 12
                bottomPadding: 8
                spacing: 12

                AppIcon {
                    name: "warning"
                    size: 24
                    color: warning.colors.error
                }
                Column {
                    width: parent.width - 24 - 12 - 40 - 12
                    spacing: 2

                    Text {
                        width: parent.width
                        text: L10n.allergyWarningTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: warning.colors.error
                    }
                    Text {
                        objectName: "allergyWarningText"
                        width: parent.width
                        text: warning.lists ? warning.lists.allergyText : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        color: warning.colors.text
                    }
                }
                ToolbarIconButton {
                    objectName: "allergyDismiss"
                    boxSize: 40
                    iconSize: 20
                    icon: "close"
                    tooltip: L10n.allergyDismissTooltip
                    onClicked: warning.lists.closeAllergyWarning()
                }
            }
            AbstractButton {
                id: manage

                objectName: "allergyManageSettings"
                width: card.width
                height: 40
                hoverEnabled: true
                onClicked: warning.lists.openAllergySettings()
                background: Rectangle {
                    radius: 12
                    color: Qt.rgba(warning.colors.error.r, warning.colors.error.g, warning.colors.error.b, manage.pressed ? 0.16 : manage.hovered ? 0.1 : 0.06)
                }
                contentItem: Row {
                    leftPadding: 12
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "settings"
                        size: 18
                        color: warning.colors.error
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.allergyManageSettings
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: warning.colors.error
                    }
                }
            }
        }
    }

    Rectangle {
        id: question

        objectName: "allergyQuestion"
        y: 16
        width: warning.width
        implicitHeight: questionRow.implicitHeight + 24
        height: question.implicitHeight
        radius: 12
        color: warning.colors.scheme.surfaceContainerHigh
        opacity: warning.shown === 2 ? 1 : 0
        visible: question.opacity > 0

        Behavior on opacity {
            enabled: warning.shown === 2
            NumberAnimation {
                duration: 300
            }
        }

        Row {
            id: questionRow

            x: 12
            y: 12
            width: question.width - 24
            spacing: 12

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "notifications_off"
                size: 22
                color: warning.colors.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 22 - 24 - noButton.width - yesButton.width - 8
                text: L10n.allergyDisablePrompt
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: warning.colors.text
            }
            Button {
                id: noButton

                objectName: "allergyNo"
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: L10n.no
                onClicked: warning.lists.answerAllergyQuestion(false)
            }
            Button {
                id: yesButton

                objectName: "allergyYes"
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.yes
                onClicked: warning.lists.answerAllergyQuestion(true)
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: warning.colors.primary
                }
                contentItem: Text {
                    text: L10n.yes
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: warning.colors.onPrimary
                    font: warning.colors.typography.labelLarge
                }
            }
        }
    }
}
