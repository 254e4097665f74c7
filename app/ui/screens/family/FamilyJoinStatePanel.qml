import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// One state of the family join screen in a centred column: the owner's avatar or the state's icon, the
// title, the body and the detail line when given, then the full-width primary button (a spinner in
// place of its label while busy) and the text button below it, each shown only with a label.
ColumnLayout {
    id: panel

    required property string icon
    required property bool showsAvatar
    // The owner's picture; empty shows the family icon in the circle.
    required property url avatarSource
    required property string title
    required property string body
    required property string detail
    required property string primaryLabel
    required property bool primaryEnabled
    required property bool primaryBusy
    required property string secondaryLabel
    required property bool secondaryEnabled

    readonly property Appearance colors: App.appearance

    signal primaryClicked
    signal secondaryClicked

    spacing: 0

    AppIcon {
        objectName: "familyJoinIcon"
        visible: !panel.showsAvatar
        Layout.alignment: Qt.AlignHCenter
        name: panel.icon
        size: 64
        color: panel.colors.primary
        opacity: 0.6
    }
    Rectangle {
        objectName: "familyJoinAvatar"
        visible: panel.showsAvatar
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 72
        Layout.preferredHeight: 72
        radius: 36
        color: panel.colors.scheme.primaryContainer

        AppIcon {
            visible: picture.status !== RoundedPicture.Ready
            anchors.centerIn: parent
            name: "family_restroom"
            size: 36
            color: panel.colors.scheme.onPrimaryContainer
        }
        RoundedPicture {
            id: picture

            objectName: "familyJoinAvatarPicture"
            anchors.fill: parent
            visible: status === RoundedPicture.Ready
            source: panel.avatarSource
            radius: width / 2
        }
    }
    Label {
        objectName: "familyJoinTitle"
        Layout.fillWidth: true
        Layout.topMargin: 24
        horizontalAlignment: Text.AlignHCenter
        text: panel.title
        // Family names come from other accounts.
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: panel.colors.typography.headlineSmall.family
        font.pixelSize: panel.colors.typography.headlineSmall.pixelSize
        font.bold: true
        color: panel.colors.text
    }
    Label {
        objectName: "familyJoinBody"
        visible: panel.body.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 12
        horizontalAlignment: Text.AlignHCenter
        text: panel.body
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: panel.colors.typography.bodyLarge
        color: panel.colors.textSecondary
    }
    Label {
        objectName: "familyJoinDetail"
        visible: panel.detail.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 8
        horizontalAlignment: Text.AlignHCenter
        text: panel.detail
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: panel.colors.typography.bodyMedium
        color: panel.colors.scheme.outline
    }
    Button {
        id: primaryButton

        objectName: "familyJoinPrimary"
        visible: panel.primaryLabel.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 32
        highlighted: true
        enabled: panel.primaryEnabled
        text: panel.primaryLabel
        onClicked: panel.primaryClicked()

        contentItem: Item {
            // The label's line, which the spinner takes while busy.
            implicitHeight: Math.max(18, Math.ceil(primaryButton.font.pixelSize * 1.4))

            Text {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                elide: Text.ElideRight
                visible: !panel.primaryBusy
                text: primaryButton.text
                textFormat: Text.PlainText
                font: primaryButton.font
                color: primaryButton.enabled ? primaryButton.Material.primaryHighlightedTextColor : primaryButton.Material.hintTextColor
            }
            BusyIndicator {
                objectName: "familyJoinPrimaryBusy"
                anchors.centerIn: parent
                visible: panel.primaryBusy
                running: panel.primaryBusy
                width: 18
                height: 18
                padding: 0
                Material.accent: primaryButton.Material.primaryHighlightedTextColor
            }
        }
    }
    Button {
        objectName: "familyJoinSecondary"
        visible: panel.secondaryLabel.length > 0
        Layout.fillWidth: true
        // Under the primary button, or in its place below the texts.
        Layout.topMargin: primaryButton.visible ? 4 : 24
        flat: true
        enabled: panel.secondaryEnabled
        text: panel.secondaryLabel
        onClicked: panel.secondaryClicked()
    }
}
