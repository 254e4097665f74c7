pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The family: while it loads a progress indicator, without one the invitation to create or join one,
// and otherwise the family with its seats, the invite card (or the full card), the members and the
// owner's or member's actions, which ask in dialogs first. The model holds every state and text; the
// family view reloads on a pull.
Page {
    id: screen

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property AppRouter router: App.router
    property FamilyScreenServices services: App.familyScreen

    readonly property FamilyScreenModel model: familyModel
    // The invite sheet on show, else null.
    readonly property QtObject openSheet: inviteSheets.openSheet
    readonly property Appearance colors: App.appearance

    // A way out: the settings pane the page lies in, or a page below it on the router.
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)

    function close() {
        screen.SettingsPaneHost.close(screen.router);
    }
    // The pull's refresh: a promise kept once the reload has ended.
    function reload() {
        return new Promise(resolve => {
            _private.reloaded.push(resolve);
            familyModel.load();
        });
    }
    function showInviteSheet() {
        if (familyModel.prepareInviteSheet())
            inviteSheets.show(familyModel.inviteSheet);
    }
    function askRemove(userId: string) {
        _private.removeUserId = userId;
        removeDialog.question = familyModel.removeQuestion(userId);
        removeDialog.open();
    }

    objectName: "familyScreen"
    StackView.onActivated: familyModel.shownAgain()

    background: Rectangle {
        color: screen.colors.background
    }

    FamilyScreenModel {
        id: familyModel

        services: screen.services
        Component.onCompleted: familyModel.load()
        onCreateRequested: {
            createDialog.field.text = "";
            createDialog.open();
        }
        onLoaded: {
            const waiting = _private.reloaded;
            _private.reloaded = [];
            for (const resolve of waiting)
                resolve();
        }
    }

    QtObject {
        id: _private

        property var reloaded: []
        property string removeUserId
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4

            ToolbarIconButton {
                objectName: "familyBack"
                visible: screen.canClose
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                onClicked: screen.close()
            }
            TouchPageTitle {
                Layout.fillWidth: true
                Layout.leftMargin: screen.canClose ? 0 : 12
                text: L10n.familySharing
            }
        }
    }

    // A rounded card of the family view.
    component Card: Rectangle {
        id: card

        default property alias content: cardColumn.data
        property color tint: screen.colors.surface

        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 32
        radius: 16
        color: card.tint
        border.color: screen.colors.border
        border.width: 1

        ColumnLayout {
            id: cardColumn

            x: 16
            y: 16
            width: card.width - 32
            spacing: 8
        }
    }

    // A button in the theme's primary colour, with an icon before its text.
    component FilledButton: Button {
        id: filled

        property string iconName

        highlighted: true
        Material.background: screen.colors.primary

        contentItem: FilledButtonLabel {
            iconName: filled.iconName
            text: filled.text
            font: filled.font
            color: screen.colors.onPrimary
        }
    }

    // An outlined button, in the given colour, with an icon before its text.
    component OutlinedButton: Button {
        id: outlined

        property string iconName
        property color tone: screen.colors.primary

        flat: true
        background: Rectangle {
            implicitHeight: 44
            radius: 22
            color: outlined.hovered ? Qt.alpha(outlined.tone, 0.08) : "transparent"
            border.width: 1
            border.color: Qt.alpha(outlined.tone, 0.6)
        }
        contentItem: FilledButtonLabel {
            iconName: outlined.iconName
            text: outlined.text
            font: outlined.font
            color: outlined.tone
        }
    }

    // A text button with an icon before its text.
    component IconTextButton: Button {
        id: textButton

        property string iconName

        flat: true
        contentItem: FilledButtonLabel {
            iconName: textButton.iconName
            text: textButton.text
            font: textButton.font
            color: screen.colors.primary
        }
    }

    BusyIndicator {
        objectName: "familyLoading"
        anchors.centerIn: parent
        // A pull's reload keeps the family in sight under its own spinner.
        visible: familyModel.state === "loading" && !refresher.refreshing
        running: visible
        Material.accent: screen.colors.primary
    }

    // Without a family (also signed out): create one or join one.
    Flickable {
        id: noFamily

        objectName: "familyNone"
        anchors.fill: parent
        visible: familyModel.state === "none"
        contentWidth: width
        contentHeight: Math.max(noFamily.height, noFamilyColumn.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        Item {
            width: noFamily.width
            height: noFamily.contentHeight

            ColumnLayout {
                id: noFamilyColumn

                anchors.centerIn: parent
                width: Math.min(parent.width - 48, screen.Responsive.desktopCap(440))
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "family_restroom"
                    size: 72
                    color: screen.colors.primary
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.familySharing
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.bold: true
                    font.pixelSize: screen.colors.typography.titleLarge.pixelSize
                    color: screen.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.familySharingDescription
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: screen.colors.typography.bodyMedium
                    color: screen.colors.textSecondary
                }
                FilledButton {
                    objectName: "familyCreate"
                    Layout.topMargin: 12
                    Layout.fillWidth: true
                    iconName: "add"
                    text: L10n.familyCreate
                    onClicked: familyModel.startCreate()
                }
                OutlinedButton {
                    objectName: "familyJoin"
                    Layout.fillWidth: true
                    iconName: "link"
                    text: L10n.familyJoinWithCodeOrLink
                    onClicked: familyModel.startJoin()
                }
            }
        }
    }

    // The family.
    AppRefreshIndicator {
        id: refresher

        objectName: "familyRefresher"
        anchors.fill: parent
        visible: familyModel.state === "family" || (familyModel.state === "loading" && refresher.refreshing)
        refresh: () => screen.reload()
        flickable: familyView
    }

    Flickable {
        id: familyView

        objectName: "familyView"
        contentWidth: width
        contentHeight: familyColumn.implicitHeight + 48
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: familyColumn

            readonly property real cap: Math.min(familyView.width - 32, screen.Responsive.desktopCap(760))

            x: (familyView.width - familyColumn.cap) / 2
            y: 16
            width: familyColumn.cap
            spacing: 16

            // The header: the name, the role, the seats.
            Card {
                objectName: "familyHeaderCard"

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    Rectangle {
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        radius: 24
                        color: Qt.alpha(screen.colors.primary, 0.12)

                        AppIcon {
                            anchors.centerIn: parent
                            name: "family_restroom"
                            color: screen.colors.primary
                        }
                    }
                    Label {
                        objectName: "familyName"
                        Layout.fillWidth: true
                        text: familyModel.familyName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: true
                        font.pixelSize: screen.colors.typography.titleLarge.pixelSize
                        color: screen.colors.text
                    }
                    Rectangle {
                        objectName: "familyRoleBadge"
                        implicitWidth: roleText.implicitWidth + 16
                        implicitHeight: roleText.implicitHeight + 6
                        radius: height / 2
                        color: Qt.alpha(screen.colors.primary, 0.12)

                        Label {
                            id: roleText

                            anchors.centerIn: parent
                            text: familyModel.roleBadge
                            textFormat: Text.PlainText
                            font.bold: true
                            font.pixelSize: 11
                            font.letterSpacing: 0.5
                            color: screen.colors.primary
                        }
                    }
                }
                Rectangle {
                    objectName: "familySeatsBar"
                    readonly property color barColor: familyModel.full ? screen.colors.error : screen.colors.primary

                    Layout.topMargin: 8
                    Layout.fillWidth: true
                    implicitHeight: 6
                    radius: 3
                    color: screen.colors.scheme.surfaceContainerHighest

                    Rectangle {
                        objectName: "familySeatsFill"
                        width: parent.width * familyModel.progress
                        height: parent.height
                        radius: 3
                        color: parent.barColor
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Label {
                        objectName: "familyMembersCount"
                        Layout.fillWidth: true
                        text: familyModel.membersCountText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: screen.colors.typography.bodyMedium
                        color: screen.colors.textSecondary
                    }
                    Label {
                        objectName: "familySeatsLeft"
                        visible: text.length > 0
                        text: familyModel.seatsLeftText
                        textFormat: Text.PlainText
                        font: screen.colors.typography.bodyMedium
                        color: screen.colors.textMuted
                    }
                }
            }

            // The invitation, while there are free seats.
            Card {
                objectName: "familyInviteCard"
                visible: !familyModel.full

                Label {
                    Layout.fillWidth: true
                    text: L10n.familyInvite
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: screen.colors.typography.titleMedium.pixelSize
                    color: screen.colors.text
                }
                Label {
                    objectName: "familyAloneHint"
                    Layout.fillWidth: true
                    visible: familyModel.alone
                    text: L10n.familyAloneHint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: screen.colors.typography.bodyMedium
                    color: screen.colors.textSecondary
                }
                FilledButton {
                    objectName: "familyInviteMember"
                    Layout.fillWidth: true
                    iconName: "person_add"
                    text: L10n.familyInviteMember
                    onClicked: screen.showInviteSheet()
                }
                Rectangle {
                    objectName: "familyCodeBox"
                    Layout.fillWidth: true
                    implicitHeight: codeRow.implicitHeight + 20
                    radius: 10
                    color: screen.colors.scheme.surfaceContainerHighest

                    RowLayout {
                        id: codeRow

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
                                text: L10n.familyInviteCode
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 12
                                color: screen.colors.textMuted
                            }
                            Label {
                                objectName: "familyInviteCodeText"
                                Layout.fillWidth: true
                                text: familyModel.inviteCode
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: "monospace"
                                font.bold: true
                                font.letterSpacing: 3
                                font.pixelSize: 22
                                color: screen.colors.text
                            }
                        }
                        ToolbarIconButton {
                            objectName: "familyCopyCode"
                            icon: "content_copy"
                            iconSize: 20
                            boxSize: 40
                            tooltip: L10n.actionCopy
                            onClicked: familyModel.copyCode()
                        }
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    IconTextButton {
                        objectName: "familyCopyLink"
                        iconName: "link"
                        text: L10n.familyCopyLink
                        onClicked: familyModel.copyLink()
                    }
                    IconTextButton {
                        objectName: "familyRegenerate"
                        visible: familyModel.canRegenerate
                        iconName: "refresh"
                        text: L10n.familyRegenerateCode
                        onClicked: familyModel.regenerateCode()
                    }
                }
            }

            // No free seats.
            Card {
                objectName: "familyFullCard"
                visible: familyModel.full
                tint: Qt.alpha(screen.colors.error, 0.08)

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "group_off"
                        color: screen.colors.error
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        Label {
                            Layout.fillWidth: true
                            text: L10n.familyFullTitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.bold: true
                            color: screen.colors.error
                        }
                        Label {
                            objectName: "familyFullBody"
                            Layout.fillWidth: true
                            text: familyModel.fullBody
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: screen.colors.typography.bodyMedium
                            color: screen.colors.text
                        }
                    }
                }
            }

            // The members, the viewer among them.
            Card {
                objectName: "familyMembersCard"

                Label {
                    Layout.fillWidth: true
                    text: L10n.familyMembers
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: screen.colors.typography.titleMedium.pixelSize
                    color: screen.colors.text
                }
                Repeater {
                    model: familyModel.members

                    delegate: RowLayout {
                        id: memberRow

                        required property string userId
                        required property string title
                        required property string email
                        required property string initial
                        required property url avatarSource
                        required property bool isOwner
                        required property bool removable

                        objectName: "familyMember_" + memberRow.userId
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        spacing: 12

                        MemberAvatar {
                            initial: memberRow.initial
                            source: memberRow.avatarSource
                            size: 40
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 6

                                Label {
                                    objectName: "memberTitle"
                                    Layout.fillWidth: true
                                    Layout.maximumWidth: Math.ceil(implicitWidth)
                                    text: memberRow.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.bold: true
                                    color: screen.colors.text
                                }
                                Rectangle {
                                    objectName: "memberOwnerBadge"
                                    visible: memberRow.isOwner
                                    implicitWidth: ownerText.implicitWidth + 12
                                    implicitHeight: ownerText.implicitHeight + 4
                                    radius: 4
                                    color: Qt.alpha("#FFB300", 0.2)

                                    Label {
                                        id: ownerText

                                        anchors.centerIn: parent
                                        text: L10n.familyOwner
                                        textFormat: Text.PlainText
                                        font.bold: true
                                        font.pixelSize: 10
                                        color: "#B26A00"
                                    }
                                }
                                Item {
                                    Layout.fillWidth: true
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: memberRow.email.length > 0
                                text: memberRow.email
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: screen.colors.typography.bodySmall
                                color: screen.colors.textMuted
                            }
                        }
                        ToolButton {
                            id: removeButton

                            objectName: "memberRemove"
                            visible: memberRow.removable
                            Accessible.name: L10n.familyRemoveMember
                            onClicked: screen.askRemove(memberRow.userId)

                            contentItem: AppIcon {
                                name: "remove_circle_outline"
                                size: 22
                                color: screen.colors.error
                            }

                            AppToolTip {
                                text: L10n.familyRemoveMember
                                delay: 500
                                visible: removeButton.hovered
                            }
                        }
                    }
                }
            }

            OutlinedButton {
                objectName: "familyRename"
                Layout.fillWidth: true
                visible: familyModel.canRename
                iconName: "edit"
                text: L10n.familyRename
                onClicked: {
                    renameDialog.field.text = familyModel.familyName;
                    renameDialog.open();
                }
            }
            OutlinedButton {
                objectName: familyModel.canDelete ? "familyDelete" : "familyLeave"
                Layout.fillWidth: true
                tone: screen.colors.error
                iconName: familyModel.canDelete ? "delete_outline" : "logout"
                text: familyModel.canDelete ? L10n.familyDelete : L10n.familyLeave
                onClicked: familyModel.canDelete ? deleteDialog.open() : leaveDialog.open()
            }
        }
    }

    FamilyInviteSheetHost {
        id: inviteSheets
    }

    // A confirming button filled in the error colour.
    component DangerButton: Button {
        id: danger

        background: Rectangle {
            implicitHeight: 40
            radius: 20
            color: screen.colors.danger
        }
        contentItem: Text {
            leftPadding: 8
            rightPadding: 8
            text: danger.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: screen.colors.onError
            font.bold: true
        }
    }

    // A question with Cancel and the confirming button, which closes the dialog and then acts.
    component ConfirmDialog: Dialog {
        id: confirm

        property string question
        property string confirmLabel
        property string confirmName

        signal confirmed

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(440, (parent ? parent.width : 440) - 32)

        DialogMessage {
            objectName: "confirmQuestion"
            width: parent.width
            text: confirm.question
            color: screen.colors.textSecondary
        }
        footer: Flow {
            spacing: 8
            leftPadding: 16
            rightPadding: 16
            bottomPadding: 12
            layoutDirection: Qt.RightToLeft

            DangerButton {
                objectName: confirm.confirmName
                text: confirm.confirmLabel
                onClicked: {
                    confirm.accept();
                    confirm.confirmed();
                }
            }
            Button {
                objectName: "confirmCancel"
                flat: true
                text: L10n.actionCancel
                onClicked: confirm.reject()
            }
        }
    }

    // A one-line name field with Cancel and the filled button.
    component NameDialog: Dialog {
        id: nameDialog

        property alias field: nameField
        property string confirmLabel
        property string confirmName
        // Enter confirms (the create dialog), or does nothing (the rename dialog).
        property bool submitsOnEnter: false

        // The name to act on; false keeps the dialog open.
        signal submitted(string name)

        function confirm() {
            nameDialog.submitted(nameField.text);
        }

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        onOpened: nameField.forceActiveFocus()

        TextField {
            id: nameField

            objectName: "nameField"
            width: parent.width
            placeholderText: L10n.familyNameHint
            inputMethodHints: Qt.ImhNoPredictiveText
            onAccepted: {
                if (nameDialog.submitsOnEnter)
                    nameDialog.confirm();
            }
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "nameCancel"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.actionCancel
                onClicked: nameDialog.reject()
            }
            Button {
                objectName: nameDialog.confirmName
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                highlighted: true
                text: nameDialog.confirmLabel
                onClicked: nameDialog.confirm()
            }
        }
    }

    NameDialog {
        id: createDialog

        objectName: "familyCreateDialog"
        title: L10n.familyCreate
        confirmLabel: L10n.actionCreate
        confirmName: "createConfirm"
        submitsOnEnter: true
        onSubmitted: name => {
            // A blank name keeps the dialog open.
            if (familyModel.create(name))
                createDialog.accept();
        }
    }

    NameDialog {
        id: renameDialog

        objectName: "familyRenameDialog"
        title: L10n.familyRename
        confirmLabel: L10n.actionSave
        confirmName: "renameConfirm"
        onSubmitted: name => {
            const trimmed = name.trim();
            if (trimmed.length === 0)
                return;
            renameDialog.accept();
            familyModel.rename(trimmed);
        }
    }

    ConfirmDialog {
        id: leaveDialog

        objectName: "familyLeaveDialog"
        title: L10n.familyLeave
        question: L10n.familyLeaveConfirm
        confirmLabel: L10n.familyLeaveAction
        confirmName: "leaveConfirm"
        onConfirmed: familyModel.leave()
    }
    ConfirmDialog {
        id: deleteDialog

        objectName: "familyDeleteDialog"
        title: L10n.familyDelete
        question: L10n.familyDeleteConfirm
        confirmLabel: L10n.actionDelete
        confirmName: "deleteConfirm"
        onConfirmed: familyModel.deleteFamily()
    }
    ConfirmDialog {
        id: removeDialog

        objectName: "familyRemoveDialog"
        title: L10n.familyRemoveMember
        confirmLabel: L10n.actionRemove
        confirmName: "removeConfirm"
        onConfirmed: familyModel.removeMember(_private.removeUserId)
    }
}
