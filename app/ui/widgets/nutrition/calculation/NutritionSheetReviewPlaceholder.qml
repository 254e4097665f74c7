pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The automatic tab until the review's own view is in: the loading and error views and the rows of
// the breakdown, each opening its correction.
Item {
    id: placeholder

    required property NutritionSheetSession session

    readonly property NutritionSheetModel sheet: placeholder.session ? placeholder.session.sheet : null
    readonly property Appearance colors: App.appearance

    BusyIndicator {
        objectName: "sheetLoading"
        anchors.centerIn: parent
        visible: placeholder.sheet !== null && placeholder.sheet.loading
        running: visible
    }
    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        visible: placeholder.sheet !== null && !placeholder.sheet.loading && placeholder.sheet.errorText.length > 0

        Label {
            objectName: "sheetError"
            Layout.fillWidth: true
            text: placeholder.sheet ? placeholder.sheet.errorText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: placeholder.colors.error
        }
        Button {
            objectName: "sheetRetry"
            Layout.alignment: Qt.AlignHCenter
            text: L10n.actionRetry
            onClicked: placeholder.sheet.recalculate()
        }
    }
    ListView {
        objectName: "sheetBreakdown"
        anchors.fill: parent
        visible: placeholder.sheet !== null && !placeholder.sheet.loading && placeholder.sheet.errorText.length === 0
        clip: true
        model: placeholder.session ? placeholder.session.review.breakdown : null // qmllint disable missing-property

        delegate: ItemDelegate {
            id: row

            required property int index
            required property int position
            required property string title
            required property string subtitle

            objectName: "breakdownRow_" + row.index
            width: ListView.view.width
            text: row.title
            onClicked: placeholder.sheet.openRow(row.position)

            contentItem: Column {
                Label {
                    text: row.title
                    textFormat: Text.PlainText
                    color: placeholder.colors.text
                }
                Label {
                    text: row.subtitle
                    textFormat: Text.PlainText
                    color: placeholder.colors.textSecondary
                    font.pixelSize: 12
                }
            }
        }
    }
}
