import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The sheet's rows are made by a repeater inside a component the sheet host makes in its own place,
// so their reads of this file's ids are unqualified.
// qmllint disable unqualified

// "Why are you reporting this account?": the five reasons, each a row. A tap closes the sheet and
// sends the reason at once; the page's banner tells how it went.
Item {
    id: sheet

    required property CreatorProfileState profile

    readonly property Appearance colors: App.appearance

    objectName: "accountReportSheet"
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
            objectName: "accountReportTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 8
            text: L10n.reportAccountTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.weight: Font.Bold
            color: sheet.colors.text
        }
        Repeater {
            model: sheet.profile ? sheet.profile.reportReasons : []

            ItemDelegate {
                required property var modelData

                objectName: "accountReportReason_" + modelData.reason
                Layout.fillWidth: true
                text: modelData.label
                contentItem: Label {
                    leftPadding: 8
                    text: modelData.label
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    color: sheet.colors.text
                }
                onClicked: {
                    const reason = modelData.reason;
                    const state = sheet.profile;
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
