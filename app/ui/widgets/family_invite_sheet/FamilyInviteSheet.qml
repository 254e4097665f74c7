pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The invitation to a family as a sheet: the title, the seats, the invite link as a QR code on a white
// panel (white in dark themes too, so that a camera reads it), the explanation, the link and the code
// to copy, and the share button, which hands the invitation to the system's share facility and leaves
// the sheet open. It scrolls by itself where the window is too low for it.
Flickable {
    id: sheet

    required property FamilyInviteSheetModel model
    readonly property Appearance colors: App.appearance

    objectName: "familyInviteSheet"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 440
    implicitHeight: sheet.contentHeight
    contentWidth: width
    contentHeight: column.implicitHeight + 28
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    // A label small above its value on one line, selectable, with a copy button at the end.
    component CopyRow: Rectangle {
        id: row

        required property string label
        required property string value
        // The code's large, spaced face instead of the link's small one.
        property bool large: false

        signal copyRequested

        Layout.fillWidth: true
        implicitHeight: rowLayout.implicitHeight + 20
        radius: 10
        color: sheet.colors.scheme.surfaceContainerHighest

        RowLayout {
            id: rowLayout

            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 6
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: row.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: sheet.colors.textMuted
                    font.pointSize: TextSizes.points(12 * sheet.colors.textScale)
                }
                TextEdit {
                    objectName: "copyRowValue"
                    Layout.fillWidth: true
                    text: row.value
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.NoWrap
                    clip: true
                    color: sheet.colors.text
                    selectionColor: sheet.colors.primary
                    selectedTextColor: sheet.colors.onPrimary
                    font.family: "monospace"
                    font.bold: row.large
                    font.letterSpacing: row.large ? 3 : 0
                    font.pointSize: TextSizes.points((row.large ? 20 : 12) * sheet.colors.textScale)
                }
            }
            ToolbarIconButton {
                objectName: "copyRowButton"
                icon: "content_copy"
                iconSize: 20
                boxSize: 40
                tooltip: L10n.actionCopy
                onClicked: row.copyRequested()
            }
        }
    }

    ColumnLayout {
        id: column

        x: 20
        width: sheet.width - 40
        spacing: 0

        SheetHandle {
            Layout.fillWidth: true
            topGap: 8
        }
        Text {
            objectName: "inviteSheetTitle"
            Layout.topMargin: 16
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: sheet.model.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: sheet.colors.text
            font.bold: true
            font.pointSize: TextSizes.points(18 * sheet.colors.textScale)
        }
        Text {
            objectName: "inviteSheetSeats"
            Layout.topMargin: 4
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: sheet.model.seatsLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: sheet.colors.textMuted
            font.pointSize: TextSizes.points(13 * sheet.colors.textScale)
        }
        Rectangle {
            objectName: "inviteQrPanel"
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 200
            implicitHeight: 200
            radius: 12
            color: "white"
            border.width: 1
            border.color: sheet.colors.scheme.outlineVariant
            clip: true

            Accessible.role: Accessible.Graphic
            Accessible.name: L10n.familyInviteLink

            QrCode {
                objectName: "inviteQrCode"
                anchors.fill: parent
                anchors.margins: 4
                text: sheet.model.link
                quietZone: 10
            }
        }
        Text {
            Layout.topMargin: 16
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.familyInviteSheetBody
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: sheet.colors.textSecondary
            font.pointSize: TextSizes.points(13 * sheet.colors.textScale)
        }
        CopyRow {
            objectName: "inviteLinkRow"
            Layout.topMargin: 16
            label: L10n.familyInviteLink
            value: sheet.model.link
            onCopyRequested: sheet.model.copyLink()
        }
        CopyRow {
            objectName: "inviteCodeRow"
            Layout.topMargin: 10
            label: L10n.familyInviteCode
            value: sheet.model.code
            large: true
            onCopyRequested: sheet.model.copyCode()
        }
        Button {
            id: shareButton

            objectName: "inviteShare"
            Layout.topMargin: 16
            Layout.fillWidth: true
            highlighted: true
            text: L10n.actionShare
            onClicked: sheet.model.share(ShareAnchor.of(sheet))

            contentItem: FilledButtonLabel {
                iconName: "share"
                text: shareButton.text
                font: shareButton.font
                color: sheet.colors.onPrimary
            }
        }
    }
}
