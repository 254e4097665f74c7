import QtQuick
import QtQuick.Layouts
import Brindlewick

// A reader's report on a publication: the publication's title (a link to its page when the report
// names its id), who reported it and why, the details and the age, then removing the content (which
// asks first) or dismissing the report.
ModerationCardFrame {
    id: card

    required property string itemId
    required property string title
    required property string publicationId
    required property bool linked
    required property string reportedBy
    required property string reason
    required property string details
    required property string dateLine

    signal removeRequested
    signal dismissRequested
    signal publicationRequested(string publicationId)

    objectName: "pendingReportCard"

    Item {
        Layout.fillWidth: true
        implicitHeight: titleRow.implicitHeight

        RowLayout {
            id: titleRow

            width: parent.width
            spacing: 4

            // The title takes what it needs, so the open icon stands right after it.
            Text {
                objectName: "cardTitle"
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                text: "🚩 " + card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: card.colors.text
                font.family: card.colors.typography.titleMedium.family
                font.pointSize: card.colors.typography.titleMedium.pointSize
                font.bold: true
                font.underline: true
            }
            AppIcon {
                objectName: "openIcon"
                visible: card.linked
                name: "open_in_new"
                size: 16
                color: card.colors.scheme.outline
            }
            Item {
                Layout.fillWidth: true
            }
        }
        MouseArea {
            objectName: "titleLink"
            anchors.fill: parent
            enabled: card.linked
            cursorShape: card.linked ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: card.publicationRequested(card.publicationId)
        }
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
        removeName: "reportRemove"
        keepName: "reportDismiss"
        Layout.topMargin: 6
        removeText: L10n.adminRemoveContent
        removeIcon: "delete"
        keepText: L10n.adminDismissReport
        keepIcon: "check"
        onRemoveClicked: card.removeRequested()
        onKeepClicked: card.dismissRequested()
    }
}
