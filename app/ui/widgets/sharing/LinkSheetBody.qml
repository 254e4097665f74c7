import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The sheet of a created link: a green tick, "Link Created!", the fixed note of its life, the address
// with a copy button, then Done and Share. Copying and sharing leave the sheet open.
ColumnLayout {
    id: body

    required property string url
    readonly property Appearance colors: App.appearance

    // The copy button; the share button with the sheet's anchor, taken while it is shown.
    signal copyRequested
    signal shareRequested(rect anchor)

    objectName: "linkSheet"
    width: parent ? parent.width : implicitWidth
    spacing: 0

    SheetHandle {
        Layout.fillWidth: true
        topGap: 8
    }
    AppIcon {
        Layout.topMargin: 20
        Layout.alignment: Qt.AlignHCenter
        name: "check_circle"
        size: 48
        color: "#43A047"
    }
    Text {
        objectName: "linkSheetTitle"
        Layout.topMargin: 12
        Layout.alignment: Qt.AlignHCenter
        text: L10n.linkCreated
        textFormat: Text.PlainText
        color: body.colors.text
        font.bold: true
        font.pointSize: TextSizes.points(16 * body.colors.textScale)
    }
    Text {
        Layout.topMargin: 4
        Layout.alignment: Qt.AlignHCenter
        text: L10n.expiresIn24Hours
        textFormat: Text.PlainText
        color: body.colors.scheme.outline
        font.pointSize: TextSizes.points(13 * body.colors.textScale)
    }
    Rectangle {
        Layout.topMargin: 16
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.fillWidth: true
        // What makes the sheet as wide as the share sheet it follows (440), where the dialog leaves that room.
        Layout.preferredWidth: 400
        Layout.preferredHeight: addressRow.implicitHeight + 24
        radius: 8
        color: body.colors.scheme.surfaceContainerHighest

        RowLayout {
            id: addressRow

            anchors.fill: parent
            anchors.margins: 12
            spacing: 8

            Text {
                objectName: "linkAddress"
                Layout.fillWidth: true
                text: body.url
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                color: body.colors.text
                font.family: "monospace"
                font.pointSize: TextSizes.points(13 * body.colors.textScale)
            }
            ToolbarIconButton {
                objectName: "copyLink"
                icon: "content_copy"
                iconSize: 20
                boxSize: 36
                tooltip: L10n.familyCopyLink
                onClicked: body.copyRequested()
            }
        }
    }
    RowLayout {
        Layout.topMargin: 16
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.bottomMargin: 8 + 20
        Layout.fillWidth: true
        spacing: 12

        Button {
            objectName: "linkDone"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            flat: true
            text: L10n.actionDone
            onClicked: body.Sheet.close()
        }
        Button {
            id: shareButton

            objectName: "shareLink"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            highlighted: true
            text: L10n.actionShare
            onClicked: body.shareRequested(ShareAnchor.of(body))

            contentItem: Row {
                spacing: 8

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "share"
                    size: 18
                    color: body.colors.onPrimary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: shareButton.text
                    textFormat: Text.PlainText
                    color: body.colors.onPrimary
                    font.bold: true
                }
            }
        }
    }
}
