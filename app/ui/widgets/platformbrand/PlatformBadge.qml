import QtQuick
import Brindlewick

// Where an imported recipe came from: the platform's logo and a bold label in a pill tinted with the
// platform's colour. The label is "Imported from " and the platform's name unless one is given.
Rectangle {
    id: badge

    // One of PlatformBrand's platforms.
    required property int platform
    property string label: ""
    property bool compact: false
    // The longest the label may grow before it is cut with an ellipsis.
    property real maximumLabelWidth: 10000

    readonly property color brandColor: PlatformBrand.color(badge.platform)
    readonly property string shownLabel: badge.label.length > 0 ? badge.label : PlatformBrand.importedFromLabel(badge.platform)

    implicitWidth: row.implicitWidth + (badge.compact ? 20 : 28)
    implicitHeight: row.implicitHeight + (badge.compact ? 10 : 14)
    radius: height / 2
    color: Qt.tint(App.appearance.surface, Qt.rgba(badge.brandColor.r, badge.brandColor.g, badge.brandColor.b, 0.12))
    border.width: 1
    border.color: Qt.rgba(badge.brandColor.r, badge.brandColor.g, badge.brandColor.b, 0.35)
    Accessible.role: Accessible.StaticText
    Accessible.name: badge.shownLabel

    Row {
        id: row

        anchors.centerIn: parent
        spacing: badge.compact ? 8 : 10

        PlatformLogo {
            id: logo

            anchors.verticalCenter: parent.verticalCenter
            platform: badge.platform
            size: badge.compact ? 20 : 26
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, badge.maximumLabelWidth)
            text: badge.shownLabel
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: badge.compact ? App.appearance.typography.labelSmall.family : App.appearance.typography.titleSmall.family
            font.pixelSize: badge.compact ? App.appearance.typography.labelSmall.pixelSize : App.appearance.typography.titleSmall.pixelSize
            font.weight: Font.Bold
            color: App.appearance.text
            Accessible.ignored: true
        }
    }
}
