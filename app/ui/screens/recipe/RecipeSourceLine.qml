import QtQuick
import QtQuick.Controls
import Brindlewick

// Where the recipe comes from: a link, shown by its host in the accent colour, opens in the browser;
// any other source is muted text with a book icon and does nothing when tapped.
AbstractButton {
    id: line

    required property string label
    required property bool isLink
    // The most width the line may take; the label wraps within it.
    property real maxWidth: 400

    readonly property Appearance colors: App.appearance

    objectName: "recipeSourceLine"
    visible: line.label.length > 0
    enabled: line.isLink
    hoverEnabled: line.isLink
    implicitWidth: line.contentItem.implicitWidth
    implicitHeight: line.contentItem.implicitHeight + 8
    Accessible.role: line.isLink ? Accessible.Link : Accessible.StaticText
    Accessible.name: line.isLink ? L10n.recipeSourceOpen : line.label
    background: null

    contentItem: Row {
        spacing: 6

        AppIcon {
            objectName: "sourceIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: line.isLink ? "link" : "menu_book"
            size: 18
            color: line.isLink ? line.colors.primary : line.colors.textMuted
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, line.maxWidth - 24))
            text: line.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: line.isLink ? line.colors.primary : line.colors.textMuted
            font.family: line.colors.typography.bodyMedium.family
            font.pixelSize: line.colors.typography.bodyMedium.pixelSize
            font.weight: line.isLink ? Font.DemiBold : Font.Normal
            font.underline: line.isLink && line.hovered
        }
    }
}
