import QtQuick
import QtQuick.Layouts
import Brindlewick

// A publication waiting for review: its title, who published it with how many recipes, and the
// choice between removing it (which asks first) and approving it.
ModerationCardFrame {
    id: card

    required property string itemId
    required property string title
    required property string byLine

    signal approveRequested
    signal removeRequested

    objectName: "pendingPubCard"

    Text {
        objectName: "cardTitle"
        Layout.fillWidth: true
        text: card.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: card.colors.text
        font.family: card.colors.typography.titleMedium.family
        font.pointSize: card.colors.typography.titleMedium.pointSize
        font.bold: true
    }
    Text {
        objectName: "cardByLine"
        Layout.fillWidth: true
        text: card.byLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: card.colors.scheme.outline
        font: card.colors.typography.bodySmall
    }
    ModerationCardButtons {
        Layout.fillWidth: true
        removeName: "pubRemove"
        keepName: "pubApprove"
        Layout.topMargin: 6
        removeText: L10n.adminRemove
        removeIcon: "delete"
        removeFilled: false
        keepText: L10n.adminApprove
        keepIcon: "check"
        keepFilled: true
        onRemoveClicked: card.removeRequested()
        onKeepClicked: card.approveRequested()
    }
}
