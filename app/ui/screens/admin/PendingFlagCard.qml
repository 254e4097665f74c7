import QtQuick
import QtQuick.Layouts
import Brindlewick

// A flag raised on a publication: the publication's title, the reason and the details, then upholding
// the flag, which removes the publication (and asks first), or dismissing it.
ModerationCardFrame {
    id: card

    required property string itemId
    required property string title
    required property string reason
    required property string details

    signal upholdRequested
    signal dismissRequested

    objectName: "pendingFlagCard"

    RowLayout {
        Layout.fillWidth: true
        spacing: 6

        AppIcon {
            name: "flag"
            size: 20
            color: card.colors.error
        }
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
    }
    Text {
        objectName: "cardReason"
        Layout.fillWidth: true
        text: card.reason
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: card.colors.scheme.outline
        font.pointSize: TextSizes.points(12 * card.colors.textScale)
    }
    Text {
        objectName: "cardDetails"
        Layout.fillWidth: true
        visible: card.details.length > 0
        text: card.details
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        color: card.colors.scheme.outline
        font.pointSize: TextSizes.points(11 * card.colors.textScale)
    }
    ModerationCardButtons {
        Layout.fillWidth: true
        removeName: "flagRemove"
        keepName: "flagDismiss"
        Layout.topMargin: 6
        removeText: L10n.adminRemoveContent
        removeIcon: "delete"
        keepText: L10n.adminDismissFlag
        keepIcon: "check"
        onRemoveClicked: card.upholdRequested()
        onKeepClicked: card.dismissRequested()
    }
}
