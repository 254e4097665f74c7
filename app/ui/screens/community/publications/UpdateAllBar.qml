import QtQuick
import QtQuick.Layouts
import Brindlewick

// "2 cookbooks changed since they were published" with "Update all changed". With the expanded sidebar
// the text and a 40-pixel button share one row; on narrower windows the button sits under the text at
// full width, 44 pixels high. The button takes no tap while the action is not offered.
Rectangle {
    id: bar

    required property int changedCount
    // Whether the update may start now (not while busy or checking).
    property bool actionEnabled: true
    readonly property bool wide: bar.Responsive.useExpandedSidebar
    readonly property Appearance colors: App.appearance
    readonly property alias button: updateButton

    signal updateAllRequested

    objectName: "updateAllBar"
    implicitHeight: layout.implicitHeight + 24
    radius: 14
    color: bar.colors.surface
    border.width: 1
    border.color: Qt.rgba(bar.colors.border.r, bar.colors.border.g, bar.colors.border.b, 0.35)

    GridLayout {
        id: layout

        x: 14
        y: 12
        width: bar.width - 28
        columns: bar.wide ? 3 : 2
        columnSpacing: 12
        rowSpacing: 10

        AppIcon {
            Layout.alignment: Qt.AlignVCenter
            name: "notes"
            size: 22
            color: bar.colors.primary
        }
        Text {
            objectName: "changedCountText"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: L10n.publicationsChangedCount(bar.changedCount)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: bar.colors.text
            font.pointSize: TextSizes.points(14 * bar.colors.textScale)
            font.weight: Font.Medium
        }
        PublicationButton {
            id: updateButton

            objectName: "updateAllButton"
            Layout.columnSpan: bar.wide ? 1 : 2
            Layout.fillWidth: !bar.wide
            Layout.preferredHeight: bar.wide ? 40 : 44
            glyph: "cloud_upload"
            text: L10n.publicationsUpdateAllChanged
            enabled: bar.actionEnabled
            onClicked: bar.updateAllRequested()
        }
    }
}
