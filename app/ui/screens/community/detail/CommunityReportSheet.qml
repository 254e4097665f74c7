import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The sheet's rows are made by a repeater inside a component the sheet host makes in its own place,
// so their reads of this file's ids are unqualified.
// qmllint disable unqualified

// "Report this cookbook": the four reasons, each a row with a flag. A tap closes the sheet and hands
// the reason to the page, which answers the own publication and the signed-out user with a banner and
// sends the others.
Item {
    id: sheet

    required property CommunityDetailState detail

    readonly property Appearance colors: App.appearance

    objectName: "communityReportSheet"
    implicitWidth: 480
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        width: sheet.width
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 8
        }
        Label {
            objectName: "reportTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 8
            text: L10n.communityReportTitle
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.Bold
            color: sheet.colors.text
        }
        Repeater {
            model: sheet.detail ? sheet.detail.reportReasons : []

            ItemDelegate {
                required property var modelData

                objectName: "reportReason_" + modelData.reason
                Layout.fillWidth: true
                text: modelData.label
                contentItem: RowLayout {
                    spacing: 16

                    AppIcon {
                        name: "outlined_flag"
                        size: 22
                        color: sheet.colors.textSecondary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: sheet.colors.text
                    }
                }
                onClicked: {
                    const reason = modelData.reason;
                    const state = sheet.detail;
                    sheet.Sheet.close(reason);
                    state.report(reason);
                }
            }
        }
        Item {
            Layout.preferredHeight: 12
        }
    }
}
