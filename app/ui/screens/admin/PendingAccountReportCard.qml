import QtQuick
import QtQuick.Layouts
import Brindlewick

// A report on an account: the reported account's name and e-mail address, who reported it and why,
// the age, then removing the account's content (which asks first) or dismissing the report. The
// addresses show only here, on the open screen.
ModerationCardFrame {
    id: card

    required property string itemId
    required property string title
    required property string email
    required property string reportedBy
    required property string reason
    required property string dateLine

    signal resolveRequested
    signal dismissRequested

    readonly property color teal: "#009688"

    objectName: "pendingAccountReportCard"

    RowLayout {
        Layout.fillWidth: true
        spacing: 6

        AppIcon {
            name: "person_off"
            size: 20
            color: card.teal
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
        objectName: "cardEmail"
        Layout.fillWidth: true
        visible: card.email.length > 0
        text: card.email
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        color: card.colors.scheme.outline
        font.pointSize: TextSizes.points(11 * card.colors.textScale)
    }
    Text {
        objectName: "cardReportedBy"
        Layout.fillWidth: true
        text: card.reportedBy
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: card.colors.scheme.outline
        font.pointSize: TextSizes.points(12 * card.colors.textScale)
    }
    Text {
        objectName: "cardReason"
        Layout.fillWidth: true
        text: card.reason
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: card.colors.scheme.onSurface
        font.pointSize: TextSizes.points(13 * card.colors.textScale)
    }
    Text {
        objectName: "cardDate"
        Layout.fillWidth: true
        visible: card.dateLine.length > 0
        text: card.dateLine
        textFormat: Text.PlainText
        color: card.colors.scheme.outline
        font.pointSize: TextSizes.points(11 * card.colors.textScale)
    }
    ModerationCardButtons {
        Layout.fillWidth: true
        removeName: "accountRemove"
        keepName: "accountDismiss"
        Layout.topMargin: 6
        removeText: L10n.adminRemoveContent
        removeIcon: "gavel"
        keepText: L10n.adminDismissReport
        keepIcon: "check"
        onRemoveClicked: card.resolveRequested()
        onKeepClicked: card.dismissRequested()
    }
}
