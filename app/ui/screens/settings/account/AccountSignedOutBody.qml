import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The signed-out body: one column centred in the window and at most 400 wide with the account badge,
// the invitation, the last sign-in's error with its ×, the Google button (a spinner in it while a
// sign-in runs) and, while one runs, Cancel.
Flickable {
    id: flick

    required property AccountScreenModel model
    readonly property Appearance colors: App.appearance

    objectName: "accountSignedOut"
    contentWidth: flick.width
    contentHeight: Math.max(flick.height, column.implicitHeight + 48)
    implicitHeight: column.implicitHeight + 48
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column

        width: Math.min(400, flick.width - 48)
        x: (flick.width - column.width) / 2
        y: Math.max(24, (flick.height - column.implicitHeight) / 2)
        spacing: 16

        Rectangle {
            objectName: "accountBadge"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 80
            implicitHeight: 80
            radius: 40
            color: Qt.rgba(flick.colors.primary.r, flick.colors.primary.g, flick.colors.primary.b, 0.1)

            AppIcon {
                anchors.centerIn: parent
                name: "account_circle"
                size: 44
                color: flick.colors.primary
            }
        }
        Text {
            objectName: "signInHeadline"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.signInToSync
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: flick.colors.text
            font.pointSize: TextSizes.points(22 * flick.colors.textScale)
            font.bold: true
        }
        Text {
            objectName: "signInDescription"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.signInDescription
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: flick.colors.textMuted
            font.pointSize: TextSizes.points(14 * flick.colors.textScale)
        }
        Rectangle {
            objectName: "signInErrorStrip"
            Layout.fillWidth: true
            visible: flick.model.errorText.length > 0
            implicitHeight: strip.implicitHeight + 20
            radius: 10
            color: Qt.rgba(flick.colors.error.r, flick.colors.error.g, flick.colors.error.b, 0.12)

            RowLayout {
                id: strip

                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 4
                spacing: 8

                AppIcon {
                    name: "error_outline"
                    size: 20
                    color: flick.colors.error
                }
                Text {
                    objectName: "signInErrorText"
                    Layout.fillWidth: true
                    text: flick.model.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: flick.colors.error
                }
                ToolbarIconButton {
                    objectName: "signInErrorClose"
                    icon: "close"
                    tooltip: L10n.closeTooltip
                    boxSize: 32
                    iconSize: 18
                    onClicked: flick.model.clearError()
                }
            }
        }
        AbstractButton {
            id: google

            objectName: "accountSignInGoogle"
            Layout.fillWidth: true
            implicitHeight: 48
            enabled: !flick.model.loading
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: L10n.continueWithGoogle
            onClicked: flick.model.signIn()

            background: Rectangle {
                radius: 12
                color: google.hovered && google.enabled ? flick.colors.hoverFill : "transparent"
                border.width: google.visualFocus ? 2 : 1
                border.color: google.visualFocus ? flick.colors.primary : flick.colors.border
                opacity: google.enabled ? 1 : 0.6
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 10

                    BusyIndicator {
                        objectName: "accountSignInSpinner"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: flick.model.loading
                        running: flick.model.loading
                        implicitWidth: 22
                        implicitHeight: 22
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !flick.model.loading
                        text: "G"
                        textFormat: Text.PlainText
                        color: flick.colors.scheme.onSurface
                        font.bold: true
                        font.pointSize: TextSizes.points(16 * flick.colors.textScale)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.continueWithGoogle
                        textFormat: Text.PlainText
                        color: flick.colors.text
                        font.bold: true
                        font.pointSize: TextSizes.points(14 * flick.colors.textScale)
                    }
                }
            }
        }
        Button {
            objectName: "accountSignInCancel"
            Layout.alignment: Qt.AlignHCenter
            visible: flick.model.loading
            flat: true
            text: L10n.actionCancel
            onClicked: flick.model.cancelSignIn()
        }
    }
}
