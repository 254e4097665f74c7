pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// What the family share sheet shows, top to bottom: the handle, the header with the resource's name and
// the close button, then (once the grants are read) "Collaborate live" with the description of the
// chosen permission; signed out only the sign-in note follows, signed in the people with access, each
// with a permission chip and a revoke button, and the invitation: its permission chooser and "Create
// invite link", or the link card once a link is made. The body scrolls; the sheet around it is dragged.
Flickable {
    id: content

    required property ResourceShareSheetModel model

    readonly property Appearance colors: App.appearance

    objectName: "resourceShareSheetContent"
    implicitWidth: 480
    contentWidth: content.width
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Material.accent: content.colors.primary
    ScrollBar.vertical: ScrollBar {}

    // A small caption above a group of rows.
    component SectionLabel: Text {
        Layout.fillWidth: true
        Layout.topMargin: 20
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: content.colors.typography.labelLarge
        color: content.colors.scheme.outline
    }

    ColumnLayout {
        id: column

        width: content.width
        spacing: 0

        SheetHandle {
            Layout.fillWidth: true
            topGap: 8
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 8
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 12

            AppIcon {
                name: "share"
                size: 24
                color: content.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "resourceShareTitle"
                    Layout.fillWidth: true
                    text: content.model.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: content.colors.typography.titleMedium
                    color: content.colors.text
                }
                Text {
                    objectName: "resourceShareName"
                    Layout.fillWidth: true
                    text: content.model.resourceName
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pointSize: TextSizes.points(13 * content.colors.textScale)
                    color: content.colors.scheme.outline
                }
            }
            ToolbarIconButton {
                objectName: "resourceShareClose"
                icon: "close"
                tooltip: L10n.closeTooltip
                boxSize: 40
                iconSize: 22
                onClicked: content.Sheet.close()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: content.colors.scheme.outlineVariant
        }

        BusyIndicator {
            objectName: "resourceShareLoading"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 32
            Layout.bottomMargin: 32
            visible: content.model.loading
            running: visible
        }

        ColumnLayout {
            objectName: "resourceShareBody"
            Layout.fillWidth: true
            Layout.margins: 20
            visible: !content.model.loading
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "groups"
                    size: 24
                    color: content.colors.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        Layout.fillWidth: true
                        text: L10n.familySheetCollaborateLive
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: content.colors.typography.titleSmall
                        color: content.colors.text
                    }
                    Text {
                        objectName: "resourceShareDescription"
                        Layout.fillWidth: true
                        text: content.model.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: content.colors.typography.bodySmall
                        color: content.colors.scheme.outline
                    }
                }
            }

            // Signed out: the note alone.
            Rectangle {
                objectName: "resourceShareSignIn"
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.preferredHeight: signInRow.implicitHeight + 24
                visible: !content.model.signedIn
                radius: 12
                color: content.colors.scheme.surfaceContainerHigh

                RowLayout {
                    id: signInRow

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12

                    AppIcon {
                        name: "login"
                        size: 22
                        color: content.colors.primary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.shareFamilySignIn
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: content.colors.typography.bodyMedium
                        color: content.colors.text
                    }
                }
            }

            ColumnLayout {
                objectName: "resourceShareSignedIn"
                Layout.fillWidth: true
                visible: content.model.signedIn
                spacing: 0

                SectionLabel {
                    visible: content.model.hasGrants
                    text: L10n.familySheetPeopleWithAccess
                }
                Repeater {
                    objectName: "resourceShareGrants"
                    model: content.model.grants

                    RowLayout {
                        id: grantRow

                        required property string grantId
                        required property string displayName
                        required property string initial
                        required property url avatarSource
                        required property string permission
                        required property string permissionLabel

                        objectName: "grantRow_" + grantRow.grantId
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        spacing: 12

                        MemberAvatar {
                            objectName: "grantAvatar"
                            initial: grantRow.initial
                            source: grantRow.avatarSource
                            size: 36
                        }
                        Text {
                            objectName: "grantName"
                            Layout.fillWidth: true
                            text: grantRow.displayName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: content.colors.typography.bodyMedium
                            color: content.colors.text
                        }
                        AbstractButton {
                            id: chip

                            objectName: "grantPermission"
                            leftPadding: 10
                            rightPadding: 6
                            implicitWidth: chip.implicitContentWidth + chip.leftPadding + chip.rightPadding
                            implicitHeight: 30
                            hoverEnabled: true
                            onClicked: grantMenu.open()

                            background: Rectangle {
                                radius: 8
                                color: chip.hovered ? content.colors.scheme.surfaceContainerHighest : content.colors.scheme.surfaceContainerHigh
                                border.width: 1
                                border.color: content.colors.scheme.outlineVariant
                            }
                            contentItem: RowLayout {
                                spacing: 2

                                Text {
                                    objectName: "grantPermissionLabel"
                                    text: grantRow.permissionLabel
                                    textFormat: Text.PlainText
                                    font: content.colors.typography.labelMedium
                                    color: content.colors.text
                                }
                                AppIcon {
                                    name: "arrow_drop_down"
                                    size: 18
                                    color: content.colors.scheme.outline
                                }
                            }

                            SharePermissionMenu {
                                id: grantMenu

                                objectName: "grantPermissionMenu"
                                y: chip.height
                                options: content.model.permissionOptions
                                current: grantRow.permission
                                onChosen: value => content.model.changePermission(grantRow.grantId, value)
                            }
                        }
                        ToolbarIconButton {
                            objectName: "grantRevoke"
                            icon: "remove_circle_outline"
                            tooltip: L10n.shareRevoke
                            boxSize: 36
                            iconSize: 20
                            iconColor: content.colors.scheme.error
                            onClicked: content.model.requestRevoke(grantRow.grantId)
                        }
                    }
                }

                SectionLabel {
                    text: L10n.familySheetInviteWithLink
                }
                AbstractButton {
                    id: chooser

                    objectName: "collabPermissionChooser"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    topPadding: 10
                    bottomPadding: 10
                    leftPadding: 12
                    rightPadding: 8
                    implicitHeight: chooser.implicitContentHeight + chooser.topPadding + chooser.bottomPadding
                    hoverEnabled: true
                    onClicked: chooserMenu.open()

                    background: Rectangle {
                        radius: 12
                        color: chooser.hovered ? content.colors.scheme.surfaceContainerHighest : content.colors.scheme.surfaceContainerHigh
                    }
                    contentItem: RowLayout {
                        spacing: 12

                        AppIcon {
                            name: "lock_open"
                            size: 22
                            color: content.colors.primary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Text {
                                objectName: "collabPermissionLabel"
                                Layout.fillWidth: true
                                text: content.model.collabPermissionLabel
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pointSize: TextSizes.points(14 * content.colors.textScale)
                                font.weight: Font.DemiBold
                                color: content.colors.text
                            }
                            Text {
                                Layout.fillWidth: true
                                text: content.model.collabPermissionDescription
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pointSize: TextSizes.points(11 * content.colors.textScale)
                                color: content.colors.scheme.outline
                            }
                        }
                        AppIcon {
                            name: "arrow_drop_down"
                            size: 24
                            color: content.colors.scheme.outline
                        }
                    }

                    SharePermissionMenu {
                        id: chooserMenu

                        objectName: "collabPermissionMenu"
                        y: chooser.height
                        width: chooser.width
                        options: content.model.permissionOptions
                        onChosen: value => content.model.chooseCollabPermission(value)
                    }
                }

                Button {
                    id: createButton

                    objectName: "createInviteLink"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    visible: !content.model.hasLink
                    enabled: !content.model.creating
                    highlighted: true
                    text: L10n.familySheetCreateInviteLink
                    onClicked: content.model.createInviteLink()

                    contentItem: RowLayout {
                        spacing: 8

                        Item {
                            Layout.fillWidth: true
                        }
                        BusyIndicator {
                            objectName: "createInviteLinkBusy"
                            Layout.preferredWidth: 16
                            Layout.preferredHeight: 16
                            visible: content.model.creating
                            running: visible
                            padding: 0
                        }
                        AppIcon {
                            visible: !content.model.creating
                            name: "link"
                            size: 18
                            color: content.colors.scheme.onPrimary
                        }
                        Text {
                            text: createButton.text
                            textFormat: Text.PlainText
                            font: content.colors.typography.labelLarge
                            color: content.colors.scheme.onPrimary
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                    }
                }

                // The link made in this sheet.
                Rectangle {
                    id: linkCard

                    objectName: "inviteLinkCard"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    Layout.preferredHeight: cardColumn.implicitHeight + 24
                    visible: content.model.hasLink
                    radius: 12
                    color: content.colors.scheme.surfaceContainerHigh

                    ColumnLayout {
                        id: cardColumn

                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 8

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            Text {
                                objectName: "inviteLinkAddress"
                                Layout.fillWidth: true
                                text: content.model.linkUrl
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                font.family: "monospace"
                                font.pointSize: TextSizes.points(13 * content.colors.textScale)
                                color: content.colors.text
                            }
                            ToolbarIconButton {
                                objectName: "inviteLinkCopy"
                                icon: "content_copy"
                                tooltip: L10n.familyCopyLink
                                boxSize: 36
                                iconSize: 20
                                onClicked: content.model.copyLink()
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            AppIcon {
                                name: "groups"
                                size: 18
                                color: content.colors.scheme.outline
                            }
                            Text {
                                Layout.fillWidth: true
                                text: L10n.familySheetAnyoneCanJoin
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: content.colors.typography.bodySmall
                                color: content.colors.scheme.outline
                            }
                            Button {
                                id: shareButton

                                objectName: "inviteLinkShare"
                                flat: true
                                text: L10n.actionShare
                                icon.source: ""
                                onClicked: content.model.shareLink(ShareAnchor.of(shareButton))
                            }
                        }
                    }
                }
            }
        }
    }

    // Brings the link card into view once it takes the button's place, which may have been near the
    // sheet's lower edge.
    function showLinkCard() {
        if (!content.model || !content.model.hasLink)
            return;
        const bottom = linkCard.mapToItem(column, 0, linkCard.height).y + 20;
        if (bottom > content.contentY + content.height)
            content.contentY = Math.max(0, Math.min(bottom - content.height, content.contentHeight - content.height));
    }

    // The card is placed by the layouts only once they have polished, after the change that showed it.
    Timer {
        id: revealLink

        interval: 50
        onTriggered: content.showLinkCard()
    }

    Connections {
        target: content.model

        function onLinkChanged() {
            revealLink.restart();
        }
        function onRevokeQuestionChanged() {
            if (content.model.revokeAsked)
                revokeDialog.open();
            else
                revokeDialog.close();
        }
    }

    // The question before a grant is revoked; Escape and a press outside answer no.
    Dialog {
        id: revokeDialog

        objectName: "revokeShareDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, (parent ? parent.width : 420) - 48)
        modal: true
        title: L10n.shareRevoke
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onAccepted: content.model.answerRevoke(true)
        onRejected: content.model.answerRevoke(false)

        Label {
            objectName: "revokeShareQuestion"
            width: parent ? parent.width : 360
            text: content.model.revokeQuestion
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: content.colors.typography.bodyMedium
            color: content.colors.text
        }

        footer: DialogButtonBox {
            Button {
                objectName: "revokeShareCancel"
                flat: true
                text: L10n.actionCancel
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
            Button {
                objectName: "revokeShareConfirm"
                text: L10n.shareRevoke
                Material.background: content.colors.scheme.error
                Material.foreground: content.colors.scheme.onError
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
        }
    }
}
