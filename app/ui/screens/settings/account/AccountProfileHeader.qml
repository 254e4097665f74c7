import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The top of the signed-in body: the avatar (a spinner while a picture change runs, the picture, or
// the letter) with its camera badge, the display name with a pencil, and the e-mail address. The
// avatar opens the picture sheet (choose from the library; remove, when there is a picture), the name
// the edit-name sheet with its rule, counter and save.
ColumnLayout {
    id: header

    required property AccountScreenServices services
    readonly property ProfileHeaderModel model: profile
    readonly property Appearance colors: App.appearance
    // The sheet shown, null while none is.
    property QtObject sheet: null

    function showAvatarSheet() {
        if (profile.uploading || header.sheet !== null)
            return;
        const shown = header.Responsive.showAdaptiveSheet(avatarSheet, {
            desktopMaxWidth: 420,
            desktopMaxHeight: 260
        });
        if (shown === null)
            return;
        header.sheet = shown;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        shown.finished.connect(result => { // qmllint disable type
            // The header may be gone with its screen by the time the sheet closes.
            if (!header)
                return;
            header.sheet = null;
            if (result === "pick")
                profile.pickPicture();
            else if (result === "remove")
                profile.removePicture();
        });
    }

    function showNameSheet() {
        if (header.sheet !== null)
            return;
        profile.startNameEdit();
        const shown = header.Responsive.showAdaptiveSheet(nameSheet, {
            desktopMaxWidth: 460,
            desktopMaxHeight: 420
        });
        if (shown === null)
            return;
        header.sheet = shown;
        shown.finished.connect(result => { // qmllint disable type
            if (!header)
                return;
            header.sheet = null;
            if (result === "save")
                profile.saveName();
        });
    }

    objectName: "profileHeader"
    spacing: 8

    ProfileHeaderModel {
        id: profile

        services: header.services
    }

    AbstractButton {
        id: avatar

        objectName: "profileAvatar"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 80
        implicitHeight: 80
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: L10n.chooseFromLibrary
        onClicked: header.showAvatarSheet()

        background: Rectangle {
            radius: 40
            color: Qt.rgba(header.colors.primary.r, header.colors.primary.g, header.colors.primary.b, 0.15)
        }
        contentItem: avatarContent

        Item {
            id: avatarContent

            BusyIndicator {
                objectName: "profileAvatarSpinner"
                anchors.centerIn: parent
                visible: profile.uploading
                running: profile.uploading
                implicitWidth: 36
                implicitHeight: 36
            }
            RoundedPicture {
                id: picture

                objectName: "profileAvatarPicture"
                anchors.fill: parent
                visible: !profile.uploading && picture.status === RoundedPicture.Ready
                source: profile.avatarSource
                decodeSize: "160x160"
                radius: 40
            }
            Text {
                objectName: "profileAvatarLetter"
                anchors.centerIn: parent
                visible: !profile.uploading && picture.status !== RoundedPicture.Ready
                text: profile.letter
                textFormat: Text.PlainText
                color: header.colors.primary
                font.pointSize: TextSizes.points(30 * header.colors.textScale)
                font.bold: true
            }
        }

        Rectangle {
            objectName: "profileCameraBadge"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 28
            height: 28
            radius: 14
            color: header.colors.primary
            border.width: 2
            border.color: header.colors.surface

            AppIcon {
                anchors.centerIn: parent
                name: "photo_camera"
                size: 14
                color: header.colors.onPrimary
            }
        }
    }

    AbstractButton {
        id: nameRow

        objectName: "profileNameRow"
        Layout.fillWidth: true
        implicitHeight: nameLine.implicitHeight + 8
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: L10n.editDisplayName
        onClicked: header.showNameSheet()

        // The hover marks the name and its pencil, not the whole width.
        background: Item {
            Rectangle {
                anchors.centerIn: parent
                width: nameLine.width + 16
                height: parent.height
                radius: 8
                color: nameRow.hovered ? header.colors.hoverFill : "transparent"
            }
        }
        contentItem: nameContent

        Item {
            id: nameContent

            Row {
                id: nameLine

                anchors.centerIn: parent
                spacing: 6

                Text {
                    objectName: "profileDisplayName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, header.width - 16 - 24 - nameLine.spacing)
                    text: profile.displayName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: header.colors.text
                    font.pointSize: TextSizes.points(22 * header.colors.textScale)
                    font.weight: Font.DemiBold
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "edit"
                    size: 18
                    color: header.colors.textMuted
                }
            }
        }
    }

    Text {
        objectName: "profileEmail"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        visible: profile.email.length > 0
        text: profile.email
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: header.colors.textMuted
        font.pointSize: TextSizes.points(13 * header.colors.textScale)
    }

    Component {
        id: avatarSheet

        Column {
            id: avatarBody

            // Read once, when the sheet opens.
            property bool offersRemoval: false

            objectName: "avatarSheet"
            width: parent ? parent.width : 380
            bottomPadding: 16
            spacing: 0

            Component.onCompleted: avatarBody.offersRemoval = profile.hasPicture // qmllint disable unqualified

            SheetHandle {
                width: avatarBody.width
                topGap: 8
                bottomGap: 8
            }
            SheetRow {
                objectName: "avatarSheetChoose"
                width: avatarBody.width
                iconName: "photo_library"
                text: L10n.chooseFromLibrary
                onClicked: avatarBody.Sheet.close("pick")
            }
            SheetRow {
                objectName: "avatarSheetRemove"
                width: avatarBody.width
                visible: avatarBody.offersRemoval
                iconName: "delete"
                text: L10n.removePhoto
                danger: true
                onClicked: avatarBody.Sheet.close("remove")
            }
        }
    }

    Component {
        id: nameSheet

        Column {
            id: nameBody

            objectName: "nameSheet"
            width: parent ? parent.width : 420
            leftPadding: 24
            rightPadding: 24
            bottomPadding: 16
            spacing: 10

            SheetHandle {
                width: nameBody.width - 48
                topGap: 8
                bottomGap: 4
            }
            Text {
                objectName: "nameSheetTitle"
                width: nameBody.width - 48
                text: L10n.editDisplayName
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: header.colors.text // qmllint disable unqualified
                font.pointSize: TextSizes.points(18 * header.colors.textScale) // qmllint disable unqualified
                font.bold: true
            }
            Text {
                width: nameBody.width - 48
                text: L10n.displayName
                textFormat: Text.PlainText
                color: header.colors.textSecondary // qmllint disable unqualified
            }
            TextField {
                id: nameField

                objectName: "nameSheetField"
                width: nameBody.width - 48
                text: profile.nameDraft // qmllint disable unqualified
                inputMethodHints: Qt.ImhNoPredictiveText
                Component.onCompleted: nameField.forceActiveFocus()
                onTextEdited: {
                    profile.nameDraft = nameField.text; // qmllint disable unqualified
                    // A paste past the limit: the field shows what the limit kept.
                    if (nameField.text !== profile.nameDraft) // qmllint disable unqualified
                        nameField.text = profile.nameDraft; // qmllint disable unqualified
                }
            }
            RowLayout {
                width: nameBody.width - 48
                spacing: 8

                Text {
                    objectName: "nameSheetError"
                    Layout.fillWidth: true
                    text: profile.nameError // qmllint disable unqualified
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: header.colors.error // qmllint disable unqualified
                    font.pointSize: TextSizes.points(12 * header.colors.textScale) // qmllint disable unqualified
                }
                Text {
                    objectName: "nameSheetCounter"
                    Layout.alignment: Qt.AlignTop
                    text: profile.nameCounter // qmllint disable unqualified
                    textFormat: Text.PlainText
                    color: header.colors.textMuted // qmllint disable unqualified
                    font.pointSize: TextSizes.points(12 * header.colors.textScale) // qmllint disable unqualified
                }
            }
            Text {
                objectName: "nameSheetHelper"
                width: nameBody.width - 48
                text: L10n.displayNameHelper
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: header.colors.textMuted // qmllint disable unqualified
                font.pointSize: TextSizes.points(12 * header.colors.textScale) // qmllint disable unqualified
            }
            Button {
                objectName: "nameSheetSave"
                width: nameBody.width - 48
                highlighted: true
                enabled: profile.canSaveName // qmllint disable unqualified
                text: L10n.saveName
                onClicked: nameBody.Sheet.close("save")
            }
        }
    }

    // One row of the picture sheet: its icon and text, in the error colour for a removal.
    component SheetRow: AbstractButton {
        id: row

        required property string iconName
        property bool danger: false
        readonly property Appearance colors: App.appearance

        implicitHeight: 52
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: row.text

        background: Rectangle {
            color: row.hovered ? row.colors.hoverFill : "transparent"
        }
        contentItem: RowLayout {
            spacing: 16

            Item {
                implicitWidth: 8
            }
            AppIcon {
                name: row.iconName
                size: 22
                color: row.danger ? row.colors.error : row.colors.textSecondary
            }
            Text {
                Layout.fillWidth: true
                text: row.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: row.danger ? row.colors.error : row.colors.text
                font.pointSize: TextSizes.points(15 * row.colors.textScale)
            }
        }
    }
}
