import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The pill a cookbook's tile carries while the creator's newer version waits: the update icon and
// "Update available" in the on-primary colour on the primary colour, over a soft shadow.
Rectangle {
    id: badge

    readonly property Appearance colors: App.appearance

    objectName: "cookbookUpdateBadge"
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: badge.colors.primary

    BoxShadow {
        z: -1
        radius: badge.radius
        offsetY: 2
        blur: 6
        color: Qt.rgba(0, 0, 0, 0.18)
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 4

        AppIcon {
            name: "system_update_alt"
            size: 13
            color: badge.colors.onPrimary
        }
        Label {
            objectName: "cookbookUpdateBadgeText"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            text: L10n.cookbookUpdateAvailable
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: badge.colors.onPrimary
        }
    }
}
